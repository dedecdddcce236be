// The drawing order as scripts first had it, kept as the reference for the
// library's sort: pass after pass, the first face with the greatest key left
// is chosen and its key set to the floor. A pass that finds no key above the
// floor repeats the last face chosen (0 if none). Quadratic; changes fkey.
#pragma once

#include <cmath>

#include "render.h"

inline void selorder(double* fkey, int nfce, int* forder) {
  int chosen = 0;
  for (int s = 1; s <= nfce; s++) {
    double best = KEYFLOOR;
    for (int f = 1; f <= nfce; f++)
      if (fkey[f] > best) {
        best = fkey[f];
        chosen = f;
      }
    forder[s] = chosen;
    fkey[chosen] = KEYFLOOR;
  }
}

// A face's depth key: the z of the centre of its inscribed circle, each
// corner weighted by the length of the side opposite it.
inline double refkey(const vec3& p1, const vec3& p2, const vec3& p3) {
  auto len = [](const vec3& a, const vec3& b) {
    double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  };
  double la = len(p2, p3), lb = len(p3, p1), lc = len(p1, p2);
  return (la * p1.z + lb * p2.z + lc * p3.z) / (la + lb + lc);
}
