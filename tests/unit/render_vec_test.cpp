// Vector helpers and the renderer's shortcuts, against the plain formulas.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "render.h"

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

bool same(const vec3& a, const vec3& b) { return memcmp(&a, &b, sizeof a) == 0; }
bool same(double a, double b) { return memcmp(&a, &b, sizeof a) == 0; }

TEST(Vec, AnglesAndUnitLength) {
  const struct { vec3 a, b; double want; vec3 ua; } rows[] = {
      {{0, 0, 4}, {0, 0, -1}, PI, {0, 0, 1}},
      {{3, 0, 0}, {0, 2, 0}, PI / 2, {1, 0, 0}},
      {{0, 0, 0}, {1, 2, 3}, PI / 2, {0, 0, 0}},  // a zero vector stays zero: pi/2 to anything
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
  EXPECT_NEAR(ptangle(p, q, r), PI / 2, 1e-15);
  EXPECT_EQ(ptangle(p, p, r), PI / 2);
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
      double got = dotangle(callcos(c, n2));
      ASSERT_TRUE(same(want, got) || (want != want && got != got)) << trial << " face " << face;
      ASSERT_TRUE(same(ref, c.v) || (ref.x != ref.x)) << trial;
      ASSERT_TRUE(same(n1, n2)) << trial;
    }
  }
  EXPECT_GT(moved, 0) << "no vector needed a second division: the test proves nothing";
}

// vecunit as it always computed: the ordinary vectors' bits.
vec3 plainunit(vec3 v) {
  double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (l == 0.0) l = 1.0;
  return vec3{v.x / l, v.y / l, v.z / l};
}

// Vectors whose squares overflow or underflow come out of unit length, in
// the direction of the same vector at an ordinary size (before, a vector of
// 1e200 became zero and one of 1e-200 stayed as it was); ordinary vectors
// give the bits of the plain formula; zero stays zero, and a vector with an
// infinite or NaN component as before.
TEST(Vec, UnitLengthAtEveryScale) {
  const struct { vec3 v; vec3 want; } rows[] = {
      {{3e100, 0, 4e100}, {0.6, 0, 0.8}},          // squares overflow from about 1e154; a cross product of 1e100s
      {{0, -3e200, 4e200}, {0, -0.6, 0.8}},
      {{1e308, 1e308, 0}, {M_SQRT1_2, M_SQRT1_2, 0}},
      {{DBL_MAX, -DBL_MAX, DBL_MAX}, {1 / std::sqrt(3.0), -1 / std::sqrt(3.0), 1 / std::sqrt(3.0)}},
      {{3e-200, 4e-200, 0}, {0.6, 0.8, 0}},         // squares underflow
      {{0, 0, -5e-320}, {0, 0, -1}},                // subnormal
      {{4.9e-324, 4.9e-324, 0}, {M_SQRT1_2, M_SQRT1_2, 0}},
      {{1e300, 1e-300, 0}, {1, 0, 0}},              // the small one is lost, as it is at any scale
  };
  for (auto& r : rows) {
    vec3 v = r.v;
    vecunit(v);
    EXPECT_NEAR(v.x, r.want.x, 1e-15) << r.v.x << " " << r.v.y << " " << r.v.z;
    EXPECT_NEAR(v.y, r.want.y, 1e-15) << r.v.x << " " << r.v.y << " " << r.v.z;
    EXPECT_NEAR(v.z, r.want.z, 1e-15) << r.v.x << " " << r.v.y << " " << r.v.z;
  }
  const vec3 kept[] = {{0, 0, 0}, {-0.0, 0, -0.0}, {INFINITY, 1, 0}, {NaN, 1, 0}, {1e308, INFINITY, 1}};
  for (const vec3& k : kept) {
    vec3 v = k, want = plainunit(k);
    vecunit(v);
    EXPECT_TRUE(same(v, want) || (vecnan(v) && vecnan(want))) << k.x << " " << k.y << " " << k.z;
  }
  // Ordinary vectors: the plain formula's bits. Any vector times a power of
  // two: the bits of the vector unscaled.
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> u(-1, 1), e(-250, 250);
  for (int trial = 0; trial < 20000; trial++) {
    vec3 v{u(rng) * std::pow(2.0, e(rng)), u(rng) * std::pow(2.0, e(rng) / 4), u(rng)};
    vec3 got = v;
    vecunit(got);
    ASSERT_TRUE(same(got, plainunit(v))) << trial;
    vec3 w{u(rng), u(rng), u(rng) * 1e-3};
    vec3 want = w;
    vecunit(want);
    for (int k : {-900, -600, -500, -300, 300, 500, 600, 1000, 1020}) {
      vec3 s = vecscale(w, k);
      vecunit(s);
      ASSERT_TRUE(same(s, want)) << trial << " at 2^" << k;
    }
  }
}

