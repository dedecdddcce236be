// asin, acos, atan and atan2, correctly rounded to nearest. Ziv's strategy
// (A. Ziv, "Fast evaluation of elementary mathematical functions with
// correctly rounded last bit", ACM TOMS 17, 1991): a double-double value with
// a proven relative error bound, then a rounding test; the rare arguments the
// test cannot decide go to the multiple-precision mpX.
//
// Everything reduces to one kernel, atan t for 0 <= t <= 1 (a little more is
// allowed), by the table reduction atan t = atan c + atan((t - c) / (1 + t c))
// with c = i / 512 the nearest table point (the tabular method of Gal, and
// Muller, "Elementary Functions", ch. 6), and
//   atan x = pi/2 - atan(1/x)                         for x > 1,
//   asin x = atan(x / sqrt(1 - x^2))                  for x^2 <= 1/2,
//          = pi/2 - atan(sqrt(1 - x^2) / x)           for x^2 > 1/2,
//   acos x = pi/2 -+ atan(|x| / sqrt(1 - x^2))        for x^2 <= 1/2,
//          = atan(sqrt(1 - x^2) / x), or pi minus it  for x^2 > 1/2,
// so that every subtraction takes at most pi/4 from at least pi/2 and no
// result loses relative accuracy; near |x| = 1, 1 - x^2 is computed exactly.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "atantab.h"
#include "crmath.h"
#include "dd.h"

