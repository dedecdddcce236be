// The multiple-precision engine of the exact paths (mp.cpp): numbers of up
// to maxlimbs 32-bit limbs, their arithmetic with truncation, the rounding to
// a double with its test, and Ziv's loop over the precisions. Its clients are
// the eight functions' exact paths, each in its family's folder
// (sincos/mpsincos.cpp, arc/mparc.cpp, logpow/mplogpow.cpp), and the view of
// one evaluation for their tests (mpview.h).
#pragma once

#include <cstdint>
#include <limits>

#include "dd.h"
#include "mp/mpview.h"

const int maxlimbs = 112;  // 2/pi at its full 104 limbs times a 2-limb double, plus slack
static_assert(mplimbs <= maxlimbs, "a value at the top precision fits a number");

// (-1)^s * 0.d * 2^e, the top bit of d[n-1] set (all limbs zero for 0).
struct mp {
  int n;  // limbs in use
  int s;  // 1 when negative
  int e;  // binary exponent: value = (-1)^s * 0.d * 2^e
  uint32_t d[maxlimbs];  // little-endian; d[n-1] has its top bit set unless zero
};

// Results have n limbs and are truncated: relative error below u = 2^(1 - 32n)
// where a bound is given (mp.cpp derives each).
bool iszero(const mp& a);                                            // a is 0
void setzero(mp& r, int n);                                          // r = 0
void setwide(mp& r, const uint32_t* w, int wn, int e, int s, int n); // r = (-1)^s 0.w 2^e for the magnitude w[0..wn); w may alias r.d
void setmp(mp& r, const mp& a, int n);                               // r = a
void setint(mp& r, uint64_t m, int e, int s, int n);                 // r = (-1)^s m 2^e exactly (n >= 2)
void setdbl(mp& r, double x, int n);                                 // r = x exactly, x finite (n >= 2)
void setconst(mp& r, const uint32_t* tab, int e, int n);             // r = a limb table of consts.h (a fraction in [1/2, 1)) times 2^e
double top53(const mp& a);                                           // a's leading 53 bits as a double in [1/2, 1)
double approx(const mp& a);                                          // a as a double, truncated
void add(mp& r, const mp& a, const mp& b, int n, bool sub = false);  // r = a + b, or a - b when sub: 1.01 u
void sub(mp& r, const mp& a, const mp& b, int n);                    // r = a - b: 1.01 u
void mul(mp& r, const mp& a, const mp& b, int n);                    // r = a b: u
void divsmall(mp& r, const mp& a, uint32_t m, int n);                // r = a / m for 0 < m < 2^32: u
void quo(mp& r, const mp& a, const mp& b, int n);                    // r = a / b: 1.01 u
void sqrtmp(mp& r, const mp& a, int n);                              // r = sqrt a, a >= 0: 1.01 u
int bit(const mp& a, int i);                                         // bit i of a's limbs
bool negligible(const mp& t, const mp& s, int n);                    // term t no longer shows in sum s at n limbs
int oddseries(mp& r, const mp& x, int n, bool alt);                  // r = x + x^3/3 + ..., alternating when alt; returns the terms after the first
bool rnd(const mp& v, int j, double* out);                           // v rounded to nearest into out; whether all within 2^j units of v's last bit round alike

inline double fromparts(int s, uint64_t bits) { return bitsdbl(bits | (uint64_t)s << 63); }  // sign s, the rest from bits
const double inf = std::numeric_limits<double>::infinity();
const double qnan = std::numeric_limits<double>::quiet_NaN();

// A function's exact path: its special values (answered at once: true) and
// its evaluation at n limbs for the other arguments, returning its error
// bound in units of u.
struct mpdef {
  bool (*special)(double x, double y, double* out);
  double (*eval)(mp& v, double x, double y, int n);
};
double ziv(const mpdef& f, double x, double y);  // f(x, y) correctly rounded: Ziv's loop over the precisions

// The eight, in their families' folders.
extern const mpdef sindef, cosdef, asindef, acosdef, atandef, atan2def, logdef, powdef;
