// loadmodel's PLY and STL readers on large files against their floor, for
// the benchmarks (model_bench.cpp) and the plain timer of both builds
// (modeltime/vmodeltime.cpp). The library's side is the reader and the
// point join (readply or readstl, then joinend), no simplifier; the floor is
// a plain loop over the same bytes that reads the points' numbers (text with
// the library's own number reader, binary a memcpy of each record's floats,
// and the colours' channels where the points have them) and the faces'
// indices into arrays, with no join. The files are shapes of
// tests/support/modelgen.h, written once to the temporary folder.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "geom.h"
#include "model.h"
#include "modelgen.h"

namespace modelfloor {

// The cases: a shape at about a size, the reader that takes it and its floor.
enum kind { PLYBIN, PLYTEXT, STLBIN, STLTEXT };
struct fcase {
  const char* name;
  const char* shape;
  long long bytes;
  kind k;
};
inline const fcase* cases(int* n) {
  static const fcase c[] = {
      {"ply_binary_grid", "mesh.ply", 64ll << 20, PLYBIN},        // floats: 1M points, 2M triangles
      {"ply_binary_random", "random.ply", 24ll << 20, PLYBIN},    // doubles, all distinct
      {"ply_text_grid", "textmesh.ply", 64ll << 20, PLYTEXT},     // 810,000 points, 1.6M triangles
      {"stl_binary_sphere", "sphere.stl", 64ll << 20, STLBIN},    // 1.28M triangles, 640,000 points
      {"stl_text_sphere", "textsphere.stl", 64ll << 20, STLTEXT}, // 250,000 triangles
      {"ply_binary_colours", "colours.ply", 40ll << 20, PLYBIN},  // 870,000 points with colours, 1.7M triangles
  };
  *n = (int)(sizeof c / sizeof c[0]);
  return c;
}

inline std::string tmpdir() {
  for (const char* v : {"VT_FLOORDIR", "TMPDIR", "TEMP", "TMP"})
    if (getenv(v)) return getenv(v);
  return "/tmp";
}

// The case's file in memory (terminated), written first if missing; false
// if it cannot be.
inline bool load(const fcase& c, std::vector<char>& b) {
  std::string path = tmpdir() + "/vertigon-floor-" + std::to_string(c.bytes) + "-" + c.shape;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) {
    if (!modelgen::writeshape(c.shape, c.bytes, path)) return false;
    f = fopen(path.c_str(), "rb");
    if (!f) return false;
  }
  fseek(f, 0, SEEK_END);
  long len = ftell(f);
  fseek(f, 0, SEEK_SET);
  b.resize((size_t)len + 1);
  bool ok = fread(b.data(), 1, (size_t)len, f) == (size_t)len;
  fclose(f);
  b[(size_t)len] = 0;
  b.resize((size_t)len);
  return ok;
}

// The library: reader and join, as loadmodel runs them. The triangle count,
// or -1 when refused.
inline long long library(kind k, const std::vector<char>& b) {
  meshbuild m;
  bool ok = k == PLYBIN || k == PLYTEXT ? readply(b.data(), (long long)b.size(), m) : readstl(b.data(), (long long)b.size(), m);
  return joinend(m, ok) ? (long long)m.col.size() : -1;
}

// ---- the floors -----------------------------------------------------------------------

struct floorout {
  std::vector<vec3> pnt;
  std::vector<int> col;  // the points' colours, if they have them
  std::vector<int> idx;
};

inline bool space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// The next word at p (before end); false at the end.
inline bool word(const char*& p, const char* end, const char*& w, int& n) {
  while (p < end && space(*p)) p++;
  if (p >= end) return false;
  w = p;
  while (p < end && !space(*p)) p++;
  n = (int)(p - w);
  return true;
}

// The PLY files of modelgen: points of x y z (floats or doubles) and other
// scalar properties, red green blue among them or not, then faces of a
// uchar count and int indices. The header read only for the counts and the
// vertex's properties (their offsets in the record, for binary).
struct plyfield {
  std::string name;
  int size;
  bool real;  // float or double
};

inline double fieldval(const char* p, const plyfield& f) {
  switch (f.size) {
    case 1: return f.name == "blue" ? (double)(signed char)*p : (double)(unsigned char)*p;
    case 2: {
      uint16_t u;
      memcpy(&u, p, 2);
      return u;
    }
    case 4: {
      if (f.real) {
        float v;
        memcpy(&v, p, 4);
        return v;
      }
      int32_t v;
      memcpy(&v, p, 4);
      return v;
    }
    default: {
      double v;
      memcpy(&v, p, 8);
      return v;
    }
  }
}

