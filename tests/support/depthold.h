// The depth rasterizer as it was before its fast paths (32-bit edge
// functions for small boxes, sample counts and shading kinds as template
// parameters, flat faces set up without their channels), kept whole as the
// reference that the differential tests (tests/unit/render_depth_test.cpp)
// hold the library's rasterizer to, pixel for pixel and id for id. One
// translation unit a binary includes it: its buffers are its own.
#pragma once

#include "depth.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "geom.h"

namespace depthold {
namespace {

// A corner during the clip: its view-space position and channels.
struct cvert {
  vec3 p;
  double c[3];
  double n[3];  // the normal, when the options carry one
};

// A triangle ready for filling.
struct dtri {
  long long x[3], y[3];  // fixed point, ordered so that the area is positive
  double w[3];           // 1/z at each corner
  double c[3][3];        // channels at each corner
  double n[3][3];        // normal at each corner (the options' highlights only)
  double lo[3], hi[3];   // each channel's range over the corners
  double inva;           // 1 / area
  int bx0, by0, bx1, by1;  // pixels the triangle may touch, inclusive
  bool flat;
  uint32_t flatcol;
  uint32_t id;
};

std::vector<dtri> tris;
double wscale;                // s of the frame: depth is wscale / z
std::vector<float> zbuf;      // 1/z of each sample of the strip; -1: nothing yet
std::vector<uint32_t> sbuf;   // colour of each sample of the strip (4 samples)
constexpr uint32_t NOSAMPLE = 0xffffffffu;

template <class T>
void giveback(std::vector<T>& v) {
  if (v.capacity() * sizeof(T) > DEPTHKEEP || v.capacity() > v.size()) std::vector<T>().swap(v);
}

uint32_t pack(const int* ch) { return (uint32_t)ch[0] | (uint32_t)ch[1] << 8 | (uint32_t)ch[2] << 16; }

void unpack(uint32_t c, double* ch) {
  ch[0] = (double)(c & 255);
  ch[1] = (double)(c >> 8 & 255);
  ch[2] = (double)(c >> 16 & 255);
}

// One clip plane: a x + b y + c z >= 0 is kept.
struct plane {
  double a, b, c, d;
};

double side(const plane& q, const vec3& p) { return q.a * p.x + q.b * p.y + q.c * p.z + q.d; }

// Sutherland-Hodgman: the part of the polygon in on the kept side, into out.
int clip(const cvert* in, int n, const plane& q, cvert* out) {
  int m = 0;
  bool all = true;
  for (int i = 0; i < n && all; i++) all = side(q, in[i].p) >= 0;
  if (all) {  // most faces: nothing to cut
    for (int i = 0; i < n; i++) out[i] = in[i];
    return n;
  }
  for (int i = 0; i < n; i++) {
    const cvert& a = in[i];
    const cvert& b = in[(i + 1) % n];
    double da = side(q, a.p), db = side(q, b.p);
    if (da >= 0) out[m++] = a;
    if ((da >= 0) != (db >= 0)) {
      double t = da / (da - db);
      cvert v;
      v.p = vec3{a.p.x + t * (b.p.x - a.p.x), a.p.y + t * (b.p.y - a.p.y), a.p.z + t * (b.p.z - a.p.z)};
      for (int k = 0; k < 3; k++) v.c[k] = a.c[k] + t * (b.c[k] - a.c[k]);
      for (int k = 0; k < 3; k++) v.n[k] = a.n[k] + t * (b.n[k] - a.n[k]);
      out[m++] = v;
    }
  }
  return m;
}

bool finite(const vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Held to lo..hi, the position in 1/SUBPIX fits 32 bits: converted as an
// int, which 32-bit x86 does in one instruction (a 64-bit one is a call).
long long fixed(double v, double lo, double hi) {
  if (!(v >= lo)) v = lo;
  if (v > hi) v = hi;
  return (long long)(int)std::floor(v * (double)SUBPIX + 0.5);
}
static_assert((GUARDBAND + 4096 + 2) * SUBPIX < 2147483647.0, "a held position fits an int");

long long edgefn(long long ax, long long ay, long long bx, long long by, long long px, long long py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

long long min3(const long long* v) { return v[0] < v[1] ? (v[0] < v[2] ? v[0] : v[2]) : (v[1] < v[2] ? v[1] : v[2]); }
long long max3(const long long* v) { return v[0] > v[1] ? (v[0] > v[2] ? v[0] : v[2]) : (v[1] > v[2] ? v[1] : v[2]); }

long long floordiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
long long ceildiv(long long a, long long b) { return -floordiv(-a, b); }

// Sample positions inside a pixel, in 1/SUBPIX from its top left corner:
// the centre, or four on a rotated grid; and their least and greatest.
const int ONEX[1] = {128}, ONEY[1] = {128};
const int FOURX[4] = {96, 224, 160, 32}, FOURY[4] = {32, 96, 224, 160};
constexpr int FOURLO = 32, FOURHI = 224;
static_assert(SUBPIX == 256, "the sample positions are in 1/256 pixel");

void fill(const dopts& o, const dtri& t, int y0, int y1, int s0, uint32_t* px);

// A frame of one strip fills each triangle as it is set up, into this
// picture, and keeps none.
struct {
  uint32_t* px;
} direct;

// One fan triangle of a clipped polygon, set up for filling.
void addtri(const dopts& o, const cvert* v, const long long* fx, const long long* fy, int i0, int i1, int i2,
            bool flat, uint32_t flatcol, double ws, uint32_t fid) {
  // The pixels with a sample position inside the corners' box: none, for
  // most faces of a mesh finer than the pixels.
  long long tx[3] = {fx[i0], fx[i1], fx[i2]}, ty[3] = {fy[i0], fy[i1], fy[i2]};
  long long lo = o.samples == 4 ? FOURLO : 128, hi = o.samples == 4 ? FOURHI : 128;
  long long x0 = ceildiv(min3(tx) - hi, SUBPIX), x1 = floordiv(max3(tx) - lo, SUBPIX);
  long long y0 = ceildiv(min3(ty) - hi, SUBPIX), y1 = floordiv(max3(ty) - lo, SUBPIX);
  if (x0 > x1 || y0 > y1) return;
  if (x1 < 0 || y1 < 0 || x0 >= o.w || y0 >= o.h) return;
  int id[3] = {i0, i1, i2};
  long long area = edgefn(fx[i0], fy[i0], fx[i1], fy[i1], fx[i2], fy[i2]);
  if (area == 0) return;
  if (area < 0) {
    id[1] = i2, id[2] = i1;
    area = -area;
  }
  dtri t;
  for (int k = 0; k < 3; k++) {
    const cvert& c = v[id[k]];
    t.x[k] = fx[id[k]], t.y[k] = fy[id[k]];
    t.w[k] = ws / c.p.z;
    for (int j = 0; j < 3; j++) t.c[k][j] = c.c[j];
    if (o.lit && o.lit->nrm)
      for (int j = 0; j < 3; j++) t.n[k][j] = c.n[j];
  }
  for (int j = 0; j < 3; j++) {
    double a = t.c[0][j], b = t.c[1][j], c = t.c[2][j];
    t.lo[j] = a < b ? (a < c ? a : c) : (b < c ? b : c);
    t.hi[j] = a > b ? (a > c ? a : c) : (b > c ? b : c);
  }
  t.inva = 1.0 / (double)area;
  t.bx0 = x0 < 0 ? 0 : (int)x0;
  t.by0 = y0 < 0 ? 0 : (int)y0;
  t.bx1 = x1 >= o.w ? o.w - 1 : (int)x1;
  t.by1 = y1 >= o.h ? o.h - 1 : (int)y1;
  t.flat = flat;
  t.flatcol = flatcol;
  t.id = fid;
  if (direct.px) return fill(o, t, t.by0, t.by1, 0, direct.px);
  tris.push_back(t);
}

// Face f clipped, projected and split into triangles.
// The clip planes multiply a corner by the focal length and by the guard
// band's extent (below 2^31 and 2^19), which overflows past 2^990: a face
// with a coordinate beyond FARPLAIN is clipped scaled down by 2^FARSCALE,
// exactly, with s scaled alike, so that its screen positions and depths
// are those it would have unscaled.
constexpr double FARPLAIN = 0x1p960;
constexpr int FARSCALE = -64;

void setup(const dopts& o, const dface& f, const vec3* nrm) {
  for (int k = 0; k < 3; k++)
    if (!finite(f.p[k])) return;
  bool far = false;
  for (const vec3& p : f.p) far = far || std::fabs(p.x) > FARPLAIN || std::fabs(p.y) > FARPLAIN || std::fabs(p.z) > FARPLAIN;
  double ws = far ? wscale * pow2(FARSCALE) : wscale;
  cvert a[8], b[8];
  for (int k = 0; k < 3; k++) {
    a[k].p = far ? vecscale(f.p[k], FARSCALE) : f.p[k];
    unpack(f.col[k], a[k].c);
    if (nrm) a[k].n[0] = nrm[k].x, a[k].n[1] = nrm[k].y, a[k].n[2] = nrm[k].z;
    else a[k].n[0] = a[k].n[1] = a[k].n[2] = 0;
  }
  bool flat = f.col[0] == f.col[1] && f.col[1] == f.col[2];
  double g = GUARDBAND, fo = o.focal;
  // The near plane, then x >= -g, x <= w + g, y >= -g, y <= h + g on the
  // screen, each multiplied by z (positive once the near plane is passed).
  const plane planes[5] = {
      {0, 0, 1, -ZNEAR},
      {fo, 0, o.cx + g, 0},
      {-fo, 0, (double)o.w + g - o.cx, 0},
      {0, fo, o.cy + g, 0},
      {0, -fo, (double)o.h + g - o.cy, 0},
  };
  int n = 3;
  cvert* in = a;
  cvert* out = b;
  for (const plane& q : planes) {
    if (n == 3 && side(q, in[0].p) >= 0 && side(q, in[1].p) >= 0 && side(q, in[2].p) >= 0) continue;  // most faces
    n = clip(in, n, q, out);
    if (n < 3) return;
    cvert* s = in;
    in = out, out = s;
  }
  long long fx[8], fy[8];
  double xlo = -g - 1, xhi = (double)o.w + g + 1, ylo = -g - 1, yhi = (double)o.h + g + 1;
  for (int k = 0; k < n; k++) {
    const vec3& p = in[k].p;
    double s = fo / p.z;
    fx[k] = fixed(s * p.x + o.cx, xlo, xhi);
    fy[k] = fixed(s * p.y + o.cy, ylo, yhi);
  }
  for (int k = 1; k + 1 < n; k++) addtri(o, in, fx, fy, 0, k, k + 1, flat, f.col[0], ws, f.id);
}

// An edge function a x + b y + c of the fixed-point sample position, with
// the top-left rule folded into c: inside when the value is >= 0.
struct edge {
  long long a, b, c;
};

edge edgeof(const dtri& t, int i, int j) {
  long long ax = t.x[i], ay = t.y[i], dx = t.x[j] - ax, dy = t.y[j] - ay;
  bool owner = dy < 0 || (dy == 0 && dx > 0);  // a top or left edge
  return edge{-dy, dx, dy * ax - dx * ay - (owner ? 0 : 1)};
}

uint32_t shadeat(const dtri& t, double l1, double l2) {
  if (t.flat) return t.flatcol;
  double w = t.w[0] + l1 * (t.w[1] - t.w[0]) + l2 * (t.w[2] - t.w[0]);
  double q1 = l1 * t.w[1] / w, q2 = l2 * t.w[2] / w;
  int ch[3];
  for (int j = 0; j < 3; j++) {
    double v = t.c[0][j] + q1 * (t.c[1][j] - t.c[0][j]) + q2 * (t.c[2][j] - t.c[0][j]);
    if (!(v >= t.lo[j])) v = t.lo[j];
    if (v > t.hi[j]) v = t.hi[j];
    ch[j] = (int)(v + 0.5);  // v >= 0: truncation rounds down
  }
  return pack(ch);
}

// x^k for a whole k >= 1, by squaring: the same in both builds (pow is
// the C library's, which differ).
double powint(double x, int k) {
  double r = 1;
  while (k) {
    if (k & 1) r *= x;
    x *= x;
    k >>= 1;
  }
  return r;
}

// Fog's share at depth w (wscale / z): 0 before near, 1 from far on.
double fogat(const dlit& L, double w) {
  if (w >= L.wnear) return 0;
  if (w <= L.wfar) return 1;
  double f = (wscale / w - L.fognear) * L.fogscale;
  return !(f > 0) ? 0 : f > 1 ? 1 : f;
}

// The frame's constants of the options' work, once wscale is known.
void litframe(dlit& L) {
  double lo = 0, hi = 1;
  for (int i = 0; i < 60; i++) {  // the least cosine whose highlight reaches 1/256
    double m = (lo + hi) / 2;
    (L.spec * powint(m, L.shine) < 1.0 / 256 ? lo : hi) = m;
  }
  L.cut2 = hi * hi;
  L.wnear = L.fognear > 0 ? wscale / L.fognear : HUGE_VAL;
  L.wfar = wscale / L.fogfar;
  L.fogscale = 1 / (L.fogfar - L.fognear);
}

uint32_t round3(const double* v) {
  int ch[3];
  for (int j = 0; j < 3; j++) ch[j] = !(v[j] > 0) ? 0 : v[j] >= 255 ? 255 : (int)(v[j] + 0.5);
  return pack(ch);
}

// shadeat with the options' work: the highlight from the interpolated
// normal, then the fog at the sample's depth.
uint32_t shadelit(const dlit& L, const dtri& t, double l1, double l2) {
  double w = t.w[0] + l1 * (t.w[1] - t.w[0]) + l2 * (t.w[2] - t.w[0]);
  double q1 = l1 * t.w[1] / w, q2 = l2 * t.w[2] / w;
  double ch[3];
  if (t.flat) {
    unpack(t.flatcol, ch);
  } else {
    for (int j = 0; j < 3; j++) {
      double v = t.c[0][j] + q1 * (t.c[1][j] - t.c[0][j]) + q2 * (t.c[2][j] - t.c[0][j]);
      if (!(v >= t.lo[j])) v = t.lo[j];
      if (v > t.hi[j]) v = t.hi[j];
      ch[j] = v;
    }
  }
  if (L.nrm) {
    double n[3];
    for (int j = 0; j < 3; j++) n[j] = t.n[0][j] + q1 * (t.n[1][j] - t.n[0][j]) + q2 * (t.n[2][j] - t.n[0][j]);
    double d = n[0] * L.half.x + n[1] * L.half.y + n[2] * L.half.z;
    double len2 = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    if (d > 0 && len2 > 0 && d * d >= L.cut2 * len2) {  // most of a face adds nothing
      d = d / std::sqrt(len2);
      double s = L.spec * powint(d > 1 ? 1 : d, L.shine);
      for (double& c : ch) c += s;
    }
  }
  if (L.fog) {
    double f = fogat(L, w);
    for (int j = 0; j < 3; j++) {
      double c = ch[j] > 255 ? 255 : ch[j];
      ch[j] = c + f * (L.fogcol[j] - c);
    }
  }
  return round3(ch);
}

// Triangle t over rows y0..y1 of the strip that starts at row s0.
// The weights and 1/z step along a row by additions, from values found
// exactly at each row's start: no 64-bit integer becomes a double inside a
// row (slow on 32-bit x86), and the sums run in one fixed order.
void fill(const dopts& o, const dtri& t, int y0, int y1, int s0, uint32_t* px) {
  int ns = o.samples;
  const int* sx = ns == 4 ? FOURX : ONEX;
  const int* sy = ns == 4 ? FOURY : ONEY;
  edge e[3] = {edgeof(t, 1, 2), edgeof(t, 2, 0), edgeof(t, 0, 1)};  // weights of corners 0, 1, 2
  long long off[3][4];
  double dw1 = t.w[1] - t.w[0], dw2 = t.w[2] - t.w[0];
  double sw[4];  // each sample's 1/z less the pixel corner's
  for (int k = 0; k < 3; k++)
    for (int s = 0; s < ns; s++) off[k][s] = e[k].a * sx[s] + e[k].b * sy[s];
  for (int s = 0; s < ns; s++) sw[s] = (double)off[1][s] * t.inva * dw1 + (double)off[2][s] * t.inva * dw2;
  double m1 = (double)(e[1].a * 128 + e[1].b * 128) * t.inva, m2 = (double)(e[2].a * 128 + e[2].b * 128) * t.inva;
  double l1x = (double)(e[1].a * SUBPIX) * t.inva, l2x = (double)(e[2].a * SUBPIX) * t.inva;
  double wx = l1x * dw1 + l2x * dw2;
  long long step[3] = {e[0].a * SUBPIX, e[1].a * SUBPIX, e[2].a * SUBPIX};
  for (int y = y0; y <= y1; y++) {
    long long base[3];
    for (int k = 0; k < 3; k++) base[k] = e[k].a * ((long long)t.bx0 * SUBPIX) + e[k].b * ((long long)y * SUBPIX) + e[k].c;
    double l1 = (double)base[1] * t.inva, l2 = (double)base[2] * t.inva;
    double w = t.w[0] + l1 * dw1 + l2 * dw2;
    size_t row = (size_t)(y - s0) * (size_t)o.w;
    for (int x = t.bx0; x <= t.bx1; x++) {
      bool shaded = false;
      uint32_t col = 0;
      for (int s = 0; s < ns; s++) {
        if (base[0] + off[0][s] < 0 || base[1] + off[1][s] < 0 || base[2] + off[2][s] < 0) continue;
        float wf = (float)(w + sw[s]);
        size_t at = (row + (size_t)x) * (size_t)ns + (size_t)s;
        if (!(wf > zbuf[at])) continue;
        zbuf[at] = wf;
        if (!shaded) {
          // The colour is the pixel centre's, the same for every sample.
          col = o.lit ? shadelit(*o.lit, t, l1 + m1, l2 + m2) : shadeat(t, l1 + m1, l2 + m2);
          if (col == o.key) col = o.key + 1;  // never the key: red one step up
          shaded = true;
        }
        if (ns == 1)
          px[(size_t)y * (size_t)o.w + (size_t)x] = col;
        else
          sbuf[at] = col;
        if (o.ids) o.ids[(size_t)y * (size_t)o.w + (size_t)x] = t.id;
      }
      for (int k = 0; k < 3; k++) base[k] += step[k];
      l1 += l1x, l2 += l2x, w += wx;
    }
  }
}

// The edges over rows s0..s1 of the strip: each a line of one pixel,
// stepped along its longer axis on the screen (1/z, linear there, with
// it), drawn at the samples whose depth it passes by EDGEBIAS.
void edgepass(const dopts& o, int s0, int s1, uint32_t* px) {
  const dlit& L = *o.lit;
  int ns = o.samples;
  double fo = o.focal;
  for (int i = 0; i < L.nsegs; i++) {
    vec3 a = L.segs[i].a, b = L.segs[i].b;
    if (!finite(a) || !finite(b)) continue;
    if (a.z < ZNEAR && b.z < ZNEAR) continue;
    if (a.z < ZNEAR || b.z < ZNEAR) {  // cut at the near plane
      double t = (ZNEAR - a.z) / (b.z - a.z);
      vec3 c{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), ZNEAR};
      (a.z < ZNEAR ? a : b) = c;
    }
    double x0 = fo * a.x / a.z + o.cx, y0 = fo * a.y / a.z + o.cy, w0 = wscale / a.z;
    double x1 = fo * b.x / b.z + o.cx, y1 = fo * b.y / b.z + o.cy, w1 = wscale / b.z;
    // The part within the strip's pixels (Liang-Barsky).
    double t0 = 0, t1 = 1, dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0, (double)o.w - x0, y0 - s0, (double)(s1 + 1) - y0};
    bool out = false;
    for (int k = 0; k < 4 && !out; k++) {
      if (p[k] == 0) {
        out = q[k] < 0;
        continue;
      }
      double r = q[k] / p[k];
      if (p[k] < 0) t0 = r > t0 ? r : t0;
      else t1 = r < t1 ? r : t1;
      out = !(t0 <= t1);
    }
    if (out) continue;
    double len = std::fabs(dx) > std::fabs(dy) ? std::fabs(dx) : std::fabs(dy);
    double span = (t1 - t0) * len;
    int steps = span > 0 ? (int)std::ceil(span) : 0;
    for (int k = 0; k <= steps; k++) {
      double t = steps ? t0 + (t1 - t0) * ((double)k / steps) : t0;
      double fx = std::floor(x0 + t * dx), fy = std::floor(y0 + t * dy);
      if (!(fx >= 0 && fx < o.w && fy >= s0 && fy <= s1)) continue;
      int x = (int)fx, y = (int)fy;
      double w = w0 + t * (w1 - w0), near = w * (1 + EDGEBIAS);
      uint32_t col = L.edgecol;
      if (L.fog) {
        double c[3];
        unpack(col, c);
        double f = fogat(L, w);
        for (int j = 0; j < 3; j++) c[j] = c[j] + f * (L.fogcol[j] - c[j]);
        col = round3(c);
      }
      if (col == o.key) col = o.key + 1;
      size_t row = (size_t)(y - s0) * (size_t)o.w;
      bool drawn = false;
      for (int s = 0; s < ns; s++) {
        size_t at = (row + (size_t)x) * (size_t)ns + (size_t)s;
        if (!(near >= (double)zbuf[at])) continue;
        if (ns == 1) drawn = true;
        else sbuf[at] = col;
      }
      if (drawn) px[(size_t)y * (size_t)o.w + (size_t)x] = col;
    }
  }
}

// The four samples of each pixel of rows s0..s1 into one colour.
void resolve(const dopts& o, int s0, int s1, uint32_t* px) {
  bool toedge = o.edge >= 0;
  for (int y = s0; y <= s1; y++)
    for (int x = 0; x < o.w; x++) {
      const uint32_t* s = &sbuf[((size_t)(y - s0) * (size_t)o.w + (size_t)x) * 4];
      int n = 0, sum[3] = {0, 0, 0};
      for (int k = 0; k < 4; k++) {
        uint32_t c = s[k];
        if (c == NOSAMPLE) {
          if (!toedge) continue;
          c = (uint32_t)o.edge;
        } else {
          n++;
        }
        sum[0] += (int)(c & 255), sum[1] += (int)(c >> 8 & 255), sum[2] += (int)(c >> 16 & 255);
      }
      // No face: the key stays. Without an edge colour, a pixel that faces
      // cover at fewer than half its samples stays the key, and one covered
      // at half or more takes its covered samples' mean: no blend with the key.
      if (n == 0 || (!toedge && n < 2)) continue;
      int d = toedge ? 4 : n;
      int ch[3];
      for (int j = 0; j < 3; j++) ch[j] = (sum[j] + d / 2) / d;
      uint32_t c = pack(ch);
      px[(size_t)y * (size_t)o.w + (size_t)x] = c == o.key ? o.key + 1 : c;
    }
}

// The power of two at or below the nearest depth drawn: the nearest corner
// in front of the near plane, or the plane itself where it cuts a face
// (faces wholly behind it are never drawn). 1 for a frame of no such face.
double depthscale(const dface* f, int n) {
  double lo = 0;
  for (int i = 0; i < n; i++) {
    const dface& d = f[i];
    if (!finite(d.p[0]) || !finite(d.p[1]) || !finite(d.p[2])) continue;
    if (d.p[0].z < ZNEAR && d.p[1].z < ZNEAR && d.p[2].z < ZNEAR) continue;
    for (const vec3& p : d.p) {
      double z = p.z < ZNEAR ? ZNEAR : p.z;
      if (lo == 0 || z < lo) lo = z;
    }
  }
  return lo > 0 ? pow2(std::ilogb(lo)) : 1.0;
}

const vec3* nrmof(const dopts& o, int i) { return o.lit && o.lit->nrm ? o.lit->nrm + 3 * (size_t)i : nullptr; }

bool draw(uint32_t* px, const dopts& o0, const dface* f, int n) {
  wscale = depthscale(f, n);
  dopts o = o0;
  dlit lit;
  if (o0.lit) {
    lit = *o0.lit;
    litframe(lit);
    o.lit = &lit;
  }
  size_t per = (size_t)o.w * (size_t)o.samples * (sizeof(float) + (o.samples > 1 ? sizeof(uint32_t) : 0));
  int rows = (int)(DEPTHCAP / per);
  if (rows < 1) rows = 1;
  if (rows > o.h) rows = o.h;
  size_t cells = (size_t)rows * (size_t)o.w * (size_t)o.samples;
  zbuf.resize(cells);
  if (o.samples > 1) sbuf.resize(cells);
  tris.clear();
  if (rows == o.h) {  // one strip: each triangle filled as it comes
    std::fill(zbuf.begin(), zbuf.begin() + (long)cells, -1.0f);
    if (o.samples > 1) std::fill(sbuf.begin(), sbuf.begin() + (long)cells, NOSAMPLE);
    direct.px = px;
    for (int i = 0; i < n; i++) setup(o, f[i], nrmof(o, i));
    direct.px = nullptr;
    if (o.lit && o.lit->nsegs) edgepass(o, 0, o.h - 1, px);
    if (o.samples > 1) resolve(o, 0, o.h - 1, px);
    return true;
  }
  tris.reserve((size_t)n);
  for (int i = 0; i < n; i++) setup(o, f[i], nrmof(o, i));
  for (int s0 = 0; s0 < o.h; s0 += rows) {
    int s1 = s0 + rows - 1 < o.h ? s0 + rows - 1 : o.h - 1;
    size_t used = (size_t)(s1 - s0 + 1) * (size_t)o.w * (size_t)o.samples;
    std::fill(zbuf.begin(), zbuf.begin() + (long)used, -1.0f);
    if (o.samples > 1) std::fill(sbuf.begin(), sbuf.begin() + (long)used, NOSAMPLE);
    for (const dtri& t : tris) {
      int y0 = t.by0 > s0 ? t.by0 : s0, y1 = t.by1 < s1 ? t.by1 : s1;
      if (y0 <= y1) fill(o, t, y0, y1, s0, px);
    }
    if (o.lit && o.lit->nsegs) edgepass(o, s0, s1, px);
    if (o.samples > 1) resolve(o, s0, s1, px);
  }
  return true;
}

}  // namespace

inline bool depthdraw(uint32_t* px, const dopts& o0, const dface* f, int n) {
  if (o0.w <= 0 || o0.h <= 0) return true;
  dopts o = o0;
  o.samples = o.samples == 4 ? 4 : 1;
  if (o.edge > 0xffffff) o.edge = -1;
  bool ok;
  try {
    ok = draw(px, o, f, n);
  } catch (const std::bad_alloc&) {
    direct.px = nullptr;
    ok = false;
  }
  if (o.samples == 1) sbuf.clear();  // (unused: given back)
  giveback(tris);
  giveback(zbuf);
  giveback(sbuf);
  return ok;
}

inline size_t depthheld() {
  return tris.capacity() * sizeof(dtri) + zbuf.capacity() * sizeof(float) + sbuf.capacity() * sizeof(uint32_t);
}

}  // namespace depthold
