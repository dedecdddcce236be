// The exact paths' evaluation at one precision, for their tests: a
// function's value before rounding, with its error bound.
#pragma once

#include <cstdint>

// ORDER mpdefs (mp.cpp)
enum mpfun { mp_sin, mp_cos, mp_asin, mp_acos, mp_atan, mp_atan2, mp_log, mp_pow };

const int mplimbs = 64;  // the last precision Ziv's loop tries: 2048 bits

struct mpview {
  int n, s, e;            // (-1)^s * 0.d * 2^e, d[n-1] most significant
  uint32_t d[mplimbs];
  int j;                  // the true value is within 2^j units of d's last bit
  bool decided;           // whether that interval rounds to one double
  double rounded;         // the value rounded to nearest
};

// f(x) (atan2: f(x = y, y = x); pow: x^y) at n limbs, 2 <= n <= mplimbs;
// false for the arguments answered without evaluation (special values,
// exact powers).
bool mpeval(int f, double x, double y, int n, mpview* out);
