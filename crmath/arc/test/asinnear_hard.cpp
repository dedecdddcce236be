// Finds arguments on 1/2 <= |x| <= 1 - 2^-8 whose asin or acos lies within
// 2^-12 units in the last place of a midpoint between doubles (random search,
// MPFR at 256 bits), where the first phase without the square root must hand
// over: rows of HardCases in arc_test.cpp. Development-time only:
//   g++ -O2 -Icrmath/gen crmath/arc/test/asinnear_hard.cpp -lmpfr -lgmp -o /tmp/hard && /tmp/hard
#include <mpfr.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "middist.h"

int main() {
  std::mt19937_64 g(29);
  std::uniform_real_distribution<double> u(0.5, 1 - 0x1p-8);
  mpfr_t a, r;
  mpfr_inits2(256, a, r, (mpfr_ptr)0);
  int found[3] = {0, 0, 0};
  for (long i = 0; i < 200000000 && (found[0] < 4 || found[1] < 4 || found[2] < 4); i++) {
    double x = u(g);
    mpfr_set_d(a, x, MPFR_RNDN);
    // asin x, acos x, acos -x.
    for (int k = 0; k < 3; k++) {
      if (found[k] >= 4) continue;
      if (k == 0) mpfr_asin(r, a, MPFR_RNDN);
      if (k == 1) mpfr_acos(r, a, MPFR_RNDN);
      if (k == 2) mpfr_neg(a, a, MPFR_RNDN), mpfr_acos(r, a, MPFR_RNDN), mpfr_neg(a, a, MPFR_RNDN);
      if (middist(r) < 0x1p-12) printf("%s(%a)\n", k == 0 ? "asin" : "acos", k == 2 ? -x : x), found[k]++;
    }
  }
  return 0;
}
