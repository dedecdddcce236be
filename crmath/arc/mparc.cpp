// atan, atan2, asin and acos at n limbs, the exact paths of the arc
// functions (Ziv's loop in mp/mp.cpp): the angle of a point by halving
// steps and atan's series, placed by multiples of pi/4, each with its error
// bound in units of u.
#include <cmath>
#include <cstdint>

#include "consts.h"
#include "crmath.h"
#include "mp/mp.h"

namespace {

static_assert(mplimbs + 1 <= pi4_n, "pi/4 is read at one limb past the precision");

// atan a for a >= 0 (taken as exact). Halving steps a -> a / (1 + sqrt(1 +
// a^2)) (= tan(atan(a) / 2)) until a < 2^-h; each step's map has relative
// condition 1 / sqrt(1 + a^2) <= 1 and adds under 4 u of its own (square,
// sum, root, sum, quotient, as errors of a^2 <= 1 count half in 1 + a^2 and
// sqrt halves its argument's), and atan's own relative condition is below 1.
// Then the Taylor series a - a^3/3 + ..., K terms of falling size with
// atan a >= 0.99 a: 1.1 K + 3. The 2^steps factor is exact.
double atancore(mp& r, const mp& a, int n) {
  int h = n <= 8 ? 4 : n <= 16 ? 6 : 8;
  mp x, t, one;
  setmp(x, a, n);
  setint(one, 1, 0, 0, n);
  int steps = 0;
  while (!iszero(x) && x.e > -h) {
    mul(t, x, x, n);
    add(t, t, one, n);
    sqrtmp(t, t, n);
    add(t, t, one, n);
    quo(x, x, t, n);
    steps++;
  }
  if (iszero(x)) {
    setzero(r, n);
    return 0.0;
  }
  int k = oddseries(r, x, n, true);
  r.e += steps;
  return 4.0 * steps + 1.1 * k + 3;
}

// r = c - a (or c + a when plus) for c = pi/4 * 2^ce, ce >= 1, and 0 <= a
// <= pi/4 (or a hair more) carrying `units`: the result is at least pi/4 >=
// a, so a's error counts once, plus the table's truncation and the sum's:
// units + 3.
double pisum(mp& r, int ce, const mp& a, double units, int n, bool plus) {
  mp c;
  setconst(c, pi4_limbs, ce, n + 1);
  add(r, c, a, n, !plus);
  return units + 3;
}

// atan(ay / ax) placed in its quadrant for ax, ay >= 0 with flags: the
// angle of (xneg ? -ax : ax, ay). The ratio of the smaller to the larger is
// at most 1 (so atan <= pi/4) and carries 1.01 u; pi - a, pi/2 -+ a are then
// well conditioned (pisum).
double angleeval(mp& v, const mp& ay, const mp& ax, bool xneg, int n) {
  mp q, a;
  bool swap = ay.e > ax.e || (ay.e == ax.e && top53(ay) > top53(ax));
  if (swap)
    quo(q, ax, ay, n);
  else
    quo(q, ay, ax, n);
  double units = atancore(a, q, n) + 1.01;
  if (!swap && !xneg) {
    setmp(v, a, n);
    return units;
  }
  if (!swap) return pisum(v, 2, a, units, n, false);  // pi - a
  return pisum(v, 1, a, units, n, xneg);              // pi/2 -+ a
}

// 1 - x^2 = (1 - x)(1 + x) and its root, for 0 <= x < 1: the two factors
// carry u each, the product u, the root half of that plus 1.01 u: 2.6 u.
void cosside(mp& s, double x, int n) {
  mp a, b, one;
  setdbl(a, x, n);
  setint(one, 1, 0, 0, n);
  sub(b, one, a, n);
  add(a, one, a, n);
  mul(s, a, b, n);
  sqrtmp(s, s, n);
}

bool atanspecial(double x, double, double* out) {
  *out = std::isinf(x) ? (x > 0 ? pi2.hi : -pi2.hi) : x + x;
  return x == 0.0 || !std::isfinite(x);
}
double ataneval(mp& v, double x, double, int n) {
  mp a, one;
  setdbl(a, std::abs(x), n);
  setint(one, 1, 0, 0, n);
  double units = angleeval(v, a, one, false, n);
  v.s = x < 0;
  return units;
}

// atan2's arguments come as (y, x).
bool atan2special(double y, double x, double* out) {
  double r;
  if (std::isnan(x) || std::isnan(y)) {
    *out = x + y;
    return true;
  }
  bool xneg = std::signbit(x);
  if (y == 0.0)
    r = xneg ? pi1.hi : 0.0;
  else if (std::isinf(x) && std::isinf(y))
    r = xneg ? pi34.hi : pi4.hi;
  else if (std::isinf(x))
    r = xneg ? pi1.hi : 0.0;
  else if (std::isinf(y) || x == 0.0)
    r = pi2.hi;
  else
    return false;
  *out = std::signbit(y) ? -r : r;
  return true;
}
double atan2eval(mp& v, double y, double x, int n) {
  mp a, b;
  setdbl(a, std::abs(y), n);
  setdbl(b, std::abs(x), n);
  double units = angleeval(v, a, b, std::signbit(x), n);
  v.s = std::signbit(y);
  return units;
}

bool asinspecial(double x, double, double* out) {
  double ax = std::abs(x);
  *out = ax > 1.0 ? qnan : ax == 1.0 ? (x > 0 ? pi2.hi : -pi2.hi) : x + x;
  return !(ax < 1.0) || x == 0.0;
}
double asineval(mp& v, double x, double, int n) {
  double ax = std::abs(x);
  mp s, a;
  cosside(s, ax, n);
  setdbl(a, ax, n);
  // asin = the angle of (s, ax): atan(ax / s) or pi/2 - atan(s / ax), the
  // ratio at most about 1; s carries 2.6 u.
  double units = angleeval(v, a, s, false, n) + 2.6;
  v.s = x < 0;
  return units;
}

bool acosspecial(double x, double, double* out) {
  *out = x == 1.0 ? 0.0 : x == -1.0 ? pi1.hi : qnan;
  return !(std::abs(x) < 1.0);
}
double acoseval(mp& v, double x, double, int n) {
  double ax = std::abs(x);
  mp s, a;
  cosside(s, ax, n);
  setdbl(a, ax, n);
  return angleeval(v, s, a, x < 0, n) + 2.6;  // the angle of (x, s)
}

}  // namespace

const mpdef atandef = {atanspecial, ataneval};
const mpdef atan2def = {atan2special, atan2eval};
const mpdef asindef = {asinspecial, asineval};
const mpdef acosdef = {acosspecial, acoseval};

double mpatan(double x) { return ziv(atandef, x, 0.0); }
double mpatan2(double y, double x) { return ziv(atan2def, y, x); }
double mpasin(double x) { return ziv(asindef, x, 0.0); }
double mpacos(double x) { return ziv(acosdef, x, 0.0); }
