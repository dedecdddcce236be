// The OBJ reader by its parts, on one file: a grid of 48 MB (modelgen's
// grid.obj, 746,496 points and 1.5 million triangles), for
// bench/model_bench.cpp (Google Benchmark, natively) and
// bench/modeltime/vmodeltime.cpp (either build, the Windows one under
// Wine), so that both time the same calls:
//   readjoin   readobj and the join: what loadmodel does before simplifying
//   build      the mesh alone: the same points and faces handed to addpoint,
//              fanadd and fanend, then joinend, as readobj's callbacks do
//   floor      a plain reader: the v lines' three numbers (readreal) and the
//              f lines' indices (readint) into arrays, nothing joined
// readjoin less build is the reader's own part, to be read against floor.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model.h"
#include "modelgen.h"
#include "numtext.h"

namespace objparts {

// modelgen's grid is about 80 bytes a point requested, 84 written: 57 MB
// asked gives 48 MB.
constexpr long long GRIDASK = 57ll << 20;

// The file (written once to the temporary folder) with a terminator after
// it, as the readers take it; empty when it cannot be written.
inline std::vector<char> gridobj() {
  const char* t = getenv("TMPDIR");
  std::string path = std::string(t && *t ? t : "/tmp") + "/vertigon-bench-objgrid-48mb.obj";
  struct stat sb;
  if (stat(path.c_str(), &sb) != 0 && !modelgen::writeshape("grid.obj", GRIDASK, path)) return {};
  std::vector<char> b;
  if (FILE* f = fopen(path.c_str(), "rb")) {
    char c[1 << 16];
    for (size_t n; (n = fread(c, 1, sizeof c, f)) > 0;) b.insert(b.end(), c, c + n);
    fclose(f);
  }
  b.push_back(0);
  return b;
}

inline long long len(const std::vector<char>& b) { return (long long)b.size() - 1; }

inline bool readjoin(const std::vector<char>& b, meshbuild& m) {
  bool ok = readobj(b.data(), len(b), "", m);
  return joinend(m, ok);
}

// What the plain reader finds: x y z a point, and each face's corners (from
// 1, as written) after their count.
struct plain {
  std::vector<double> v;
  std::vector<int> f;
};

inline void floor(const std::vector<char>& b, plain& o) {
  o.v.clear();
  o.f.clear();
  const char* p = b.data();
  const char* e = p + len(b);
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (p < e) {
    while (p < e && blank(*p)) p++;
    if (e - p >= 2 && p[0] == 'v' && blank(p[1])) {
      p += 2;
      for (int k = 0; k < 3; k++) {
        while (p < e && blank(*p)) p++;
        o.v.push_back(readreal(p));
        while (p < e && !blank(*p) && *p != '\n' && *p != '\r') p++;
      }
    } else if (e - p >= 2 && p[0] == 'f' && blank(p[1])) {
      p += 2;
      size_t at = o.f.size();
      o.f.push_back(0);
      for (;;) {
        while (p < e && blank(*p)) p++;
        if (p >= e || *p == '\n' || *p == '\r') break;
        o.f.push_back(readint(p));
        o.f[at]++;
        while (p < e && !blank(*p) && *p != '\n' && *p != '\r') p++;
      }
    }
    while (p < e && *p != '\n') p++;
    p++;
  }
}

// The mesh of the plain reader's points and faces, built as readobj builds
// it (its faces here name points from 1, as the grid's do).
inline bool build(const plain& o, meshbuild& m) {
  size_t n = o.v.size() / 3;
  for (size_t i = 0; i < n; i++)
    if (addpoint(m, o.v[3 * i], o.v[3 * i + 1], o.v[3 * i + 2], 0) < 0) return false;
  for (size_t i = 0; i < o.f.size(); i += (size_t)o.f[i] + 1) {
    polyfan f;
    for (int k = 1; k <= o.f[i]; k++)
      if (!fanadd(m, f, o.f[i + (size_t)k] - 1, 0)) return false;
    if (!fanend(m, f, 0)) return false;
  }
  return joinend(m, true);
}

}  // namespace objparts
