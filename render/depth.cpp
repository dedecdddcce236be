// The depth rasterizer. Faces are clipped in view space (the near plane and
// the drawable area widened by a guard band, all planes through linear
// functions of the view-space point, so colours interpolate exactly along
// the cut), projected to fixed-point screen positions, and filled by integer
// edge functions with a top-left rule: a pixel on an edge that two faces
// share belongs to exactly one of them. Depth is 1/z, which is linear on the
// screen, compared per sample; colours interpolate perspective-correctly.
// It is kept as a float of s/z, s the power of two at or below the
// frame's nearest depth: a float holds 1/z of a face at 1e42 only in a few
// digits and not at all from 1e45 on, where faces would cover each other
// in the order they come, while s/z lies in 0..1 at any distance. A power
// of two changes no comparison (each float is the unscaled one times s,
// exactly): a view scaled by 2^k draws the pixels of the view unscaled.
//
// The same pixels in both builds: the edge functions are exact integers, and
// every double is computed in one fixed order with no contraction.
//
// Most faces take the short ways: a face wholly inside the clip planes is
// projected from its corners as they come, a flat one without its
// channels; a triangle whose corners' box is small has 32-bit edge
// functions (exact, see SMALLBOX); and each triangle is filled by a
// procedure made for its sample count, its edge functions' width and its
// shading (flat, smooth, or the options' highlights and fog; edges alone
// leave the faces' shading as it is). A frame drawn in strips keeps each
// face's rows (and the corners on the screen of one inside every clip
// plane) and sets the faces up again in each strip they reach. Each
// short way computes the very values of the long one:
// tests/unit/render_depth_test.cpp holds them to the rasterizer as it was,
// pixel for pixel.

#include "depth.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "geom.h"

