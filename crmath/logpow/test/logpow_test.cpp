// crlog and crpow against MPFR's correctly rounded values: random arguments
// over the whole range, C's Annex F special values, exact and midpoint
// powers, and arguments whose result lies close to a midpoint.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "crmath.h"
#include "ref.h"

namespace {

const double inf = std::numeric_limits<double>::infinity();
const double qnan = std::numeric_limits<double>::quiet_NaN();

void checklog(double x) {
  double got = crlog(x), want = reflog(x);
  ASSERT_TRUE(samebits(got, want)) << std::hexfloat << "log(" << x << ") = " << got << ", want " << want;
}

void checkpow(double x, double y) {
  double got = crpow(x, y), want = refpow(x, y);
  ASSERT_TRUE(samebits(got, want)) << std::hexfloat << "pow(" << x << ", " << y << ") = " << got << ", want "
                                   << want;
}

// A random double between lo and hi, uniform.
double uni(std::mt19937_64& g, double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(g); }

}  // namespace

TEST(CrLog, RandomOverTheWholeRange) {
  std::mt19937_64 g(14);
  for (int i = 0; i < 100000; i++) checklog(randdbl(g, 0, 2046, true));  // subnormals included
}

TEST(CrLog, NearOne) {
  // Where the table term vanishes and log(1 + z) carries all the accuracy.
  std::mt19937_64 g(15);
  for (int i = 0; i < 20000; i++) {
    double d = std::ldexp(uni(g, 1, 2), -(int)(g() % 60) - 1);
    checklog(1 + d);
    checklog(1 - d / 2);
  }
  for (int k = 1; k < 200; k++) {
    checklog(1 + k * 0x1p-52);
    checklog(1 - k * 0x1p-53);
  }
}

TEST(CrLog, GridEdges) {
  // Next to every multiple of 2^-9 in [0.6875, 1.375), where a table's rows meet and the
  // reduced argument is at its largest, in binades all over the range (subnormals too).
  const int scale[] = {-1074, -1060, -1023, -60, -1, 0, 1, 2, 60, 1000, 1023};
  for (int k = 352; k <= 704; k++)
    for (int s : scale) {
      double x = std::ldexp(k * 0x1p-9, s), lo = x, hi = x;
      checklog(x);
      for (int n = 0; n < 3; n++) {
        lo = std::nextafter(lo, 0.0);
        hi = std::nextafter(hi, inf);
        if (lo > 0) checklog(lo);
        if (hi < inf) checklog(hi);
      }
    }
}

TEST(CrLog, Specials) {
  const struct {
    double x, want;
  } rows[] = {
      {0.0, -inf},  {-0.0, -inf}, {inf, inf},   {1.0, 0.0},  {-1.0, qnan}, {-inf, qnan},
      {qnan, qnan},   {-0x1p-1074, qnan},          {0x1p-1074, -744.44007192138126},
      {0x1.fffffffffffffp1023, 709.78271289338397},
  };
  for (auto& r : rows) EXPECT_TRUE(samebits(crlog(r.x), r.want)) << std::hexfloat << r.x;
}

TEST(CrLog, HardCases) {
  // Within 2^-20 units in the last place of a midpoint (crmath/logpow/test/logpow_hard.cpp),
  // and powers of two, whose logarithms are multiples of ln 2.
  const double rows[] = {0x1.b5a632ce0a1d3p+638, 0x1.4f534ff32d3b8p+25,  0x1.d619065cd2eccp-441,
                         0x1.ecbdb69939776p+399, 0x1.fc62a3dfdb0fap+362, 0x1.53f0bb9fbe385p-800,
                         0x1.d6de22d38a653p-581, 0x1.e00306b8835d5p-334};
  for (double x : rows) checklog(x);
  for (int e = -1074; e <= 1023; e++) checklog(std::ldexp(1.0, e));
}