namespace {

// Relative error bound of every fast path below, with the margin the
// rounding test needs for its own two roundings (see round1).
const double errbound = 0x1p-69;

// a / b as a double-double for doubles a, b: the remainder a - q b is exact
// (TwoProduct, and Sterbenz for a - p.hi), so the only errors are the last
// subtraction and division: relative error below 2^-104.
dd divd(double a, double b) {
  double q = a / b;
  dd p = twoprod(q, b);
  double r = ((a - p.hi) - p.lo) / b;
  return fastsum(q, r);
}

// a / b for double-doubles, b > 0: one correction step as above, with the
// low parts' contributions rounded; relative error below 2^-100.
dd divdd(dd a, dd b) {
  double q = a.hi / b.hi;
  dd p = twoprod(q, b.hi);
  double r = ((a.hi - p.hi) - p.lo + a.lo - q * b.lo) / b.hi;
  return fastsum(q, r);
}

// sqrt of a double-double a > 0 by one Newton correction of the double square
// root (Dekker 1971): s^2 is exact by TwoProduct and a.hi - s^2 nearly
// cancels; relative error below 2^-100.
dd sqrtdd(dd a) {
  double s = std::sqrt(a.hi);
  dd p = twoprod(s, s);
  double r = ((a.hi - p.hi) - p.lo + a.lo) / (2 * s);
  return fastsum(s, r);
}

// atan t for a double-double 0 <= t.hi <= 1 + 2^-11, relative error below
// 2^-71.
//
// c = i / 512 with i = round(512 t.hi); t.hi - c is exact (Sterbenz: c/2 <=
// t.hi <= 2c for i >= 1) and t.hi c is exact in two doubles (c has 10 bits),
// so u = (t - c) / (1 + t c) carries only the division's 2^-100. |u| <= 2^-10
// (1 + 2^-40), and |u| <= |atan t| (1 + 2^-20) for every i (i = 0: u = t).
// atan u = u - u^3/3 + u^5/5 - u^7/7 + r with |r| <= |u|^9 / 9 < 2^-83 |u|.
// The correction u s (-1/3 + s (1/5 - s/7)), s = uh^2, is evaluated in
// doubles: six roundings (s, two products, two sums, the coefficient 1/3)
// give a relative error below 2^-50.4 on a term of size below 2^-21.58 |u|,
// so 2^-72 |u|; leaving out ul changes the term by u^2 ul <= 2^-73 |u|; adding
// ul and the term rounds by 2^-74.5 |u|. In all below 2^-71.3 |u|. The table
// entries are within 2^-107 relative and the final double-double sum adds
// 3 2^-106 (Joldes, Muller, Popescu 2017), so relative to atan t the kernel
// errs by less than 2^-71.2.
dd atancore(dd t) {
  double m = t.hi * 512;  // exact, and so is m - i: i is m rounded without a sum that could carry
  int i = (int)m;
  if (m - i >= 0.5) i++;
  dd u = t;
  if (i > 0) {
    double c = i * (1.0 / 512);
    dd n = twosum(t.hi - c, t.lo);
    dd p = twoprod(t.hi, c);
    dd den = fastsum(1.0, p.hi);
    den = fastsum(den.hi, den.lo + (p.lo + t.lo * c));
    u = divdd(n, den);
  }
  double s = u.hi * u.hi;
  double corr = u.hi * (s * (-0x1.5555555555555p-2 + s * (0x1.999999999999ap-3 - s * 0x1.2492492492492p-3)));
  dd v = fastsum(u.hi, u.lo + corr);
  return i > 0 ? ddadd(atantab[i], v) : v;
}

// Ziv's rounding test: the interval r (1 +- errbound) rounds to one double.
// errbound exceeds the paths' bound by 2^-104 |r.hi|, which covers the
// rounding of r.lo -+ err (at most 2^-53 (|r.lo| + err)); by monotony of
// rounding the two computed ends then enclose the rounded interval.
bool round1(dd r, double* out) {
  double err = std::fabs(r.hi) * errbound;
  double a = r.hi + (r.lo - err), b = r.hi + (r.lo + err);
  if (a != b) return false;
  *out = a;
  return true;
}

dd neg(dd a) { return {-a.hi, -a.lo}; }

// 1 - x^2 as a double-double: x^2 = p.hi + p.lo exactly; for p.hi >= 1/2,
// 1 - p.hi is exact (Sterbenz) and so is the whole result; otherwise the
// result exceeds 1/2 and only p.lo's addition rounds, by 2^-106.
dd onemsq(double x) {
  dd p = twoprod(x, x);
  dd d = twosum(1.0, -p.hi);
  return fastsum(d.hi, d.lo - p.lo);
}

// The positive binade exponent of a finite nonzero double (subnormals
// included).
int expo(double a) {
  uint64_t u;
  memcpy(&u, &a, 8);
  int e = (int)((u >> 52) & 0x7FF);
  if (e != 0) return e - 1023;
  uint64_t f = u & 0xFFFFFFFFFFFFFull;
  int k = -1023;
  while (!(f & (1ull << 52))) f <<= 1, k--;
  return k + 1;
}

// 2^n for -1022 <= n <= 1023.
double pow2(int n) {
  uint64_t u = (uint64_t)(n + 1023) << 52;
  double d;
  memcpy(&d, &u, 8);
  return d;
}

// a = m 2^e with m odd (a finite, nonzero).
void oddparts(double a, uint64_t* m, int* e) {
  uint64_t u;
  memcpy(&u, &a, 8);
  int be = (int)((u >> 52) & 0x7FF);
  uint64_t f = u & 0xFFFFFFFFFFFFFull;
  *m = be ? f | (1ull << 52) : f;
  *e = be ? be - 1075 : -1074;
  while (!(*m & 1)) *m >>= 1, ++*e;
}

// atan(y/x) for finite 0 < y <= 2^-60 x: atan q = q (1 - d) with d < 2^-120,
// while a quotient of doubles that is not itself a double or a midpoint lies
// at least 2^-107 q away from both (its distance to either is a nonzero
// multiple of a grid no finer than 2^-107 q); so the result is the quotient
// rounded once, except where it is exactly a midpoint, which can happen only
// on the subnormal grid (an odd multiple of 2^-1075 below 2^-1021): then the
// true value lies just below it.
double atantiny(double y, double x) {
  double r = y / x;
  if (r >= 0x1p-1021) return r;
  uint64_t my, mx;
  int ey, ex;
  oddparts(y, &my, &ey);
  oddparts(x, &mx, &ex);
  if (ey - ex != -1075 || my % mx != 0) return r;
  return (double)((my / mx - 1) / 2) * 0x1p-1074;
}

}  // namespace

