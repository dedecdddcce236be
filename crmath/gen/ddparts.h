// For the generators: a value as the tables hold it, a double-double hi + lo
// (hi the nearest double, lo the nearest double to the rest), or split into
// parts of a few significant bits whose products with short integers are
// exact.
#pragma once

#include <mpfr.h>

// v = hi + lo + O(2^-106 v); v is left as it was.
inline void ddparts(const mpfr_t v, double* hi, double* lo) {
  mpfr_t r;
  mpfr_init2(r, mpfr_get_prec(v));
  *hi = mpfr_get_d(v, MPFR_RNDN);
  mpfr_sub_d(r, v, *hi, MPFR_RNDN);
  *lo = mpfr_get_d(r, MPFR_RNDN);
  mpfr_clear(r);
}

// v rounded (MPFR_RNDN) or truncated (MPFR_RNDZ) to bits significant bits,
// as a double; v becomes the rest.
inline double takepart(mpfr_t v, int bits, mpfr_rnd_t rnd) {
  mpfr_t t;
  mpfr_init2(t, bits);
  mpfr_set(t, v, rnd);
  double d = mpfr_get_d(t, MPFR_RNDN);
  mpfr_sub_d(v, v, d, MPFR_RNDN);
  mpfr_clear(t);
  return d;
}
