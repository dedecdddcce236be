// One row of a Taylor table, for the generators of atanpoly.h and asintab.h:
// {A0 hi, A0 lo, A1 hi, A1 lo, A2, ..., A(n-1)}, the first two coefficients
// as double-doubles and the rest as doubles, then "," unless last.
#pragma once

#include <mpfr.h>

#include <cstdio>

// a[0..n-1] the coefficients; r is scratch of their precision.
inline void taylorrow(mpfr_t* a, int n, bool last, mpfr_t r) {
  printf("  {");
  for (int k = 0; k < n; k++) {
    double hi = mpfr_get_d(a[k], MPFR_RNDN);
    printf("%a", hi);
    if (k < 2) {
      mpfr_sub_d(r, a[k], hi, MPFR_RNDN);
      printf(", %a", mpfr_get_d(r, MPFR_RNDN));
    }
    printf(k + 1 < n ? ", " : "");
  }
  printf("}%s\n", last ? "" : ",");
}
