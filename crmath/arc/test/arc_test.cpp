// asin, acos, atan and atan2 against MPFR's correctly rounded values: the
// special values of Annex F, random arguments over each whole domain, and
// arguments whose results lie close to a midpoint between two doubles.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "crmath.h"
#include "ref.h"

namespace {

const double inf = std::numeric_limits<double>::infinity();
const double qnan = std::numeric_limits<double>::quiet_NaN();
// pi, pi/2, pi/4 and 3 pi/4 rounded.
const double pi = refpi2mul(2), pi2 = refpi2mul(1), pi4 = refpi2mul(0.5), pi34 = refpi2mul(1.5);

enum fn { asin_, acos_, atan_, atan2_ };
const char* fnname[] = {"crasin", "cracos", "cratan", "cratan2"};

double call(fn f, double x, double y) {
  switch (f) {
    case asin_: return crasin(x);
    case acos_: return cracos(x);
    case atan_: return cratan(x);
    default: return cratan2(x, y);
  }
}

double ref(fn f, double x, double y) {
  switch (f) {
    case asin_: return refasin(x);
    case acos_: return refacos(x);
    case atan_: return refatan(x);
    default: return refatan2(x, y);
  }
}

// Compares f on every argument (pairs for atan2: y, x) with MPFR and names
// the first few that differ.
struct checker {
  fn f;
  long wrong = 0;
  std::string shown;
  explicit checker(fn g) : f(g) {}
  void check(double x, double y = 0) {
    double got = call(f, x, y), want = ref(f, x, y);
    if (samebits(got, want)) return;
    if (++wrong <= 5) {
      char b[160];
      if (f == atan2_)
        snprintf(b, sizeof b, "\n  %s(%a, %a) = %a, not %a", fnname[f], x, y, got, want);
      else
        snprintf(b, sizeof b, "\n  %s(%a) = %a, not %a", fnname[f], x, got, want);
      shown += b;
    }
  }
};

#define EXPECT_ALLRIGHT(c) EXPECT_EQ((c).wrong, 0) << (c).shown

}  // namespace

TEST(Atrig, AnnexFSpecials) {
  struct row {
    fn f;
    double x, y, want;
  } rows[] = {
      {asin_, 0.0, 0, 0.0},        {asin_, -0.0, 0, -0.0},       {asin_, 1.0, 0, pi2},
      {asin_, -1.0, 0, -pi2},      {asin_, 1 + 0x1p-52, 0, qnan}, {asin_, -inf, 0, qnan},
      {asin_, inf, 0, qnan},        {asin_, qnan, 0, qnan},         {asin_, 0x1p-1074, 0, 0x1p-1074},
      {asin_, -0x1p-1022, 0, -0x1p-1022},
      {acos_, 1.0, 0, 0.0},        {acos_, -1.0, 0, pi},         {acos_, 0.0, 0, pi2},
      {acos_, -0.0, 0, pi2},       {acos_, -1 - 0x1p-52, 0, qnan}, {acos_, inf, 0, qnan},
      {acos_, qnan, 0, qnan},        {acos_, 0x1p-1074, 0, pi2},
      {atan_, 0.0, 0, 0.0},        {atan_, -0.0, 0, -0.0},       {atan_, inf, 0, pi2},
      {atan_, -inf, 0, -pi2},      {atan_, qnan, 0, qnan},         {atan_, 1.0, 0, pi4},
      {atan_, -1.0, 0, -pi4},      {atan_, 0x1p-1074, 0, 0x1p-1074},
      {atan_, 0x1.fffffffffffffp+1023, 0, pi2},
      // atan2(y, x): signed zeros and infinities.
      {atan2_, 0.0, 0.0, 0.0},     {atan2_, -0.0, 0.0, -0.0},    {atan2_, 0.0, -0.0, pi},
      {atan2_, -0.0, -0.0, -pi},   {atan2_, 0.0, 2.0, 0.0},      {atan2_, -0.0, 2.0, -0.0},
      {atan2_, 0.0, -2.0, pi},     {atan2_, -0.0, -2.0, -pi},    {atan2_, 3.0, 0.0, pi2},
      {atan2_, 3.0, -0.0, pi2},    {atan2_, -3.0, 0.0, -pi2},    {atan2_, -3.0, -0.0, -pi2},
      {atan2_, 5.0, inf, 0.0},     {atan2_, -5.0, inf, -0.0},    {atan2_, 5.0, -inf, pi},
      {atan2_, -5.0, -inf, -pi},   {atan2_, inf, 7.0, pi2},      {atan2_, -inf, -7.0, -pi2},
      {atan2_, inf, inf, pi4},     {atan2_, -inf, inf, -pi4},    {atan2_, inf, -inf, pi34},
      {atan2_, -inf, -inf, -pi34}, {atan2_, inf, 0.0, pi2},      {atan2_, 0.0, inf, 0.0},
      {atan2_, -0.0, -inf, -pi},   {atan2_, qnan, 1.0, qnan},      {atan2_, 1.0, qnan, qnan},
      {atan2_, qnan, inf, qnan},     {atan2_, 0.0, qnan, qnan},      {atan2_, 1.0, 1.0, pi4},
      {atan2_, -1.0, -1.0, -pi34}, {atan2_, 0x1p-1074, 0x1p-1074, pi4},
      {atan2_, 0x1p+1023, 0x1p-1074, pi2}, {atan2_, 0x1p-1074, 0x1p+1023, 0.0},
      {atan2_, -0x1p-1074, -0x1p+1023, -pi},
  };
  for (const row& r : rows) {
    double got = call(r.f, r.x, r.y);
    EXPECT_TRUE(samebits(got, r.want)) << fnname[r.f] << "(" << r.x << ", " << r.y << ") = " << got;
    EXPECT_TRUE(samebits(got, ref(r.f, r.x, r.y))) << fnname[r.f] << "(" << r.x << ", " << r.y << ") differs from MPFR";
  }
}

