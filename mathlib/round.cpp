// drnd: rounding to a count of decimals, half away from zero, as trimmed
// fixed-point text cut to one decimal more than the count.
#include <cmath>
#include <cstring>

#include "host.h"
#include "mathlib.h"

double rnddec(double x, int k) {
  int p = (int)crpow(10.0, k);
  double v = 0.5 / p;
  v = std::fabs(x) + v;
  v = v * p;
  // Beyond about 1.8e307 the scaled value overflows; such a number is a
  // whole number already, and rounding leaves it as it is.
  if (std::isinf(v) && std::isfinite(x)) return x;
  v = std::floor(v);
  v = v / p;
  if (x < 0) v = v * -1.0;  // keeps the sign of a magnitude rounded to 0
  return v;
}

// Just under one half, so that a half that earlier arithmetic left a hair
// short (2.49999999999...) still rounds up; exactly 0.4999999999 rounds down.
constexpr double HALF = 0.4999999999;

// "%.Nf" widths of the rounding branch by count of decimals (k <= 6: "%.6f").
static int rndprec(int k) { return k <= 6 ? 6 : k; }

VPROC(drnd) {
  if (!data) return RHALT;
  if (toolong(data)) return refuse(data, "argument too long");
  double x = opreal(data, 1);
  int n = opint(data, 2);
  char b[FIXMAX + 1];
  txt t = txtopen(b, sizeof b);

  if (n == 0) {  // whole number: one decimal, no trim and no cut
    double m = std::fabs(x);
    double f = m - std::floor(m);
    double r = f > HALF ? std::floor(m + 1.0) : std::floor(m);
    if (x < 0) r = r * -1.0;
    txtfix(t, r, 1);
    return mreply(data, t);
  }

  // D, the decimals written in the argument: the piece of token 1 after its
  // point, or the whole token when there is none (tokget keeps the token).
  int d = (int)strlen(tokget(tokget(data, 1, ' '), 2, '.'));
  long long k;
  if (d <= n) {  // already few enough decimals
    txtfix(t, x, 15);
    k = n;
  } else {
    k = n < -9 ? 9 : n < 0 ? -n : n > 9 ? 9 : n;
    txtfix(t, rnddec(x, (int)k), rndprec((int)k));
  }
  dtrim(b);

  // Cut, truncating, to k + 1 decimals. "%.15f" shows the binary value beyond
  // the digits written (12.3 is 12.300000000000001), and so may the nearest
  // double to a large rounded value. No trim follows.
  if (strchr(b, '.')) {
    int len = (int)strlen(b);
    while ((long long)strlen(tokget(b, 2, '.')) > k + 1) b[--len] = 0;
  }
  return mreply(data, t);
}
