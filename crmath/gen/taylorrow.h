// One row of a Taylor table, for the generators of the arc functions'
// atanpoly.h and asintab.h: {A0 hi, A0 lo, A1 hi, A1 lo, A2, ..., A(n-1)},
// the first two coefficients as double-doubles and the rest as doubles, then
// "," unless last.
#pragma once

#include <mpfr.h>

#include <cstdio>

#include "ddparts.h"

// a[0..n-1] the coefficients.
inline void taylorrow(mpfr_t* a, int n, bool last) {
  printf("  {");
  for (int k = 0; k < n; k++) {
    double hi, lo;
    if (k < 2) {
      ddparts(a[k], &hi, &lo);
      printf("%a, %a", hi, lo);
    } else {
      printf("%a", mpfr_get_d(a[k], MPFR_RNDN));
    }
    printf(k + 1 < n ? ", " : "");
  }
  printf("}%s\n", last ? "" : ",");
}