TEST(CrPow, Specials) {
  // C's Annex F for pow, row by row.
  const struct {
    double x, y, want;
  } rows[] = {
      {qnan, 0.0, 1.0},     {qnan, -0.0, 1.0},   {-inf, 0.0, 1.0},   {1.0, qnan, 1.0},     {1.0, inf, 1.0},
      {1.0, -inf, 1.0},    {1.0, -3.5, 1.0},   {-1.0, inf, 1.0},   {-1.0, -inf, 1.0},   {qnan, 1.0, qnan},
      {2.0, qnan, qnan},     {-1.0, qnan, qnan},   {0.0, -3.0, inf},   {-0.0, -3.0, -inf},  {0.0, -2.0, inf},
      {-0.0, -2.0, inf},   {-0.0, -2.5, inf},  {-0.0, -inf, inf},  {0.0, -0x1p60, inf}, {0.0, 3.0, 0.0},
      {-0.0, 3.0, -0.0},   {-0.0, 2.0, 0.0},   {-0.0, 0.5, 0.0},   {-0.0, inf, 0.0},    {-0.0, 0x1p60, 0.0},
      {0.5, -inf, inf},    {-0.5, -inf, inf},  {2.0, -inf, 0.0},   {-2.0, -inf, 0.0},   {0.5, inf, 0.0},
      {-0.5, inf, 0.0},    {2.0, inf, inf},    {-2.0, inf, inf},   {-inf, -3.0, -0.0},  {-inf, -2.0, 0.0},
      {-inf, -0.5, 0.0},   {-inf, 3.0, -inf},  {-inf, 2.0, inf},   {-inf, 0.5, inf},    {inf, -1.0, 0.0},
      {inf, -0x1p-1074, 0.0},                  {inf, 0x1p-1074, inf},                   {-2.0, 0.5, qnan},
      {-2.0, -0x1.8p1, -0.125},                {-0x1p-1074, 0x1.0000000000001p0, qnan},  {-3.0, 0x1p53, inf},
      {-1.0, 0x1p53 + 2, 1.0},                 {-1.0, 0x1p52 + 1, -1.0},                {-1.0, -0x1.fffffffffffffp52, -1.0},
      {2.0, 1024.0, inf},  {-2.0, 1025.0, -inf},                   {2.0, -1075.0, 0.0}, {-2.0, -1075.0, -0.0},
      {-2.0, -1074.0, 0x1p-1074},              {-2.0, -1073.0, -0x1p-1073},             {10.0, 400.0, inf},
      {10.0, -400.0, 0.0}, {0x1.0000000000001p0, 0x1p70, inf},     {0x1.fffffffffffffp-1, 0x1p70, 0.0},
      {0x1.fffffffffffffp-1, -0x1p70, inf},    {-0x1.fffffffffffffp-1, 0x1p70, 0.0},
      // subnormal bases, whose results beyond the range go by the accurate phase's tests
      {0x1p-1070, 2.0, 0.0},                   {0x1p-1070, -2.0, inf},                  {-0x1p-1074, -3.0, -inf},
      {0x1p-1074, 1.5, 0.0},                   {0x1.8p-1060, -1e5, inf},                {0x1p-1074, -0.5, 0x1p537},
  };
  for (auto& r : rows)
    EXPECT_TRUE(samebits(crpow(r.x, r.y), r.want)) << std::hexfloat << r.x << " " << r.y << " " << crpow(r.x, r.y);
}

TEST(CrPow, RandomResultsOverTheWholeRange) {
  // y chosen so that y log x covers normal results, overflow, underflow and
  // the subnormal range evenly.
  std::mt19937_64 g(16);
  for (int i = 0; i < 60000; i++) {
    double x = randdbl(g, 0, 2046, true);
    if (x == 1) continue;
    double y = uni(g, -760, 720) / std::log(x);
    checkpow(x, y);
  }
  // Results near the subnormal boundary and the rounding to zero.
  for (int i = 0; i < 10000; i++) {
    double x = randdbl(g, 1, 2046, true);
    if (x == 1) continue;
    checkpow(x, uni(g, -746, -707) / std::log(x));
  }
}

TEST(CrPow, RandomArgumentsAnywhere) {
  // Both arguments by exponent and sign: most results overflow, underflow,
  // are 1 or NaN; huge and tiny y.
  std::mt19937_64 g(17);
  for (int i = 0; i < 20000; i++) checkpow(randdbl(g, 0, 2046), randdbl(g, 0, 2046));
  for (int i = 0; i < 10000; i++) checkpow(randdbl(g, 0, 2046, true), randdbl(g, 960, 1100));
}

