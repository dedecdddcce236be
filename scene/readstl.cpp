// The STL reader, text and binary: see model.h for what every reader
// trusts of a file (nothing) and where it stops.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "model.h"

// ---- STL ---------------------------------------------------------------------------

static float lefloat(const unsigned char* p) {
  uint32_t u = (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
  float f;
  memcpy(&f, &u, sizeof f);
  return f;
}

static uint32_t leu32(const unsigned char* p) {
  return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

// Binary: an 80-byte header, the triangle count, 50 bytes a triangle (the
// normal, three corners of three floats, two attribute bytes). Text:
// "vertex x y z" lines inside "outer loop" ... "endloop".
bool readstl(const char* b, long long len, meshbuild& m) {
  const unsigned char* u = (const unsigned char*)b;
  long long count = len >= 84 ? (long long)leu32(u + 80) : -1;
  bool exact = count >= 0 && 84 + 50 * count == len;
  const char* s = b;
  while (s < b + len && (isblank(*s) || *s == '\n')) s++;
  bool text = !exact && b + len - s >= 5 && strncmp(s, "solid", 5) == 0;
  if (!text) {
    if (count < 0) return fail(m, "too short for a binary STL file");
    if (50 * count > len - 84)
      return fail(m, "the file ends inside its " + std::to_string(count) + " triangles");
    m.tri.reserve(3 * (size_t)std::min(count, (long long)MODELTRICAP + 1));
    m.col.reserve((size_t)std::min(count, (long long)MODELTRICAP + 1));
    for (long long t = 0; t < count; t++) {
      const unsigned char* f = u + 84 + 50 * t + 12;
      int c[3];
      for (int k = 0; k < 3; k++) {
        c[k] = addpoint(m, lefloat(f + 12 * k), lefloat(f + 12 * k + 4), lefloat(f + 12 * k + 8), 0);
        if (c[k] < 0) return false;
      }
      if (!addtri(m, c[0], c[1], c[2], 0)) return false;
    }
    return true;
  }
  // A facet is whole at its endfacet and the file at its endsolid (after
  // its last facet): a file cut short is refused, not drawn in part.
  cursor c{b, b + len};
  polyfan f;
  const char* w;
  int wl;
  long long facet = 0, last = 1;  // the line of the open facet (0: none), of the last word
  bool ended = false;
  while (anyword(c, w, wl)) {
    last = c.line;
    if (wl == 6 && !memcmp(w, "vertex", 6)) {
      double v[3];
      for (double& x : v)
        if (!realword(c, m, &x, true)) return false;
      int p = addpoint(m, v[0], v[1], v[2], c.line);
      if (p < 0) return false;
      if (!fanadd(m, f, p, 0)) return fail(m, "", c.line);
    } else if ((wl == 7 && !memcmp(w, "endloop", 7)) || (wl == 5 && !memcmp(w, "facet", 5)) ||
               (wl == 8 && !memcmp(w, "endfacet", 8))) {
      if (!fanend(m, f, 0)) return fail(m, "", c.line);
      if (wl == 5) facet = c.line, ended = false;
      if (wl == 8) facet = 0;
    } else if (wl == 8 && !memcmp(w, "endsolid", 8)) {
      ended = true;
    }
  }
  if (!fanend(m, f, 0)) return fail(m, "", c.line);
  if (facet) return fail(m, "the file ends inside the facet of line " + std::to_string(facet));
  if (!ended) return fail(m, "the file ends without endsolid", last);
  return true;
}
