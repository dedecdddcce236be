// Vector helpers and the renderer's shortcuts, against the plain formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "render.h"

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

bool same(const vec3& a, const vec3& b) { return memcmp(&a, &b, sizeof a) == 0; }
bool same(double a, double b) { return memcmp(&a, &b, sizeof a) == 0; }

TEST(Vec, AnglesAndUnitLength) {
  const struct { vec3 a, b; double want; vec3 ua; } rows[] = {
      {{0, 0, 4}, {0, 0, -1}, M_PI, {0, 0, 1}},
      {{3, 0, 0}, {0, 2, 0}, M_PI / 2, {1, 0, 0}},
      {{0, 0, 0}, {1, 2, 3}, M_PI / 2, {0, 0, 0}},  // a zero vector stays zero: pi/2 to anything
      {{1, 1, 0}, {1, 1, 0}, 0, {M_SQRT1_2, M_SQRT1_2, 0}},
  };
  for (auto& r : rows) {
    vec3 a = r.a, b = r.b;
    EXPECT_NEAR(vecangle(a, b), r.want, 1e-7) << r.a.x << " " << r.a.y << " " << r.a.z;
    EXPECT_NEAR(a.x, r.ua.x, 1e-15);
    EXPECT_NEAR(a.y, r.ua.y, 1e-15);
    EXPECT_NEAR(a.z, r.ua.z, 1e-15);
  }
  // The angle at p between p->q and p->r; the arguments stay as they were.
  vec3 p{1, 1, 1}, q{2, 1, 1}, r{1, 1, 5};
  EXPECT_NEAR(ptangle(p, q, r), M_PI / 2, 1e-15);
  EXPECT_EQ(ptangle(p, p, r), M_PI / 2);
  EXPECT_EQ(p.x, 1.0);
}

// A call vector that settles gives, face after face, the bits that
// dividing it again at every face (vecangle) gives.
TEST(Vec, SettledCallVectorsEqualVecangleAtEveryFace) {
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> u(-1, 1), e(-300, 300);
  int moved = 0;  // vectors that a second division still changed
  for (int trial = 0; trial < 3000; trial++) {
    vec3 v{u(rng) * std::pow(10.0, e(rng)), u(rng), u(rng) * 1e-3};
    if (trial % 50 == 0) v = vec3{0, 0, 0};
    if (trial % 77 == 0) v = vec3{NaN, 1, 0};
    if (trial % 91 == 0) v = vec3{1e308, 1e308, 0};  // length overflows
    vec3 ref = v;
    callvec c{v, false};
    vec3 twice = v;
    vecunit(twice);
    vec3 once = twice;
    vecunit(twice);
    moved += !same(once, twice);
    for (int face = 0; face < 6; face++) {
      vec3 n1{u(rng), u(rng), u(rng)}, n2 = n1;
      double want = vecangle(ref, n1);
      double got = dotangle(dotto(c, n2));
      ASSERT_TRUE(same(want, got) || (want != want && got != got)) << trial << " face " << face;
      ASSERT_TRUE(same(ref, c.v) || (ref.x != ref.x)) << trial;
      ASSERT_TRUE(same(n1, n2)) << trial;
    }
  }
  EXPECT_GT(moved, 0) << "no vector needed a second division: the test proves nothing";
}

// The facing shortcut decides as the full angle does.
TEST(Vec, FacefrontEqualsFaceangBelow90) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(-1, 1), near(0.0099, 0.0101);
  for (int trial = 0; trial < 100000; trial++) {
    double d = trial % 3 == 0 ? near(rng) : trial % 3 == 1 ? u(rng) * 1.2 : u(rng) * 0.02;
    if (trial % 997 == 0) d = NaN;
    vec3 eye{u(rng), u(rng), u(rng)};
    if (trial % 5 == 0) eye = vec3{0, 0, 0};
    vecunit(eye);
    vec3 p1{u(rng) * 10, u(rng) * 10, u(rng) * 20};
    if (trial % 7 == 0) p1 = vec3{0, 0, 5};  // on the positive z axis
    ASSERT_EQ(facefront(d, eye, p1), faceang(d, eye, p1) < 90) << trial << " d " << d;
  }
}

}  // namespace
