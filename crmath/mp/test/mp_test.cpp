// The exact paths against MPFR: their values at every precision lie within
// their error bounds, and their results are MPFR's rounding to nearest.
#include <gtest/gtest.h>

#include <cstdio>

#include "crmath.h"
#include "mp/mpview.h"
#include "ref.h"

namespace {

double sin2(double x, double) { return mpsin(x); }
double cos2(double x, double) { return mpcos(x); }
double asin2(double x, double) { return mpasin(x); }
double acos2(double x, double) { return mpacos(x); }
double atan2v(double x, double) { return mpatan(x); }
double log2v(double x, double) { return mplog(x); }
double rsin(double x, double) { return refsin(x); }
double rcos(double x, double) { return refcos(x); }
double rasin(double x, double) { return refasin(x); }
double racos(double x, double) { return refacos(x); }
double ratan(double x, double) { return refatan(x); }
double rlog(double x, double) { return reflog(x); }

// f at the current precision of r, for the bound checks.
void hiprec(mpfr_t r, int f, double x, double y) {
  mpfr_t a, b;
  mpfr_inits2(53, a, b, (mpfr_ptr)0);
  mpfr_set_d(a, x, MPFR_RNDN);
  mpfr_set_d(b, y, MPFR_RNDN);
  switch (f) {
    case mp_sin: mpfr_sin(r, a, MPFR_RNDN); break;
    case mp_cos: mpfr_cos(r, a, MPFR_RNDN); break;
    case mp_asin: mpfr_asin(r, a, MPFR_RNDN); break;
    case mp_acos: mpfr_acos(r, a, MPFR_RNDN); break;
    case mp_atan: mpfr_atan(r, a, MPFR_RNDN); break;
    case mp_atan2: mpfr_atan2(r, a, b, MPFR_RNDN); break;
    case mp_log: mpfr_log(r, a, MPFR_RNDN); break;
    default: mpfr_pow(r, a, b, MPFR_RNDN); break;
  }
  mpfr_clears(a, b, (mpfr_ptr)0);
}

struct fn {
  const char* name;
  int id;
  double (*mp)(double, double);
  double (*ref)(double, double);
};

const fn fns[] = {
    {"sin", mp_sin, sin2, rsin},     {"cos", mp_cos, cos2, rcos},        {"asin", mp_asin, asin2, rasin},
    {"acos", mp_acos, acos2, racos}, {"atan", mp_atan, atan2v, ratan},   {"atan2", mp_atan2, mpatan2, refatan2},
    {"log", mp_log, log2v, rlog},    {"pow", mp_pow, mppow, refpow},
};

// Random arguments over each function's whole domain: every binade and
// sign, and for the arc sines the neighbourhood of +-1, for pow bases near
// 1, negative bases with integer exponents and results across the range.
void args(std::mt19937_64& g, int f, double* x, double* y) {
  *y = 0.0;
  switch (f) {
    case mp_asin:
    case mp_acos:
      *x = randdbl(g, 0, 1022);
      if (g() % 4 == 0) *x = std::copysign(1.0 - randdbl(g, 0, 1021, true) * 0x1p-1, *x);
      break;
    case mp_atan2:
      *x = randdbl(g, 0, 2046);
      *y = randdbl(g, 0, 2046);
      break;
    case mp_log:
      *x = randdbl(g, 0, 2046, true);
      if (g() % 4 == 0) *x = 1.0 + randdbl(g, 0, 1022);
      break;
    case mp_pow:
      switch (g() % 4) {
        case 0:  // anything
          *x = randdbl(g, 0, 2046, true);
          *y = randdbl(g, 960, 1086);
          break;
        case 1:  // results spread over the range: y log x within +-800
          *x = randdbl(g, 1, 2046, true);
          *y = (double)(int64_t)(g() % 1600 - 800) / std::log(*x) * (0.5 + (double)(g() % 1000) / 1000.0);
          break;
        case 2:  // bases near 1, large exponents
          *x = 1.0 + randdbl(g, 970, 1020);
          *y = randdbl(g, 1023, 1075);
          break;
        default:  // negative bases, integer exponents
          *x = -randdbl(g, 1013, 1033, true);
          *y = (double)(int64_t)(g() % 200) - 100.0;
          break;
      }
      break;
    default:
      *x = randdbl(g, 0, 2046);
      break;
  }
}

std::string show(const fn& f, double x, double y) {
  char b[96];
  if (f.id == mp_atan2 || f.id == mp_pow)
    snprintf(b, sizeof b, "%s(%a, %a)", f.name, x, y);
  else
    snprintf(b, sizeof b, "%s(%a)", f.name, x);
  return b;
}

}  // namespace