double cratan(double x) {
  double ax = std::fabs(x);
  if (std::isnan(x)) return x + x;
  if (ax < 0x1p-27) return x;                        // atan x = x (1 - x^2/3 ...): within half an ulp below
  if (ax > 0x1p60) return std::copysign(pi2.hi, x);    // pi/2 - 1/x: pi/2's nearest double
  dd r;
  if (ax <= 1) {
    r = atancore({ax, 0});
  } else {
    r = ddadd(pi2, neg(atancore(divd(1.0, ax))));
  }
  double out;
  if (round1(r, &out)) return std::copysign(out, x);
  return mpatan(x);
}

double crasin(double x) {
  double ax = std::fabs(x);
  if (std::isnan(x)) return x + x;
  if (ax > 1) return std::numeric_limits<double>::quiet_NaN();
  if (ax == 1) return std::copysign(pi2.hi, x);
  if (ax < 0x1p-27) return x;  // asin x = x (1 + x^2/6 ...): within half an ulp above
  dd d = onemsq(ax), s = sqrtdd(d), r;
  if (d.hi >= 0.5) {
    r = atancore(divdd({ax, 0}, s));
  } else {
    r = ddadd(pi2, neg(atancore(divdd(s, {ax, 0}))));
  }
  double out;
  if (round1(r, &out)) return std::copysign(out, x);
  return mpasin(x);
}

double cracos(double x) {
  double ax = std::fabs(x);
  if (std::isnan(x)) return x + x;
  if (ax > 1) return std::numeric_limits<double>::quiet_NaN();
  if (x == 1) return 0.0;
  if (x == -1) return pi1.hi;
  dd d = onemsq(ax), s = sqrtdd(d), r;
  if (d.hi >= 0.5) {
    dd a = atancore(divdd({ax, 0}, s));
    r = ddadd(pi2, x < 0 ? a : neg(a));
  } else {
    dd a = atancore(divdd(s, {ax, 0}));
    r = x < 0 ? ddadd(pi1, neg(a)) : a;
  }
  double out;
  if (round1(r, &out)) return out;
  return mpacos(x);
}

double cratan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  double ax = std::fabs(x), ay = std::fabs(y);
  bool left = std::signbit(x);
  if (ay == 0) return left ? std::copysign(pi1.hi, y) : y;
  if (ax == 0) return std::copysign(pi2.hi, y);
  if (std::isinf(ay)) return std::copysign(std::isinf(ax) ? (left ? pi34.hi : pi4.hi) : pi2.hi, y);
  if (std::isinf(ax)) return left ? std::copysign(pi1.hi, y) : std::copysign(0.0, y);
  int ey = expo(ay), ex = expo(ax);
  // |y/x| > 2^60: pi/2 -+ |x/y|, within half an ulp of pi/2's nearest double.
  if (ey - ex > 60) return std::copysign(pi2.hi, y);
  if (ey - ex < -60) {
    // |y/x| < 2^-60: pi - |y/x| rounds to pi's nearest double.
    if (left) return std::copysign(pi1.hi, y);
    return std::copysign(atantiny(ay, ax), y);
  }
  // One power of two brings the larger to [1, 2) and keeps the smaller
  // above 2^-61: both products are exact.
  int k = -(ey > ex ? ey : ex);
  double f1 = pow2(k / 2), f2 = pow2(k - k / 2);
  double sx = ax * f1 * f2, sy = ay * f1 * f2;
  dd r;
  if (sy <= sx) {
    dd a = atancore(divd(sy, sx));
    r = left ? ddadd(pi1, neg(a)) : a;
  } else {
    dd a = atancore(divd(sx, sy));
    r = ddadd(pi2, left ? a : neg(a));
  }
  double out;
  if (round1(r, &out)) return std::copysign(out, y);
  return mpatan2(y, x);
}
