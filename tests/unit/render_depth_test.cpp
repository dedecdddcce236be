// The depth rasterizer on its own: depth order where surfaces cross, shared
// edges, the near plane, the samples, strips and memory; the corner normals
// kept between frames and carried into view space.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "depth.h"
#include "depthold.h"
#include "harness.h"
#include "normals_mesh.h"
#include "render.h"
#include "render_ref.h"
#include "support.h"

namespace {

constexpr uint32_t KEY = 65793;
constexpr uint32_t RED = 200 | 20 << 8 | 20 << 16, BLUE = 20 | 20 << 8 | 200 << 16;

struct picture {
  int w, h;
  std::vector<uint32_t> px;
  uint32_t at(int x, int y) const { return px[(size_t)y * (size_t)w + (size_t)x]; }
};

dopts optsfor(int w, int h, int samples = 1, long long edge = -1) {
  return dopts{w, h, 400.0, w / 2.0, h / 2.0, samples, edge, KEY};
}

picture draw(const std::vector<dface>& f, const dopts& o) {
  picture p{o.w, o.h, std::vector<uint32_t>((size_t)o.w * (size_t)o.h, KEY)};
  EXPECT_TRUE(depthdraw(p.px.data(), o, f.data(), (int)f.size()));
  return p;
}

dface flat(vec3 a, vec3 b, vec3 c, uint32_t col) { return dface{{a, b, c}, {col, col, col}}; }

// Two quads of a square each as two triangles.
void quad(std::vector<dface>& f, vec3 a, vec3 b, vec3 c, vec3 d, uint32_t col) {
  f.push_back(flat(a, b, c, col));
  f.push_back(flat(a, c, d, col));
}

// A unit sphere of lat x lon quads, centred at z = 5.
std::vector<dface> sphere(int lat, int lon, uint32_t col, double r = 1.0) {
  auto pt = [&](int i, int j) {
    double t = PI * i / lat, p = 2 * PI * j / lon;
    return vec3{r * std::sin(t) * std::cos(p), r * std::cos(t), 5 + r * std::sin(t) * std::sin(p)};
  };
  std::vector<dface> f;
  for (int i = 0; i < lat; i++)
    for (int j = 0; j < lon; j++) {
      vec3 a = pt(i, j), b = pt(i + 1, j), c = pt(i + 1, j + 1), d = pt(i, j + 1);
      if (i > 0) f.push_back(flat(a, b, d, col));
      if (i < lat - 1) f.push_back(flat(b, c, d, col));
    }
  return f;
}


// Two planes crossing along x = 0: red z = 6 + x/2, blue z = 6 - x/2, both
// filling the view. Left of the line red is nearer, right of it blue.
TEST(DepthRaster, CrossingPlanesEachInFrontOnItsSide) {
  for (int samples : {1, 4}) {
    std::vector<dface> f;
    double s = 8;
    quad(f, {-s, -s, 6 - s / 2}, {s, -s, 6 + s / 2}, {s, s, 6 + s / 2}, {-s, s, 6 - s / 2}, RED);
    quad(f, {-s, -s, 6 + s / 2}, {s, -s, 6 - s / 2}, {s, s, 6 - s / 2}, {-s, s, 6 + s / 2}, BLUE);
    dopts o = optsfor(200, 150, samples);
    picture p = draw(f, o);
    for (int y = 0; y < o.h; y++)
      for (int x = 0; x < o.w; x++) {
        double dx = x + 0.5 - o.cx;
        if (std::fabs(dx) <= 2) continue;
        ASSERT_EQ(p.at(x, y), dx < 0 ? RED : BLUE) << samples << " samples, " << x << " " << y;
      }
  }
}

// Two interpenetrating boxes, the second turned: along the line where their
// faces cross each is in front on its own side. Checked against the nearest
// surface along each pixel's ray.
TEST(DepthRaster, InterpenetratingBoxesNearestSurfaceWins) {
  struct box {
    vec3 c;
    double h, turn;
    uint32_t col;
  };
  const box boxes[2] = {{{-0.3, 0, 6}, 1.0, 0.3, RED}, {{0.4, 0.2, 6.3}, 0.9, -0.5, BLUE}};
  std::vector<dface> f;
  auto corner = [](const box& b, int i) {
    double x = (i & 1 ? b.h : -b.h), y = (i & 2 ? b.h : -b.h), z = (i & 4 ? b.h : -b.h);
    double c = std::cos(b.turn), s = std::sin(b.turn);
    return vec3{b.c.x + c * x + s * z, b.c.y + y, b.c.z - s * x + c * z};
  };
  const int sides[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const box& b : boxes)
    for (auto& q : sides) quad(f, corner(b, q[0]), corner(b, q[1]), corner(b, q[2]), corner(b, q[3]), b.col);
  dopts o = optsfor(300, 240);
  picture p = draw(f, o);
  // The nearest hit along the ray through each pixel centre, by the planes
  // of the faces (a reference with no rasterizing of its own).
  int wrong = 0, checked = 0;
  for (int y = 0; y < o.h; y++)
    for (int x = 0; x < o.w; x++) {
      vec3 d{(x + 0.5 - o.cx) / o.focal, (y + 0.5 - o.cy) / o.focal, 1};
      double best = 1e300, second = 1e300;
      uint32_t bestcol = KEY, secondcol = KEY;
      for (const dface& t : f) {
        vec3 e1 = vecsub(t.p[1], t.p[0]), e2 = vecsub(t.p[2], t.p[0]);
        vec3 q = veccross(d, e2);
        double det = vecdot(e1, q);
        if (std::fabs(det) < 1e-12) continue;
        vec3 s{-t.p[0].x, -t.p[0].y, -t.p[0].z};
        double u = vecdot(s, q) / det;
        vec3 r = veccross(s, e1);
        double v = vecdot(d, r) / det, z = vecdot(e2, r) / det;
        if (u < 0 || v < 0 || u + v > 1) continue;
        if (z < best) {
          if (t.col[0] != bestcol) second = best, secondcol = bestcol;
          best = z, bestcol = t.col[0];
        } else if (z < second && t.col[0] != bestcol) {
          second = z, secondcol = t.col[0];
        }
      }
      if (bestcol == KEY) continue;
      // Where the two boxes come within a few pixels' depth of each other
      // (at the lines where they cross) either may show.
      if (secondcol != KEY && second - best < 0.02) continue;
      checked++;
      if (p.at(x, y) != bestcol) wrong++;
    }
  EXPECT_GT(checked, 10000);
  EXPECT_LE(wrong, checked / 1000) << wrong << " of " << checked;
}

// Coverage of each triangle drawn alone: every pixel centre inside the
// square belongs to exactly one of its triangles, also where four meet.
TEST(DepthRaster, SharedEdgesNoGapNoDoublePixel) {
  dopts o = optsfor(64, 64);
  o.focal = 1, o.cx = 0, o.cy = 0;
  // Corners on pixel centres, edges and odd fractions, at z = 1.
  const std::vector<vec3> pts = {{4, 4, 1}, {60, 4, 1}, {60, 60, 1}, {4, 60, 1}, {32.5, 32.5, 1},
                                 {31.37, 12.5, 1}, {12, 40.125, 1}};
  const int tri[][3] = {{0, 1, 5}, {1, 4, 5}, {0, 5, 4}, {1, 2, 4}, {2, 3, 4}, {3, 6, 4}, {3, 0, 6}, {0, 4, 6}};
  std::vector<int> count(64 * 64, 0);
  for (auto& t : tri) {
    picture p = draw({flat(pts[t[0]], pts[t[1]], pts[t[2]], RED)}, o);
    for (size_t i = 0; i < count.size(); i++) count[i] += p.px[i] == RED;
  }
  for (int y = 0; y < 64; y++)
    for (int x = 0; x < 64; x++) {
      bool in = x + 0.5 > 4 && x + 0.5 < 60 && y + 0.5 > 4 && y + 0.5 < 60;
      EXPECT_EQ(count[(size_t)y * 64 + (size_t)x], in ? 1 : 0) << x << " " << y;
    }
}

// A closed mesh over the key: no key pixel strictly inside its outline.
TEST(DepthRaster, ClosedSphereHasNoHoles) {
  dopts o = optsfor(400, 300);
  picture p = draw(sphere(23, 37, RED), o);
  // The disc the sphere covers for sure: the silhouette radius of the
  // inscribed polyhedron is at least r cos(pi/23) on screen.
  double rad = o.focal * std::cos(PI / 23) / std::sqrt(25.0 - 1.0) - 2;
  int inside = 0;
  for (int y = 0; y < o.h; y++)
    for (int x = 0; x < o.w; x++) {
      double dx = x + 0.5 - o.cx, dy = y + 0.5 - o.cy;
      if (dx * dx + dy * dy > rad * rad) continue;
      inside++;
      ASSERT_NE(p.at(x, y), KEY) << x << " " << y;
    }
  EXPECT_GT(inside, 15000);
}

// A floor triangle that reaches behind the eye: only its part in front is
// drawn (below the horizon), nothing mirrored above it, nothing outside.
TEST(DepthRaster, NearPlaneClipsFaceBehindEye) {
  dopts o = optsfor(200, 150);
  std::vector<dface> f = {flat({-3, 1, -4}, {3, 1, -4}, {0, 1, 20}, RED)};
  picture p = draw(f, o);
  int drawn = 0;
  for (int y = 0; y < o.h; y++)
    for (int x = 0; x < o.w; x++) {
      if (p.at(x, y) == KEY) continue;
      ASSERT_EQ(p.at(x, y), RED);
      ASSERT_GT(y + 0.5, o.cy) << x << " " << y;
      drawn++;
    }
  EXPECT_GT(drawn, 1000);
  // The bottom row, at the near end of the floor, is covered across the middle.
  EXPECT_EQ(p.at(100, 149), RED);
  // A face wholly behind the eye draws nothing.
  picture q = draw({flat({-3, 1, -4}, {3, 1, -4}, {0, 1, -1}, RED)}, o);
  for (uint32_t c : q.px) ASSERT_EQ(c, KEY);
}

// A face partly outside the picture is drawn in its visible part; corners
// far outside (and at huge screen positions) do not disturb it.
TEST(DepthRaster, FacePartlyOutsideDrawnInside) {
  dopts o = optsfor(100, 80);
  // Apex at screen (50, 80), sides going up at 45 degrees to corners a
  // million units away.
  picture p = draw({flat({-1e6, -1e6, 5}, {1e6, -1e6, 5}, {0, 0.5, 5}, RED)}, o);
  for (int y = 0; y < o.h; y++)
    for (int x = 0; x < o.w; x++) {
      double d = std::fabs(x + 0.5 - 50) - (80 - (y + 0.5));
      if (std::fabs(d) < 1) continue;
      ASSERT_EQ(p.at(x, y), d < 0 ? RED : KEY) << x << " " << y;
    }
}

// Smooth colours: corners of a triangle in three colours interpolate; equal
// corners give exactly that colour.
TEST(DepthRaster, CornerColoursInterpolate) {
  dopts o = optsfor(200, 150);
  uint32_t a = 10 | 10 << 8 | 10 << 16, b = 250 | 10 << 8 | 10 << 16, c = 10 | 250 << 8 | 10 << 16;
  picture p = draw({dface{{{-1, -1, 5}, {1, -1, 5}, {0, 1, 5}}, {a, b, c}}}, o);
  uint32_t mid = p.at(100, 75);
  int r = mid & 255, g = mid >> 8 & 255, bl = mid >> 16 & 255;
  EXPECT_EQ(bl, 10);
  EXPECT_GT(r, 60);
  EXPECT_LT(r, 160);
  EXPECT_GT(g, 60);
  EXPECT_LT(g, 200);
}

int channel(uint32_t c, int k) { return (int)(c >> (8 * k) & 255); }

// Four samples: pixels whose samples one face covers keep the one-sample
// colour; along an edge between two faces a pixel lies between them; with
// no edge colour nothing is a blend with the key; with one, silhouette
// pixels lie between the face and it.
TEST(DepthRaster, FourSamples) {
  std::vector<dface> f = {flat({-1, -1, 5}, {1.13, -0.9, 5}, {0.05, 1, 5}, RED),
                          flat({1.13, -0.9, 5}, {1.2, 1.1, 5}, {0.05, 1, 5}, BLUE)};
  picture one = draw(f, optsfor(200, 150, 1));
  picture four = draw(f, optsfor(200, 150, 4));
  const uint32_t EDGE = 100 | 100 << 8 | 100 << 16;
  picture toedge = draw(f, optsfor(200, 150, 4, EDGE));
  int same = 0, between = 0, silhouette = 0;
  for (int y = 1; y < 149; y++)
    for (int x = 1; x < 199; x++) {
      // The 3 x 3 block around the pixel in the one-sample picture.
      bool uniform = true;
      for (int j = -1; j <= 1; j++)
        for (int i = -1; i <= 1; i++) uniform = uniform && one.at(x + i, y + j) == one.at(x, y);
      uint32_t c = four.at(x, y);
      if (uniform) {
        ASSERT_EQ(c, one.at(x, y)) << x << " " << y;
        ASSERT_EQ(toedge.at(x, y), one.at(x, y)) << x << " " << y;
        same++;
        continue;
      }
      if (c == KEY) continue;
      // Without an edge colour every channel lies between red's and blue's.
      for (int k = 0; k < 3; k++) {
        ASSERT_GE(channel(c, k), 20) << x << " " << y;
        ASSERT_LE(channel(c, k), 200) << x << " " << y;
      }
      if (c != RED && c != BLUE) between++;
      uint32_t e = toedge.at(x, y);
      if (e != RED && e != BLUE && e != KEY && one.at(x, y) == KEY) silhouette++;
    }
  EXPECT_GT(same, 5000);
  EXPECT_GT(between, 20);
  EXPECT_GT(silhouette, 20);
  // With the edge colour every pixel not the key lies between the three colours.
  for (uint32_t c : toedge.px) {
    if (c == KEY) continue;
    for (int k = 0; k < 3; k++) {
      ASSERT_GE(channel(c, k), 20);
      ASSERT_LE(channel(c, k), 200);
    }
  }
}

// A large area is drawn in strips within the cap: the same pixels as a small
// picture of the same faces, and the buffers given back after the frame.
TEST(DepthRaster, StripsAndMemory) {
  std::vector<dface> f = sphere(17, 29, RED, 0.4);
  for (dface& t : f)
    for (vec3& p : t.p) p.x -= 1.0, p.y -= 1.0;  // around screen (120, 120) of the small picture
  for (dface& t : f) t.col[1] = BLUE;
  dopts small = optsfor(512, 512, 4);
  small.cx = small.cy = 200;
  dopts big = small;
  big.w = big.h = 2048;
  picture a = draw(f, small), b = draw(f, big);
  for (int y = 0; y < 512; y++)
    for (int x = 0; x < 512; x++) ASSERT_EQ(a.at(x, y), b.at(x, y)) << x << " " << y;
  EXPECT_LE(depthheld(), 3 * DEPTHKEEP);
  EXPECT_LE((size_t)big.w * (size_t)16 * 4 * 8, DEPTHCAP);  // at least 16 rows a strip
}

// The same pixels for the same faces whatever came before.
TEST(DepthRaster, Repeatable) {
  std::vector<dface> f = sphere(11, 13, RED);
  picture a = draw(f, optsfor(200, 150, 4));
  draw(sphere(5, 5, BLUE), optsfor(333, 211, 1));
  picture b = draw(f, optsfor(200, 150, 4));
  EXPECT_EQ(a.px, b.px);
}

// Every corner times 2^k: the pixels of the faces unscaled, the near plane
// aside (the nearest corner here is at z = 2, cut from k = -22 on), up to
// the largest k that keeps the coordinates finite. Before, depth was a
// float of 1/z: from 2^126 (1e38) on it lost digits where the planes
// cross, and from 2^150 every depth was 0, and each face covered those
// drawn before it. The same view at 1100 x 1000 is drawn in strips (the
// far faces, clipped scaled, set up again in each strip they reach).
TEST(DepthRaster, ScaledViewSamePixels) {
  // A sphere of faces in two colours (its back faces would show through),
  // through a slanted plane, and a shaded triangle partly in front of both.
  std::vector<dface> f = sphere(11, 13, BLUE, 1.5);
  for (size_t i = 0; i < f.size(); i += 2) f[i].col[0] = f[i].col[1] = f[i].col[2] = 20 | 160 << 8 | 20 << 16;
  double s = 8;
  quad(f, {-s, -s, 6 - s / 2}, {s, -s, 6 + s / 2}, {s, s, 6 + s / 2}, {-s, s, 6 - s / 2}, RED);
  f.push_back(dface{{{-3, -2, 4}, {3, -1, 5}, {0, 3, 7}}, {RED, BLUE, 200 | 200 << 8}});
  for (int c = 0; c < 4; c++) {
    bool strips = c >= 2;
    int samples = c % 2 ? 4 : 1;
    dopts o = strips ? optsfor(1100, 1000, samples) : optsfor(160, 120, samples);
    o.focal = strips ? 560 : 80;
    picture want = draw(f, o);
    for (int k : {-21, -20, -10, -1, 1, 20, 100, 126, 127, 128, 140, 149, 150, 151, 200, 400, 700, 1000, 1018}) {
      std::vector<dface> g = f;
      for (dface& d : g)
        for (vec3& p : d.p) p = vecscale(p, k);
      EXPECT_EQ(draw(g, o).px, want.px) << o.w << " x " << o.h << ", " << samples << " samples, at 2^" << k;
    }
  }
}

// ---- the fast paths against the rasterizer as it was ------------------------

// A small deterministic generator (the same faces on every platform).
struct lcg {
  uint64_t s;
  double unit() {  // [0, 1)
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return (double)(s >> 11) * 0x1p-53;
  }
  double in(double lo, double hi) { return lo + (hi - lo) * unit(); }
  int below(int n) { return (int)(unit() * n); }
};

// The view-space point drawn at screen position (sx, sy) at depth z.
vec3 unproject(const dopts& o, double sx, double sy, double z) {
  return vec3{(sx - o.cx) * z / o.focal, (sy - o.cy) * z / o.focal, z};
}

// Random faces of every size over o's screen and beyond: a pixel's
// fraction, a few pixels, tens, boxes of SMALLBOX and one subpixel more
// (the widest 32-bit edge functions and the narrowest 64-bit ones, full
// triangles and slivers along the diagonal), hundreds, past the screen,
// past the guard band, long slivers, and faces cut by the near plane.
// Half of them flat, some in the key colour.
std::vector<dface> randomfaces(const dopts& o, int n, uint64_t seed, bool mesh = false) {
  lcg r{seed};
  std::vector<dface> f;
  const double box = SMALLBOX / (double)SUBPIX;
  for (int i = 0; i < n; i++) {
    int kind = i % 11;
    double cx = r.in(-20, o.w + 20), cy = r.in(-20, o.h + 20);
    double sx[3], sy[3];
    const double reach[] = {0.8, 5, 40, 0, 0, 400, 1e5, 1e6};
    if (kind == 3 || kind == 4) {
      // a box of exactly SMALLBOX, or a subpixel more, at whole subpixels
      double x0 = std::floor(cx * SUBPIX) / SUBPIX, y0 = std::floor(cy * SUBPIX) / SUBPIX;
      // (or, one in three, of any size up to twice SMALLBOX, where 32-bit
      // edge functions would wrap)
      double bw = box + (r.below(2) ? 1.0 / SUBPIX : 0), bh = box + (r.below(2) ? 1.0 / SUBPIX : 0);
      if (r.below(3) == 0) bw = std::floor(r.in(0.5, 2) * SMALLBOX) / SUBPIX, bh = std::floor(r.in(0.5, 2) * SMALLBOX) / SUBPIX;
      double t = std::floor(r.unit() * SUBPIX) / SUBPIX;
      sx[0] = x0, sy[0] = y0, sx[1] = x0 + bw, sy[1] = y0 + bh;
      if (kind == 3) sx[2] = x0 + (r.below(2) ? 0 : bw), sy[2] = y0 + (r.below(2) ? bh : t * bh);
      else sx[2] = x0 + t * bw + 1.0 / SUBPIX, sy[2] = y0 + t * bh;  // a sliver along the diagonal
      if (r.below(2)) std::swap(sx[0], sx[1]);  // the other diagonal
    } else if (kind == 9) {  // a long sliver
      double len = r.in(50, 3000), a = r.in(0, 2 * PI), wid = r.in(0.001, 1.0);
      sx[0] = cx, sy[0] = cy, sx[1] = cx + len * std::cos(a), sy[1] = cy + len * std::sin(a);
      sx[2] = cx + 0.5 * len * std::cos(a) - wid * std::sin(a), sy[2] = cy + 0.5 * len * std::sin(a) + wid * std::cos(a);
    } else {
      double d = reach[kind < 8 ? kind : r.below(3)];
      for (int k = 0; k < 3; k++) sx[k] = cx + r.in(-d, d), sy[k] = cy + r.in(-d, d);
    }
    dface d;
    bool level = (kind == 3 || kind == 4) && r.below(2);  // at one depth: the screen positions exact
    // mesh: the corners within 5% of one depth, as a fine mesh's (the
    // faces of hundreds of pixels and more behind the rest)
    double z0 = !mesh ? 0 : kind >= 5 && kind <= 7 ? r.in(15, 20) : r.in(1, 15);
    for (int k = 0; k < 3; k++) {
      double z = level ? 1 : mesh ? z0 * r.in(0.95, 1.05) : kind == 6 || kind == 7 ? r.in(15, 20) : r.in(1, 15);  // the largest behind
      if (kind == 10 && k == 0) z = r.in(-5, 0.5);  // cut by the near plane
      d.p[k] = unproject(o, sx[k], sy[k], z);
    }
    uint32_t c = r.below(8) == 0 ? KEY : (uint32_t)r.below(1 << 24);
    for (int k = 0; k < 3; k++) d.col[k] = i % 2 ? c : (uint32_t)r.below(1 << 24);
    if (r.below(16) == 0) d.col[r.below(3)] = KEY;
    d.id = (uint32_t)i + 1;
    f.push_back(d);
  }
  return f;
}

// The options' work for n faces: a unit normal at each corner (three
// apart from each other; or, close, within a few degrees of the face's
// own, as on a smooth mesh, the faces' own spread about the highlight's
// edge so that whole faces lie on either side of it and across it), random
// edges.
struct litwork {
  std::vector<vec3> nrm;
  std::vector<dseg> segs;
  dlit lit;
};
void makelit(litwork& L, const dopts& o, int n, bool spec, bool fog, bool edges, uint64_t seed, bool close = false) {
  lcg r{seed};
  vec3 h{0.3, -0.4, -1};
  vecunit(h);
  L.nrm.clear();
  for (int i = 0; i < n; i++) {
    vec3 b{0, 0, 0};
    if (close) b = vec3{h.x + r.in(-1.2, 1.2), h.y + r.in(-1.2, 1.2), h.z + r.in(-1.2, 1.2)};
    for (int k = 0; k < 3; k++) {
      double spread = close && r.below(4) ? 0.05 : 0.002;
      vec3 v = close ? vec3{b.x + r.in(-spread, spread), b.y + r.in(-spread, spread), b.z + r.in(-spread, spread)}
                     : vec3{r.in(-1, 1), r.in(-1, 1), r.in(-1, 0.2)};
      vecunit(v);
      L.nrm.push_back(v);
    }
  }
  L.segs.clear();
  for (int i = 0; i < 60; i++)
    L.segs.push_back(dseg{unproject(o, r.in(-50, o.w + 50), r.in(-50, o.h + 50), r.in(1, 20)),
                          unproject(o, r.in(-50, o.w + 50), r.in(-50, o.h + 50), r.in(1, 20))});
  L.lit = dlit{};
  if (spec) L.lit.nrm = L.nrm.data();
  L.lit.half = h;
  L.lit.spec = 90, L.lit.shine = 24;
  L.lit.fog = fog, L.lit.fognear = close ? 8 : 3, L.lit.fogfar = 15;  // (close: a sixth of the faces before near)
  L.lit.fogcol[0] = 250, L.lit.fogcol[1] = 240, L.lit.fogcol[2] = 10;
  if (edges) L.lit.segs = L.segs.data(), L.lit.nsegs = (int)L.segs.size();
  L.lit.edgecol = 0x102030;
}

// The rasterizer's short ways (32-bit edge functions, the fill made for
// each sample count and shading, flat faces set up without channels,
// unclipped faces projected as they come, faces that no sample of can take
// a highlight or fog filled as plain ones) draw what it drew before them:
// every pixel and every id, on random faces of every size (crossing each
// other, some at one depth), in one strip and in several, with one sample
// and four, with and without the options, alone and together, the close
// normals of a smooth mesh (faces wholly without a highlight beside faces
// with one), fog from a near depth inside the faces' (some wholly before
// it).
TEST(DepthRaster, SameAsBeforeTheShortWays) {
  struct conf {
    int w, h, samples;
    long long edge;
    bool spec, fog, edges;
    int faces;
    bool close = false;
  } confs[] = {
      {200, 150, 1, -1, true, false, false, 1100, true}, {200, 150, 4, -1, true, false, false, 1100, true},
      {200, 150, 1, -1, false, true, false, 1100, true}, {200, 150, 1, -1, true, true, false, 1100, true},
      {200, 150, 4, 0x404040, true, true, true, 1100, true},
      {1100, 1000, 1, -1, true, true, true, 220, true},  // strips of one sample, every option
      {400, 400, 4, -1, true, true, false, 550, true},   // strips
      {200, 150, 1, -1, false, false, false, 2200},  {200, 150, 4, -1, false, false, false, 2200},
      {200, 150, 4, 0x808080, false, false, false, 1100}, {400, 400, 4, -1, false, false, false, 1100},  // strips
      {1100, 1000, 1, -1, false, false, false, 220},  // strips of one sample
      {200, 150, 1, -1, true, false, false, 1100},   {200, 150, 4, -1, false, true, false, 1100},
      {200, 150, 1, -1, false, false, true, 1100},   {200, 150, 4, 0x404040, true, true, true, 1100},
      {400, 400, 4, -1, true, true, true, 550},  // strips, every option
  };
  int at = 0;
  for (const conf& c : confs) {
    SCOPED_TRACE(at++);
    dopts o = optsfor(c.w, c.h, c.samples, c.edge);
    o.cx = c.w * 0.45, o.cy = c.h * 0.55;
    std::vector<dface> f = randomfaces(o, c.faces, 1000 + (uint64_t)at, c.close);
    litwork L;
    makelit(L, o, c.faces, c.spec, c.fog, c.edges, 77 + (uint64_t)at, c.close);
    if (c.spec || c.fog || c.edges) o.lit = &L.lit;
    std::vector<uint32_t> idnew((size_t)c.w * (size_t)c.h, 0), idold = idnew;
    dopts on = o, oo = o;
    on.ids = idnew.data(), oo.ids = idold.data();
    picture want{c.w, c.h, std::vector<uint32_t>((size_t)c.w * (size_t)c.h, KEY)};
    ASSERT_TRUE(depthold::depthdraw(want.px.data(), oo, f.data(), (int)f.size()));
    picture got = draw(f, on);
    size_t drawn = 0, differ = 0;
    for (size_t i = 0; i < got.px.size(); i++) drawn += want.px[i] != KEY, differ += want.px[i] != got.px[i];
    EXPECT_EQ(differ, 0u);
    EXPECT_EQ(idnew, idold);
    EXPECT_GT(drawn, got.px.size() / 2);  // the faces cover most of the picture
  }
}

// The bound behind SMALLBOX: a triangle filling half a box of SMALLBOX
// (the largest values for its size), its edge functions at the corners of
// the box widened by a pixel (they are linear: the extremes lie there)
// stay within 32 bits; the same at twice the box would not.
TEST(DepthRaster, SmallBoxEdgeFunctionsFit32Bits) {
  auto largest = [](long long b) {
    long long x[3] = {0, b, 0}, y[3] = {0, b, b}, most = 0;  // and its mirror images alike
    for (int i = 0; i < 3; i++) {
      int j = (i + 1) % 3;
      for (long long px : {-SUBPIX, b + SUBPIX})
        for (long long py : {-SUBPIX, b + SUBPIX}) {
          long long v = (x[j] - x[i]) * (py - y[i]) - (y[j] - y[i]) * (px - x[i]);
          most = std::max(most, std::llabs(v) + 1);  // less the top-left rule's 1, or not
        }
    }
    return most;
  };
  EXPECT_LT(largest(SMALLBOX), 2147483648LL);
  EXPECT_LE(largest(SMALLBOX), 2LL * SMALLBOX * SMALLBOX + SUBPIX * 2LL * SMALLBOX + 1);
  EXPECT_GT(largest(2LL * SMALLBOX), 2147483648LL);
}

// ---- normals ------------------------------------------------------------------

// The renderer's face normal from view-space corners, with flip.
vec3 facenormal(const vec3& p1, const vec3& p2, const vec3& p3, bool flip) {
  return flip ? veccross(vecsub(p2, p3), vecsub(p1, p3)) : veccross(vecsub(p2, p1), vecsub(p3, p1));
}

vec3 apply(const vec3& p, const vec3& xa, const vec3& ya, const vec3& za) {
  return vec3{p.x * xa.x + p.y * ya.x + p.z * za.x, p.x * xa.y + p.y * ya.y + p.z * za.y,
              p.x * xa.z + p.y * ya.z + p.z * za.z};
}

// A model normal carried into view space points as the renderer's face
// normal of the transformed corners, for rotations, non-uniform scales,
// shears and mirrors, with and without flip.
TEST(DepthNormals, ViewNormalFollowsTheFace) {
  struct axes {
    const char* what;
    vec3 x, y, z;
  };
  double c = std::cos(0.7), s = std::sin(0.7);
  const axes rows[] = {
      {"identity", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"rotation", {c, s, 0}, {-s, c, 0}, {0, 0, 1}},
      {"scaled", {3, 0, 0}, {0, 0.5, 0}, {0, 0, 2}},
      {"sheared", {1, 0.8, 0}, {0, 1, 0.3}, {0.2, 0, 1}},
      {"mirrored", {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"mirrored, rotated", {c, s, 0}, {s, -c, 0}, {0, 0, 1}},
  };
  putmesh(tetra());
  nrmprep(false);
  for (const axes& a : rows)
    for (bool flip : {false, true})
      for (int f = 1; f <= 4; f++) {
        vec3 n = nrmview(nrmface(f), a.x, a.y, a.z, flip);
        const int* v = objtab[0].fce[f];
        vec3 m = facenormal(apply(objtab[0].pnt[v[0]], a.x, a.y, a.z), apply(objtab[0].pnt[v[1]], a.x, a.y, a.z),
                            apply(objtab[0].pnt[v[2]], a.x, a.y, a.z), flip);
        vecunit(n);
        vecunit(m);
        EXPECT_NEAR(vecdot(n, m), 1.0, 1e-12) << a.what << " flip " << flip << " face " << f;
      }
}

// The corner normals (the crease rule's, crease.cpp) are
// kept while the mesh does not change, and computed again after a loader.
TEST(DepthNormals, CornerNormalsKeptUntilTheMeshChanges) {
  putmesh(tetra());
  const vec3* c = nrmcorners(0, 130);
  std::string a = fmt6(c[3 * 1 + 0]), b = fmt6(c[3 * 2 + 2]);
  EXPECT_NE(a, "0.000000,0.000000,0.000000");
  // Kept: a point moved behind the loaders' back changes nothing.
  objtab[0].pnt[1] = vec3{7, -7, 7};
  c = nrmcorners(0, 130);
  EXPECT_EQ(fmt6(c[3 * 1 + 0]), a);
  EXPECT_EQ(fmt6(c[3 * 2 + 2]), b);
  // Another angle: computed again; angle 0: no corner is smoothed.
  c = nrmcorners(0, 0);
  for (int i = 3; i < 15; i++) EXPECT_FALSE(vecnonzero(c[i])) << i;
  // A loader call: computed again, from the points as they are (point 1
  // still moved).
  nrmcorners(0, 130);
  rechost h;
  callproc(v_loadpnt, "2:0:0:2 0 0", &h);
  c = nrmcorners(0, 130);
  EXPECT_NE(fmt6(c[3 * 1 + 0]), a);
}

// ---- through dobjpic ----------------------------------------------------------

// A UV sphere (an ellipsoid of radii r) about at0 added to object 0, faces
// wound outward.
void addsphere(int lat, int lon, vec3 at0 = {0, 0, 0}, vec3 r = {1, 1, 1}) {
  meshobj& o = objtab[0];
  int n = o.npnt, base = n;
  auto put = [&](double x, double y, double z) {
    o.pnt[++n] = vec3{at0.x + r.x * x, at0.y + r.y * y, at0.z + r.z * z};
  };
  put(0, 1, 0);
  for (int i = 1; i < lat; i++)
    for (int j = 0; j < lon; j++) {
      double t = PI * i / lat, p = 2 * PI * j / lon;
      put(std::sin(t) * std::cos(p), std::cos(t), std::sin(t) * std::sin(p));
    }
  put(0, -1, 0);
  o.npnt = n;
  auto at = [&](int i, int j) { return base + (i == 0 ? 1 : i == lat ? n - base : 2 + (i - 1) * lon + j % lon); };
  int f = o.nfce;
  for (int i = 0; i < lat; i++)
    for (int j = 0; j < lon; j++) {
      int a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      // (b - a) x (c - a) points outward for this order.
      if (i > 0) o.fce[++f][0] = a, o.fce[f][1] = d, o.fce[f][2] = b;
      if (i < lat - 1) o.fce[++f][0] = b, o.fce[f][1] = d, o.fce[f][2] = c;
    }
  o.nfce = f;
}

// A UV sphere of radius 1 at the origin as object 0.
void loadsphere(int lat, int lon) {
  objreset();
  addsphere(lat, lon);
}

// The picture a "/drawpic" command of the log names, read back (none: 0 x 0).
picture picof(const std::vector<std::string>& log) {
  picture p{0, 0, {}};
  size_t k = 0;
  while (k < log.size() && log[k].compare(0, 13, "cmd /drawpic ") != 0) k++;
  if (k == log.size()) return p;
  // "/drawpic -nt WIN 65793 0 0 FILE": the file after the sixth word
  size_t at = 0;
  for (int w = 0; w < 7 && at != std::string::npos; w++) at = log[k].find(' ', at + 1);
  if (at == std::string::npos) return p;
  std::ifstream f(log[k].substr(at + 1), std::ios::binary);
  std::string d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (d.size() < 54) return p;
  auto u32 = [&](size_t i) { return (uint32_t)(unsigned char)d[i] | (uint32_t)(unsigned char)d[i + 1] << 8 |
                                    (uint32_t)(unsigned char)d[i + 2] << 16 | (uint32_t)(unsigned char)d[i + 3] << 24; };
  p.w = (int)u32(18), p.h = (int)u32(22);
  size_t row = ((size_t)p.w * 3 + 3) & ~(size_t)3;
  p.px.resize((size_t)p.w * (size_t)p.h);
  for (int y = 0; y < p.h; y++)
    for (int x = 0; x < p.w; x++) {
      const unsigned char* q = (const unsigned char*)d.data() + 54 + row * (size_t)(p.h - 1 - y) + 3 * (size_t)x;
      p.px[(size_t)y * (size_t)p.w + (size_t)x] = (uint32_t)q[2] | (uint32_t)q[1] << 8 | (uint32_t)q[0] << 16;
    }
  return p;
}

// dobjpic's picture for the arguments (the one command it sends), read back
// (or dobjview's).
picture dobjpic(const std::string& arg, procfn fn = v_dobjpic) {
  rechost h;
  callproc(fn, arg, &h);
  const std::string head = "cmd /drawpic -nt view 65793 0 0 ";
  if (h.log.size() != 1 || h.log[0].compare(0, head.size(), head) != 0) {
    ADD_FAILURE() << "no picture for " << arg << (h.log.empty() ? "" : ": " + h.log[0]);
    return picture{0, 0, {}};
  }
  return picof(h.log);
}

// The sphere 3 units in front of the eye, lit from the upper left and
// front, at 200 x 150; AXES and FLIP may be replaced.
std::string sphereargs(int mode, const std::string& extra = "", const std::string& axes = "1 0 0 0 1 0 0 0 1",
                       int flip = 0) {
  return "buf view 8421504 1 100 75 0 " + std::to_string(mode) + " " + std::to_string(flip) + " 0 200 " + axes +
         " 0 0 0 0 0 -3 0.4 0.5 1 30 12" + extra;
}

int bright(uint32_t c) { return (int)(c & 255) + (int)(c >> 8 & 255) + (int)(c >> 16 & 255); }

// The largest brightness step between neighbouring pixels both well inside
// the sphere's disc (radius 62 pixels on screen).
int largeststep(const picture& p) {
  int most = 0;
  for (int y = 0; y + 1 < p.h; y++)
    for (int x = 0; x + 1 < p.w; x++) {
      double dx = x + 0.5 - 100, dy = y + 0.5 - 75;
      if (dx * dx + dy * dy > 55.0 * 55.0) continue;
      for (uint32_t q : {p.at(x + 1, y), p.at(x, y + 1)}) {
        int d = std::abs(bright(p.at(x, y)) - bright(q));
        if (d > most) most = d;
      }
    }
  return most;
}

TEST(DepthFrame, SmoothSphereHasNoFacetSteps) {
  loadsphere(18, 36);
  picture flat = dobjpic(sphereargs(4)), smooth = dobjpic(sphereargs(5));
  // The three channels of a corner step a level a degree: neighbouring
  // pixels differ by a few levels at most, facets by many.
  EXPECT_LE(largeststep(smooth), 9);
  EXPECT_GE(largeststep(flat), 20);
  // Angle 0: every corner its face's normal, mode 4's pixels; so with 4 samples.
  EXPECT_EQ(dobjpic(sphereargs(5, " 0")).px, flat.px);
  EXPECT_EQ(dobjpic(sphereargs(5, " 0 4")).px, dobjpic(sphereargs(4, " 60 4")).px);
}

// Tokens 32 to 34 are counted: left out, they take their defaults, not the
// last token found.
TEST(DepthFrame, OptionalTokensTakeDefaults) {
  loadsphere(18, 36);
  picture def = dobjpic(sphereargs(5));  // the 31st token is 12
  EXPECT_EQ(def.px, dobjpic(sphereargs(5, " 60 1")).px);
  EXPECT_NE(def.px, dobjpic(sphereargs(5, " 12")).px);
  EXPECT_EQ(dobjpic(sphereargs(5, " 60 4")).px, dobjpic(sphereargs(5, " 60 4 -1")).px);
  EXPECT_NE(dobjpic(sphereargs(5, " 60 4")).px, dobjpic(sphereargs(5, " 60 4 0")).px);
}

// The smoothed normals turn with the faces' normals: mode 5 stays near mode
// 4's facet colours for mirrored, scaled and sheared axes, with and without
// flip (a normal turned the wrong way would shade the sphere inside out).
TEST(DepthFrame, SmoothNormalsFollowAxesAndFlip) {
  loadsphere(18, 36);
  const char* axes[] = {"1 0 0 0 1 0 0 0 1", "-1 0 0 0 1 0 0 0 1", "0.6 0 0 0 1.2 0 0 0 1",
                        "1 0.3 0 0 1 0 0.2 0 1", "0 1 0 1 0 0 0 0 1"};
  for (const char* ax : axes)
    for (int flip : {0, 1}) {
      picture flat = dobjpic(sphereargs(4, "", ax, flip)), smooth = dobjpic(sphereargs(5, "", ax, flip));
      long drawn = 0, sum = 0;
      int most = 0;
      for (size_t i = 0; i < flat.px.size(); i++) {
        if (flat.px[i] == KEY || smooth.px[i] == KEY) continue;
        drawn++;
        int d = std::abs(bright(flat.px[i]) - bright(smooth.px[i]));
        sum += d;
        if (d > most) most = d;
      }
      // A facet is about 10 degrees: 30 levels of the three channels, and
      // the boost of 30 a channel where the two sides of 90 degrees meet.
      EXPECT_GT(drawn, 5000) << ax << " flip " << flip;
      EXPECT_LE(most, 3 * (10 + 30)) << ax << " flip " << flip;
      EXPECT_LE(sum / drawn, 12) << ax << " flip " << flip;
    }
}

// dobjbuf draws no faces in the depth modes (the labels still come).
TEST(DepthFrame, DobjbufDrawsNoFacesInDepthModes) {
  loadsphere(4, 6);
  for (int mode : {4, 5}) {
    rechost h;
    callproc(v_dobjbuf, sphereargs(mode, " 60 4"), &h);
    EXPECT_TRUE(h.log.empty()) << mode;
  }
}

// A large frame leaves no large buffer behind.
TEST(DepthFrame, LargeFrameGivesBuffersBack) {
  loadsphere(18, 36);
  rechost h;
  callproc(v_dobjpic, "buf view 8421504 1 2048 2048 0 5 0 0 4000 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -3 0.4 0.5 1 30 12 60 4", &h);
  ASSERT_EQ(h.log.size(), 1u);
  EXPECT_LE(depthheld(), 3 * DEPTHKEEP);
}

// What the library keeps after a frame, by its own accounting: the depth
// buffers, the pick ids, the picture and its file's bytes.
size_t heldbytes() { return depthheld() + pickheld() + picheld(); }

// After a larger frame, the same small frame holds no more than it held
// before it (a buffer larger than its need is given back, and the next
// frame allocates its own), and the frame after it the same: a picture
// kept (under the bound) but larger, strips drawn from a larger depth
// buffer, four samples a pixel after one, one strip after several.
TEST(DepthFrame, SmallFrameAfterLargeHoldsTheSame) {
  loadsphere(18, 36);
  struct {
    int cx, cy, samples;
  } larges[] = {
      {800, 600, 4},   // a picture, ids and file too large to keep; the depth buffer drawn in strips
      {500, 500, 1},   // a 4 MB picture and 3 MB file, each at its bound, kept
      {1000, 200, 4},  // strips of 1,000 samples' rows
      {300, 200, 1},   // a little larger, one strip
  };
  for (int small : {1, 4}) {
    auto frame = [](int cx, int cy, int samples) {
      rechost h;
      callproc(v_dobjpic, "buf view 8421504 1 " + std::to_string(cx) + " " + std::to_string(cy) +
                              " 0 5 0 0 4000 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -3 0.4 0.5 1 30 12 60 " + std::to_string(samples),
               &h);
      ASSERT_EQ(h.log.size(), 1u) << cx << " " << cy << ": one picture command";
    };
    frame(200, 150, small);
    size_t before = heldbytes();
    EXPECT_GT(before, 0u);
    for (auto& l : larges) {
      frame(l.cx, l.cy, l.samples);
      frame(200, 150, small);
      EXPECT_LE(heldbytes(), before) << l.cx << " " << l.cy << " " << l.samples << ", then " << small;
      frame(200, 150, small);
      EXPECT_EQ(heldbytes(), before) << l.cx << " " << l.cy << " " << l.samples << ", then " << small << " twice";
    }
  }
}

// A number as text that reads back as the same double.
std::string exact(double v) {
  char b[40];
  snprintf(b, sizeof b, "%.17g", v);
  return b;
}

// View space scaled by 2^k (the scale token or the axes, and the eye with
// it) draws the same picture, and the same faces, for every k that keeps
// the coordinates finite; the depth modes only where the near plane cuts
// nothing (the nearest point lies at z = 1.3, cut from k = -21 on). Not
// mode 3: its facing test takes the angle at the tip of the eye's unit
// vector, a point that does not scale with the view (mode 2 has its keys
// and shading, which are the same at every scale). Before, the squares of
// the face normals (a cross product of two sides, the view's size squared)
// overflowed from 2^256 (1e77) or vanished below 2^-256, and the faces
// shaded as at 90 degrees; the keys' lengths overflowed from 2^511 and
// vanished below 2^-511, which reordered the faces; depth lost its digits
// from 2^126 and all of them from 2^150; mode 5's normals, carried through
// axes of 2^k, overflowed from 2^512.
TEST(DepthFrame, ScaledViewDrawsTheSameFaces) {
  objreset();
  addsphere(10, 20);
  addsphere(8, 16, {0.4, 0.3, -0.8}, {0.5, 0.6, 0.5});  // through the first, nearer the eye
  const double c = std::cos(0.5), sn = std::sin(0.5);
  const double ax[9] = {c, 0, sn, 0, 1, 0, -sn, 0, c};
  // Scaled by the scale token, or (through) by the axes.
  auto args = [&](int mode, int k, bool through = false) {
    std::string axes;
    for (double v : ax) axes += exact(through ? std::ldexp(v, k) : v) + " ";
    return "buf view 8421504 " + exact(std::ldexp(1.0, through ? 0 : k)) + " 100 75 0 " + std::to_string(mode) +
           " 0 0 200 " + axes + "0 0 0 0 0 " + exact(std::ldexp(-3.0, k)) + " 0.4 0.5 1 30 12";
  };
  std::vector<int> ks;
  for (int k = -900; k <= 900; k += 60) ks.push_back(k);
  for (int k : {-513, -511, -401, -400, -257, -256, -21, -20, -1, 1, 126, 150, 256, 257, 400, 401, 511, 512, 1019})
    ks.push_back(k);
  for (int mode : {1, 2, 4, 5}) {
    picture want = dobjpic(args(mode, 0));
    std::string drawn = callproc(v_laststatus, "").data;
    ASSERT_NE(drawn, "ok drawn 0 faces");
    for (int k : ks) {
      if (mode >= 4 && k <= -21) continue;
      for (bool through : {false, true}) {
        EXPECT_EQ(dobjpic(args(mode, k, through)).px, want.px) << "mode " << mode << " at 2^" << k << " " << through;
        EXPECT_EQ(callproc(v_laststatus, "").data, drawn) << "mode " << mode << " at 2^" << k << " " << through;
      }
    }
  }
}

// A model scaled by 2^k and drawn at scale 2^-k is the model unscaled in
// view space: every mode draws its picture, mode 5's smoothed normals (from
// the model's own coordinates) too. Before, a model of 1e100 had no
// smoothed normals, and mode 5 drew it flat.
TEST(DepthFrame, ScaledModelSamePicture) {
  auto args = [&](int mode, int k) {
    return "buf view 8421504 " + exact(std::ldexp(1.0, -k)) + " 100 75 0 " + std::to_string(mode) +
           " 0 0 200 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -3 0.4 0.5 1 30 12";
  };
  for (int mode = 1; mode <= 5; mode++) {
    loadsphere(12, 24);
    picture want = dobjpic(args(mode, 0));
    for (int k : {-1000, -600, -300, 200, 332, 600, 1000}) {
      loadsphere(12, 24);
      meshobj& o = objtab[0];
      for (int i = 1; i <= o.npnt; i++) o.pnt[i] = vecscale(o.pnt[i], k);
      EXPECT_EQ(dobjpic(args(mode, k)).px, want.px) << "mode " << mode << " at 2^" << k;
    }
  }
}

// An OBJ file of a UV sphere of radii r: the same counts for every r.
std::string sphereobj(vec3 r) {
  objreset();
  addsphere(12, 24, {0, 0, 0}, r);
  const meshobj& o = objtab[0];
  std::string t;
  char b[120];
  for (int i = 1; i <= o.npnt; i++) {
    snprintf(b, sizeof b, "v %.17g %.17g %.17g\n", o.pnt[i].x, o.pnt[i].y, o.pnt[i].z);
    t += b;
  }
  for (int f = 1; f <= o.nfce; f++) {
    snprintf(b, sizeof b, "f %d %d %d\n", o.fce[f][0], o.fce[f][1], o.fce[f][2]);
    t += b;
  }
  objreset();
  return t;
}

// loadmodel changes the mesh: mode 5 smooths the new one. Before, two models
// of the same counts loaded one after the other drew the second with the
// first one's smoothed normals.
TEST(DepthFrame, LoadedModelSmoothedAnew) {
  char dir[] = "/tmp/vertigon-depth-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string a = std::string(dir) + "/a.obj", b = std::string(dir) + "/b.obj";
  for (auto& [name, r] : {std::pair<std::string, vec3>{a, {1, 1, 1}}, {b, {1.2, 0.5, 0.8}}}) {
    FILE* f = fopen(name.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::string t = sphereobj(r);
    fwrite(t.data(), 1, t.size(), f);
    fclose(f);
  }
  const std::string view = sphereargs(5);
  objreset();
  std::string ra = callproc(v_loadmodel, a).data;
  dobjpic(view);
  std::string rb = callproc(v_loadmodel, b).data;
  picture second = dobjpic(view);
  objreset();  // as a fresh process
  EXPECT_EQ(callproc(v_loadmodel, b).data, rb);
  picture fresh = dobjpic(view);
  EXPECT_EQ(ra.substr(0, ra.rfind(' ')), rb.substr(0, rb.rfind(' ')));  // "ok POINTS FACES": the same counts
  EXPECT_EQ(second.px, fresh.px);
  remove(a.c_str());
  remove(b.c_str());
  rmdir(dir);
}

// A triangle of red, green and blue corners (a PLY's vertex colours)
// facing the light head on, 200 pixels a unit at 10 in front of the eye:
// corners at (60, 115), (140, 115) and (100, 35), the centroid at (100, 88).
std::string rgbargs(int mode, const std::string& extra = "") {
  return "buf view 8421504 1 100 75 0 " + std::to_string(mode) +
         " 0 0 200 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 0 0" + extra;
}

void loadrgb(const std::string& opts, bool colours = true) {
  char dir[] = "/tmp/vertigon-rgb-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string p = std::string(dir) + "/rgb.ply";
  std::string t = "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n";
  if (colours) t += "property uchar red\nproperty uchar green\nproperty uchar blue\n";
  t += "element face 1\nproperty list uchar int vertex_indices\nend_header\n";
  t += colours ? "-2 2 0 255 0 0\n2 2 0 0 255 0\n0 -2 0 0 0 255\n" : "-2 2 0\n2 2 0\n0 -2 0\n";
  t += "3 0 1 2\n";
  FILE* f = fopen(p.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fwrite(t.data(), 1, t.size(), f);
  fclose(f);
  objreset();
  EXPECT_EQ(callproc(v_loadmodel, opts + p).data, std::string("ok 3 1 2.828427"));
  remove(p.c_str());
  rmdir(dir);
}

int chan(uint32_t c, int j) { return (int)(c >> (8 * j) & 255); }

// Mode 5 mixes the corners' colours across the face: about a third of each
// at the centre, each nearly pure near its corner; at angle 0 (no smoothed
// normals) and through the options' path the same. Modes 3 and 4 draw the
// mean, flat. -k draws the face as the file without colours.
TEST(DepthFrame, CornerColoursMixedInMode5) {
  loadrgb("");
  picture p = dobjpic(rgbargs(5));
  ASSERT_EQ(p.w, 200);
  uint32_t mid = p.at(100, 88);
  for (int j = 0; j < 3; j++) EXPECT_NEAR(chan(mid, j), 85, 6) << j;
  const int near[3][2] = {{64, 112}, {136, 112}, {100, 42}};  // a tenth of the way in from each corner
  for (int k = 0; k < 3; k++) {
    uint32_t c = p.at(near[k][0], near[k][1]);
    for (int j = 0; j < 3; j++) {
      if (j == k) EXPECT_GE(chan(c, j), 220) << k;
      else EXPECT_LE(chan(c, j), 30) << k << " " << j;
    }
  }
  EXPECT_EQ(dobjpic(rgbargs(5, " 0")).px, p.px);   // the face's own normal at each corner: the same light
  EXPECT_EQ(dobjpic(rgbargs(5, " 60 4")).at(100, 88), mid);
  picture flat = dobjpic(rgbargs(4));
  const uint32_t mean = 85 | 85 << 8 | 85 << 16;
  EXPECT_EQ(flat.at(100, 88), mean);
  for (auto& q : near) EXPECT_EQ(flat.at(q[0], q[1]), mean);
  EXPECT_EQ(dobjpic(rgbargs(3)).at(100, 88), mean);
  // dobjview, and its options' path (cull=back: the default's faces, the
  // plain angle rule), draw the colours alike.
  picture view = dobjpic("buf view 5 0 0 0 1 200 150", v_dobjview);
  ASSERT_EQ(view.w, 200);
  EXPECT_NE(view.at(100, 75), KEY);
  EXPECT_NE(view.at(100, 75), view.at(60, 75));  // mixed across the face
  EXPECT_EQ(dobjpic("buf view 5 0 0 0 1 200 150 cull=back", v_dobjview).px, view.px);
  // -k: the face as the file without colours draws it, in the call's colour.
  loadrgb("");
  picture with = dobjpic(rgbargs(5));
  loadrgb("-k ");
  picture ignored = dobjpic(rgbargs(5));
  loadrgb("", false);
  EXPECT_EQ(ignored.px, dobjpic(rgbargs(5)).px);
  EXPECT_NE(ignored.px, with.px);
  EXPECT_EQ(ignored.at(100, 88), ignored.at(64, 112));
}

// ---- faces by number, against drawing order --------------------------------------

// What a frame gives: the reply, laststatus, every command sent (the
// picture's, the labels'), the picture and the faces kept for it.
struct depthrun {
  std::string reply, status;
  std::vector<std::string> log;
  picture pic;
  std::vector<dface> faces;
};

depthrun depthcall(procfn fn, const std::string& arg, bool inorder) {
  depthinorder(inorder);
  rechost h;
  depthrun r;
  r.reply = callproc(fn, arg, &h).data;
  depthinorder(false);
  r.status = callproc(v_laststatus, "").data;
  r.log = h.log;
  r.pic = picof(h.log);
  int n;
  const dface* f = depthkept(&n);
  r.faces.assign(f, f + n);
  return r;
}

// The frame taken by face number (the depth modes' own way) and in drawing
// order (as the other modes, and every depth frame before): the same in
// every byte and pixel, and the same faces kept, corner by corner.
void samebothways(procfn fn, const std::string& arg) {
  depthrun a = depthcall(fn, arg, false), b = depthcall(fn, arg, true);
  EXPECT_EQ(a.reply, b.reply) << arg;
  EXPECT_EQ(a.status, b.status) << arg;
  EXPECT_EQ(a.log, b.log) << arg;
  EXPECT_GT(a.pic.px.size(), 0u) << arg;
  EXPECT_EQ(a.pic.px, b.pic.px) << arg;
  ASSERT_EQ(a.faces.size(), b.faces.size()) << arg;
  size_t differ = 0;
  for (size_t i = 0; i < a.faces.size(); i++) {
    const dface &p = a.faces[i], &q = b.faces[i];
    differ += memcmp(p.p, q.p, sizeof p.p) != 0 || memcmp(p.col, q.col, sizeof p.col) != 0 || p.id != q.id;
  }
  EXPECT_EQ(differ, 0u) << arg;
}

// Two spheres through each other with faces of every kind: colours of
// every range (none, 24 bits, beyond, negative), faces repeated (the same
// depth: the lower number shows), a face of one point, one of two, one
// naming point 0, one naming a point not loaded.
void mixedmesh() {
  objreset();
  addsphere(10, 20);
  addsphere(8, 16, {0.4, 0.3, -0.6}, {0.5, 0.6, 0.5});
  meshobj& o = objtab[0];
  const int more[][3] = {{3, 3, 3}, {5, 5, 6}, {0, 7, 8}, {9, 10, o.npnt + 5}, {12, 13, 14}, {20, 21, 22}};
  for (const auto& f : more) memcpy(o.fce[++o.nfce], f, sizeof f);
  for (int k = 1; k <= 30; k++) memcpy(o.fce[++o.nfce], o.fce[k * 7], sizeof o.fce[k]);
  const int cols[] = {0, 255, 0x123456, 0xffffff, 0x1000005, -1, -16777216, 2147483647, -2147483647 - 1, 65793};
  for (int k = 1; k <= o.nfce; k++) o.fcol[k] = cols[k % 10];
  meshchanged(o);
}

// The first faces of the drawing order by their keys alone (framefirst),
// as a sort of every face gives them: with ties, faces without a key, and
// a face of one point farthest of all (no key: each face's key is found).
TEST(DepthFrame, FirstFacesAsTheOrder) {
  for (bool far : {false, true}) {
    mixedmesh();
    meshobj& o = objtab[0];
    int p = o.npnt;
    const vec3 back[] = {{-0.5, 0, 4}, {0.5, 0, 4}, {0, 0.5, 4.2}, {0, 0, 9}};
    for (const vec3& b : back) o.pnt[++o.npnt] = b;
    const int faces[][3] = {{p + 1, p + 2, p + 3}, {p + 1, p + 2, p + 3}, {p + 4, p + 4, p + 4}};
    for (int k = 0; k < (far ? 3 : 2); k++) memcpy(o.fce[++o.nfce], faces[k], sizeof faces[k]);
    for (const char* eye : {"0 0 -3", "0.3 -0.2 -2", "0 0 3"}) {
      char data[DATAMAX];
      snprintf(data, sizeof data, "buf view 0 1 100 75 0 4 0 0 200 0.9 0 0.3 0 1 0 -0.3 0 0.9 0 0 0 %s 0.4 0.5 1 30 12", eye);
      drawargs a;
      ASSERT_TRUE(framestart(data, a));
      frameview(a);
      std::vector<std::pair<double, int>> order;  // (key, face): readable faces with a key
      std::vector<int> nokey;
      for (int k = 1; k <= o.nfce; k++) {
        const int* v = o.fce[k];
        if (v[0] < 0 || v[0] > o.npnt || v[1] < 0 || v[1] > o.npnt || v[2] < 0 || v[2] > o.npnt) continue;
        double key = refkey(o.tpnt[v[0]], o.tpnt[v[1]], o.tpnt[v[2]]);
        if (key > KEYFLOOR) order.push_back({key, k});
        else nokey.push_back(k);
      }
      std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
      for (int k : nokey) order.push_back({0, k});
      for (int m = 1; m <= LIGHTMAX; m++) {
        int first[LIGHTMAX], n = framefirst(a, m, first);
        ASSERT_EQ(n, m);
        for (int i = 0; i < m; i++) EXPECT_EQ(first[i], order[(size_t)i].second) << eye << " " << m << " " << i;
      }
    }
  }
}

// A face whose light angle in whole degrees differs by the light as its
// first division leaves it and by the second (lit[0] and lit[1] of
// framelight): the two lie a unit in the last place apart, so the face's
// third corner is moved until its normal's angle to the light crosses a
// whole degree, then a unit in the last place at a time about there. Points
// in view space, z from 2 to 4 (the view's + 3 and the model's - 3 exact).
int angleat(const vec3& l, const vec3* p) {
  vec3 m = normalof(p[0], p[1], p[2], 0);
  vecunit(m);
  return floorint(dotangle(vecdot(l, m)) * RADDEG);
}

bool straddle(const vec3* lit, vec3* p) {
  const vec3& l = lit[0];
  vec3 v = veccross(l, vec3{1, 0, 0}), n0 = l, u, w;
  vecunit(v);
  n0 = vec3{l.x + 0.19 * v.x, l.y + 0.19 * v.y, l.z + 0.19 * v.z};  // some 10.8 degrees from the light
  vecunit(n0);
  u = veccross(n0, l);
  vecunit(u);
  w = veccross(n0, u);
  p[0] = vec3{-0.3, -0.2, 3};
  p[1] = vec3{p[0].x + 0.5 * u.x, p[0].y + 0.5 * u.y, p[0].z + 0.5 * u.z};
  auto at = [&](double t) {
    p[2] = vec3{p[0].x + 0.5 * w.x + t * n0.x, p[0].y + 0.5 * w.y + t * n0.y, p[0].z + 0.5 * w.z + t * n0.z};
    return angleat(l, p);
  };
  double lo = -0.05, hi = 0.05;
  int a = at(lo);
  if (at(hi) == a) return false;
  for (int i = 0; i < 200 && lo < hi; i++) {  // the last t of a's angle
    double mid = lo + (hi - lo) / 2;
    if (mid == lo || mid == hi) break;
    (at(mid) == a ? lo : hi) = mid;
  }
  for (int k = -3000; k <= 3000; k++) {
    at(lo + k * 0x1p-60);
    if (angleat(lit[0], p) != angleat(lit[1], p)) return true;
  }
  return false;
}

void samebothways(procfn fn, const std::string& arg);

// The face first in drawing order is shaded by the light as the first
// division leaves it, the others by the second's: the depth modes, which
// take the faces by number, shade the first by it afterwards. The face
// alone, with another farther (drawn first; numbered after it, or before),
// and with another nearer.
TEST(DepthFrame, FirstFacesByTheLightAtThem) {
  vec3 lit[LIGHTMAX];
  ASSERT_EQ(framelight(vec3{0.4, 0.5, 1}, lit), 2);
  vec3 p[3];
  ASSERT_TRUE(straddle(lit, p));
  ASSERT_NE(angleat(lit[0], p), angleat(lit[1], p));
  const std::string args = " 0 0 200 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -3 0.4 0.5 1 30 12";
  const struct {
    double z;  // the other face's, in the model (0: none)
    int own;   // the face's number
    int slot;  // its place in drawing order
  } cases[] = {{0, 1, 1}, {1.5, 1, 2}, {1.5, 2, 2}, {-1, 1, 1}};
  for (const auto& c : cases) {
    objreset();
    meshobj& o = objtab[0];
    for (int j = 0; j < 3; j++) o.pnt[j + 1] = vec3{p[j].x, p[j].y, p[j].z - 3};
    const vec3 other[] = {{-0.4, -0.4, c.z}, {0.4, -0.4, c.z}, {0, 0.4, c.z}};
    for (int j = 0; j < 3; j++) o.pnt[j + 4] = other[j];
    o.npnt = 6;
    int a[3] = {1, 2, 3}, b[3] = {4, 5, 6};
    memcpy(o.fce[c.own], a, sizeof a);
    if (c.z != 0) memcpy(o.fce[3 - c.own], b, sizeof b);
    o.nfce = c.z != 0 ? 2 : 1;
    meshchanged(o);
    for (int mode : {4, 5}) {
      samebothways(v_dobjpic, "buf view 8421504 1 100 75 0 " + std::to_string(mode) + args);
      int n;
      const dface* f = depthkept(&n);
      ASSERT_EQ(n, o.nfce);
      int ch[3], ang = angleat(lit[c.slot - 1], p);
      shadech(8421504, ang, 30, 12, ch);
      if (mode == 4) {
        EXPECT_EQ(f[c.own - 1].col[0], (uint32_t)(ch[0] | ch[1] << 8 | ch[2] << 16)) << c.z << " " << c.own;
      }
    }
    // With corner colours: the face's corners shaded again in their own.
    int* cc = colmake(o.nfce);
    ASSERT_NE(cc, nullptr);
    const int cols[] = {0xff0000, 0x00ff00, 0x0000ff, 0x808080, 0x123456, 0xffffff};
    for (int i = 0; i < 3 * o.nfce; i++) cc[3 + i] = cols[i % 6];
    colset(o, cc, o.nfce);
    for (const char* angle : {" 0", " 60"}) samebothways(v_dobjpic, "buf view 8421504 1 100 75 0 5" + args + angle);
    objreset();
  }
}

// The 34 tokens, from a table of the ones that change.
struct depthview {
  std::string scale;
  int flip, labels;
  std::string axes, eye, light;
  int boost, ambient;
};

std::string depthargs(const depthview& v, int mode, const char* angle, int samples) {
  return "buf view 8421504 " + v.scale + " 100 75 0 " + std::to_string(mode) + " " + std::to_string(v.flip) + " " +
         std::to_string(v.labels) + " 200 " + v.axes + " 0 0 0 " + v.eye + " " + v.light + " " +
         std::to_string(v.boost) + " " + std::to_string(v.ambient) + " " + angle + " " + std::to_string(samples);
}

TEST(DepthFrame, ByNumberAsInDrawingOrder) {
  mixedmesh();
  const std::string id = "1 0 0 0 1 0 0 0 1", l = "0.4 0.5 1";
  auto scaled = [&](int k) { return "0 0 " + exact(std::ldexp(-3.0, k)); };
  const depthview views[] = {
      {"1", 0, 0, id, "0 0 -3", l, 30, 12},
      {"1", 1, 3, id, "0 0 -3", "-0.3 0.2 1", -40, 0},                    // flipped, every face labelled
      {"1", 0, 1, "-1 0 0 0 1 0.3 0 0.2 1", "0 0 -3", "0 0 0", 0, -20},     // mirrored and sheared; no light
      {"1", 1, 2, "0 1 0 1 0 0 0 0 1", "0.2 0 -3", "1e300 -2e300 5e299", 255, 255},  // a light vecunit scales
      {"1", 0, 0, id, "0 0 -3", "1e-310 0 -1e-311", 30, -255},            // one below the normal range
      {"1", 0, 0, id, "0 0 -3", "1e999 0 1", 30, 12},                     // one not finite
      // Lights that settle from the first division (-0.3 0.2 1 above), the
      // second (0.4 0.5 1), the third and the fourth, and one that has not
      // after eight (in drawing order either way).
      {"1", 0, 0, id, "0 0 -3", "-2.0 -1.5 -1.2", 30, 12},
      {"1", 1, 0, id, "0 0 -3", "-2.0 -1.9 -1.2", 30, 12},
      {"1", 0, 0, id, "0 0 -3", "-2.0 -1.9 -1.0", 30, 12},
      // views scaled to the extremes (each face scaled first), and one
      // the near plane cuts
      {exact(std::ldexp(1.0, 450)), 1, 0, id, scaled(450), l, 30, 12},
      {exact(std::ldexp(1.0, 1000)), 0, 3, id, scaled(1000), l, 30, 12},
      {exact(std::ldexp(1.0, -600)), 0, 0, id, scaled(-600), l, 30, 12},
      {"1", 0, 0, id, "0 0 -1.2", l, 30, 12},  // the eye inside the spheres
  };
  for (const depthview& v : views)
    for (int mode : {4, 5})
      for (const char* angle : {"60", "0", "180"})
        for (int samples : {1, 4}) {
          if (mode == 4 && angle[0] != '6') continue;
          samebothways(v_dobjpic, depthargs(v, mode, angle, samples));
        }
}

// An object with corner colours (a colour each, some faces without them)
// taken by number as in drawing order: its corners' own colours, shaded at
// their normals' angles or the face's, the first faces again by the light at
// them; in dobjpic and through dobjview's options.
TEST(DepthFrame, ByNumberAsInDrawingOrderWithCornerColours) {
  mixedmesh();
  meshobj& o = objtab[0];
  int* cc = colmake(o.nfce);
  ASSERT_NE(cc, nullptr);
  for (int k = 1; k <= o.nfce; k++)
    if (k % 7)
      for (int j = 0; j < 3; j++) cc[3 * k + j] = (k * 2654435761u + (unsigned)j * 40503u) & 0xffffff;
  colset(o, cc, o.nfce);
  meshchanged(o);
  const std::string id = "1 0 0 0 1 0 0 0 1";
  const depthview views[] = {
      {"1", 0, 0, id, "0 0 -3", "-0.3 0.2 1", 30, 12},  // a light settled at the first division
      {"1", 1, 0, id, "0 0 -3", "0.4 0.5 1", -40, 0},   // at the second: the first face shaded again
      {"1", 0, 0, id, "0 0 -3", "-2.0 -1.9 -1.0", 30, 12},
  };
  for (const depthview& v : views)
    for (const char* angle : {"60", "0", "180"})
      for (int samples : {1, 4}) samebothways(v_dobjpic, depthargs(v, 5, angle, samples));
  for (const char* opt : {"", " spec=90:24", " shade=cos edges=0", " light=30:40 flip=1"})
    samebothways(v_dobjview, std::string("@b view 5 30 -20 0 1 200 150 1") + opt);
  objreset();
}

// The same through dobjview with and without its options (the options'
// gathering takes the noted faces), and through dobjscene's one depth
// buffer of several objects.
TEST(DepthFrame, ByNumberAsInDrawingOrderWithOptionsAndScenes) {
  mixedmesh();
  const char* opts[] = {"", " spec=90:24", " cull=back", " cull=none", " shade=cos", " edges=0",
                        " fog=2.5:4:16777215", " bg=255", " light=30:40 flip=1", " spec=90:24 edges=0 cull=none"};
  for (const char* o : opts)
    for (int mode : {4, 5})
      for (int samples : {1, 4})
        samebothways(v_dobjview, "@b view " + std::to_string(mode) + " 30 -20 0 1 200 150 " + std::to_string(samples) + o);
  meshobj* m = objmake(3);
  ASSERT_NE(m, nullptr);
  *m = objtab[0];
  meshchanged(*m);
  loadsphere(6, 12);
  meshchanged(objtab[0]);
  rechost h;
  callproc(v_objplace, "3 0.5 0 0 30 0 0 1", &h);
  for (const char* o : {"", " spec=90:24 edges=0"})
    for (int mode : {4, 5}) samebothways(v_dobjscene, "@b view " + std::to_string(mode) + " 20 10 0 1 200 150 1" + o);
  objreset();
}

}  // namespace
