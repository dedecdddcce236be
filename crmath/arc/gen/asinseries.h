// The Taylor coefficients of asin at c, for the generators of asintab.h and
// asinneartab.h. With g(x) = (1 - x^2)^(-1/2) = sum b_k h^k at c, (1 - x^2) g'
// = x g gives b_0 = g(c), b_1 = c b_0 / (1 - c^2) and b_(k+1) = ((2k + 1) c b_k
// + k b_(k-1)) / ((k + 1) (1 - c^2)); asin(c + h) = sum A_k h^k with A_0 =
// asin c and A_(k+1) = b_k / (k + 1).
#pragma once

#include <mpfr.h>

// b[0..n-1] at c; d, t and r are scratch of the precision wanted.
inline void asinseries(mpfr_t* b, int n, const mpfr_t c, mpfr_t d, mpfr_t t, mpfr_t r) {
  mpfr_sqr(d, c, MPFR_RNDN);
  mpfr_ui_sub(d, 1, d, MPFR_RNDN);  // 1 - c^2
  mpfr_rec_sqrt(b[0], d, MPFR_RNDN);
  mpfr_mul(b[1], c, b[0], MPFR_RNDN);
  mpfr_div(b[1], b[1], d, MPFR_RNDN);
  for (int k = 1; k + 1 < n; k++) {
    mpfr_mul(t, c, b[k], MPFR_RNDN);
    mpfr_mul_ui(t, t, (unsigned)(2 * k + 1), MPFR_RNDN);
    mpfr_mul_ui(r, b[k - 1], (unsigned)k, MPFR_RNDN);
    mpfr_add(t, t, r, MPFR_RNDN);
    mpfr_div_ui(t, t, (unsigned)(k + 1), MPFR_RNDN);
    mpfr_div(b[k + 1], t, d, MPFR_RNDN);
  }
}
