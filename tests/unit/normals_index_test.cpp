// The face index against the full scan of every face at every corner: both
// writers must send the same bytes, and leave the same normals, on meshes
// with shared points, points named twice in a face, degenerate faces and
// flat fans.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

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
      double t = 6.283185307179586 * i / k;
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

struct outcome {
  written w;
  std::vector<vec3> nrm;
};

outcome runmode(bool full, const meshdef& m, procfn fn, const std::string& arg) {
  putmesh(m);
  tokreset();
  nrmfull(full);
  outcome o{runwriter(fn, arg), {}};
  nrmfull(false);
  o.nrm.assign(nrmtab + 1, nrmtab + 1 + m.pnt.size());
  return o;
}

void same(const meshdef& m, procfn fn, const std::string& arg, const std::string& what) {
  outcome a = runmode(false, m, fn, arg), b = runmode(true, m, fn, arg);
  EXPECT_EQ(a.w.cmds, b.w.cmds) << what << " " << arg;
  EXPECT_EQ(a.w.data, b.w.data) << what;
  ASSERT_EQ(a.nrm.size(), b.nrm.size());
  EXPECT_EQ(memcmp(a.nrm.data(), b.nrm.data(), a.nrm.size() * sizeof(vec3)), 0) << what << " normals differ";
}

TEST(NormalIndex, SameBytesAsTheFullScan) {
  int settled = 0, lines = 0;
  for (unsigned seed = 1; seed <= 300; seed++) {
    genmesh g(seed);
    meshdef m = g.make();
    std::string a = std::to_string(angles[seed % (sizeof angles / sizeof *angles)]);
    same(m, v_smoothnorm2, a + " 0 n.inc", "seed " + std::to_string(seed));
    int first = g.pick(-2, (int)m.fce.size()), last = g.pick(0, (int)m.fce.size() + 2);
    same(m, v_smoothnorm,
         a + " 1.5 t.inc 0 0 0 0 0 0 0 0 0 0.25 -1 2 " + std::to_string(first) + " " + std::to_string(last),
         "seed " + std::to_string(seed));
    // The meshes must exercise settling, not only the flat fall-back.
    for (int i = 1; i <= (int)m.pnt.size(); i++) settled += nrmsettled(i);
    lines += (int)runwriter(v_smoothnorm2, a + " 0 n.inc").cmds.size();
  }
  EXPECT_GT(settled, 1000);
  EXPECT_GT(lines, 10000);
}

TEST(NormalIndex, SameBytesWithFacesNamingMissingPoints) {
  for (unsigned seed = 1; seed <= 40; seed++) {
    genmesh g(1000 + seed);
    meshdef m = g.make();
    int np = (int)m.pnt.size();
    const int bad[] = {0, np + 1, -1, 30000};
    m.fce[g.pick(0, (int)m.fce.size() - 1)][g.pick(0, 2)] = bad[seed % 4];
    same(m, v_smoothnorm, "130 1 t.inc 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "seed " + std::to_string(seed));
    same(m, v_smoothnorm2, "130 0 n.inc", "seed " + std::to_string(seed));
  }
}

TEST(NormalIndex, SameBytesOnLargerSurfaces) {
  for (const meshdef& m : {sphere(24, 48), flatgrid(40, 30)}) {
    same(m, v_smoothnorm2, "60 0 big.inc", "smoothnorm2");
    same(m, v_smoothnorm, "60 2 big.inc 0 0 0 0 0 0 0 0 0 1 1 1 0 0", "smoothnorm");
  }
}

}  // namespace
