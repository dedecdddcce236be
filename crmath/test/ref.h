// The reference for the math functions' tests: MPFR's value of the function,
// rounded once to the nearest double with the double's own subnormal range,
// and random arguments spread over the whole range by exponent and sign.
#pragma once

#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "dd.h"

// f(x) (or f(x, y)) correctly rounded to nearest, as MPFR computes it.
template <class F>
double mpref(F f, double x, double y = 0.0) {
  mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
  mpfr_set_emin(-1073);  // the double's range in MPFR's [0.5, 1) convention
  mpfr_set_emax(1024);
  mpfr_t a, b, r;
  mpfr_inits2(53, a, b, r, (mpfr_ptr)0);
  mpfr_set_d(a, x, MPFR_RNDN);
  mpfr_set_d(b, y, MPFR_RNDN);
  int t = f(r, a, b);
  t = mpfr_subnormalize(r, t, MPFR_RNDN);
  double d = mpfr_get_d(r, MPFR_RNDN);
  mpfr_clears(a, b, r, (mpfr_ptr)0);
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  return d;
}

inline double refsin(double x) { return mpref([](mpfr_t r, mpfr_t a, mpfr_t) { return mpfr_sin(r, a, MPFR_RNDN); }, x); }
inline double refcos(double x) { return mpref([](mpfr_t r, mpfr_t a, mpfr_t) { return mpfr_cos(r, a, MPFR_RNDN); }, x); }
inline double refasin(double x) { return mpref([](mpfr_t r, mpfr_t a, mpfr_t) { return mpfr_asin(r, a, MPFR_RNDN); }, x); }
inline double refacos(double x) { return mpref([](mpfr_t r, mpfr_t a, mpfr_t) { return mpfr_acos(r, a, MPFR_RNDN); }, x); }
inline double refatan(double x) { return mpref([](mpfr_t r, mpfr_t a, mpfr_t) { return mpfr_atan(r, a, MPFR_RNDN); }, x); }
inline double reflog(double x) { return mpref([](mpfr_t r, mpfr_t a, mpfr_t) { return mpfr_log(r, a, MPFR_RNDN); }, x); }
inline double refatan2(double y, double x) {
  return mpref([](mpfr_t r, mpfr_t a, mpfr_t b) { return mpfr_atan2(r, a, b, MPFR_RNDN); }, y, x);
}
inline double refpow(double x, double y) {
  return mpref([](mpfr_t r, mpfr_t a, mpfr_t b) { return mpfr_pow(r, a, b, MPFR_RNDN); }, x, y);
}

// The double nearest k pi/2 (k pi/2 itself for k up to 2^1024: 2,200 bits of
// pi), as MPFR computes it: the tests' pi, apart from the library's.
inline double refpi2mul(double k) {
  mpfr_t p;
  mpfr_init2(p, 2200);
  mpfr_const_pi(p, MPFR_RNDN);
  mpfr_mul_d(p, p, k / 2, MPFR_RNDN);
  double x = mpfr_get_d(p, MPFR_RNDN);
  mpfr_clear(p);
  return x;
}

// Bits of a double, for comparisons in which -0 differs from 0 and any NaN
// equals any NaN.
inline bool samebits(double a, double b) {
  if (std::isnan(a) && std::isnan(b)) return true;
  return dbits(a) == dbits(b);
}

// A random double with a biased exponent uniform in [elo, ehi] (0 gives
// subnormals, 2046 the top binade), a uniform 52-bit fraction and a random
// sign unless positive is asked for.
inline double randdbl(std::mt19937_64& g, int elo, int ehi, bool positive = false) {
  uint64_t e = (uint64_t)std::uniform_int_distribution<int>(elo, ehi)(g);
  uint64_t u = (e << 52) | (g() & 0xFFFFFFFFFFFFFull);
  if (!positive && (g() & 1)) u |= 1ull << 63;
  return bitsdbl(u);
}
