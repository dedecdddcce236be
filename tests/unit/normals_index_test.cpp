// The face index against the full scan of every face at every corner: both
// writers must send the same bytes, and leave the same normals, on meshes
// with shared points, points named twice in a face, degenerate faces and
// flat fans.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "support.h"
#include "normals_mesh.h"

namespace {

struct genmesh {
  std::mt19937 rng;
  meshdef m;
  explicit genmesh(unsigned seed) : rng(seed) {}
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
  int addpnt(vec3 p) {
    m.pnt.push_back(p);
    return (int)m.pnt.size();
  }
  void addfce(int a, int b, int c) { m.fce.push_back({a, b, c}); }

  // A flat fan: a centre and a ring in one plane, all faces the same way.
  void fan() {
    double z = pick(-2, 2);
    int c = addpnt({(double)pick(-3, 3), (double)pick(-3, 3), z});
    int k = pick(3, 8), first = 0, prev = 0;
    for (int i = 0; i < k; i++) {
      double t = 2 * PI * i / k;
      int p = addpnt({m.pnt[c - 1].x + 2 * std::cos(t), m.pnt[c - 1].y + 2 * std::sin(t), z});
      if (i == 0) first = p;
      else addfce(c, prev, p);
      prev = p;
    }
    addfce(c, prev, first);
  }