// Uniform exponents over [-1, 1], arguments within a small distance of +-1,
// where 1 - x cancels, and uniform ones over [-1, 1], where the polynomials'
// table points lie.
TEST(Atrig, RandomAsinAcos) {
  std::mt19937_64 g(14);
  checker as{asin_}, ac{acos_};
  for (int i = 0; i < 150000; i++) {
    double x = randdbl(g, 0, 1022);
    if (i % 3 == 1) x = std::copysign(1 - std::fabs(randdbl(g, 900, 1021)), x);
    if (i % 3 == 2) x = std::uniform_real_distribution<double>(-1, 1)(g);
    as.check(x);
    ac.check(x);
  }
  EXPECT_ALLRIGHT(as);
  EXPECT_ALLRIGHT(ac);
}

TEST(Atrig, RandomAtan) {
  std::mt19937_64 g(15);
  checker at{atan_};
  for (int i = 0; i < 150000; i++) {
    // Every exponent, then the busy middle from 2^-60 to 2^60 again, and
    // uniform over [-600, 600].
    at.check(randdbl(g, 0, 2046));
    if (i % 3 == 0) at.check(randdbl(g, 963, 1083));
    if (i % 3 == 1) at.check(std::uniform_real_distribution<double>(-600, 600)(g));
  }
  EXPECT_ALLRIGHT(at);
}

// Pairs with independent exponents, and pairs whose exponents differ by at
// most 70, where the quotient is neither tiny nor huge; y below x near the
// subnormal range gives subnormal and underflowing results.
TEST(Atrig, RandomAtan2) {
  std::mt19937_64 g(16);
  checker a2{atan2_};
  for (int i = 0; i < 120000; i++) {
    double x = randdbl(g, 0, 2046);
    int ex = (int)(std::fabs(x) >= 0x1p-1022 ? std::ilogb(x) + 1023 : 0);
    int lo = ex - 70 < 0 ? 0 : ex - 70, hi = ex + 70 > 2046 ? 2046 : ex + 70;
    a2.check(randdbl(g, lo, hi), x);
    if (i % 3 == 0) a2.check(randdbl(g, 0, 2046), x);
    if (i % 6 == 0) a2.check(randdbl(g, 0, 60), randdbl(g, 1000, 1100));
  }
  EXPECT_ALLRIGHT(a2);
}

