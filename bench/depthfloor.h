// The depth rasterizer's floor: a plain z-buffer on the same triangles with
// the same coverage rule (fixed-point corners, integer edge functions with
// the top-left rule, the same sample positions), the same depth (a float of
// s/z) and the same perspective-correct colours, so that it draws the
// library's pixels; without anything the library does besides: no clipping
// (faces outside the clip planes are left out and counted), no strips (one
// buffer of the whole area), no ids, no options. 32-bit edge functions
// where the corners' box is within SMALLBOX, as the library's; everything
// else fixed at compile time. For render_bench.cpp and parts/vparts.cpp:
// the library's time over this one is how far it lies from its floor.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "depth.h"

namespace dfloor {

struct tri {
  int x[3], y[3];
  double w[3], c[3][3], lo[3], hi[3], inva;
  int bx0, by0, bx1, by1;
  uint32_t col;
};

inline bool neg(uint32_t v) { return (v >> 31) != 0; }
inline bool neg(long long v) { return v < 0; }
inline double dbl(uint32_t v) { return (double)(int32_t)v; }
inline double dbl(long long v) { return (double)v; }

inline int fix(double v) {
  double s = v * 256 + 0.5;
  int i = (int)s;
  return (double)i > s ? i - 1 : i;
}

struct frame {
  std::vector<float> z;
  std::vector<uint32_t> s;  // 4 samples: each sample's colour
  double ws = 1;
  int skipped = 0;  // faces the floor does not draw (they needed a clip)
};

template <int NS, class E, bool SMOOTH>
void filltri(frame& fr, const dopts& o, const tri& t, uint32_t* px) {
  static const int SX[4] = {NS == 4 ? 96 : 128, 224, 160, 32}, SY[4] = {NS == 4 ? 32 : 128, 96, 224, 160};
  E ea[3], eb[3], ec[3];
  for (int k = 0; k < 3; k++) {
    int i = (k + 1) % 3, j = (k + 2) % 3;
    int dx = t.x[j] - t.x[i], dy = t.y[j] - t.y[i];
    bool owner = dy < 0 || (dy == 0 && dx > 0);
    ea[k] = (E)0 - (E)dy, eb[k] = (E)dx;
    ec[k] = (E)dy * (E)t.x[i] - (E)dx * (E)t.y[i] - (E)(owner ? 0 : 1);
  }
  E off[3][NS];
  double sw[NS], dw1 = t.w[1] - t.w[0], dw2 = t.w[2] - t.w[0];
  for (int k = 0; k < 3; k++)
    for (int s = 0; s < NS; s++) off[k][s] = ea[k] * (E)SX[s] + eb[k] * (E)SY[s];
  for (int s = 0; s < NS; s++) sw[s] = dbl(off[1][s]) * t.inva * dw1 + dbl(off[2][s]) * t.inva * dw2;
  double m1 = dbl(ea[1] * (E)128 + eb[1] * (E)128) * t.inva, m2 = dbl(ea[2] * (E)128 + eb[2] * (E)128) * t.inva;
  double l1x = dbl(ea[1] * (E)256) * t.inva, l2x = dbl(ea[2] * (E)256) * t.inva, wx = l1x * dw1 + l2x * dw2;
  for (int y = t.by0; y <= t.by1; y++) {
    E b[3];
    for (int k = 0; k < 3; k++) b[k] = ea[k] * ((E)t.bx0 * (E)256) + eb[k] * ((E)y * (E)256) + ec[k];
    double l1 = dbl(b[1]) * t.inva, l2 = dbl(b[2]) * t.inva, w = t.w[0] + l1 * dw1 + l2 * dw2;
    size_t row = (size_t)y * (size_t)o.w;
    for (int x = t.bx0; x <= t.bx1; x++, l1 += l1x, l2 += l2x, w += wx) {
      uint32_t col = t.col;
      bool shaded = !SMOOTH;
      for (int s = 0; s < NS; s++) {
        if (neg((b[0] + off[0][s]) | (b[1] + off[1][s]) | (b[2] + off[2][s]))) continue;
        float wf = (float)(w + sw[s]);
        float& z = fr.z[(row + (size_t)x) * NS + (size_t)s];
        if (!(wf > z)) continue;
        z = wf;
        if (!shaded) {
          double a1 = l1 + m1, a2 = l2 + m2;
          double wc = t.w[0] + a1 * dw1 + a2 * dw2, q1 = a1 * t.w[1] / wc, q2 = a2 * t.w[2] / wc;
          col = 0;
          for (int j = 0; j < 3; j++) {
            double v = t.c[0][j] + q1 * (t.c[1][j] - t.c[0][j]) + q2 * (t.c[2][j] - t.c[0][j]);
            v = !(v >= t.lo[j]) ? t.lo[j] : v > t.hi[j] ? t.hi[j] : v;
            col |= (uint32_t)(int)(v + 0.5) << (8 * j);
          }
          if (col == o.key) col = o.key + 1;
          shaded = true;
        }
        if (NS == 1) px[row + (size_t)x] = col;
        else fr.s[(row + (size_t)x) * NS + (size_t)s] = col;
      }
      for (int k = 0; k < 3; k++) b[k] += ea[k] * (E)256;
    }
  }
}

// The faces f (n of them) over px, w x h, o.samples samples a pixel, no
// edge colour; smooth: the corners' colours interpolated (else each
// face's first corner's colour, flat).
template <int NS, bool SMOOTH>
void draw(frame& fr, uint32_t* px, const dopts& o, const dface* f, int n) {
  double lo = 0;
  for (int i = 0; i < n; i++)
    for (const vec3& p : f[i].p)
      if (p.z >= ZNEAR && (lo == 0 || p.z < lo)) lo = p.z;
  fr.ws = lo > 0 ? std::ldexp(1.0, std::ilogb(lo)) : 1.0;
  fr.z.assign((size_t)o.w * (size_t)o.h * NS, -1.0f);
  if (NS > 1) fr.s.assign(fr.z.size(), 0xffffffffu);
  fr.skipped = 0;
  const int slo = NS == 4 ? 32 : 128, shi = NS == 4 ? 224 : 128;
  double g = GUARDBAND;
  for (int i = 0; i < n; i++) {
    const dface& d = f[i];
    tri t;
    bool out = false;
    for (int k = 0; k < 3; k++) {
      const vec3& p = d.p[k];
      double s = o.focal / p.z, sx = s * p.x + o.cx, sy = s * p.y + o.cy;
      out = out || !(p.z >= ZNEAR) || !(sx >= -g && sx <= o.w + g && sy >= -g && sy <= o.h + g);
      t.x[k] = fix(sx), t.y[k] = fix(sy);
    }
    if (out) {
      fr.skipped++;
      continue;
    }
    int x0 = std::min({t.x[0], t.x[1], t.x[2]}), x1 = std::max({t.x[0], t.x[1], t.x[2]});
    int y0 = std::min({t.y[0], t.y[1], t.y[2]}), y1 = std::max({t.y[0], t.y[1], t.y[2]});
    t.bx0 = std::max(0, -((shi - x0) >> 8)), t.bx1 = std::min(o.w - 1, (x1 - slo) >> 8);
    t.by0 = std::max(0, -((shi - y0) >> 8)), t.by1 = std::min(o.h - 1, (y1 - slo) >> 8);
    if (t.bx0 > t.bx1 || t.by0 > t.by1) continue;
    long long area = (long long)(t.x[1] - t.x[0]) * (t.y[2] - t.y[0]) - (long long)(t.y[1] - t.y[0]) * (t.x[2] - t.x[0]);
    if (area == 0) continue;
    int c1 = 1, c2 = 2;
    if (area < 0) std::swap(t.x[1], t.x[2]), std::swap(t.y[1], t.y[2]), c1 = 2, c2 = 1, area = -area;
    int ci[3] = {0, c1, c2};
    t.inva = 1.0 / (double)area;
    for (int k = 0; k < 3; k++) {
      t.w[k] = fr.ws / d.p[ci[k]].z;
      if (SMOOTH)
        for (int j = 0; j < 3; j++) t.c[k][j] = (double)(d.col[ci[k]] >> (8 * j) & 255);
    }
    if (SMOOTH)
      for (int j = 0; j < 3; j++) {
        t.lo[j] = std::min({t.c[0][j], t.c[1][j], t.c[2][j]});
        t.hi[j] = std::max({t.c[0][j], t.c[1][j], t.c[2][j]});
      }
    t.col = d.col[0] == o.key ? o.key + 1 : d.col[0];
    if (x1 - x0 <= SMALLBOX && y1 - y0 <= SMALLBOX) filltri<NS, uint32_t, SMOOTH>(fr, o, t, px);
    else filltri<NS, long long, SMOOTH>(fr, o, t, px);
  }
  if (NS == 1) return;
  // four samples into a pixel: the covered ones' mean where half or more are
  for (size_t p = 0; p < (size_t)o.w * (size_t)o.h; p++) {
    const uint32_t* s = &fr.s[p * 4];
    int m = 0, sum[3] = {0, 0, 0};
    for (int k = 0; k < 4; k++)
      if (s[k] != 0xffffffffu) {
        m++;
        for (int j = 0; j < 3; j++) sum[j] += (int)(s[k] >> (8 * j) & 255);
      }
    if (m < 2) continue;
    uint32_t c = 0;
    for (int j = 0; j < 3; j++) c |= (uint32_t)((sum[j] + m / 2) / m) << (8 * j);
    px[p] = c == o.key ? o.key + 1 : c;
  }
}

// The floor for o.samples (1 or 4), flat (mode 4) or smooth (mode 5).
inline void depthfloor(frame& fr, uint32_t* px, const dopts& o, const dface* f, int n, bool smooth) {
  if (o.samples == 4) smooth ? draw<4, true>(fr, px, o, f, n) : draw<4, false>(fr, px, o, f, n);
  else smooth ? draw<1, true>(fr, px, o, f, n) : draw<1, false>(fr, px, o, f, n);
}

}  // namespace dfloor