TEST(CrPow, NegativeBasesWithIntegerExponents) {
  std::mt19937_64 g(18);
  for (int i = 0; i < 20000; i++) {
    double x = -randdbl(g, 1, 2046, true);
    double y = std::floor(uni(g, -740, 740) / std::log(-x));
    if (std::fabs(y) > 0x1p53) continue;
    checkpow(x, y);
    checkpow(x, y + 1);
  }
  for (int i = 0; i < 5000; i++) checkpow(-uni(g, 0.5, 2), std::floor(uni(g, -2000, 2000)));
}

TEST(CrPow, NearOneAndTypical) {
  std::mt19937_64 g(19);
  for (int i = 0; i < 20000; i++) {
    double x = 1 + std::ldexp(uni(g, -1, 1), -(int)(g() % 52) - 1);
    checkpow(x, uni(g, -1, 1) * std::ldexp(1.0, (int)(g() % 120) - 20));
  }
  for (int i = 0; i < 20000; i++) checkpow(uni(g, 0, 100), uni(g, -20, 20));
  for (int i = 0; i < 5000; i++) checkpow(randdbl(g, 0, 2046, true), randdbl(g, 900, 1030));  // tiny y
}

TEST(CrPow, ExactAndMidpointResults) {
  // Integer powers with exact results, powers of two, square roots of squares,
  // and results exactly halfway between doubles (which only the exact path decides).
  for (int b = 2; b <= 40; b++) {
    double p = 1;
    for (int k = 1; p * b < 0x1p53; k++) {
      p *= b;
      checkpow(b, k);
      checkpow(-b, k);
      checkpow(b, -k);
      checkpow(p, 1.0 / k);  // b, nearly
    }
  }
  for (int e = -1100; e <= 1100; e += 7) checkpow(2.0, e);
  for (int e = -40; e <= 40; e++) {
    checkpow(0x1p-20, e);
    checkpow(0x1p20, e + 0.5);
    checkpow(0x1p-30, e * 0.25);
  }
  std::mt19937_64 g(20);
  for (int i = 0; i < 2000; i++) {
    double n = std::floor(uni(g, 1, 0x1p26));
    checkpow(n * n, 0.5);
    checkpow(n * n, -0.5);
    checkpow(n * n * n * n, 0.25);
    checkpow(n, 2.0);
  }
  const struct {
    double x, y;
  } rows[] = {
      {94906267.0, 2.0},    // odd squares between 2^53 and 2^54: midpoints
      {94906265.0, 2.0},    {3.0, 34.0},  {3.0, 35.0}, {5.0, 23.0},     {7.0, 19.0}, {0x1.000002p0, 2.0},
      {0x1.0000000000001p0, 2.0},         {0x1.8p0, 53.0},              {1.5, 0.5},  {6.25, 0.5},
      {0x1.fffffffffffffp-1, 2.0},        {0x1.0000000000001p-537, 2.0},
      {0x1.0000000000001p-520, 2.0},      {3.0, -680.0},                {0x1p-1074, 0.5},
  };
  for (auto& r : rows) checkpow(r.x, r.y);
}

TEST(CrPow, HardCases) {
  // Within 2^-20 units in the last place of a midpoint (crmath/logpow/test/logpow_hard.cpp).
  const struct {
    double x, y;
  } rows[] = {
      {0x1.bf528e010cd57p+18, -0x1.613978cd8d147p+3}, {0x1.671b4d1558542p+16, 0x1.5bcae17c4de3cp+5},
      {0x1.890f093b60aeep+19, -0x1.49c65ee5ae4ddp+5}, {0x1.0c25e24f11c63p+19, -0x1.9da89b730ecf9p+5},
      {0x1.35eb824f9a451p+19, 0x1.283aa6146e082p+3},  {0x1.81a6ff0a919c3p+18, -0x1.57da8d55413bap+3},
      {0x1.3cb2e5eba9713p+19, -0x1.03227cc8e888cp+1}, {0x1.cf112572d9001p+19, 0x1.5be4c11fe59d7p+5},
  };
  for (auto& r : rows) checkpow(r.x, r.y);
}