// The face exponent: 0 inside the plain range, the largest coordinate's
// outside it; vecscale exact there.
TEST(Vec, FaceExponentAndScale) {
  const struct { vec3 a, b, c; int want; } rows[] = {
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0},
      {{0x1p400, 0, 0}, {0, 0, 0}, {0, 0, -0x1p-400}, 0},
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0},
      {{0x1.8p401, 1, 0}, {0, 0, 0}, {0, 0, 0}, 401},
      {{0, 0, 0}, {0, -0x1p-401, 0}, {0, 0, 0}, -401},
      {{1e308, 0, 0}, {0, 0, 5e-324}, {0, 0, 0}, 1023},
      {{5e-324, 0, 0}, {0, 0, 0}, {0, 0, 0}, -1074},
      {{INFINITY, 1e300, 0}, {0, 0, 0}, {0, 0, 0}, 0},  // nothing mends an infinity
  };
  for (auto& r : rows) EXPECT_EQ(faceexp(r.a, r.b, r.c), r.want) << r.a.x << " " << r.b.y << " " << r.c.z;
  EXPECT_TRUE(same(vecscale(vec3{5e-324, -5e-324, 0}, 1074), vec3{1, -1, 0}));
  EXPECT_TRUE(same(vecscale(vec3{0x1.8p1023, 3, 0}, -1023), vec3{1.5, 3 * 0x1p-1023, 0}));
  EXPECT_TRUE(same(vecscale(vec3{3, 0, -0.0}, 0), vec3{3, 0, -0.0}));
  EXPECT_EQ(pow2(-1074), 5e-324);
  EXPECT_EQ(pow2(1023), 0x1p1023);
  EXPECT_EQ(pow2(0), 1.0);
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

// The light angle as the callers computed it before lightdeg: the arc
// cosine floored to whole degrees, 90 where it is not a number.
int acosdeg(double d) {
  int a = floorint(dotangle(d) * RADDEG);
  return a == FLOORBAD ? 90 : a;
}

std::string hex(double d) {
  char b[40];
  snprintf(b, sizeof b, "%a", d);
  return b;
}

// Each entry of lightcut is the step of the arc cosine's angle it names:
// the angle is below k there and at least k one double below.
TEST(LightDeg, CutsAreTheArcCosinesSteps) {
  EXPECT_GT(lightcut[0], 1.0);
  EXPECT_LT(lightcut[LIGHTCUTS - 1], -1.0);
  for (int k = 1; k <= 180; k++) {
    double t = lightcut[k];
    EXPECT_LT(acosdeg(t), k) << k << " at " << hex(t);
    EXPECT_GE(acosdeg(std::nextafter(t, -2.0)), k) << k << " below " << hex(t);
  }
}

// lightdeg gives the old angle at and around every step and every edge of
// its first guess's parts (1 to 4 doubles either side), at the ends, zeros,
// subnormals, past the ends, NaN; and on random d, uniform in -1..1, near
// the ends (where the steps are closest) and uniform over the bit patterns.
TEST(LightDeg, SameAsTheArcCosineForEveryDouble) {
  std::vector<double> at;
  auto around = [&](double x) {
    double lo = x, hi = x;
    at.push_back(x);
    for (int i = 0; i < 4; i++) at.push_back(lo = std::nextafter(lo, -INFINITY)), at.push_back(hi = std::nextafter(hi, INFINITY));
  };
  for (int k = 1; k <= 180; k++) around(lightcut[k]);
  for (int p = 0; p <= 2 * LIGHTSTEPS; p++) around((double)p / LIGHTSTEPS - 1.0);
  const double special[] = {1.0, -1.0, 0.0, -0.0, 5e-324, -5e-324, DBL_MIN, -DBL_MIN, DBL_MIN / 3, -DBL_MIN / 3,
                            1e-300, -1e-300, 1.5, -1.5, 2.0, -2.0, 1e300, -1e300, DBL_MAX, -DBL_MAX, INFINITY,
                            -INFINITY, NaN, -NaN, std::nan("1"), std::nextafter(1.0, 2.0), std::nextafter(-1.0, -2.0),
                            0.5, -0.5, M_SQRT1_2, -M_SQRT1_2};
  at.insert(at.end(), std::begin(special), std::end(special));
  uint64_t payload = 0x7ff0000000000001ull;  // a signalling NaN's bits
  double snan;
  memcpy(&snan, &payload, sizeof snan);
  at.push_back(snan);
  int wrong = 0;
  auto check = [&](double d) {
    if (lightdeg(d) != acosdeg(d) && wrong++ < 8)
      ADD_FAILURE() << hex(d) << ": lightdeg " << lightdeg(d) << ", the arc cosine's " << acosdeg(d);
  };
  for (double d : at) check(d);
  std::mt19937_64 rng(17);
  std::uniform_real_distribution<double> u(-1, 1), end(0, 1e-3);
  for (int i = 0; i < 1000000; i++) {
    check(u(rng));
    double e = end(rng);
    check(1.0 - e), check(e - 1.0);
    uint64_t b = rng();
    double d;
    memcpy(&d, &b, sizeof d);
    check(d);
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