namespace {

// A corner during the clip: its view-space position and channels.
struct cvert {
  vec3 p;
  double c[3];
  double n[3];  // the normal, when the options carry one
};

// How a triangle's pixels are shaded: one colour; the corners' colours
// interpolated; or with the options' highlights or fog (shadelit).
enum { KFLAT, KSMOOTH, KLIT };

// A triangle ready for filling: what every fill reads (dhot), then the
// channels (smooth faces) and normals (highlights), which only some read
// (dtail).
struct dhot {
  int x[3], y[3];        // fixed point, ordered so that the area is positive
  double w[3];           // 1/z at each corner
  double inva;           // 1 / area
  int bx0, by0, bx1, by1;  // pixels the triangle may touch, inclusive
  bool flat;
  bool small;            // its corners' box within SMALLBOX: 32-bit edge functions
  unsigned char kind;    // KFLAT, KSMOOTH or KLIT
  bool hl, fog;          // KLIT: a sample may take a highlight, fog (litbounds)
  uint32_t flatcol;
  uint32_t id;
};
struct dtail {
  double c[3][3];        // channels at each corner (not set for flat faces)
  double lo[3], hi[3];   // each channel's range over the corners (not set for flat faces)
  double n[3][3];        // normal at each corner (the options' highlights only)
};
struct dtri : dhot, dtail {};

// The rows a face's triangles touch, inclusive (y0 > y1: none); and for a
// face inside every clip plane (and not far), its corners on the screen as
// setup projected them (fx[0] == NOCORNERS otherwise), so that a further
// strip fills it without projecting it again.
struct rowspan {
  int y0, y1;
  int fx[3], fy[3];
};
constexpr int NOCORNERS = -2147483647 - 1;  // (never a held position: see fixed)

std::vector<rowspan> spans;  // of each face, for a frame drawn in strips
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

// Held to lo..hi, the position in 1/SUBPIX fits 32 bits, and so does its
// floor: the truncation toward zero, one less where that lies above (for
// negative positions), the value std::floor gives, without its call.
int fixed(double v, double lo, double hi) {
  if (!(v >= lo)) v = lo;
  if (v > hi) v = hi;
  double s = v * (double)SUBPIX + 0.5;
  int i = (int)s;
  return (double)i > s ? i - 1 : i;
}
static_assert((GUARDBAND + 4096 + 2) * SUBPIX < 2147483647.0, "a held position fits an int");

long long edgefn(long long ax, long long ay, long long bx, long long by, long long px, long long py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

int min3(const int* v) { return v[0] < v[1] ? (v[0] < v[2] ? v[0] : v[2]) : (v[1] < v[2] ? v[1] : v[2]); }
int max3(const int* v) { return v[0] > v[1] ? (v[0] > v[2] ? v[0] : v[2]) : (v[1] > v[2] ? v[1] : v[2]); }

// Whole pixels of a held position (within 2^27 of 0): the shift rounds
// toward minus infinity (arithmetic on signed values, as both compilers do).
int floorpix(int a) { return a >> SUBBITS; }
int ceilpix(int a) { return -(-a >> SUBBITS); }

// Sample positions inside a pixel, in 1/SUBPIX from its top left corner:
// the centre, or four on a rotated grid; and their least and greatest.
const int ONEX[1] = {128}, ONEY[1] = {128};
const int FOURX[4] = {96, 224, 160, 32}, FOURY[4] = {32, 96, 224, 160};
constexpr int FOURLO = 32, FOURHI = 224;
static_assert(SUBPIX == 256, "the sample positions are in 1/256 pixel");

// 32-bit edge functions for a triangle whose corners' box is within
// SMALLBOX (depth.h has the bound): each value computed modulo 2^32
// (unsigned arithmetic, defined to wrap) and read as a signed 32-bit
// number. Its terms may wrap, the value cannot, so it is the value 64 bits
// give. (The step past a row's last pixel may leave the bound: it is never
// read.) Cheaper on 32-bit x86, where a 64-bit multiply or comparison takes
// several instructions.
static_assert(2.0 * SMALLBOX * SMALLBOX + (double)SUBPIX * (2.0 * SMALLBOX) + 1 < 2147483648.0,
              "a small box's edge functions fit 32 bits");

// The edge functions' arithmetic in either width: uint32_t (wrapping, read
// as signed) or long long.
bool neg(uint32_t v) { return (v >> 31) != 0; }
bool neg(long long v) { return v < 0; }
double dbl(uint32_t v) { return (double)(int32_t)v; }
double dbl(long long v) { return (double)v; }

void fill(const dopts& o, const dhot& t, const dtail& x, int y0, int y1, int s0, uint32_t* px);

// Where setup's triangles go: filled into rows s0..s1 of the picture px,
// the strip being drawn; with record, the rows they touch also gathered
// into span. A frame of several strips records each face's rows as it
// draws the first strip, then sets up in each further strip again the
// faces that reach it, in their order: a few bytes a face kept, not its
// triangles.
struct {
  uint32_t* px;
  int s0, s1;
  bool record;
  rowspan span;
} target;

// The options' work that changes a face's colour: highlights or fog
// (edges alone are drawn after the faces, which they leave as they are).
bool shadework(const dopts& o) { return o.lit && (o.lit->nrm || o.lit->fog); }

// Whether some sample of t may take a highlight (hl) or fog, bounded from
// its corners; where neither can, shadelit gives the colour shadeat gives
// (fog's share 0 leaves each channel as it is), and the triangle is filled
// as a plain one. With one sample a pixel the colour is found at the
// sample the depth test passed, inside the triangle: its normal is the
// corners' with weights of sum 1 and none below 0, so its dot product
// with the half vector is at most the corners' greatest, D, and its length
// squared at least the least dot product of two corners (each with itself
// too), C, a sum of those products with weights of sum 1, none below 0;
// its 1/z lies within the corners'. Below D^2 < cut2 C no sample passes
// shadelit's test; from the near depth on at every corner, fog adds
// nothing. The weights as computed are off by rounding: stepped along a
// row of at most 2^13 pixels from values below big (the weights' greatest
// over the triangle's pixels, see addtri) and divided by 1/z, which varies
// over the triangle by the ratio r, they stay within some 2e-11 (big r)^2
// of the exact ones (a rough worst case); with big r at most LITSPREAD,
// 2e-8, slack 1e-6 is far past what that moves a normal (of length at most
// 1, or its largest corner's) or a 1/z. (Faces of a mesh seen whole have r
// near 1 and big below 30 from a pixel or two across on.) Four samples a pixel find the colour at the pixel's centre,
// which may lie outside the triangle: shaded as they come.
constexpr double LITSPREAD = 30, LITSLACK = 1e-6;
void litbounds(const dopts& o, dtri& t, double big) {
  const dlit& L = *o.lit;
  bool hl = L.nrm != nullptr, fog = L.fog;
  double wlo = t.w[0] < t.w[1] ? (t.w[0] < t.w[2] ? t.w[0] : t.w[2]) : (t.w[1] < t.w[2] ? t.w[1] : t.w[2]);
  double whi = t.w[0] > t.w[1] ? (t.w[0] > t.w[2] ? t.w[0] : t.w[2]) : (t.w[1] > t.w[2] ? t.w[1] : t.w[2]);
  if (o.samples == 1 && big * whi <= LITSPREAD * wlo && t.bx1 - t.bx0 < 8192) {
    if (hl) {
      double dmax = -HUGE_VAL, cmin = HUGE_VAL, len = 1;
      for (int i = 0; i < 3; i++) {
        const double* a = t.n[i];
        double d = a[0] * L.half.x + a[1] * L.half.y + a[2] * L.half.z;
        dmax = d > dmax ? d : dmax;
        for (int j = i; j < 3; j++) {
          const double* b = t.n[j];
          double c = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
          cmin = c < cmin ? c : cmin;
          len = c > len ? c : len;
        }
      }
      double slack = LITSLACK * len, d = dmax + slack, c = cmin - slack;
      // (NaN anywhere: not below, so hl; a NaN normal never adds a highlight)
      hl = !(dmax <= -slack || (c > 0 && d * d * (1 + LITSLACK) < L.cut2 * c));
    }
    if (fog) fog = !(wlo - LITSLACK * whi >= L.wnear);
  }
  t.hl = hl, t.fog = fog;
}

// The corners of a face drawn unclipped, as addtri reads them.
struct facecorners {
  const vec3* p;       // the corners (scaled, for a far face)
  const dface* f;
  const vec3* nrm;     // null: none
  double ws;
  void get(int i, dtri& t, int k) const {
    t.w[k] = ws / p[i].z;
    if (!t.flat) unpack(f->col[i], t.c[k]);
    if (nrm) t.n[k][0] = nrm[i].x, t.n[k][1] = nrm[i].y, t.n[k][2] = nrm[i].z;
  }
  // Each channel's range over the corners, from their bytes (the
  // channels just stored would be read back across their stores, which
  // stalls the load).
  void range(dtri& t) const {
    for (int j = 0; j < 3; j++) {
      int a = (int)(f->col[0] >> 8 * j & 255), b = (int)(f->col[1] >> 8 * j & 255);
      int c = (int)(f->col[2] >> 8 * j & 255);
      t.lo[j] = (double)(a < b ? (a < c ? a : c) : (b < c ? b : c));
      t.hi[j] = (double)(a > b ? (a > c ? a : c) : (b > c ? b : c));
    }
  }
};

// The corners of a clipped polygon.
struct clipcorners {
  const cvert* v;
  bool nrm;
  double ws;
  void get(int i, dtri& t, int k) const {
    const cvert& c = v[i];
    t.w[k] = ws / c.p.z;
    for (int j = 0; j < 3; j++) t.c[k][j] = c.c[j];
    if (nrm)
      for (int j = 0; j < 3; j++) t.n[k][j] = c.n[j];
  }
  void range(dtri& t) const {
    for (int j = 0; j < 3; j++) {
      double a = t.c[0][j], b = t.c[1][j], c = t.c[2][j];
      t.lo[j] = a < b ? (a < c ? a : c) : (b < c ? b : c);
      t.hi[j] = a > b ? (a > c ? a : c) : (b > c ? b : c);
    }
  }
};

// One fan triangle of a face, set up for filling.
// (inlined: a call per face costs the table's small faces some 5%)
template <class C>
[[gnu::always_inline]] inline void addtri(const dopts& o, const C& corners, const int* fx, const int* fy, int i0, int i1,
                                          int i2, bool flat, uint32_t flatcol, uint32_t fid) {
  // The pixels with a sample position inside the corners' box: none, for
  // most faces of a mesh finer than the pixels.
  int tx[3] = {fx[i0], fx[i1], fx[i2]}, ty[3] = {fy[i0], fy[i1], fy[i2]};
  int lo = o.samples == 4 ? FOURLO : 128, hi = o.samples == 4 ? FOURHI : 128;
  int xmin = min3(tx), xmax = max3(tx), ymin = min3(ty), ymax = max3(ty);
  int x0 = ceilpix(xmin - hi), x1 = floorpix(xmax - lo);
  int y0 = ceilpix(ymin - hi), y1 = floorpix(ymax - lo);
  if (x0 > x1 || y0 > y1) return;
  if (x1 < 0 || y1 < 0 || x0 >= o.w || y0 >= o.h) return;
  int by0 = y0 < 0 ? 0 : y0, by1 = y1 >= o.h ? o.h - 1 : y1;
  int id[3] = {i0, i1, i2};
  bool small = xmax - xmin <= SMALLBOX && ymax - ymin <= SMALLBOX;
  // (twice the area: within the bound of SMALLBOX's edge functions)
  long long area = small ? (long long)(int32_t)((uint32_t)(fx[i1] - fx[i0]) * (uint32_t)(fy[i2] - fy[i0]) -
                                                (uint32_t)(fy[i1] - fy[i0]) * (uint32_t)(fx[i2] - fx[i0]))
                         : edgefn(fx[i0], fy[i0], fx[i1], fy[i1], fx[i2], fy[i2]);
  if (area == 0) return;
  if (target.record) {
    rowspan& r = target.span;
    if (by0 < r.y0) r.y0 = by0;
    if (by1 > r.y1) r.y1 = by1;
  }
  int r0 = by0 > target.s0 ? by0 : target.s0, r1 = by1 < target.s1 ? by1 : target.s1;
  if (r0 > r1) return;  // not in this strip
  if (area < 0) {
    id[1] = i2, id[2] = i1;
    area = -area;
  }
  dtri t;
  t.flat = flat;
  for (int k = 0; k < 3; k++) {
    t.x[k] = fx[id[k]], t.y[k] = fy[id[k]];
    corners.get(id[k], t, k);
  }
  if (!flat) corners.range(t);
  t.inva = 1.0 / (double)area;
  t.bx0 = x0 < 0 ? 0 : x0;
  t.by0 = by0;
  t.bx1 = x1 >= o.w ? o.w - 1 : x1;
  t.by1 = by1;
  t.small = small;
  t.hl = t.fog = false;
  if (shadework(o)) {
    // The weights' greatest over the pixels the fill steps through (the
    // corners' box widened by a pixel each side): an edge function there is
    // at most an edge's length times the distance to its corner, each at
    // most the widened box's diagonal.
    double bw = (double)(xmax - xmin) + 2.0 * SUBPIX, bh = (double)(ymax - ymin) + 2.0 * SUBPIX;
    litbounds(o, t, (bw * bw + bh * bh) / (double)area);
  }
  t.kind = (unsigned char)(t.hl || t.fog ? KLIT : flat ? KFLAT : KSMOOTH);
  t.flatcol = flatcol;
  t.id = fid;
  fill(o, t, t, r0, r1, target.s0, target.px);
}

// A face that some plane cuts: clipped (Sutherland-Hodgman, plane after
// plane), projected, and split into a fan of triangles.
void clipped(const dopts& o, const dface& f, const vec3* nrm, const vec3* q, double ws, bool flat) {
  double g = GUARDBAND, fo = o.focal;
  // The near plane, then x >= -g, x <= w + g, y >= -g, y <= h + g on the
  // screen, each multiplied by z.
  const plane planes[5] = {
      {0, 0, 1, -ZNEAR},
      {fo, 0, o.cx + g, 0},
      {-fo, 0, (double)o.w + g - o.cx, 0},
      {0, fo, o.cy + g, 0},
      {0, -fo, (double)o.h + g - o.cy, 0},
  };
  double xlo = -g - 1, xhi = (double)o.w + g + 1, ylo = -g - 1, yhi = (double)o.h + g + 1;
  cvert a[8], b[8];
  for (int k = 0; k < 3; k++) {
    a[k].p = q[k];
    unpack(f.col[k], a[k].c);
    if (nrm) a[k].n[0] = nrm[k].x, a[k].n[1] = nrm[k].y, a[k].n[2] = nrm[k].z;
    else a[k].n[0] = a[k].n[1] = a[k].n[2] = 0;
  }
  int n = 3;
  cvert* in = a;
  cvert* out = b;
  for (const plane& pl : planes) {
    if (n == 3 && side(pl, in[0].p) >= 0 && side(pl, in[1].p) >= 0 && side(pl, in[2].p) >= 0) continue;
    n = clip(in, n, pl, out);
    if (n < 3) return;
    cvert* s = in;
    in = out, out = s;
  }
  int fx[8], fy[8];
  for (int k = 0; k < n; k++) {
    const vec3& p = in[k].p;
    double s = fo / p.z;
    fx[k] = fixed(s * p.x + o.cx, xlo, xhi);
    fy[k] = fixed(s * p.y + o.cy, ylo, yhi);
  }
  clipcorners cc{in, nrm != nullptr, ws};
  for (int k = 1; k + 1 < n; k++) addtri(o, cc, fx, fy, 0, k, k + 1, flat, f.col[0], f.id);
}

// Face f clipped where it must be, projected and split into triangles.
// The clip planes multiply a corner by the focal length and by the guard
// band's extent (below 2^31 and 2^19), which overflows past 2^990: a face
// with a coordinate beyond FARPLAIN is clipped scaled down by 2^FARSCALE,
// exactly, with s scaled alike, so that its screen positions and depths
// are those it would have unscaled.
constexpr double FARPLAIN = 0x1p960;
constexpr int FARSCALE = -64;

// REC: the first strip of a frame drawn in strips, which records the face.
template <bool REC>
void setup(const dopts& o, const dface& f, const vec3* nrm) {
  // Most faces: every coordinate within FARPLAIN (so finite), one test.
  bool plain = true;
  for (const vec3& p : f.p) plain = plain & (std::fabs(p.x) <= FARPLAIN) & (std::fabs(p.y) <= FARPLAIN) & (std::fabs(p.z) <= FARPLAIN);
  bool far = false;
  if (!plain) {
    for (int k = 0; k < 3; k++)
      if (!finite(f.p[k])) return;
    far = true;
  }
  double ws = far ? wscale * pow2(FARSCALE) : wscale;
  vec3 q[3];
  for (int k = 0; k < 3; k++) q[k] = far ? vecscale(f.p[k], FARSCALE) : f.p[k];
  bool flat = f.col[0] == f.col[1] && f.col[1] == f.col[2];
  double g = GUARDBAND, fo = o.focal;
  // The planes' constant terms: x >= -g, x <= w + g, y >= -g, y <= h + g
  // on the screen, each multiplied by z (positive once the near plane is
  // passed).
  double pl = o.cx + g, pr = (double)o.w + g - o.cx, pt = o.cy + g, pb = (double)o.h + g - o.cy;
  double xlo = -g - 1, xhi = (double)o.w + g + 1, ylo = -g - 1, yhi = (double)o.h + g + 1;
  // Most faces lie inside every plane: side's tests (the planes' zero
  // terms add nothing but a zero's sign), all at once, and the corners
  // projected as they are.
  bool inside = true;
  for (const vec3& p : q)
    inside = inside & (p.z >= ZNEAR) & (fo * p.x + pl * p.z >= 0) & (-fo * p.x + pr * p.z >= 0) &
             (fo * p.y + pt * p.z >= 0) & (-fo * p.y + pb * p.z >= 0);
  if (inside) {
    // (projected straight into the face's record, where it keeps them)
    int own[6];
    bool keep = REC && !far;
    int* fx = keep ? target.span.fx : own;
    int* fy = keep ? target.span.fy : own + 3;
    for (int k = 0; k < 3; k++) {
      double s = fo / q[k].z;
      fx[k] = fixed(s * q[k].x + o.cx, xlo, xhi);
      fy[k] = fixed(s * q[k].y + o.cy, ylo, yhi);
    }
    return addtri(o, facecorners{q, &f, nrm, ws}, fx, fy, 0, 1, 2, flat, f.col[0], f.id);
  }
  clipped(o, f, nrm, q, ws, flat);
}

// Face f in a further strip of the frame: from the corners its first
// setup projected, where it kept them; they and the face's own values are
// all addtri reads, so the triangle is the one setup would make.
void setupagain(const dopts& o, const dface& f, const vec3* nrm, const rowspan& r) {
  if (r.fx[0] == NOCORNERS) return setup<false>(o, f, nrm);
  bool flat = f.col[0] == f.col[1] && f.col[1] == f.col[2];
  addtri(o, facecorners{f.p, &f, nrm, wscale}, r.fx, r.fy, 0, 1, 2, flat, f.col[0], f.id);
}

// An edge function a x + b y + c of the fixed-point sample position, with
// the top-left rule folded into c: inside when the value is >= 0.
template <class E>
struct edge {
  E a, b, c;
};

template <class E>
edge<E> edgeof(const dhot& t, int i, int j) {
  int ax = t.x[i], ay = t.y[i], dx = t.x[j] - ax, dy = t.y[j] - ay;
  bool owner = dy < 0 || (dy == 0 && dx > 0);  // a top or left edge
  return edge<E>{(E)0 - (E)dy, (E)dx, (E)dy * (E)ax - (E)dx * (E)ay - (E)(owner ? 0 : 1)};
}

// The colour at weights l1, l2 of a smooth face.
[[gnu::always_inline]] inline uint32_t shadeat(const dhot& t, const dtail& x, double l1, double l2) {
  double w = t.w[0] + l1 * (t.w[1] - t.w[0]) + l2 * (t.w[2] - t.w[0]);
  double q1 = l1 * t.w[1] / w, q2 = l2 * t.w[2] / w;
  int ch[3];
  for (int j = 0; j < 3; j++) {
    double v = x.c[0][j] + q1 * (x.c[1][j] - x.c[0][j]) + q2 * (x.c[2][j] - x.c[0][j]);
    if (!(v >= x.lo[j])) v = x.lo[j];
    if (v > x.hi[j]) v = x.hi[j];
    ch[j] = (int)(v + 0.5);  // v >= 0: truncation rounds down
  }
  return pack(ch);
}

// The same, called: four samples' fill keeps its registers for the samples
// (inlined there it is slower), one sample's inlines it.
[[gnu::noinline]] uint32_t shadecall(const dhot& t, const dtail& x, double l1, double l2) { return shadeat(t, x, l1, l2); }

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
[[gnu::always_inline]] inline uint32_t shadelit(const dlit& L, const dhot& t, const dtail& x, double l1, double l2) {
  double w = t.w[0] + l1 * (t.w[1] - t.w[0]) + l2 * (t.w[2] - t.w[0]);
  double q1 = l1 * t.w[1] / w, q2 = l2 * t.w[2] / w;
  double ch[3];
  if (t.flat) {
    unpack(t.flatcol, ch);
  } else {
    for (int j = 0; j < 3; j++) {
      double v = x.c[0][j] + q1 * (x.c[1][j] - x.c[0][j]) + q2 * (x.c[2][j] - x.c[0][j]);
      if (!(v >= x.lo[j])) v = x.lo[j];
      if (v > x.hi[j]) v = x.hi[j];
      ch[j] = v;
    }
  }
  if (t.hl) {
    double n[3];
    for (int j = 0; j < 3; j++) n[j] = x.n[0][j] + q1 * (x.n[1][j] - x.n[0][j]) + q2 * (x.n[2][j] - x.n[0][j]);
    double d = n[0] * L.half.x + n[1] * L.half.y + n[2] * L.half.z;
    double len2 = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    if (d > 0 && len2 > 0 && d * d >= L.cut2 * len2) {  // most of a face adds nothing
      d = d / std::sqrt(len2);
      double s = L.spec * powint(d > 1 ? 1 : d, L.shine);
      for (double& c : ch) c += s;
    }
  }
  if (t.fog) {
    double f = fogat(L, w);
    for (int j = 0; j < 3; j++) {
      double c = ch[j] > 255 ? 255 : ch[j];
      ch[j] = c + f * (L.fogcol[j] - c);
    }
  }
  return round3(ch);
}

// The same, called (for four samples' fill, as shadecall).
[[gnu::noinline]] uint32_t shadelitcall(const dlit& L, const dhot& t, const dtail& x, double l1, double l2) {
  return shadelit(L, t, x, l1, l2);
}

// Triangle t over rows y0..y1 of the strip that starts at row s0, with NS
// samples a pixel, edge functions of type E and shading K.
// The weights and 1/z step along a row by additions, from values found
// exactly at each row's start: no 64-bit integer becomes a double inside a
// row (slow on 32-bit x86), and the sums run in one fixed order.
template <int NS, class E, int K>
void filltri(const dopts& o, const dhot& t, const dtail& ch, int y0, int y1, int s0, uint32_t* px) {
  const int* sx = NS == 4 ? FOURX : ONEX;
  const int* sy = NS == 4 ? FOURY : ONEY;
  edge<E> e[3] = {edgeof<E>(t, 1, 2), edgeof<E>(t, 2, 0), edgeof<E>(t, 0, 1)};  // weights of corners 0, 1, 2
  E off[3][NS];
  double dw1 = t.w[1] - t.w[0], dw2 = t.w[2] - t.w[0];
  double sw[NS];  // each sample's 1/z less the pixel corner's
  for (int k = 0; k < 3; k++)
    for (int s = 0; s < NS; s++) off[k][s] = e[k].a * (E)sx[s] + e[k].b * (E)sy[s];
  for (int s = 0; s < NS; s++) sw[s] = dbl(off[1][s]) * t.inva * dw1 + dbl(off[2][s]) * t.inva * dw2;
  double m1 = dbl(e[1].a * (E)128 + e[1].b * (E)128) * t.inva, m2 = dbl(e[2].a * (E)128 + e[2].b * (E)128) * t.inva;
  double l1x = dbl(e[1].a * (E)SUBPIX) * t.inva, l2x = dbl(e[2].a * (E)SUBPIX) * t.inva;
  double wx = l1x * dw1 + l2x * dw2;
  E step[3] = {e[0].a * (E)SUBPIX, e[1].a * (E)SUBPIX, e[2].a * (E)SUBPIX};
  const uint32_t key = o.key, id = t.id;
  const uint32_t flatcol = t.flatcol == key ? key + 1 : t.flatcol;  // never the key: red one step up
  const int bx0 = t.bx0, bx1 = t.bx1, w = o.w;  // (held: the picture's stores might alias t and o)
  const double w0 = t.w[0];
  static const dlit none;
  const dlit& lit = K == KLIT ? *o.lit : none;
  for (int y = y0; y <= y1; y++) {
    E base[3];
    for (int k = 0; k < 3; k++) base[k] = e[k].a * ((E)bx0 * (E)SUBPIX) + e[k].b * ((E)y * (E)SUBPIX) + e[k].c;
    double l1 = dbl(base[1]) * t.inva, l2 = dbl(base[2]) * t.inva;
    double d = w0 + l1 * dw1 + l2 * dw2;  // 1/z at the pixel's corner
    // The edge functions at the pixel: with one sample, at the sample;
    // with four, at the pixel's corner, each sample's offset added as it is
    // tested (exact either way; twelve values stepped a pixel would not
    // stay in registers).
    E at[3];
    for (int k = 0; k < 3; k++) at[k] = NS == 1 ? base[k] + off[k][0] : base[k];
    size_t row = (size_t)(y - s0) * (size_t)w;
    float* z = zbuf.data() + row * NS;
    uint32_t* dst = NS == 1 ? px + (size_t)y * (size_t)w : sbuf.data() + row * NS;
    uint32_t* ids = o.ids ? o.ids + (size_t)y * (size_t)w : nullptr;
    for (int x = bx0; x <= bx1; x++) {
      bool shaded = false;
      uint32_t col = flatcol;
      for (int s = 0; s < NS; s++) {
        E v = NS == 1 ? at[0] | at[1] | at[2] : (at[0] + off[0][s]) | (at[1] + off[1][s]) | (at[2] + off[2][s]);
        if (neg(v)) continue;
        float wf = (float)(d + sw[s]);
        size_t i = (size_t)x * NS + (size_t)s;
        if (!(wf > z[i])) continue;
        z[i] = wf;
        if (K != KFLAT && !shaded) {
          // The colour is the pixel centre's, the same for every sample.
          if (K == KLIT) col = NS == 1 ? shadelit(lit, t, ch, l1 + m1, l2 + m2) : shadelitcall(lit, t, ch, l1 + m1, l2 + m2);
          else col = NS == 1 ? shadeat(t, ch, l1 + m1, l2 + m2) : shadecall(t, ch, l1 + m1, l2 + m2);
          if (col == key) col = key + 1;
          shaded = true;
        }
        dst[i] = col;
        if (ids) ids[x] = id;
      }
      for (int k = 0; k < 3; k++) at[k] += step[k];
      l1 += l1x, l2 += l2x, d += wx;
    }
  }
}

using fillfn = void (*)(const dopts&, const dhot&, const dtail&, int, int, int, uint32_t*);

// filltri for each sample count (1, 4), edge width (32, 64 bits) and shading.
#define FILLS(NS, E) {filltri<NS, E, KFLAT>, filltri<NS, E, KSMOOTH>, filltri<NS, E, KLIT>}
const fillfn FILLTAB[2][2][3] = {{FILLS(1, uint32_t), FILLS(1, long long)}, {FILLS(4, uint32_t), FILLS(4, long long)}};
#undef FILLS

void fill(const dopts& o, const dhot& t, const dtail& x, int y0, int y1, int s0, uint32_t* px) {
  FILLTAB[o.samples == 4][t.small ? 0 : 1][t.kind](o, t, x, y0, y1, s0, px);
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

// sum / d rounded, for d from 1 to 4 (sum at most 4 x 255): each a
// division by a constant, which the compiler makes a multiply or a shift.
int mean(int sum, int d) {
  switch (d) {
    case 4: return (sum + 2) / 4;
    case 3: return (sum + 1) / 3;
    case 2: return (sum + 1) / 2;
    default: return sum;
  }
}

// The four samples of each pixel of rows s0..s1 into one colour; TOEDGE:
// uncovered samples count as o.edge.
template <bool TOEDGE>
void resolverows(const dopts& o, int s0, int s1, uint32_t* px) {
  for (int y = s0; y <= s1; y++) {
    const uint32_t* s = &sbuf[(size_t)(y - s0) * (size_t)o.w * 4];
    uint32_t* dst = px + (size_t)y * (size_t)o.w;
    for (int x = 0; x < o.w; x++, s += 4) {
      int n = 0, sum[3] = {0, 0, 0};
      for (int k = 0; k < 4; k++) {
        uint32_t c = s[k];
        if (c == NOSAMPLE) {
          if (!TOEDGE) continue;
          c = (uint32_t)o.edge;
        } else {
          n++;
        }
        sum[0] += (int)(c & 255), sum[1] += (int)(c >> 8 & 255), sum[2] += (int)(c >> 16 & 255);
      }
      // No face: the key stays. Without an edge colour, a pixel that faces
      // cover at fewer than half its samples stays the key, and one covered
      // at half or more takes its covered samples' mean: no blend with the key.
      if (n == 0 || (!TOEDGE && n < 2)) continue;
      int d = TOEDGE ? 4 : n;
      int ch[3];
      for (int j = 0; j < 3; j++) ch[j] = mean(sum[j], d);
      uint32_t c = pack(ch);
      dst[x] = c == o.key ? o.key + 1 : c;
    }
  }
}

void resolve(const dopts& o, int s0, int s1, uint32_t* px) {
  if (o.edge >= 0) resolverows<true>(o, s0, s1, px);
  else resolverows<false>(o, s0, s1, px);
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
  spans.clear();
  if (rows == o.h) {  // one strip: each triangle filled as it comes
    std::fill(zbuf.begin(), zbuf.begin() + (long)cells, -1.0f);
    if (o.samples > 1) std::fill(sbuf.begin(), sbuf.begin() + (long)cells, NOSAMPLE);
    target.px = px, target.s0 = 0, target.s1 = o.h - 1;
    for (int i = 0; i < n; i++) setup<false>(o, f[i], nrmof(o, i));
    target.px = nullptr;
    if (o.lit && o.lit->nsegs) edgepass(o, 0, o.h - 1, px);
    if (o.samples > 1) resolve(o, 0, o.h - 1, px);
    return true;
  }
  spans.resize((size_t)n);
  for (int s0 = 0; s0 < o.h; s0 += rows) {
    int s1 = s0 + rows - 1 < o.h ? s0 + rows - 1 : o.h - 1;
    size_t used = (size_t)(s1 - s0 + 1) * (size_t)o.w * (size_t)o.samples;
    std::fill(zbuf.begin(), zbuf.begin() + (long)used, -1.0f);
    if (o.samples > 1) std::fill(sbuf.begin(), sbuf.begin() + (long)used, NOSAMPLE);
    target.px = px, target.s0 = s0, target.s1 = s1;
    if (s0 == 0) {
      target.record = true;
      for (int i = 0; i < n; i++) {
        target.span = rowspan{o.h, -1, {NOCORNERS, 0, 0}, {0, 0, 0}};
        setup<true>(o, f[i], nrmof(o, i));
        spans[(size_t)i] = target.span;
      }
      target.record = false;
    } else {
      for (int i = 0; i < n; i++)
        if (spans[(size_t)i].y0 <= s1 && spans[(size_t)i].y1 >= s0) setupagain(o, f[i], nrmof(o, i), spans[(size_t)i]);
    }
    target.px = nullptr;
    if (o.lit && o.lit->nsegs) edgepass(o, s0, s1, px);
    if (o.samples > 1) resolve(o, s0, s1, px);
  }
  return true;
}

}  // namespace

bool depthdraw(uint32_t* px, const dopts& o0, const dface* f, int n) {
  if (o0.w <= 0 || o0.h <= 0) return true;
  dopts o = o0;
  o.samples = o.samples == 4 ? 4 : 1;
  if (o.edge > 0xffffff) o.edge = -1;
  bool ok;
  try {
    ok = draw(px, o, f, n);
  } catch (const std::bad_alloc&) {
    target.px = nullptr, target.record = false;
    ok = false;
  }
  if (o.samples == 1) sbuf.clear();  // (unused: given back)
  giveback(spans);
  giveback(zbuf);
  giveback(sbuf);
  return ok;
}

size_t depthheld() {
  return spans.capacity() * sizeof(rowspan) + zbuf.capacity() * sizeof(float) + sbuf.capacity() * sizeof(uint32_t);
}
