// lightdeg's tables: the steps of the light angle (lightcut.h, generated)
// and the first guess by d, built from them here as the code is compiled,
// with the proof that one comparison mends the guess.
#include "render.h"

#include "lightcut.h"

// The part of d is (int)(d * LIGHTSTEPS + LIGHTSTEPS): the product is exact,
// the sum (0 to 2 LIGHTSTEPS = 2^12) rounded by at most 2^-42, so a d in part
// b lies within 2^-53 of b / LIGHTSTEPS - 1 .. (b + 1) / LIGHTSTEPS - 1. The
// table allows 2^-50.
constexpr double SLACK = 0x1p-50;

// The number of steps above x: the angle of any d at or below x is at least
// this, of any d at or above x at most this (lightcut decreases).
constexpr int stepsabove(double x) {
  int lo = 0, hi = LIGHTCUTS - 1;  // lightcut[0] above every x here, lightcut[181] below
  while (hi - lo > 1) {
    int m = (lo + hi) / 2;
    if (lightcut[m] > x)
      lo = m;
    else
      hi = m;
  }
  return lo;
}

struct guessbuild {
  lightguess t;
  bool ok;  // lightcut decreases, and no part holds two steps
};

constexpr guessbuild buildguess() {
  guessbuild b{};
  b.ok = lightcut[0] > 1.0 && lightcut[LIGHTCUTS - 1] < -1.0;
  for (int k = 0; k + 1 < LIGHTCUTS; k++) b.ok = b.ok && lightcut[k] > lightcut[k + 1];
  for (int p = 0; p <= 2 * LIGHTSTEPS; p++) {
    double lo = (double)p / LIGHTSTEPS - 1.0 - SLACK, hi = (double)(p + 1) / LIGHTSTEPS - 1.0 + SLACK;
    // lightdeg sends d <= -1 elsewhere; lightcut[180] is the least double above -1
    if (lo < lightcut[180]) lo = lightcut[180];
    int least = stepsabove(hi), most = stepsabove(lo);
    b.ok = b.ok && most - least <= 1;
    b.t.g[p] = (unsigned char)least;
  }
  return b;
}

constexpr guessbuild GUESS = buildguess();
static_assert(GUESS.ok, "a part of lightfirst holds two steps of the light angle: make LIGHTSTEPS larger");
constexpr lightguess lightfirst = GUESS.t;