inline bool plyfloor(const std::vector<char>& b, bool text, floorout& o) {
  const char* s = b.data();
  const char* end = s + b.size();
  const char* h = strstr(s, "end_header\n");
  if (!h) return false;
  long long nv = 0, nf = 0;
  std::vector<plyfield> vf;
  bool invertex = false;
  for (const char* l = s; l < h; l = strchr(l, '\n') + 1) {
    if (!strncmp(l, "element ", 8)) invertex = !strncmp(l, "element vertex ", 15);
    if (!strncmp(l, "element vertex ", 15)) nv = atoll(l + 15);
    if (!strncmp(l, "element face ", 13)) nf = atoll(l + 13);
    if (invertex && !strncmp(l, "property ", 9)) {
      char type[32] = {0}, name[32] = {0};
      if (sscanf(l + 9, "%31s %31s", type, name) != 2) return false;
      std::string t = type;
      int size = t == "double" ? 8 : t == "float" || t == "int" || t == "uint" ? 4 : t == "short" || t == "ushort" ? 2 : 1;
      vf.push_back(plyfield{name, size, t == "float" || t == "double"});
    }
  }
  int rec = 0, at[6] = {-1, -1, -1, -1, -1, -1};  // offsets of x y z red green blue
  const char* names[6] = {"x", "y", "z", "red", "green", "blue"};
  std::vector<int> fld(6, -1);
  for (size_t i = 0; i < vf.size(); i++) {
    for (int d = 0; d < 6; d++)
      if (vf[i].name == names[d]) at[d] = rec, fld[(size_t)d] = (int)i;
    rec += vf[i].size;
  }
  bool colours = at[3] >= 0 && at[4] >= 0 && at[5] >= 0;
  const char* p = h + 11;
  o.pnt.resize((size_t)nv);
  o.col.resize(colours ? (size_t)nv : 0);
  o.idx.resize(0);
  o.idx.reserve((size_t)(3 * nf));
  if (text) {
    const char* w;
    int n;
    bool finite;
    for (long long i = 0; i < nv; i++) {
      double v[16] = {0};
      for (size_t k = 0; k < vf.size(); k++)
        if (!word(p, end, w, n) || !wordreal(w, n, &v[k < 16 ? k : 15], &finite)) return false;
      o.pnt[(size_t)i] = vec3{v[fld[0]], v[fld[1]], v[fld[2]]};
      if (colours) o.col[(size_t)i] = (int)v[fld[3]] | (int)v[fld[4]] << 8 | (int)v[fld[5]] << 16;
    }
    for (long long f = 0; f < nf; f++) {
      long long c, x;
      if (!word(p, end, w, n) || !wordint(w, n, &c)) return false;
      for (long long k = 0; k < c; k++) {
        if (!word(p, end, w, n) || !wordint(w, n, &x)) return false;
        o.idx.push_back((int)x);
      }
    }
    return true;
  }
  if (end - p < nv * rec) return false;
  for (long long i = 0; i < nv; i++, p += rec) {
    o.pnt[(size_t)i] = vec3{fieldval(p + at[0], vf[(size_t)fld[0]]), fieldval(p + at[1], vf[(size_t)fld[1]]),
                            fieldval(p + at[2], vf[(size_t)fld[2]])};
    if (colours) {
      int c = 0;
      for (int d = 0; d < 3; d++) {
        double v = fieldval(p + at[3 + d], vf[(size_t)fld[(size_t)(3 + d)]]);
        c |= (vf[(size_t)fld[(size_t)(3 + d)]].real ? (int)(v * 255) : (int)v) << (8 * d);
      }
      o.col[(size_t)i] = c;
    }
  }
  for (long long f = 0; f < nf; f++) {
    if (p >= end) return false;
    int c = (unsigned char)*p++;
    if (end - p < 4 * c) return false;
    for (int k = 0; k < c; k++, p += 4) {
      int x;
      memcpy(&x, p, 4);
      o.idx.push_back(x);
    }
  }
  return true;
}

inline bool stlfloor(const std::vector<char>& b, bool text, floorout& o) {
  const char* p = b.data();
  const char* end = p + b.size();
  o.pnt.resize(0);
  if (text) {
    const char* w;
    int n;
    bool finite;
    while (word(p, end, w, n)) {
      if (n != 6 || memcmp(w, "vertex", 6)) continue;
      vec3 v;
      double* d = &v.x;
      for (int k = 0; k < 3; k++)
        if (!word(p, end, w, n) || !wordreal(w, n, &d[k], &finite)) return false;
      o.pnt.push_back(v);
    }
    return true;
  }
  if (end - p < 84) return false;
  uint32_t count;
  memcpy(&count, p + 80, 4);
  if ((end - p - 84) / 50 < (long long)count) return false;
  o.pnt.resize(3 * (size_t)count);
  for (uint32_t t = 0; t < count; t++) {
    float f[9];
    memcpy(f, p + 84 + 50 * (size_t)t + 12, sizeof f);
    for (int k = 0; k < 3; k++) o.pnt[3 * (size_t)t + (size_t)k] = vec3{f[3 * k], f[3 * k + 1], f[3 * k + 2]};
  }
  return true;
}

// The floor of the case's kind: the points read, or -1 when it could not.
inline long long plain(kind k, const std::vector<char>& b, floorout& o) {
  bool ok = k == PLYBIN || k == PLYTEXT ? plyfloor(b, k == PLYTEXT, o) : stlfloor(b, k == STLTEXT, o);
  return ok ? (long long)o.pnt.size() : -1;
}

}  // namespace modelfloor
