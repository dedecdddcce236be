// The drawing order against the selection it replaces.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support.h"
#include "harness.h"
#include "render.h"
#include "render_ref.h"
#include "scene.h"

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

// What the library's order must be: the selection's slots for the faces with
// a valid key, then the others once each in increasing number.
std::vector<int> wanted(const std::vector<double>& keys) {
  int n = (int)keys.size() - 1;
  std::vector<double> k = keys;
  std::vector<int> sel(keys.size());
  selorder(k.data(), n, sel.data());
  int valid = 0;
  for (int f = 1; f <= n; f++) valid += keys[f] > KEYFLOOR;
  std::vector<int> want(sel.begin() + 1, sel.begin() + 1 + valid);
  for (int f = 1; f <= n; f++)
    if (!(keys[f] > KEYFLOOR)) want.push_back(f);
  return want;
}

std::vector<int> fast(const std::vector<double>& keys) {
  std::vector<int> order(keys.size());
  faceorder(keys.data(), (int)keys.size() - 1, order.data());
  return std::vector<int>(order.begin() + 1, order.end());
}

TEST(Faceorder, Rows) {
  const struct { std::vector<double> keys; std::vector<int> want; } rows[] = {
      {{0}, {}},
      {{0, 5}, {1}},
      {{0, 1, 3, 2}, {2, 3, 1}},
      {{0, 2, 2, 2}, {1, 2, 3}},                 // equal keys by number
      {{0, -0.0, 0.0, -0.0}, {1, 2, 3}},         // the two zeros are equal keys
      {{0, NaN, 1, NaN}, {2, 1, 3}},             // no key: after the others
      {{0, KEYFLOOR, -1e11, 7, -INF}, {3, 1, 2, 4}},
      {{0, KEYFLOOR + 1e-5, KEYFLOOR}, {1, 2}},
      {{0, INF, 1e308, INF}, {1, 3, 2}},
      {{0, NaN, NaN}, {1, 2}},
  };
  for (auto& r : rows) {
    EXPECT_EQ(fast(r.keys), r.want) << r.keys.size() - 1 << " keys";
    EXPECT_EQ(wanted(r.keys), r.want);
  }
}

// Keys drawn from a small set, so that most are equal to others, with the
// zeros of both signs, NaNs of both signs, the floor and keys below it.
TEST(Faceorder, EqualsTheSelectionOnRandomKeys) {
  const double pool[] = {-1, 0, -0.0, 0.5, 1, 2, 10, NaN, -NaN, KEYFLOOR, -1e11, -INF, INF, KEYFLOOR + 1e-5};
  std::mt19937 rng(55);
  std::uniform_int_distribution<int> pick(0, sizeof pool / sizeof pool[0] - 1), size(0, 300);
  std::uniform_real_distribution<double> any(-20, 20);
  for (int trial = 0; trial < 2000; trial++) {
    int n = size(rng);
    std::vector<double> keys(n + 1);
    for (int f = 1; f <= n; f++) keys[f] = trial % 4 == 3 ? any(rng) : pool[pick(rng)];
    ASSERT_EQ(fast(keys), wanted(keys)) << "trial " << trial << ", " << n << " faces";
  }
  // A longer order of continuous keys with a few repeats.
  std::vector<double> keys(8000);
  for (size_t f = 1; f < keys.size(); f++) keys[f] = f % 97 == 0 ? keys[f - 1] : f % 1009 == 0 ? NaN : any(rng);
  EXPECT_EQ(fast(keys), wanted(keys));
}

// Random meshes through the render call: the faces' labels come out in the
// selection's order of the keys of the rendered points (identity transform,
// so the view-space points are the stored ones). Points lie on a coarse
// lattice, so keys repeat, and some faces have coinciding corners.
TEST(Faceorder, RenderCallDrawsInTheSelectionOrder) {
  std::mt19937 rng(5);
  const double zs[] = {1, 2, 3, -2e10};  // the last puts keys below the floor
  std::uniform_int_distribution<int> coord(-1, 1), zi(0, 3);
  for (int trial = 0; trial < 40; trial++) {
    objreset();
    meshobj& o = objtab[0];
    o.npnt = 12;
    for (int i = 1; i <= o.npnt; i++) o.pnt[i] = vec3{(double)coord(rng), (double)coord(rng), zs[zi(rng) % (trial % 2 ? 4 : 3)]};
    o.nfce = 60;
    std::uniform_int_distribution<int> pt(1, o.npnt + 1);  // npnt + 1: a face that is skipped
    std::vector<double> keys(o.nfce + 1);
    for (int f = 1; f <= o.nfce; f++) {
      int* v = o.fce[f];
      for (int j = 0; j < 3; j++) v[j] = f % 5 == 0 && j ? v[0] : pt(rng);  // every fifth degenerate
      bool ok = v[0] <= o.npnt && v[1] <= o.npnt && v[2] <= o.npnt;
      keys[f] = ok ? refkey(o.pnt[v[0]], o.pnt[v[1]], o.pnt[v[2]]) : NaN;
    }
    std::vector<std::string> want;
    for (int f : wanted(keys)) {
      const int* v = o.fce[f];
      if (v[0] > o.npnt || v[1] > o.npnt || v[2] > o.npnt) continue;
      for (int j = 0; j < 3; j++) want.push_back(std::to_string(v[j]));
    }
    rechost h;
    callproc(v_dobjbuf, "b t 0 1 200 150 0 0 0 3 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 0 0 0 1 0 0", &h);
    std::vector<std::string> got;
    for (const std::string& l : h.log) got.push_back(l.substr(l.rfind(' ') + 1));
    ASSERT_EQ(got, want) << "trial " << trial;
  }
}

}  // namespace
