// crsin and crcos against MPFR's correctly rounded values.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "crmath.h"
#include "dd.h"
#include "ref.h"

namespace {

// Every argument in xs through both functions; each difference printed.
void against_mpfr(const std::vector<double>& xs, const char* what) {
  for (double x : xs) {
    double s = crsin(x), rs = refsin(x), c = crcos(x), rc = refcos(x);
    EXPECT_TRUE(samebits(s, rs)) << what << ": sin(" << std::hexfloat << x << ") = " << s << ", not " << rs;
    EXPECT_TRUE(samebits(c, rc)) << what << ": cos(" << std::hexfloat << x << ") = " << c << ", not " << rc;
  }
}

// The n doubles on each side of x, and x.
void around(std::vector<double>& xs, double x, int n) {
  uint64_t u = dbits(x);
  for (int i = -n; i <= n; i++) xs.push_back(bitsdbl(u + (uint64_t)(int64_t)i));
}

}  // namespace

TEST(Trig, Specials) {
  struct row {
    double x, s, c;
  } rows[] = {
      {0.0, 0.0, 1.0},
      {-0.0, -0.0, 1.0},
      {INFINITY, NAN, NAN},
      {-INFINITY, NAN, NAN},
      {NAN, NAN, NAN},
      {-NAN, NAN, NAN},
      {0x1p-1074, 0x1p-1074, 1.0},
      {-0x1p-1074, -0x1p-1074, 1.0},
  };
  for (const row& r : rows) {
    EXPECT_TRUE(samebits(crsin(r.x), r.s)) << "sin(" << r.x << ") = " << crsin(r.x);
    EXPECT_TRUE(samebits(crcos(r.x), r.c)) << "cos(" << r.x << ") = " << crcos(r.x);
  }
}

// Random arguments over the whole range by exponent and sign, and as many
// again where they are used most, below 2^21 (Cody-Waite's range).
TEST(Trig, Random) {
  std::mt19937_64 g(14);
  std::vector<double> xs;
  for (int i = 0; i < 100000; i++) xs.push_back(randdbl(g, 0, 2046));
  against_mpfr(xs, "whole range");
  xs.clear();
  for (int i = 0; i < 100000; i++) xs.push_back(randdbl(g, 1023 - 30, 1023 + 21));
  against_mpfr(xs, "below 2^21");
}

// Arguments nearest multiples of pi/2, where the reduction cancels most:
// the closest of all doubles (Muller, "Elementary Functions", table 11.1)
// and its neighbours, the largest double, and multiples on both sides of
// the switch from Cody-Waite to Payne-Hanek at 2^20 and up to 2^1023.
TEST(Trig, NearMultiplesOfPiOver2) {
  std::vector<double> xs;
  around(xs, 6381956970095103.0 * 0x1p797, 3);
  around(xs, -6381956970095103.0 * 0x1p797, 1);
  around(xs, 0x1.fffffffffffffp1023, 2);
  for (double k = 1; k <= 64; k++) around(xs, refpi2mul(k), 2);
  std::mt19937_64 g(2);
  for (int e = 1; e < 1023; e += 3) {
    double k = std::floor(std::ldexp(1.0 + (double)(g() >> 11) * 0x1p-53, e - 1) / refpi2mul(1));
    around(xs, refpi2mul(k), 1);
  }
  against_mpfr(xs, "near k pi/2");
}

// Small arguments where the result lies next to a rounding boundary: sin x =
// x - x^3/6 + ... passes the midpoint half an ulp below x near
// x^3/6 = ulp(x)/2, cos x = 1 - x^2/2 + ... those below 1 near x^2/2 =
// 2^-54 and 3 2^-54. Plus the switches to x and to 1 at 2^-26 and 2^-27, and
// subnormals.
TEST(Trig, SmallArguments) {
  std::vector<double> xs;
  around(xs, std::cbrt(3 * 0x1p-78), 40);  // x in [2^-26, 2^-25): ulp 2^-78
  around(xs, std::cbrt(3 * 0x1p-75), 40);  // [2^-25, 2^-24)
  around(xs, std::cbrt(3 * 0x1p-72), 20);
  around(xs, std::sqrt(0x1p-53), 40);
  around(xs, std::sqrt(3 * 0x1p-53), 40);
  around(xs, std::sqrt(5 * 0x1p-53), 20);
  around(xs, 0x1p-26, 20);
  around(xs, 0x1p-27, 20);
  around(xs, -0x1p-26, 5);
  around(xs, 0x1p-1022, 5);
  std::mt19937_64 g(3);
  for (int i = 0; i < 2000; i++) xs.push_back(randdbl(g, 0, 0));
  for (int i = 0; i < 5000; i++) xs.push_back(randdbl(g, 1023 - 30, 1023 - 20));
  against_mpfr(xs, "small");
}
