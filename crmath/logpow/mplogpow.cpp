// log and pow at n limbs, the exact paths of crlog and crpow (Ziv's loop in
// mp/mp.cpp): log by atanh's series, exp by its Taylor series after taking
// out multiples of ln 2, each with its error bound in units of u; and pow's
// exact and midpoint results, which no precision can decide, found first.
#include <cmath>
#include <cstdint>

#include "consts.h"
#include "crmath.h"
#include "dd.h"
#include "mp/mp.h"

namespace {

static_assert(mplimbs + 1 <= ln2_n, "ln 2 is read at one limb past the precision");

// log x for finite x > 0, x != 1: x = m 2^E with m in [sqrt(1/2), sqrt 2),
// log x = E ln 2 + 2 atanh t, t = (m - 1)/(m + 1), |t| <= 0.1716. m - 1 and
// m + 1 are exact, t carries 1.01 u (atanh's condition at t is below 1.03);
// the series t + t^3/3 + ... has K positive-ratio terms falling by t^2 <
// 0.03: 1.1 K + 4 with t. |2 atanh t| <= ln 2 / 2 (a hair more at the
// rounded threshold), so when E != 0 the sum is at least a third of the sum
// of the parts' sizes, less a hair: 4 (max of the parts) + 1.
double logeval(mp& r, double x, double, int n) {
  uint64_t u = dbits(x);
  int be = (int)(u >> 52 & 0x7ff);
  uint64_t f = u & 0xFFFFFFFFFFFFFull;
  int E;
  if (be == 0) {
    E = -1022;
    while (!(f & 1ull << 52)) {
      f <<= 1;
      E--;
    }
  } else {
    f |= 1ull << 52;
    E = be - 1023;
  }
  double m = (double)f / 4503599627370496.0;  // in [1, 2)
  if (m > 1.4142135623730951) {
    m *= 0.5;
    E++;
  }
  double units = 0.0;
  mp s;
  if (m == 1.0) {
    setzero(s, n);
  } else {
    mp num, den, one, t;
    setdbl(num, m - 1.0, n);
    setdbl(den, m, n);
    setint(one, 1, 0, 0, n);
    add(den, den, one, n);
    quo(t, num, den, n);
    int k = oddseries(s, t, n, false);
    s.e += 1;
    units = 1.1 * k + 4;
  }
  if (E == 0) {
    setmp(r, s, n);
    return units;
  }
  mp l2, ke;
  setconst(l2, ln2_limbs, 0, n + 1);
  setint(ke, (uint64_t)(E < 0 ? -E : E), 0, E < 0, n);
  mul(ke, ke, l2, n);
  add(r, ke, s, n);
  return 4 * (units > 2 ? units : 2) + 1;
}

// exp z for |z| < 1024 carrying `zunits` of relative error (rounded down to
// the double through the reduction): z = k ln 2 + r, |r| <= 0.35 (a little
// more when k from the double is off by one), exp z = 2^k exp r with exp r
// by its Taylor series. The absolute error of r, |z| zunits + 2 (the
// products k ln 2 at n + 1 limbs) + 2, is exp r's relative error; the series'
// K terms of falling size, each carrying 2k u, sum above 0.69: 3 K + 6.
double expeval(mp& v, const mp& z, double zunits, int n) {
  double zd = approx(z);
  int k = (int)std::floor(zd * 1.4426950408889634 + 0.5);
  mp l2, km, r;
  setconst(l2, ln2_limbs, 0, n + 1);
  setint(km, (uint64_t)(k < 0 ? -k : k), 0, k < 0, n);
  mul(km, km, l2, n + 1);
  sub(r, z, km, n);
  mp p;
  setint(v, 1, 0, 0, n);
  setint(p, 1, 0, 0, n);
  int i = 1;
  for (;; i++) {
    mul(p, p, r, n);
    divsmall(p, p, (uint32_t)i, n);
    add(v, v, p, n);
    if (negligible(p, v, n)) break;
  }
  v.e += k;
  double az = std::abs(zd) * 2.0 + 1.0;
  return az * zunits + 2 + 3.0 * i + 6;
}

// Exact and midpoint powers, which Ziv's loop cannot decide. A midpoint (or
// a double) is a dyadic rational whose odd part has at most 54 bits, or at
// most 53 when below 2^-1022 (V. Lefevre and C. Lauter, "An efficient
// rounding boundary test for pow(x, y) in double precision", IEEE Trans.
// Computers 58, 2009). With x = mx 2^ex, mx odd: x^y is dyadic only when mx
// = 1 and ex y is an integer, or y = m / 2^k > 0 with x = z^(2^k) for a
// dyadic z (k <= 5, since mx = mz^(2^k) < 2^53 and mz >= 3). Then the power
// is computed exactly when its odd part has at most 54 bits and rounded
// once. Returns whether it did; x > 0 finite, y finite and nonzero.
bool powexact(double x, double y, int sign, double* out) {
  uint64_t mx;
  int ex;
  oddparts(x, &mx, &ex);
  int64_t e2;  // the result's binary exponent
  uint64_t odd = 1;
  if (mx == 1) {
    if (std::abs(y) >= 1048576.0) return false;  // 2^(ex y) far outside the range
    dd p = twoprod((double)ex, y);  // ex y exactly
    if (p.lo != 0.0 || p.hi != std::floor(p.hi)) return false;
    e2 = (int64_t)p.hi;
  } else {
    if (!(y > 0.0 && y <= 34.0)) return false;
    double y32 = y * 32.0;
    if (y32 != std::floor(y32)) return false;
    int64_t m = (int64_t)y32;
    int k = 5;
    while (k > 0 && !(m & 1)) {
      m >>= 1;
      k--;
    }
    if (ex % (1 << k) != 0) return false;
    uint64_t mz = mx;
    for (int i = 0; i < k; i++) {
      uint64_t rt = (uint64_t)std::sqrt((double)mz);
      while (rt * rt > mz) rt--;
      while ((rt + 1) * (rt + 1) <= mz) rt++;
      if (rt * rt != mz) return false;
      mz = rt;
    }
    for (int64_t i = 0; i < m; i++) {
      if (odd > (1ull << 54) / mz) return false;  // beyond 54 bits
      odd *= mz;
    }
    e2 = (int64_t)(ex / (1 << k)) * m;
  }
  if (e2 > 2000) e2 = 2000;
  if (e2 < -2000) e2 = -2000;
  mp v;
  setint(v, odd, (int)e2, sign, 4);
  rnd(v, 0, out);
  return true;
}

bool logspecial(double x, double, double* out) {
  *out = x == 0.0 ? -inf : x < 0.0 ? qnan : x == 1.0 ? 0.0 : x + x;
  return !(x > 0.0 && x < inf) || x == 1.0;
}

// C's Annex F values, then the exact and midpoint powers.
bool powspecial(double x, double y, double* out) {
  if (y == 0.0 || x == 1.0) {
    *out = 1.0;
    return true;
  }
  if (std::isnan(x) || std::isnan(y)) {
    *out = x + y;
    return true;
  }
  double ax = std::abs(x);
  int kind = ykind(y);
  if (std::isinf(y)) {
    *out = ax == 1.0 ? 1.0 : (ax < 1.0) == (y < 0) ? inf : 0.0;
    return true;
  }
  int sign = std::signbit(x) && kind == 1;
  if (x == 0.0 || std::isinf(x)) {
    bool big = (x == 0.0) == (y < 0);
    *out = fromparts(sign, big ? 0x7FF0000000000000ull : 0);
    return true;
  }
  if (x < 0.0 && kind == 0) {
    *out = qnan;
    return true;
  }
  return powexact(ax, y, sign, out);
}

// x^y = exp(y log x) for finite x != 0, 1 (integer y when x < 0) and finite
// y != 0. z = y log x carries the log's units plus the product's.
double poweval(mp& v, double x, double y, int n) {
  int sign = std::signbit(x) && ykind(y) == 1;
  mp l, z, ym;
  double lunits = logeval(l, std::abs(x), 0.0, n);
  setdbl(ym, y, n);
  mul(z, l, ym, n);
  if (z.e > 10) {
    // |y log x| >= 1024: far past overflow or underflow
    setzero(v, n);
    if (!z.s) {
      v.e = 2000;
      v.d[n - 1] = 0x80000000u;
    }
    v.s = sign;
    return 0.0;
  }
  double units = expeval(v, z, lunits + 1.01, n);
  v.s = sign;
  return units;
}

}  // namespace

const mpdef logdef = {logspecial, logeval};
const mpdef powdef = {powspecial, poweval};

double mplog(double x) { return ziv(logdef, x, 0.0); }
double mppow(double x, double y) { return ziv(powdef, x, y); }
