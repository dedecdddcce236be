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

// dobjpic's filled face as it was first drawn, kept as the reference for the
// direct composition: the five commands of dobjbuf performed on a picture of
// the face's box (filled, the face's outline, the box's outline, the flood
// of the key colour, the keyed copy of the box's inside into p). left, top,
// w, h: the face box, inside p.
#include "pic.h"

inline void refcompose(pic& p, int fill, int edge, const corners& c, long long left, long long top, long long w,
                       long long h) {
  static pic b;
  b.w = (int)w, b.h = (int)h;
  b.px.resize((size_t)(w * h));
  paint pf{(uint32_t)fill, false}, pe{(uint32_t)edge, false};
  drawrect(b, pf, 1, 0, 0, w, h, true, false);
  long long xy[8];
  for (int i = 0; i < 4; i++) xy[2 * i] = c.x[i % 3] - left, xy[2 * i + 1] = c.y[i % 3] - top;
  drawline(b, pe, 1, xy, 4);
  drawrect(b, pe, 1, 0, 0, w, h, false, false);
  drawfill(b, paint{(uint32_t)KEYCOL, false}, (uint32_t)edge, false, 1, 1);
  drawcopy(b, 1, 1, w - 2, h - 2, p, left + 1, top + 1, w - 2, h - 2, true, (uint32_t)KEYCOL, false);
}
