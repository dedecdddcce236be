// tinyobjloader's streaming reader as a log: every callback it makes, one
// line each (numbers as their bits), the materials it hands over and the
// warnings, for comparing two builds of it (scene_objread_test.cpp: the
// vendored copy, which reads lines from memory, against Debian's, which
// reads a std::istream; scene_objdebian.cpp). A template over the build's
// namespace, as each has its own types.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

namespace objlog {

inline void num(std::string& s, double v) {
  uint64_t b;
  memcpy(&b, &v, sizeof b);
  s += ' ' + std::to_string(b);
}

// The MTL texts by name, served as the library's files would be.
using mtltexts = std::map<std::string, std::string>;

template <class T>
struct log {
  std::string s;

  static void vertex(void* u, double x, double y, double z, double w) {
    std::string& s = ((log*)u)->s;
    s += "v";
    for (double c : {x, y, z, w}) num(s, c);
    s += '\n';
  }
  static void normal(void* u, double x, double y, double z) {
    std::string& s = ((log*)u)->s;
    s += "vn";
    for (double c : {x, y, z}) num(s, c);
    s += '\n';
  }
  static void texcoord(void* u, double x, double y, double z) {
    std::string& s = ((log*)u)->s;
    s += "vt";
    for (double c : {x, y, z}) num(s, c);
    s += '\n';
  }
  static void face(void* u, typename T::index_t* idx, int n) {
    std::string& s = ((log*)u)->s;
    s += "f";
    for (int i = 0; i < n; i++)
      s += ' ' + std::to_string(idx[i].vertex_index) + '/' + std::to_string(idx[i].texcoord_index) + '/' +
           std::to_string(idx[i].normal_index);
    s += '\n';
  }
  static void usemtl(void* u, const char* name, int id) {
    ((log*)u)->s += "usemtl [" + std::string(name) + "] " + std::to_string(id) + '\n';
  }
  static void mtllib(void* u, const typename T::material_t* m, int n) {
    std::string& s = ((log*)u)->s;
    s += "mtllib " + std::to_string(n) + '\n';
    for (int i = 0; i < n; i++) {
      s += "  [" + m[i].name + "]";
      for (const auto* c : {m[i].ambient, m[i].diffuse, m[i].specular, m[i].transmittance, m[i].emission})
        for (int k = 0; k < 3; k++) num(s, c[k]);
      for (double c : {m[i].shininess, m[i].ior, m[i].dissolve}) num(s, c);
      s += ' ' + std::to_string(m[i].illum) + " [" + m[i].diffuse_texname + "] " +
           std::to_string(m[i].unknown_parameter.size()) + '\n';
    }
  }
  static void group(void* u, const char** names, int n) {
    std::string& s = ((log*)u)->s;
    s += "g " + std::to_string(n);
    for (int i = 0; i < n; i++) s += " [" + std::string(names[i]) + "]";
    s += '\n';
  }
  static void object(void* u, const char* name) { ((log*)u)->s += "o [" + std::string(name) + "]\n"; }

  static typename T::callback_t callbacks() {
    typename T::callback_t c;
    c.vertex_cb = vertex;
    c.normal_cb = normal;
    c.texcoord_cb = texcoord;
    c.index_cb = face;
    c.usemtl_cb = usemtl;
    c.mtllib_cb = mtllib;
    c.group_cb = group;
    c.object_cb = object;
    return c;
  }
};

}  // namespace objlog
