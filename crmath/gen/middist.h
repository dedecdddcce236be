// For the hard-case searches (crmath/*/test/*_hard.cpp): how close a value
// lies to a midpoint between doubles.
#pragma once

#include <mpfr.h>

#include <cmath>

// Distance of v to the nearest midpoint, in units of v's last place.
inline double middist(mpfr_t v) {
  mpfr_t t, f;
  mpfr_inits2(256, t, f, (mpfr_ptr)0);
  long e = mpfr_get_exp(v);  // v = 0.1xxx * 2^e
  mpfr_mul_2si(t, v, 53 - e, MPFR_RNDN);
  mpfr_abs(t, t, MPFR_RNDN);
  mpfr_frac(f, t, MPFR_RNDN);
  double d = std::fabs(mpfr_get_d(f, MPFR_RNDN) - 0.5);
  mpfr_clears(t, f, (mpfr_ptr)0);
  return d;
}
