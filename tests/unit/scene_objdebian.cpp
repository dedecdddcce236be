// Debian's tinyobjloader (libtinyobjloader-dev: the header as released,
// without this library's patch), built here under another namespace for
// scene_objread_test.cpp to compare the vendored copy with. Its number
// reading takes the library's integers and powers, as the vendored copy's
// patch has it (glibc's atoi wraps an index past 32 bits, and its pow is
// a bit off on some powers of 5): atoi is readint, and its std::pow is
// crpow, through a namespace of the same names but pow. Built without
// warnings (tests/unit/CMakeLists.txt), as the vendored copy is.
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "crmath.h"
#include "numtext.h"
#include "scene_objlog.h"

#if __has_include(</usr/include/tiny_obj_loader.h>)
namespace crstd {
using namespace ::std;
inline double pow(double x, double y) { return crpow(x, y); }
}  // namespace crstd

#define atoi readint
#define std crstd
#define tinyobj tinyobj_debian
#define TINYOBJLOADER_USE_DOUBLE
#define TINYOBJLOADER_IMPLEMENTATION
#include </usr/include/tiny_obj_loader.h>
#undef tinyobj
#undef std
#undef atoi

namespace {

struct tinyobjns {
  using index_t = tinyobj_debian::index_t;
  using material_t = tinyobj_debian::material_t;
  using callback_t = tinyobj_debian::callback_t;
};

struct mtlreader : tinyobj_debian::MaterialReader {
  const objlog::mtltexts& t;
  explicit mtlreader(const objlog::mtltexts& m) : t(m) {}
  bool operator()(const std::string& id, std::vector<tinyobj_debian::material_t>* mats,
                  std::map<std::string, int>* tab, std::string* warn, std::string* err) override {
    auto f = t.find(id);
    if (f == t.end()) return false;
    std::istringstream in(f->second);
    tinyobj_debian::LoadMtl(tab, mats, &in, warn, err);
    return true;
  }
};

}  // namespace

bool objdebian(const std::string& obj, const objlog::mtltexts& mtl, std::string* out) {
  objlog::log<tinyobjns> l;
  mtlreader mr(mtl);
  std::istringstream in(obj);
  std::string warn, err;
  bool ok = tinyobj_debian::LoadObjWithCallback(in, objlog::log<tinyobjns>::callbacks(), &l, &mr, &warn, &err);
  *out = l.s + "warn [" + warn + "]\nerr [" + err + "]\n" + (ok ? "true" : "false") + '\n';
  return true;
}

// Its whole-file loader's points and their colours (1 1 1 where a v line
// has none), the reference for the streaming reader's vertex colours, which
// upstream reads only there; false when it refuses the file.
bool objdebiancolours(const std::string& obj, std::string* out) {
  tinyobj_debian::attrib_t a;
  std::vector<tinyobj_debian::shape_t> shapes;
  std::vector<tinyobj_debian::material_t> mats;
  std::string warn, err;
  std::istringstream in(obj);
  if (!tinyobj_debian::LoadObj(&a, &shapes, &mats, &warn, &err, &in, nullptr, false, true)) return false;
  out->clear();
  for (size_t i = 0; i + 2 < a.vertices.size(); i += 3) {
    for (size_t k = 0; k < 3; k++) objlog::num(*out, a.vertices[i + k]);
    for (size_t k = 0; k < 3; k++) objlog::num(*out, i + k < a.colors.size() ? a.colors[i + k] : -1.0);
    *out += '\n';
  }
  return true;
}
#else
bool objdebian(const std::string&, const objlog::mtltexts&, std::string*) { return false; }
bool objdebiancolours(const std::string&, std::string*) { return false; }
#endif
