// earclip: convex polygons give the fan's triangles exactly; concave ones
// (an L, a cut ring, a star, corners on one line or at one place, a bent
// dart) are covered by triangles that lie inside them: none turned over in
// the polygon's plane, their areas adding up to the polygon's.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "model.h"

namespace {

struct poly {
  const char* name;
  std::vector<vec3> p;
  bool clipped;  // ears clipped (not the fan)
};

std::vector<vec3> flat(std::vector<std::pair<double, double>> xy) {
  std::vector<vec3> p;
  for (auto& c : xy) p.push_back(vec3{c.first, c.second, 0});
  return p;
}

// A ring of outer radius 2 and inner 1, cut open along the x axis: the
// outer circle counter-clockwise, the inner one back clockwise, the cut's
// two corners given twice (as concave_polygon.obj gives its ring).
std::vector<vec3> ring(int k) {
  std::vector<vec3> p;
  for (int i = 0; i <= k; i++) p.push_back(vec3{2 * std::cos(2 * PI * i / k), 2 * std::sin(2 * PI * i / k), 0});
  for (int i = k; i >= 0; i--) p.push_back(vec3{std::cos(2 * PI * i / k), std::sin(2 * PI * i / k), 0});
  return p;
}

std::vector<vec3> star(int k) {
  std::vector<vec3> p;
  for (int i = 0; i < 2 * k; i++) {
    double r = i % 2 ? 1 : 3, a = PI * i / k;
    p.push_back(vec3{r * std::cos(a), r * std::sin(a), 0});
  }
  return p;
}

// Twice the area of the polygon, along its normal (Newell's sum).
vec3 newell(const std::vector<vec3>& p) {
  vec3 n{0, 0, 0};
  for (size_t i = 0; i < p.size(); i++) {
    const vec3 &a = p[i], &b = p[(i + 1) % p.size()];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  return n;
}

std::vector<int> clip(const std::vector<vec3>& p, int* ears = nullptr) {
  std::vector<int> t(3 * (p.size() - 2), -1);
  int e = earclip(p.data(), (int)p.size(), t.data());
  if (ears) *ears = e;
  return t;
}

TEST(SceneEarclip, ConvexPolygonsAreFannedFromTheFirstCorner) {
  std::vector<std::vector<vec3>> convex = {
      flat({{0, 0}, {1, 0}, {1, 1}}),
      flat({{0, 0}, {1, 0}, {1, 1}, {0, 1}}),
      flat({{0, 0}, {0, 1}, {1, 1}, {1, 0}}),                      // clockwise
      flat({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}),     // straight corners
      flat({{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}),             // a corner twice
      {{0, 0, 0}, {1, 0, 0.3}, {1, 1, 0}, {0, 1, 0.3}},           // bent, convex seen along its normal
  };
  std::vector<vec3> disc;
  for (int i = 0; i < 40; i++) disc.push_back(vec3{std::cos(i * 0.157), std::sin(i * 0.157), 5 + 0.01 * i});
  convex.push_back(disc);
  // Past the bound, concave or not, the fan.
  convex.push_back(star(EARCAP / 2 + 1));
  for (auto& p : convex) {
    int ears;
    std::vector<int> t = clip(p, &ears);
    EXPECT_EQ(ears, 0) << p.size() << " corners";
    for (size_t i = 2; i < p.size(); i++) {
      EXPECT_EQ(t[3 * (i - 2)], 0);
      EXPECT_EQ(t[3 * (i - 2) + 1], (int)i - 1);
      EXPECT_EQ(t[3 * (i - 2) + 2], (int)i);
    }
  }
}

TEST(SceneEarclip, ConcaveTrianglesLieInsideThePolygon) {
  std::vector<poly> cases = {
      {"L", flat({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}), true},
      {"L from its inner corner", flat({{1, 1}, {1, 2}, {0, 2}, {0, 0}, {2, 0}, {2, 1}}), true},
      {"L clockwise", flat({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}), true},
      {"dart", flat({{0, 0}, {2, 1}, {0, 2}, {1, 1}}), true},
      {"cut ring", ring(16), true},
      {"cut ring of the bound", ring(EARCAP / 2 - 1), true},
      {"star", star(5), true},
      {"comb", flat({{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}),
       true},
      {"straight corners", flat({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}}), true},
      {"corners twice", flat({{0, 0}, {2, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 0}}), true},
      {"slit", flat({{0, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 1}, {1, 2}, {0, 2}}), true},
      {"bent dart", {{0, 0, 0}, {2, 1, 0.2}, {0, 2, 0}, {1, 1, -0.2}}, true},
      {"tilted L",
       {{0, 0, 0}, {2, 0, 2}, {2, 1, 2}, {1, 1, 1}, {1, 2, 1}, {0, 2, 0}},
       true},
  };
  // Star-shaped polygons of random radii, tilted: simple, mostly concave.
  std::mt19937 rng(36);
  std::uniform_real_distribution<double> rad(0.2, 3);
  for (int k = 0; k < 300; k++) {
    int n = 4 + k % (EARCAP - 3);
    std::vector<vec3> p;
    for (int i = 0; i < n; i++) {
      double r = rad(rng), a = 2 * PI * i / n, x = r * std::cos(a), y = r * std::sin(a);
      p.push_back(vec3{x, 0.6 * y, 0.8 * y + 7});
    }
    cases.push_back(poly{"random star", p, true});
  }
  for (const poly& c : cases) {
    const std::vector<vec3>& p = c.p;
    int ears;
    std::vector<int> t = clip(p, &ears);
    if (std::string(c.name) != "random star") {
      EXPECT_EQ(ears > 0, c.clipped) << c.name;
    }
    vec3 n = newell(p);
    double an = std::sqrt(vecdot(n, n)), sum = 0;
    std::vector<int> used(p.size(), 0);
    for (size_t i = 0; i < t.size(); i += 3) {
      ASSERT_TRUE(t[i] >= 0 && t[i] < (int)p.size() && t[i + 1] >= 0 && t[i + 1] < (int)p.size() && t[i + 2] >= 0 &&
                  t[i + 2] < (int)p.size())
          << c.name;
      ASSERT_TRUE(t[i] != t[i + 1] && t[i + 1] != t[i + 2] && t[i] != t[i + 2]) << c.name;
      for (int k = 0; k < 3; k++) used[(size_t)t[i + k]] = 1;
      vec3 a = p[(size_t)t[i]], b = p[(size_t)t[i + 1]], d = p[(size_t)t[i + 2]];
      double along = vecdot(veccross(vecsub(b, a), vecsub(d, a)), n) / an;  // twice the area, in the plane
      EXPECT_GE(along, -1e-12) << c.name << ": triangle " << i / 3 << " is turned over";
      sum += std::fabs(along);
    }
    EXPECT_NEAR(sum, an, 1e-9 * an) << c.name << ": the triangles' area is not the polygon's";
    for (size_t i = 0; i < p.size(); i++) EXPECT_TRUE(used[i]) << c.name << ": corner " << i << " unused";
  }
}

// A polygon that crosses itself has no triangulation inside it: what is
// left when no ear is found is fanned, n - 2 triangles of its corners all
// the same.
TEST(SceneEarclip, APolygonThatCrossesItselfStillGivesItsTriangles) {
  std::vector<std::vector<vec3>> cases = {
      flat({{0, 0}, {2, 2}, {2, 0}, {0, 2}}),                              // a bow tie
      flat({{0, 0}, {3, 0}, {3, 3}, {1, 3}, {1, -1}, {2, -1}, {2, 2}, {0, 2}}),
      flat({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}),                      // no area
      {{0, 0, 0}, {1e300, 0, 0}, {1e300, 1e300, 0}, {0, 1e300, 0}, {0.5e300, 0.5e300, 1e300}},
  };
  for (auto& p : cases) {
    std::vector<int> t = clip(p);
    for (int c : t) EXPECT_TRUE(c >= 0 && c < (int)p.size());
  }
}

}  // namespace

// The readers' polygons through fanadd and fanend: an L clipped while the
// file's budget lasts, fanned from its first corner once it is spent, and a
// convex polygon costs nothing of it.
TEST(SceneEarclip, TheFilesBudgetThenTheFan) {
  const std::vector<vec3> l = flat({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  const std::vector<vec3> sq = flat({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  struct row {
    long long budget;
    const std::vector<vec3>* p;
    bool fanned;
    long long left;
  } rows[] = {
      {CLIPBASE, &l, false, CLIPBASE - 36}, {36, &l, false, 0}, {35, &l, true, 35}, {0, &sq, true, 0},
  };
  for (const row& r : rows) {
    meshbuild m;
    m.clipleft = r.budget;
    polyfan f;
    int n = (int)r.p->size();
    for (int i = 0; i < n; i++) ASSERT_GE(addpoint(m, (*r.p)[i].x, (*r.p)[i].y, (*r.p)[i].z, 1), 0);
    for (int i = 0; i < n; i++) ASSERT_TRUE(fanadd(m, f, i, 0));
    ASSERT_TRUE(fanend(m, f, 0));
    std::vector<int> fanned;
    for (int i = 2; i < n; i++) fanned.insert(fanned.end(), {0, i - 1, i});
    EXPECT_EQ(m.tri == fanned, r.fanned) << r.budget;
    EXPECT_EQ(m.clipleft, r.left) << r.budget;
  }
}
