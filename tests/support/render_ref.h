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

// A one-pixel segment without its end point as drawline first painted it:
// the minor coordinate the major one's share rounded to the nearest, a tie
// to the smaller, divided out at each pixel; the pixels outside p left out.
#include "picengine.h"

inline void refseg(framebuf& p, uint32_t col, long long x0, long long y0, long long x1, long long y1) {
  long long dx = x1 - x0, dy = y1 - y0, adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  bool xmajor = adx >= ady;
  long long amaj = xmajor ? adx : ady, amin = xmajor ? ady : adx;
  int smin = xmajor ? sy : sx;
  for (long long i = 0; i < amaj; i++) {
    long long m = (2 * i * amin + amaj - (smin > 0 ? 1 : 0)) / (2 * amaj);
    long long x = xmajor ? x0 + sx * i : x0 + sx * m, y = xmajor ? y0 + sy * m : y0 + sy * i;
    if (x >= 0 && y >= 0 && x < p.w && y < p.h) p.px[(size_t)(y * p.w + x)] = col;
  }
}

// dobjpic's filled face as it was first drawn, kept as the reference for the
// direct composition: the five commands of dobjbuf performed on a picture of
// the face's box (filled, the face's outline, the box's outline, the flood
// of the key colour, the keyed copy of the box's inside into p). left, top,
// w, h: the face box, inside p.

inline void refcompose(pic& p, int fill, int edge, const corners& c, long long left, long long top, long long w,
                       long long h) {
  static pic b;
  b.w = (int)w, b.h = (int)h;
  b.px.resize((size_t)(w * h));
  paint pf{(uint32_t)fill, false}, pe{(uint32_t)edge, false};
  drawrect(b, pf, 1, 0, 0, w, h, true, false);
  for (int i = 0; i < 3; i++)
    refseg(b, pe.col, c.x[i] - left, c.y[i] - top, c.x[(i + 1) % 3] - left, c.y[(i + 1) % 3] - top);
  drawrect(b, pe, 1, 0, 0, w, h, false, false);
  drawfill(b, paint{(uint32_t)KEYCOL, false}, (uint32_t)edge, false, 1, 1);
  drawcopy(b, 1, 1, w - 2, h - 2, p, left + 1, top + 1, w - 2, h - 2, true, (uint32_t)KEYCOL, false);
}