// At each precision, the value before rounding lies within 2^j units of its
// last bit of the true value, and a rounding it calls decided is MPFR's. The
// small precisions (2 and 3 limbs) leave the rounding undecided often, so
// the test sees both answers of the rounding test.
TEST(MpExact, ValuesWithinTheirBounds) {
  std::mt19937_64 g(14);
  const struct {
    int n, count;
  } levels[] = {{2, 1000}, {3, 500}, {4, 500}, {8, 150}, {16, 60}, {32, 20}, {64, 8}};
  mpfr_t ref, v, d;
  mpfr_init2(d, 64);
  for (const fn& f : fns)
    for (auto lv : levels) {
      int n = lv.n;
      mpfr_inits2(32 * n + 160, ref, v, (mpfr_ptr)0);
      for (int i = 0; i < lv.count; i++) {
        double x, y;
        args(g, f.id, &x, &y);
        mpview w;
        if (!mpeval(f.id, x, y, n, &w)) continue;
        hiprec(ref, f.id, x, y);
        if (mpfr_zero_p(ref) || mpfr_get_exp(ref) > 1100 || mpfr_get_exp(ref) < -1200) continue;  // pow far outside the range
        mpz_t z;
        mpz_init(z);
        mpz_import(z, (size_t)w.n, -1, sizeof(uint32_t), 0, 0, w.d);
        mpfr_set_z_2exp(v, z, w.e - 32 * w.n, MPFR_RNDN);  // exact
        if (w.s) mpfr_neg(v, v, MPFR_RNDN);
        mpz_clear(z);
        mpfr_sub(d, v, ref, MPFR_RNDN);
        mpfr_mul_2si(d, d, 32 * w.n - w.e, MPFR_RNDN);
        mpfr_abs(d, d, MPFR_RNDN);
        EXPECT_LE(mpfr_cmp_ui_2exp(d, 1, w.j), 0)
            << show(f, x, y) << " at " << n << " limbs: error " << mpfr_get_d(d, MPFR_RNDN) << " units, bound 2^" << w.j;
        if (w.decided) {
          EXPECT_TRUE(samebits(w.rounded, f.ref(x, y))) << show(f, x, y) << " at " << n << " limbs";
        }
      }
      mpfr_clears(ref, v, (mpfr_ptr)0);
    }
  mpfr_clear(d);
}

TEST(MpExact, RandomArgumentsRoundLikeMpfr) {
  std::mt19937_64 g(1414);
  for (const fn& f : fns)
    for (int i = 0; i < 20000; i++) {
      double x, y;
      args(g, f.id, &x, &y);
      double got = f.mp(x, y), want = f.ref(x, y);
      EXPECT_TRUE(samebits(got, want)) << show(f, x, y) << " = " << got << ", MPFR " << want;
    }
}