  // Points on a grid, on a bumpy sphere and at random, some repeated; faces
  // that share them, some naming a point twice, some collinear.
  meshdef make() {
    m = meshdef{};
    for (int i = pick(0, 2); i > 0; i--) fan();
    int grid = pick(0, 30), round = pick(0, 40), loose = pick(0, 10);
    for (int i = 0; i < grid; i++) addpnt({(double)pick(0, 3), (double)pick(0, 3), (double)pick(0, 1)});
    for (int i = 0; i < round; i++) {
      double t = real(0, 3.14159), u = real(0, 6.28318), r = 1 + real(-0.1, 0.1);
      addpnt({r * std::sin(t) * std::cos(u), r * std::sin(t) * std::sin(u), r * std::cos(t)});
    }
    for (int i = 0; i < loose; i++) addpnt({real(-5, 5), real(-5, 5), real(-5, 5)});
    while (m.pnt.size() < 3) addpnt({(double)pick(0, 2), (double)pick(0, 2), 0});
    int np = (int)m.pnt.size();
    for (int i = pick(0, 8); i > 0; i--) m.pnt[pick(0, np - 1)] = m.pnt[pick(0, np - 1)];
    // Faces over a window of neighbouring points, so that points are shared.
    int nf = pick(1, 4 * np);
    for (int f = 0; f < nf; f++) {
      int base = pick(1, np), span = pick(2, 6);
      auto near = [&]() { return std::min(np, base + pick(0, span)); };
      int a = near(), b = near(), c = near();
      if (pick(0, 9) == 0) b = a;  // a point named twice
      if (pick(0, 19) == 0) c = b;
      addfce(a, b, c);
    }
    return m;
  }
};

const double angles[] = {0.05, 0.1, 1, 30, 45, 89.9, 90, 90.00000000000009, 90.0000000000001, 120, 130, 180, 360};

// The writers' calling order (faces lo..hi that name loaded points, corners
// a, b, c) through the library's search or the literal scan: every vector
// returned, every reference normal as the search leaves it, then the table.
std::vector<vec3> pass(bool lib, double angle, bool flipy, int lo, int hi) {
  std::vector<vec3> r;
  const meshobj& o = objtab[0];
  nrmprep(flipy);
  for (int f = lo; f <= hi; f++) {
    if (!fceloaded(f)) continue;
    vec3 n = nrmface(f);
    for (int j = 0; j < 3; j++) {
      int v = o.fce[f][j];
      r.push_back(lib ? nrmvert(v, n, angle) : scanvert(v, n, angle));
      r.push_back(n);
    }
  }
  r.insert(r.end(), nrmtab + 1, nrmtab + 1 + pntlimit(o));
  return r;
}

void same(const meshdef& m, double angle, bool flipy, int lo, int hi, const std::string& what) {
  putmesh(m);
  std::vector<vec3> a = pass(true, angle, flipy, lo, hi), b = pass(false, angle, flipy, lo, hi);
  ASSERT_EQ(a.size(), b.size()) << what;
  EXPECT_EQ(memcmp(a.data(), b.data(), a.size() * sizeof(vec3)), 0) << what << " angle " << angle;
}

void same(const meshdef& m, double angle, const std::string& what) {
  int nf = (int)m.fce.size();
  same(m, angle, false, 1, nf, what);
  same(m, angle, true, 1, nf, what + " y negated");
}

TEST(NormalIndex, SameBytesAsTheFullScan) {
  int settled = 0;
  for (unsigned seed = 1; seed <= 300; seed++) {
    genmesh g(seed);
    meshdef m = g.make();
    double a = angles[seed % (sizeof angles / sizeof *angles)];
    same(m, a, "seed " + std::to_string(seed));
    int first = std::max(1, g.pick(-2, (int)m.fce.size())), last = std::min((int)m.fce.size(), g.pick(0, (int)m.fce.size() + 2));
    same(m, a, true, first, last, "seed " + std::to_string(seed) + " range");
    // The meshes must exercise settling, not only the flat fall-back.
    for (int i = 1; i <= (int)m.pnt.size(); i++) settled += nrmsettled(i);
  }
  EXPECT_GT(settled, 1000);
}

TEST(NormalIndex, SameBytesWithFacesNamingMissingPoints) {
  for (unsigned seed = 1; seed <= 40; seed++) {
    genmesh g(1000 + seed);
    meshdef m = g.make();
    int np = (int)m.pnt.size();
    const int bad[] = {0, np + 1, -1, 30000};
    m.fce[g.pick(0, (int)m.fce.size() - 1)][g.pick(0, 2)] = bad[seed % 4];
    same(m, 130, "seed " + std::to_string(seed));
  }
}

// Fans around one point of many faces, whose search the caps skip: flat and
// one-sided, two-sided (every face also turned over), a shallow cone whose
// normals all lie within a few hundredths of a degree, a cone just steep
// enough for its faces to count, a zigzag of two tilts, and fans with faces
// of no area or of overflowing size among them.
meshdef fan(int k, double tilt, bool twosided, double zig = 0, double scale = 1) {
  meshdef m;
  m.pnt.push_back({0, 0, tilt});
  for (int i = 0; i < k; i++) {
    double t = 2 * PI * i / k;
    m.pnt.push_back({scale * std::cos(t), scale * std::sin(t), (i % 2) * zig});
  }
  for (int i = 0; i < k; i++) {
    int a = 2 + i, b = 2 + (i + 1) % k;
    m.fce.push_back({1, a, b});
    if (twosided) m.fce.push_back({1, b, a});
  }
  return m;
}

TEST(NormalIndex, SameBytesOnFans) {
  const struct { meshdef m; const char* what; } fans[] = {
      {fan(100, 0, false), "flat"},
      {fan(100, 0, true), "two-sided"},
      {fan(100, 0.0003, false), "shallow cone"},
      {fan(100, 0.0003, true), "shallow cone, two-sided"},
      {fan(100, 0.02, false), "cone"},
      {fan(100, 0, false, 0.001), "zigzag"},
      {fan(100, 0, true, 0.3), "steep zigzag, two-sided"},
      {fan(40, 0, true, 0, 1e-160), "tiny"},
      {fan(40, 0, true, 0, 1e200), "huge"},
  };
  for (const auto& f : fans) {
    meshdef m = f.m;
    for (double a : angles) same(m, a, f.what);
    m.fce.push_back({1, 2, 2});  // no area
    m.fce.insert(m.fce.begin() + 7, {1, 3, 3});
    for (double a : angles) same(m, a, std::string(f.what) + " with faces of no area");
  }
}

// The fan of 49,996 faces (both sides of 24,998 triangles around one point):
// no point settles, and each gets the normal of the first face naming it.
TEST(NormalIndex, LargeTwoSidedFan) {
  putmesh(fan(24998, 0, true));
  written w = runwriter(v_smoothnorm2, "130 0 fan.inc");
  ASSERT_EQ(w.cmds.size(), 6u + 24999 + 49996);
  EXPECT_EQ(w.cmds[1], "/write fan.inc 24999,");
  for (int i = 1; i <= 24999; i++) EXPECT_FALSE(nrmsettled(i)) << i;
  // Face 1 (1 2 3) turns clockwise seen from +z: its normal is -z.
  EXPECT_EQ(w.cmds[2], "/write fan.inc <0.000000,0.000000,-1.000000>,");
  EXPECT_EQ(w.cmds[3], "/write fan.inc <0.000000,0.000000,-1.000000>,");
  EXPECT_EQ(w.cmds[24999 + 1], "/write fan.inc <0.000000,0.000000,-1.000000>");
  EXPECT_EQ(w.cmds[24999 + 5], "/write fan.inc <0,1,2>,");
  EXPECT_EQ(w.cmds[24999 + 6], "/write fan.inc <0,2,1>,");
}

TEST(NormalIndex, SameBytesOnLargerSurfaces) {
  for (const meshdef& m : {sphere(24, 48), flatgrid(40, 30)}) same(m, 60, "surface");
}

}  // namespace
