// Finds arguments whose log or pow lies within 2^-20 units in the last place
// of a midpoint between doubles (random search, MPFR at 256 bits), for the
// hard-case rows of logpow_test.cpp. Development-time only:
//   g++ -O2 -Icrmath/gen crmath/logpow/test/logpow_hard.cpp -lmpfr -lgmp -o /tmp/hard && /tmp/hard
#include <mpfr.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include "middist.h"

int main() {
  std::mt19937_64 g(7);
  mpfr_t a, b, r;
  mpfr_inits2(256, a, b, r, (mpfr_ptr)0);
  int found = 0;
  for (long n = 0; found < 8; n++) {
    uint64_t u = ((uint64_t)(g() % 2046 + 1) << 52) | (g() & 0xFFFFFFFFFFFFFull);
    double x;
    memcpy(&x, &u, 8);
    mpfr_set_d(a, x, MPFR_RNDN);
    mpfr_log(r, a, MPFR_RNDN);
    if (middist(r) < 0x1p-20) printf("log %a\n", x), found++;
  }
  found = 0;
  for (long n = 0; found < 8; n++) {
    double x = std::uniform_real_distribution<double>(0.5, 1e6)(g);
    double w = std::uniform_real_distribution<double>(-700, 700)(g);
    double y = w / std::log(x);
    mpfr_set_d(a, x, MPFR_RNDN);
    mpfr_set_d(b, y, MPFR_RNDN);
    mpfr_pow(r, a, b, MPFR_RNDN);
    if (mpfr_get_exp(r) > -1021 && middist(r) < 0x1p-20) printf("pow %a %a\n", x, y), found++;
  }
  mpfr_clears(a, b, r, (mpfr_ptr)0);
  return 0;
}
