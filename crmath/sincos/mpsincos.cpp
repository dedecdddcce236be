// sin and cos at n limbs, the exact path of crsin and crcos (Ziv's loop in
// mp/mp.cpp): the reduction by 2/pi in multiple precision, then the Taylor
// series of sin or cos, each with its error bound in units of u.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "consts.h"
#include "crmath.h"
#include "mp/mp.h"

namespace {

static_assert(twoopi_n + 2 <= maxlimbs, "the reduction's product holds 2/pi and a double");
static_assert(mplimbs + 1 <= pi4_n, "pi/4 is read at one limb past the precision");

// sin r for |r| <= pi/4 (r taken as exact), by its Taylor series. Terms
// r^(2k+1)/(2k+1)! decrease; term k carries 3k u of its own (a product with
// r^2 and a division per step), worth under 0.4 u |r| in all; each of the K
// sums costs u |r|, the tail after the last is below 2^-32n |r|, and
// sin r >= 0.9 |r|: below (1.2 K + 2) u.
double sintaylor(mp& s, const mp& r, int n) {
  mp r2, p;
  mul(r2, r, r, n);
  setmp(s, r, n);
  setmp(p, r, n);
  int k = 1;
  for (;; k++) {
    mul(p, p, r2, n);
    divsmall(p, p, (uint32_t)(2 * k * (2 * k + 1)), n);
    add(s, s, p, n, k & 1);
    if (negligible(p, s, n)) break;
  }
  return 1.2 * k + 2;
}

// cos r for |r| <= pi/4 by its Taylor series; as for sin with terms up to 1
// and cos r >= 0.7: below (1.5 K + 3) u.
double costaylor(mp& c, const mp& r, int n) {
  mp r2, p;
  mul(r2, r, r, n);
  setint(c, 1, 0, 0, n);
  setint(p, 1, 0, 0, n);
  int k = 1;
  for (;; k++) {
    mul(p, p, r2, n);
    divsmall(p, p, (uint32_t)((2 * k - 1) * 2 * k), n);
    add(c, c, p, n, k & 1);
    if (negligible(p, c, n)) break;
  }
  return 1.5 * k + 3;
}

// The sign, quadrant and reduced argument of sin and cos: |x| = q pi/2 + r
// with |r| <= pi/4 (Payne and Hanek, "Radian reduction for trigonometric
// functions", SIGNUM Newsletter 18, 1983, here in plain multiple
// precision). t = |x| * 2/pi is exact but for the table's truncation, below
// 2^(ex - 32 N) for |x| < 2^ex; with 32 N > ex + 32 n + 96 that is far below
// the fraction f = t - round(t) unless f itself is tiny, and its share is
// counted from f's exponent: units(f) = 2^(ex - 32 N + 32 n - ef). Then r = f
// * pi/2 adds the truncations of f, pi/2 and the product. 2/pi's limbs
// (consts.h) reach that N for every double at the top precision.
static_assert((1024 + 32 * mplimbs + 96) / 32 + 1 <= twoopi_n, "2/pi reduces 2^1024 at the top precision");
double reduce(mp& r, int* q, double x, int n) {
  double ax = std::abs(x);
  if (ax < 0.785) {
    setdbl(r, ax, n);
    *q = 0;
    return 0.0;
  }
  mp xm, tp, t;
  setdbl(xm, ax, 2);
  int ex = xm.e;
  int N = (ex + 32 * n + 96) / 32 + 1;
  if (N > twoopi_n) N = twoopi_n;
  setconst(tp, twoopi_limbs, 0, N);
  mul(t, xm, tp, N + 2);  // exact
  int T = 32 * t.n;
  int fb = T - t.e;  // t's bits below this are the fraction
  int qq = 0, s = 0;
  uint32_t W[maxlimbs];
  memcpy(W, t.d, sizeof(uint32_t) * t.n);
  if (t.e >= 0) {
    if (fb < T) qq += bit(t, fb);
    if (fb + 1 < T) qq += 2 * bit(t, fb + 1);
    for (int i = fb; i < T; i++) W[i >> 5] &= ~(1u << (i & 31));
    if (bit(t, fb - 1)) {
      // round up: f = t - (integer + 1) = -(2^fb - frac)
      uint64_t c = 1;
      for (int i = 0; i < t.n; i++) {
        c += (uint64_t)(uint32_t)~W[i];
        W[i] = (uint32_t)c;
        c >>= 32;
      }
      for (int i = fb; i < T; i++) W[i >> 5] &= ~(1u << (i & 31));
      qq++;
      s = 1;
    }
  }
  mp fm;
  setwide(fm, W, t.n, t.e, s, n);
  *q = qq & 3;
  double units = 3;
  if (!iszero(fm)) {
    int lf = ex - 32 * N + 32 * n - fm.e;
    if (lf > 60)
      units = 1e300;  // f lost in the table's error: no rounding decided here
    else if (lf > -60)
      units += pow2(lf);
  }
  mp hp;
  setconst(hp, pi4_limbs, 1, n + 1);
  mul(r, fm, hp, n);
  return units;
}

// sin x (cosine when cosine) at n limbs.
double trigeval(mp& v, double x, int n, bool cosine) {
  mp r;
  int q;
  double units = reduce(r, &q, x, n);
  if (cosine) q++;
  if (q & 1)
    units += costaylor(v, r, n);
  else
    units += sintaylor(v, r, n);
  if (q & 2) v.s ^= 1;
  if (!cosine && x < 0) v.s ^= 1;
  return units;
}

bool sinspecial(double x, double, double* out) {
  *out = std::isinf(x) ? qnan : x + x;  // sin(+-0) = +-0, NaN stays NaN
  return x == 0.0 || !std::isfinite(x);
}
double sineval(mp& v, double x, double, int n) { return trigeval(v, x, n, false); }

bool cosspecial(double x, double, double* out) {
  *out = x == 0.0 ? 1.0 : std::isinf(x) ? qnan : x + x;
  return x == 0.0 || !std::isfinite(x);
}
double coseval(mp& v, double x, double, int n) { return trigeval(v, x, n, true); }

}  // namespace

const mpdef sindef = {sinspecial, sineval};
const mpdef cosdef = {cosspecial, coseval};

double mpsin(double x) { return ziv(sindef, x, 0.0); }
double mpcos(double x) { return ziv(cosdef, x, 0.0); }