// Zeros, subnormals, the ends of each domain, huge trigonometric arguments,
// the special values of C's Annex F, and the exact and midpoint powers that
// the rounding test alone could never decide.
TEST(MpExact, SpecialArguments) {
  const double inf = HUGE_VAL, nan = std::nan(""), tiny = 0x1p-1074, maxd = 0x1.fffffffffffffp+1023;
  const struct {
    int f;
    double x, y;
  } rows[] = {
      {mp_sin, 0.0, 0}, {mp_sin, -0.0, 0}, {mp_sin, tiny, 0}, {mp_sin, -0x1.8p-1070, 0}, {mp_sin, 0x1p-1022, 0},
      {mp_sin, 1e22, 0}, {mp_sin, 0x1p1023, 0}, {mp_sin, maxd, 0}, {mp_sin, -maxd, 0}, {mp_sin, inf, 0},
      {mp_sin, nan, 0}, {mp_sin, refpi2mul(1), 0}, {mp_sin, refpi2mul(2), 0},
      {mp_sin, 0x1.6ac5b262ca1ffp+849, 0},  // within 2^-61 of a multiple of pi/2
      {mp_sin, 0x1.5b2103de5d633p-4, 0}, {mp_sin, 0.785, 0}, {mp_sin, refpi2mul(0.5), 0},
      {mp_cos, 0.0, 0}, {mp_cos, -0.0, 0}, {mp_cos, tiny, 0}, {mp_cos, 1e22, 0}, {mp_cos, 0x1p1023, 0},
      {mp_cos, maxd, 0}, {mp_cos, -inf, 0}, {mp_cos, nan, 0}, {mp_cos, refpi2mul(1), 0},
      {mp_cos, 0x1.6ac5b262ca1ffp+849, 0}, {mp_cos, 0x1p-27, 0}, {mp_cos, 0x1.fffffffffffffp-27, 0},
      {mp_asin, 0.0, 0}, {mp_asin, -0.0, 0}, {mp_asin, tiny, 0}, {mp_asin, 1.0, 0}, {mp_asin, -1.0, 0},
      {mp_asin, 0x1.fffffffffffffp-1, 0}, {mp_asin, -0x1.fffffffffffffp-1, 0}, {mp_asin, 0.5, 0},
      {mp_asin, 0x1.6a09e667f3bccp-1, 0}, {mp_asin, 0x1.6a09e667f3bcdp-1, 0}, {mp_asin, 0x1.0000000000001p+0, 0},
      {mp_asin, inf, 0}, {mp_asin, nan, 0},
      {mp_acos, 0.0, 0}, {mp_acos, -0.0, 0}, {mp_acos, tiny, 0}, {mp_acos, 1.0, 0}, {mp_acos, -1.0, 0},
      {mp_acos, 0x1.fffffffffffffp-1, 0}, {mp_acos, -0x1.fffffffffffffp-1, 0}, {mp_acos, 0.5, 0},
      {mp_acos, -0.5, 0}, {mp_acos, 0x1.6a09e667f3bccp-1, 0}, {mp_acos, -0x1.6a09e667f3bcdp-1, 0},
      {mp_acos, -1.0000000000000002, 0}, {mp_acos, nan, 0},
      {mp_atan, 0.0, 0}, {mp_atan, -0.0, 0}, {mp_atan, tiny, 0}, {mp_atan, 1.0, 0}, {mp_atan, -1.0, 0},
      {mp_atan, maxd, 0}, {mp_atan, -maxd, 0}, {mp_atan, inf, 0}, {mp_atan, -inf, 0}, {mp_atan, nan, 0},
      {mp_atan, 0x1p-27, 0}, {mp_atan, 0x1p53, 0},
      {mp_atan2, 0.0, 0.0}, {mp_atan2, -0.0, 0.0}, {mp_atan2, 0.0, -0.0}, {mp_atan2, -0.0, -0.0},
      {mp_atan2, 0.0, -1.0}, {mp_atan2, -0.0, -1.0}, {mp_atan2, 1.0, 0.0}, {mp_atan2, -1.0, -0.0},
      {mp_atan2, inf, inf}, {mp_atan2, -inf, -inf}, {mp_atan2, 1.0, -inf}, {mp_atan2, -1.0, inf},
      {mp_atan2, inf, 2.0}, {mp_atan2, nan, 1.0}, {mp_atan2, 1.0, nan}, {mp_atan2, tiny, maxd},
      {mp_atan2, -tiny, -maxd}, {mp_atan2, maxd, tiny}, {mp_atan2, 0x1p-1000, 0x1p70}, {mp_atan2, 1.0, 1.0},
      {mp_atan2, -1.0, -1.0}, {mp_atan2, 3.0, -3.0}, {mp_atan2, tiny, tiny}, {mp_atan2, 0x1p-1060, 0x1p+1},
      {mp_log, 0.0, 0}, {mp_log, -0.0, 0}, {mp_log, -1.0, 0}, {mp_log, 1.0, 0}, {mp_log, inf, 0},
      {mp_log, nan, 0}, {mp_log, tiny, 0}, {mp_log, 0x1p-1022, 0}, {mp_log, maxd, 0}, {mp_log, 2.0, 0},
      {mp_log, 0.5, 0}, {mp_log, 0x1.0000000000001p+0, 0}, {mp_log, 0x1.fffffffffffffp-1, 0},
      {mp_log, 0x1.6a09e667f3bccp+0, 0}, {mp_log, 0x1.6a09e667f3bcdp+0, 0}, {mp_log, 0x1p-1074 * 3, 0},
      // pow: Annex F
      {mp_pow, nan, 0.0}, {mp_pow, nan, -0.0}, {mp_pow, 1.0, nan}, {mp_pow, -1.0, inf}, {mp_pow, -1.0, -inf},
      {mp_pow, -0.0, -3.0}, {mp_pow, 0.0, -3.0}, {mp_pow, -0.0, -2.0}, {mp_pow, -0.0, 3.0}, {mp_pow, -0.0, 0.5},
      {mp_pow, -0.0, -inf}, {mp_pow, 0.5, inf}, {mp_pow, 0.5, -inf}, {mp_pow, 2.0, inf}, {mp_pow, 2.0, -inf},
      {mp_pow, -inf, 3.0}, {mp_pow, -inf, -3.0}, {mp_pow, -inf, 2.0}, {mp_pow, -inf, -0.5}, {mp_pow, inf, -1.0},
      {mp_pow, -2.0, 0.5}, {mp_pow, -8.0, 1.0 / 3.0}, {mp_pow, 2.0, nan}, {mp_pow, nan, 1.0},
      // pow: exact results and midpoints
      {mp_pow, 3.0, 2.0}, {mp_pow, -3.0, 3.0}, {mp_pow, 2.0, -1074.0}, {mp_pow, 2.0, -1075.0},
      {mp_pow, 0.5, 1075.0}, {mp_pow, 2.0, -1076.0}, {mp_pow, 4.0, 0.5}, {mp_pow, 0x1p-1074, 0.5},
      {mp_pow, 94906267.0, 2.0}, {mp_pow, -94906267.0, 2.0}, {mp_pow, 94906265.0, 2.0}, {mp_pow, 2.0, 1024.0},
      {mp_pow, 2.0, 1023.0}, {mp_pow, -2.0, 1023.0}, {mp_pow, 3.0, 34.0}, {mp_pow, 3.0, 35.0},
      {mp_pow, 0x1.3p-211, 5.0},    // 19^5 2^-1075: a midpoint among the subnormals
      {mp_pow, 0x1.83cp-205, 5.0},  // 1551^5 2^-1075: the same just below 2^-1022
      {mp_pow, 0x1.844p-205, 5.0},  // 1553^5 2^-1075: a midpoint just above it
      {mp_pow, 0x1.8p-536, 2.0}, {mp_pow, 0x1.8p-538, 2.0}, {mp_pow, -0x1.8p-538, 3.0},
      // m^2 for odd m whose square's last 53 bits are 2^52 + 1, 2^52 - 7: a
      // hair above and below a midpoint (106 bits)
      {mp_pow, 0x1.7ffffffffffffp+52, 2.0}, {mp_pow, 8087335851311285.0, 2.0},
      {mp_pow, -0x1.7ffffffffffffp+52, 2.0}, {mp_pow, 0x1.7ffffffffffffp+0, 2.0},
      {mp_pow, 0x1.fffffffffffffp-1, 0x1p52}, {mp_pow, 81.0, 0.25}, {mp_pow, 81.0, 0.75}, {mp_pow, 9.0, -0.5},
      {mp_pow, 0x1.2p+3, 1.5}, {mp_pow, 0x1p-1022, 1.03125}, {mp_pow, 0x1.0p-1030, 0x1.08p+0},
      {mp_pow, 6561.0, 0.125}, {mp_pow, 43046721.0, 0x1p-4}, {mp_pow, 3.0, 0x1p-5}, {mp_pow, 1e300, 1e300},
      {mp_pow, 1e-300, 1e300}, {mp_pow, -1e-300, 3.0}, {mp_pow, maxd, -1.0}, {mp_pow, tiny, -1.0},
      {mp_pow, 10.0, 308.0}, {mp_pow, 10.0, 309.0}, {mp_pow, 10.0, -323.0}, {mp_pow, 10.0, -324.0},
      {mp_pow, 0x1.0000000000001p+0, 0x1p+62}, {mp_pow, 0x1.fffffffffffffp-1, -0x1p+63},
  };
  for (const auto& r : rows) {
    const fn& f = fns[r.f];
    double got = f.mp(r.x, r.y), want = f.ref(r.x, r.y);
    EXPECT_TRUE(samebits(got, want)) << show(f, r.x, r.y) << " = " << got << " (" << std::hexfloat << got
                                     << "), MPFR " << want;
  }
}

// Midpoints (and some exact powers) are found before the loop, which could
// never decide a midpoint: the evaluation refuses them as answered.
TEST(MpExact, MidpointPowersAnsweredFirst) {
  const struct {
    double x, y;
  } rows[] = {
      {94906267.0, 2.0}, {2.0, -1075.0}, {0x1.3p-211, 5.0}, {0x1.83cp-205, 5.0},
      {0x1.844p-205, 5.0}, {0x1.ffffffcp-1, 2.0}, {-94906267.0, 2.0}, {81.0, 0.75}, {-0x1.ffffffcp-1, 2.0},
  };
  for (const auto& r : rows) {
    mpview w;
    EXPECT_FALSE(mpeval(mp_pow, r.x, r.y, 4, &w)) << "pow(" << r.x << ", " << r.y << ")";
    EXPECT_TRUE(samebits(mppow(r.x, r.y), refpow(r.x, r.y))) << "pow(" << r.x << ", " << r.y << ")";
  }
}