// Results within about 2^-69 of their own size from a midpoint (found by a
// search against MPFR), where the fast paths hand over to the exact ones;
// the thresholds of the short cuts and of the methods, table points and
// their neighbours; and quotients that
// are exactly a midpoint of the subnormal grid, where the true atan lies
// just below it.
TEST(Atrig, HardCases) {
  const double near1[] = {
      0x1.609db1d3e3c0ap-22, 0x1.ffffffff8bcd5p-1, -0x1.ac9253fa72639p-13, -0x1.fffffff8decc1p-1,
      -0x1.8dcbfe779867ep-1, 0x1.fed9c25196876p-1, 0x1.fffffffff91cp-1,    0x1.fffffdb59a66fp-1,
      -0x1.ffffff873ea1ap-1, -0x1.39958063d3b68p-3, 0x1.fffef7046674ap-1,  0x1.fffffac6242e3p-1,
      -0x1.f8e3dbf585029p-5, 0x1.4ed32f8efbf08p-1,  0x1.c1928472a6936p-1,  -0x1.fff8dc28b5a81p-1,
      -0x1.431eb31b13f1cp-3, -0x1.9cb383a43385p-51,
      -0x1.b4468d77fa5e4p-2, -0x1.23d932cd9ff1cp-3, -0x1.4a215df8d08ap-3,   -0x1.5cbccfd658bccp-1,
      0x1.00781b1a8b5e8p-1,  0x1.ff72b515c5884p-2,  0x1.e54d648a1feeap-1,   0x1.143d4122c6c7cp-1,
      0x1.2c7a05efb36f8p-3,  0x1.a3cfed35914c4p-2,  0x1.f9422b2e3d194p-2,   -0x1.9f04d3d82d5fep-1,
      0x1.fffffffffffffp-1,  0x1.ffffffffffffep-1,  -0x1.fffffffffffffp-1,  0x1.6a09e667f3bccp-1,
      0x1.6a09e667f3bcdp-1,  0x1p-27,               0x1.fffffffffffffp-28,  -0x1.0000000000001p-27,
      0x1p-1,                -0x1p-1,               0x1.0000000000001p-1,   0x1.fffffffffffffp-2,
      0x1.3333333333333p-1,  0x1.3333333333334p-1,  0x1.3333333333332p-1,   -0x1.3333333333333p-1,
      0x1.0000000000001p-9,  0x1.fffffffffffffp-10, 0x1.8p-8,               0x1.7ffffffffffffp-8,
      0x1.3400000000001p-1,  0x1.33fffffffffffp-1,  0x1.fep-2,              0x1.fdfffffffffffp-2,
      // Within 2^-12 ulp of a midpoint on 1/2 <= |x| <= 1 - 2^-8, where the
      // phase without the square root hands over
      // (crmath/arc/test/asinnear_hard.cpp); its end 1 - 2^-8 and
      // neighbours; binade ends of 1 - x (3/4, 7/8), an interval's end and a
      // row's centre (1 - 2^-3 (1 + 1/64)).
      0x1.cbb88ff11a5dbp-1,  0x1.db22c50251ae3p-1,  0x1.7f1f10172ae0ep-1,   -0x1.7cf1c8ce1a223p-1,
      -0x1.85d38688ce441p-1, 0x1.e63a5524795d2p-1,  -0x1.d0b58c7f27216p-1,  0x1.37851e4201fc7p-1,
      -0x1.7a96a0fbeb7f9p-1, 0x1.8e8a9d5ec81d2p-1,  0x1.3b2a761eb49c2p-1,   0x1.c62ff1d313981p-1,
      0x1.06e7553157813p-1,  -0x1.06e7553157813p-1,
      0x1.fep-1,             0x1.fe00000000001p-1,  0x1.fdfffffffffffp-1,   -0x1.fep-1,
      0x1.8p-1,              0x1.7ffffffffffffp-1,  0x1.8000000000001p-1,   0x1.cp-1,
      0x1.bffffffffffffp-1,  0x1.c000000000001p-1,  0x1.bep-1,              0x1.bfp-1};
  checker as{asin_}, ac{acos_};
  for (double x : near1) as.check(x), ac.check(x);
  EXPECT_ALLRIGHT(as);
  EXPECT_ALLRIGHT(ac);

  const double hard[] = {
      0x1.ec6262b9d49e9p+7,  0x1.9ed6854b771e2p+2,  -0x1.7fffed384ff0ap-25, -0x1.6a80299e944fp-13,
      -0x1.6295eaa48624dp+49, 0x1.816c990a8f911p+33, -0x1.7edf26f3be96ep-20, 0x1.fd5a382a36f91p-15,
      -0x1.34d3e95e2bc2ap+22, 0x1.7dc9cc2811862p+5,  0x1.a5aecbc6d7118p+3,
      0x1p9, 0x1.fffffffffffffp8, 0x1.0000000000001p9, 0x1.0000000000001p0, 0x1.00fffffffffffp0, 0x1.008p0,
      0x1p-27,  0x1.fffffffffffffp-28, 0x1.0000000000001p-27, 0x1p60, 0x1.0000000000001p60,
      0x1.fffffffffffffp59, 0x1p-10, 0x1.0000000000001p-10, 0x1.fffffffffffffp-11,
      0x1.0000000000001p0, 0x1.fffffffffffffp-1, 0x1.8p-9, 0x1.7ffffffffffffp-9};
  checker at{atan_};
  for (double x : hard) at.check(x), at.check(-x);
  EXPECT_ALLRIGHT(at);

  const double pairs[][2] = {
      {0x1.80e99f4d794a8p+517, -0x1.5264486c4142ap+558},  {0x1.905b6b82024c6p-727, -0x1.f7c57b2d23626p-734},
      {-0x1.83e6b3852856bp-625, -0x1.f4071c78f0cc8p-574}, {0x1.fd9929a7f56fbp+291, 0x1.fb8d47d05747fp+250},
      {-0x1.ba6bb12599171p-442, -0x1.5837600965c13p-491}, {-0x1.2db6894964facp-200, 0x1.d41d67714b3d7p-253},
      {-0x1.71f87c27d6427p+802, 0x1.8051fcb1f446dp+771},  {-0x1.c867223df1af9p-1010, -0x1.efd05cb46e01ap-1012},
      {-0x1.b10c0a42db9c5p-467, 0x1.f47f7c258834ep-473},  {0x1.81c85a624dae6p+569, 0x1.f56274b1bf5c1p+537},
      {0x1.18d73092d6383p-421, -0x1.643196c9063a4p-423},  {0x1.97e842c1ef5a8p+420, 0x1.adee08bbdc2ffp+421},
      // quotients 3, 7 and 2^53 - 1 times 2^-1075, and their neighbours
      {0x1.2p-1062, 0x1.8p+11}, {0x1.18p-1069, 0x1.4p+3}, {0x1.fffffffffffffp-1018, 0x1p+5},
      {0x1.2000000000001p-1062, 0x1.8p+11}, {0x1.18p-1069, 0x1.4000000000001p+3}, {0x1.fffffffffffffp-1018, 0x1.0000000000001p+5},
      {0x1.fffffffffffffp-1017, 0x1p+5}, {0x1p-1074, 0x1p+1}, {0x1p-1074, 0x1.0000000000001p-1},
      // exponent differences at the short cuts' edges
      {0x1p+61, 0x1.fffffffffffffp0}, {0x1p+60, 0x1.fffffffffffffp-1}, {0x1.fffffffffffffp-61, 1.0},
      {0x1p-60, 0x1.fffffffffffffp-1}, {0x1p-61, 1.0}};
  checker a2{atan2_};
  for (auto& p : pairs)
    for (int s = 0; s < 4; s++) a2.check(s & 1 ? -p[0] : p[0], s & 2 ? -p[1] : p[1]);
  EXPECT_ALLRIGHT(a2);
}
