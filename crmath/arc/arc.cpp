// asin, acos, atan and atan2, correctly rounded to nearest. Ziv's strategy
// (A. Ziv, "Fast evaluation of elementary mathematical functions with
// correctly rounded last bit", ACM TOMS 17, 1991): a double-double value with
// a proven relative error bound, then a rounding test; the rare arguments the
// test cannot decide go to the multiple-precision mpX. asin, acos and atan on
// [1, 512) first try a cheaper value (mostly plain doubles, bound near
// 2^-61, so about one argument in a hundred goes on to the double-double).
//
// atan and atan2 reduce to one kernel, atan t for t = a / b in [0, 1] (a
// little more is allowed), by the table reduction atan t = atan c + atan u,
// u = (t - c) / (1 + t c) = (a - c b) / (b + c a), with c = i / 512 the
// nearest table point (the tabular method of Gal, and Muller, "Elementary
// Functions", ch. 6), and atan x = pi/2 - atan(1/x) for x > 1. asin and acos
// come from Taylor polynomials of asin at the points i / 256 (no division),
// on 1/2 <= |x| <= 1 - 2^-8 first at points spaced in proportion to 1 - x
// (no square root), and with asin x = pi/2 - 2 asin sqrt((1 - x) / 2) and
// acos x = 2 asin sqrt((1 - x) / 2) near 1, where 1 - x is exact. No
// subtraction loses much relative accuracy: each takes at most about 0.6 of
// the minuend.
#include <cmath>
#include <cstdint>
#include <limits>

#include "asinneartab.h"
#include "asintab.h"
#include "atanpoly.h"
#include "atantab.h"
#include "consts.h"
#include "crmath.h"
#include "dd.h"

namespace {

// Relative error bounds of the paths below, each derived in the comment
// above its code (crmath/README.md lists them), with the margin the
// rounding test needs for its own two roundings (see round1): the atan
// kernel's paths (atanq, atan1: 2^-71), atan on [1, 512) (atanbigx:
// 2^-80.5), asin's polynomials (asinpoly: 2^-68.5), and asin's polynomial
// subtracted from pi/2 (crasin: 2^-68.07).
const double errbound = 0x1p-69, errbig = 0x1p-80, errasin = 0x1p-68, errasin2 = 0x1.8p-68;
// The first phases in doubles: atanbigfast's 2^-61 for round1; asinfast's
// and atanfast's for roundpair (see there), from their bounds 2^-61.61 and
// 2^-61.34 with |v| below 2^-9.8 R and 2^-9.6 R.
const double errbigfast = 0x1p-61, errfast = 0x1p-61, erratanfast = 0x1.1p-61;
// asinnear's, for roundpair, from its bound 2^-63.22 (which takes sizes the
// generator of its table checks) with |v| <= 2^-14.2 R.
const double errnear = 0x1p-63;

// a / b for normalised double-doubles, b > 0, given inv = (1/b.hi)(1 + d)
// with |d| <= 2^-50: q = a.hi inv lies within 2^-49.9 of a.hi / b.hi in
// relative terms, so a.hi - q b.hi is exact (TwoProduct, then Sterbenz for
// a.hi - p.hi); the remainder's other terms round by 2^-103 of the quotient
// and its product with inv by |d| 2^-49.9: relative error below 2^-99. One
// division, which the callers start early, and only products after it.
dd ddiv(dd a, dd b, double inv) {
  double q = a.hi * inv;
  dd p = twoprod(q, b.hi);
  double r = (((a.hi - p.hi) - p.lo) + (a.lo - q * b.lo)) * inv;
  return fastsum(q, r);
}

// a c exactly as p + e for c of at most 26 significant bits: Dekker's
// TwoProduct, where c splits into itself and 0.
dd twoprodc(double a, double c) {
  double p = a * c;
  dd x = split(a);
  return {p, (x.hi * c - p) + x.lo * c};
}

// a + b for |b.hi| <= |a.hi| and both normalised: one Fast2Sum of the high
// parts, the low parts added in doubles; error below 2^-104 (|a| + |b|),
// which the callers keep below 4 |a + b|.
dd ddaddfar(dd a, dd b) {
  dd s = fastsum(a.hi, b.hi);
  return fastsum(s.hi, s.lo + (a.lo + b.lo));
}

const double c3 = -0x1.5555555555555p-2, c5 = 0x1.999999999999ap-3, c7 = -0x1.2492492492492p-3;
const dd zero = {0, 0};

// The kernel's last step (below): k + g (atan c + atan u) from the table
// entry t = atan c and u.
dd atansum(dd k, double g, const dd& t, dd u) {
  dd e = k.hi == 0 ? t : ddaddfar(k, {g * t.hi, g * t.lo});
  double s = u.hi * u.hi;
  double corr = u.hi * (s * (c3 + s * (c5 + s * c7)));
  if (k.hi != 0) u.hi *= g, u.lo *= g, corr *= g;
  dd h = fastsum(e.hi, u.hi);
  return fastsum(h.hi, h.lo + (corr + (e.lo + u.lo)));
}

// k + g atan t for t = a / b, normalised double-doubles with 0 <= t <= 1 +
// 2^-11, given inv = 1/b.hi within 2^-50, g = +-1 and k = 0 or a multiple of
// pi/4 of at least pi/2; relative error below 2^-71.
//
// The table reduction atan t = atan c + atan u, u = (t - c) / (1 + t c) =
// (a - c b) / (b + c a), with c = i / 512, i the integer nearest 512 t' for
// t' = a.hi inv (within 2^-49 of t; the sum with 1.5 2^52 rounds to the
// integer exactly). Below t' = 2^-10 (1 + 2^-40), i = 0 and u = t. Otherwise
// c/2 < t < 2c with room for t' - t, so p.hi = c b.hi rounded lies in
// [a.hi/2, 2 a.hi] and a.hi - p.hi is exact (Sterbenz); c b.hi and c a.hi are
// exact in two doubles (c has 10 bits). The numerator's low parts round by
// 8 2^-106 a, the denominator's by 3 2^-106 of it, the division by 2^-99:
// below 2^-98 |atan t| in all. |u| <= 2^-10 (1 + 2^-39), and |u| <= |atan t|
// (1 + 2^-20) for every i.
// atan u = u - u^3/3 + u^5/5 - u^7/7 + r with |r| <= |u|^9 / 9 < 2^-83 |u|.
// The correction u s (-1/3 + s (1/5 - s/7)), s = uh^2, is evaluated in
// doubles: six roundings (s, two products, two sums, the coefficient 1/3)
// give a relative error below 2^-50.4 on a term of size below 2^-21.58 |u|,
// so 2^-72 |u|; leaving out ul changes the term by u^2 ul <= 2^-73 |u|; the
// two sums that add the term to the low parts round by 2^-74.5 |u| each. In
// all below 2^-71.1 |u|. The table entries are within 2^-107 relative;
// k + g atan c is summed with error 2^-104 while u is computed, and it is at
// least 2 |u| unless it is 0, so the last sums add below 2^-104 relative:
// relative to atan t (and so to k + g atan t, at least pi/4 for k > 0) the
// kernel errs by less than 2^-71.
dd atanq(dd a, dd b, double inv, dd k, double g) {
  double t = a.hi * inv;
  if (t < 0x1.0000000001p-10) return atansum(k, g, atantab[0], ddiv(a, b, inv));
  double r = (t * 512 + 0x1.8p52) - 0x1.8p52;
  double c = r * (1.0 / 512);
  dd p = twoprodc(b.hi, c), q = twoprodc(a.hi, c);
  dd n = twosum(a.hi - p.hi, (a.lo - p.lo) - c * b.lo);
  dd d = twosum(b.hi, q.hi);
  double dinv = 1.0 / d.hi;
  d = fastsum(d.hi, d.lo + ((b.lo + q.lo) + c * a.lo));
  return atansum(k, g, atantab[(int)r], ddiv(n, d, dinv));
}

// The same for a double 0 <= t <= 1, as a = t, b = 1: t - c is exact and
// i = 0 up to 2^-10 itself.
dd atan1(double t, dd k, double g) {
  double r = (t * 512 + 0x1.8p52) - 0x1.8p52;
  if (r == 0) return atansum(k, g, atantab[0], {t, 0});
  double c = r * (1.0 / 512);
  dd p = twoprodc(t, c);
  double dh = 1.0 + p.hi;
  double dinv = 1.0 / dh;
  double dl = (p.hi - (dh - 1.0)) + p.lo;
  return atansum(k, g, atantab[(int)r], ddiv({t - c, 0}, {dh, dl}, dinv));
}

// The first phase of atan and atan2, in doubles but for two Fast2Sums: k + g
// atan t for t = th + tl, 0 <= th <= 1 + 2^-51, |tl| <= 2^-51.9 th (lo: tl
// may be nonzero), g = +-1, k = 0, pi/2 or pi (hask: k may be nonzero) with k
// + g atan t >= atan t, as u.hi + v; relative error below 2^-61.34. No
// division: the Taylor series at the table point instead of atan's reduction.
//
// atan(c + h) = sum A_k h^k at c = i / 256, th rounded to a multiple of 1/256
// (adding 1.5 2^44, whose ulp is 2^-8, rounds it; i is the sum's low bits),
// so |h| <= 2^-9 and h = th - c is exact
// (Sterbenz for i > 0, th itself for i = 0). The table (crmath/arc/atanpoly.h)
// holds A0 = atan c and A1 - 1 as double-doubles, A2..A7 as doubles. With T =
// atan t: T >= atan 2^-9 > 2^-9.0001 for i > 0 (t >= c - 2^-9), and the
// series at c = 0 is odd, t - t^3/3 + ..., relative to T ~ t.
// - The terms left out: |A_k| <= (1 + c^2)^(-k/2) / k (from 1 / (1 + x^2) =
//   Im 1 / (x - i)), so those from h^8 on sum below 2^-75 <= 2^-65.9 T for
//   i > 0; for i = 0 the first one left out is t^9 / 9 < 2^-75 T.
// - A1 h = h + (A1 - 1) h: h joins the leading double by Fast2Sum exactly (its
//   operands are in order: k > pi/4 >= A0 where k is not 0, and A0 = atan c
//   > 2^-9 >= |h| for i > 0). |A1 - 1| |h| = c^2 / (1 + c^2) 2^-9 at most,
//   which over atan(c - 2^-9) grows with c to 2^-9.65 at c = 1: so (A1 - 1)
//   h rounds by 2^-62.65 T, and the last sum, of that and terms below 2^-16
//   T, by 2^-62.6 T. (A1 - 1).lo h is one of the small terms.
// - The small terms: A2 h^2 (|A2| = c / (1 + c^2)^2 <= 2 T 2^9 for i > 0),
//   A3 h^3 ... (below 2^-19.5 T), so below 2^-16.5 T in all with the tl
//   term; evaluated in the power basis (g, +-1, folded into the powers
//   exactly) with five roundings on the largest (h^2, the product, the
//   tree's three sums) and fewer than seven on the rest (2^-67.4 T in all)
//   and the coefficients' own 2^-53 (2^-69.5 T); the sum of the low parts
//   (el with the tl term, u.lo) and small's sum into it round by 2^-69.4 T
//   each.
// - tl enters through the derivative 1 + (A1 - 1) + 2 A2 h at th: the rest,
//   3 A3 h^2 tl and tl^2, is below 2^-70 T.
// - The table's A0 and A1 - 1, and k, are within 2^-107 of themselves.
// In all below 2^-61.34 T, and T <= k + g atan t. The pair is left
// unnormalised (|v| <= 2^-9.6 R), for roundpair.
template <bool hask, bool lo>
[[gnu::always_inline]] inline dd atanfast(double th, double tl, const dd& k, double g) {
  double ti = th + 0x1.8p44, c = ti - 0x1.8p44;  // th rounded to a multiple of 1/256
  const double* a = atanpoly[dbits(ti) & 0x1FF];   // 256 c, from ti's low bits
  double h = th - c;
  double h2 = h * h, h4 = h2 * h2;
  double gh = g * h, gh2 = g * h2, gh3 = gh2 * h, gh4 = gh2 * h2;
  double small = ((a[3] * gh + a[4] * gh2) + (a[5] * gh3 + a[6] * gh4)) + h4 * ((a[7] * gh + a[8] * gh2) + a[9] * gh3);
  dd e = hask ? fastsum(k.hi, g * a[0]) : dd{g * a[0], 0};
  double el = hask ? e.lo + (k.lo + g * a[1]) : g * a[1];
  if (lo) el += g * (tl + tl * (a[2] + 2 * a[4] * h));
  dd u = fastsum(e.hi, gh);
  return {u.hi, a[2] * gh + ((u.lo + el) + small)};
}

// k + g asin x for a double-double 0 <= x < 0.6 + 2^-9, |x.lo| <= 2^-52 x.hi,
// g = +-1
// or +-2, k = 0, pi/2 or pi; relative error below 2^-68.5 when k = 0 (and
// with k the error of g asin x, 2^-68.5 |g asin x|, over the result).
//
// asin(c + h) = sum A_k h^k, the Taylor series at c = i / 256, i the integer
// nearest 256 x.hi (exactly, as in the atan kernel), so |h| <= 2^-9 and
// x.hi - c is exact (Sterbenz; x.hi itself for i = 0). The table holds A0 =
// asin c and A1 as double-doubles and A2..A10 as doubles
// (crmath/arc/gen/asintab.cpp); the terms left out stay below 2^-90 of the
// result over every i (the generator's check). k + g A0 and A1 h
// (TwoProduct, plus A1.lo h and x.lo times the derivative A1 + 2 A2 h + 3
// A3 h^2, the rest of which is below 2^-90) are double-doubles; the tail
// h^2 (A2 + A3 h + ... + A10 h^8) is evaluated in doubles by Estrin's
// scheme: at most 2^-18.13 of asin x in size, it errs by five roundings
// (h^2, the product, three that reach the leading sums of the tail) and by
// the coefficients' own 2^-53: below
// 2^-68.81 + 2^-71.1 relative. The tail and the linear term are added to the
// leading double by Fast2Sum first, so the low parts' sums round only by
// 2^-104.
template <bool lo>
dd asinpoly(dd x, dd k, double g) {
  double r = (x.hi * 256 + 0x1.8p52) - 0x1.8p52;
  const double* a = asintab[(int)r];
  double h = x.hi - r * (1.0 / 256);
  double h2 = h * h, h4 = h2 * h2;
  double q0 = a[4] + a[5] * h, q1 = a[6] + a[7] * h, q2 = a[8] + a[9] * h, q3 = a[10] + a[11] * h;
  double tail = g * (h2 * ((q0 + h2 * q1) + h4 * ((q2 + h2 * q3) + h4 * a[12])));
  dd e = k.hi == 0 ? dd{g * a[0], g * a[1]} : ddaddfar(k, {g * a[0], g * a[1]});
  dd p = twoprod(a[2], h);
  p.hi *= g;
  // x.lo is known to be 0 when lo is false.
  p.lo = g * (p.lo + (lo ? a[3] * h + x.lo * (a[2] + h * (2 * a[4] + 3 * a[5] * h)) : a[3] * h));
  dd s = fastsum(e.hi, p.hi);
  dd t = fastsum(s.hi, tail);
  return fastsum(t.hi, t.lo + (s.lo + (e.lo + p.lo)));
}

// The first phase of asinpoly, in doubles but for two Fast2Sums: k + g asin
// x as u.hi + v with relative error below 2^-61.61, for the same arguments,
// plus hask = (k != 0) and lo = (x.lo may be nonzero).
//
// A1 h = h + (A1 - 1) h, where A1.hi - 1 is exact (Sterbenz, 1 <= A1 <
// 1.26) and |(A1 - 1) h| <= 2^-10.35 asin x over every i (A1 - 1 ~ c^2/2,
// asin x >= c - 2^-9): so h joins the leading double by Fast2Sum exactly and
// the rest, with (A1 - 1) h the largest part, is summed in doubles. Relative
// to the result R (|g asin x| <= 1.44 R, as in crasin): the product and the
// last sum round by 2^-53 (1.44 2^-10.35 + 2^-51) R each, 2^-61.75 in all;
// the tail through A7 (2^-68 R as in asinpoly: in the power basis, g folded
// into the powers exactly, A2 h^2 takes the same five roundings, h^2, the
// product and three sums, and the rest at most seven), the terms A8 h^8 ... A10
// h^10 it leaves out (below 2^-67.18 asin x over the rows up to 1/2 that it
// reads, the generator's check, so 2^-66.65 R),
// the sums of terms below 2^-17 R and the x.lo term (A1 + 2 A2 h: the rest is
// below 2^-70 s) add below 2^-65.3: 2^-61.64 in all. Where x comes from
// halfsqrtfast, x.lo is off by 2^-14.9 of itself (|x.lo| <= 2^-52.9 x.hi), so
// its term (2 A1 x.lo with A1 <= 1.155, below 2^-52.1 R as R >= 2 asin x.hi /
// 1.44 >= 1.39 x.hi) moves by 2^-67 R more: 2^-61.61. The pair is left
// unnormalised (|v| <= 2^-9.8 R), for roundpair. The Fast2Sums' operands
// are in order: |k| > 2 |asin c| where k is not 0, and asin c > |h| for i > 0.
// c is x.hi rounded to a multiple of 1/256 as in atanfast (asinpoly's point);
// x.lo's term joins the low parts (below 2^-50 R) before the small terms.
template <bool hask, bool lo>
[[gnu::always_inline]] inline dd asinfast(dd x, dd k, double g) {
  double ti = x.hi + 0x1.8p44, c = ti - 0x1.8p44;  // x.hi rounded to a multiple of 1/256
  const double* a = asintab[dbits(ti) & 0xFF];       // 256 c, from ti's low bits
  double h = x.hi - c;
  double h2 = h * h, h4 = h2 * h2;
  double gh = g * h, gh2 = g * h2, gh3 = gh2 * h, gh4 = gh2 * h2;
  double small = ((a[3] * gh + a[4] * gh2) + (a[5] * gh3 + a[6] * gh4)) + h4 * ((a[7] * gh + a[8] * gh2) + a[9] * gh3);
  dd e = hask ? fastsum(k.hi, g * a[0]) : dd{g * a[0], 0};
  double el = hask ? e.lo + (k.lo + g * a[1]) : g * a[1];
  if (lo) el += g * (x.lo * (a[2] + 2 * a[4] * h));
  dd u = fastsum(e.hi, gh);
  return {u.hi, (a[2] - 1) * gh + ((u.lo + el) + small)};
}

// acos x for |x| < 1/2 as u.hi + v: asinfast's k + g asin |x| (k = pi/2, g
// = -1 for x >= 0, +1 below) with k + g A0 read from acostab as one
// double-double (within 2^-107 of itself) instead of summed from k and A0:
// the same terms otherwise, so the same bound, 2^-61.61 (and |v| <= 2^-9.8
// R), for roundpair.
[[gnu::always_inline]] inline dd acosfast(double ax, int neg) {
  double ti = ax + 0x1.8p44, c = ti - 0x1.8p44;
  int i = (int)(dbits(ti) & 0xFF);
  const double* a = asintab[i];
  const double* b = acostab[i] + 2 * neg;
  static const double gs[2] = {-1.0, 1.0};  // a load, not a branch on the sign
  double g = gs[neg];
  double h = ax - c;
  double h2 = h * h, h4 = h2 * h2;
  double gh = g * h, gh2 = g * h2, gh3 = gh2 * h, gh4 = gh2 * h2;
  double small = ((a[3] * gh + a[4] * gh2) + (a[5] * gh3 + a[6] * gh4)) + h4 * ((a[7] * gh + a[8] * gh2) + a[9] * gh3);
  dd u = fastsum(b[0], gh);
  return {u.hi, (a[2] - 1) * gh + ((u.lo + b[1]) + small)};
}

// The first phase of asin and acos on 1/2 <= x <= 1 - 2^-8, without the
// square root: b + g (asin x - asin c) as u.hi + v, with b = asin c, pi/2 -
// asin c or pi/2 + asin c (col = 0, 2, 4) and g = +-1, so asin x, acos x or
// acos -x; relative error below 2^-63.22 of the result R.
//
// d = 1 - x is exact (Sterbenz). Its exponent and first five fraction bits
// pick the row (crmath/arc/asinneartab.h: 32 intervals in each binade 2^-8 ..
// 2^-1 of d, one row more for d = 1/2): one shift and a subtraction of the
// bits. dc, the interval's centre, is d with the bits below those set to 1/64
// of the binade; h = x - c = dc - d is exact (both in one binade, |h| <=
// 2^E/64 for d in [2^E, 2^(E+1))), and h is a multiple of 2^-53 below 2^-8
// (or -2^-7 itself for d = 1/2), so at most 45 bits: A1 hi h is exact (A1 hi
// has 8 bits) and joins the leading double by Fast2Sum exactly (|b.hi| >
// |A1 hi h|). The generator checks, over every row, relative to the least of
// asin and acos on the row's interval (so to R for all three kinds: R >= that
// least for acos -x too): |A1 h| <= 2^-5.86 R, the small terms (A1 - A1 hi) h
// + A2 h^2 + ... + A9 h^9 below S = 2^-14.25 R, those left out (A10 on)
// below 2^-66.02 R.
// - small: g folded into the powers exactly; no term takes more than eleven
//   roundings (h4 h4 (A9 gh) nine, the A8 term's powers, product, sums and
//   factor h4 eleven) besides its coefficient's own: 13.01 2^-53 S <=
//   2^-63.56 R.
// - v's two sums: u.lo + b.lo below 2^-104 R, then with small 2^-53 |v| <=
//   2^-67.2 R. b's entry is within 2^-105 R of itself (b <= 1.02 R).
// In all below 2^-63.22 R, and |v| <= 2^-14.2 R, for roundpair.
[[gnu::always_inline]] inline dd asinnear(double ax, int col, double g) {
  double d = 1 - ax;
  uint64_t bd = dbits(d);
  const double* a = asinneartab[(bd >> 47) - (0x3F70000000000000ull >> 47)];  // 2^-8's bits
  double dc = bitsdbl((bd & ~((1ull << 47) - 1)) | (1ull << 46));
  double h = dc - d;
  double h2 = h * h, h4 = h2 * h2;
  double gh = g * h, gh2 = g * h2, gh3 = gh2 * h, gh4 = gh2 * h2;
  double small = ((a[7] * gh + a[8] * gh2) + (a[9] * gh3 + a[10] * gh4)) +
                 h4 * (((a[11] * gh + a[12] * gh2) + (a[13] * gh3 + a[14] * gh4)) + h4 * (a[15] * gh));
  const double* b = a + col;
  dd u = fastsum(b[0], a[6] * gh);
  return {u.hi, (u.lo + b[1]) + small};
}

// sqrt((1 - x) / 2) for 1/2 <= x < 1 as s + l, s the double square root: 1
// - x is exact (Sterbenz) and so is the halving. l = (z - s^2) / (2 s) is
// one Newton correction (Dekker 1971): s^2 is exact by TwoProduct, z - s^2
// cancels exactly (Sterbenz), 1/s is taken as s / z with the division
// beside the square root; the neglected second-order term and the
// correction's roundings stay below 2^-102 relative, and |l| <= 2^-52.9 s.
// Left unnormalised, so that the polynomial can start from s at once.
dd halfsqrt(double x) {
  double z = (1 - x) * 0.5;
  double iz = 1.0 / z;
  double s = std::sqrt(z);
  dd p = twoprod(s, s);
  return {s, ((z - p.hi) - p.lo) * (0.5 * s * iz)};
}

// 256 / i for i = 1..128, rounded once (at compile time).
struct recips {
  double v[129];
  constexpr recips() : v() {
    for (int i = 1; i < 129; i++) v[i] = 256.0 / i;
  }
};
constexpr recips recip256;

// halfsqrt for the first phase, without its division: s, and l within
// 2^-14.9 of itself. z - s^2 is exact as there; 1/s comes from c = i / 256,
// the table point asinfast picks for s (|s - c| <= 2^-9): with e = (s - c) /
// c, |e| <= 2^-5 from i = 16 on, 1/s = (1/c)(1 - e + e^2 - ...) and the three
// terms kept err by |e|^3 / (1 - |e|) <= 2^-14.95, the four roundings (and
// 256/i's) by 2^-50. Below i = 16 (s < 2^-4 - 2^-9, x > 0.9932) 1/s is s / z.
[[gnu::always_inline]] inline dd halfsqrtfast(double x) {
  double z = (1 - x) * 0.5;
  double s = std::sqrt(z);
  dd p = twoprod(s, s);
  double ti = s + 0x1.8p44;  // as in asinfast
  int i = (int)(dbits(ti) & 0xFF);
  double is;
  if (i >= 16) {
    double ic = recip256.v[i], e = (s - (ti - 0x1.8p44)) * ic;
    is = ic - ic * (e - e * e);
  } else {
    is = s / z;
  }
  return {s, ((z - p.hi) - p.lo) * (0.5 * is)};
}

// Ziv's rounding test: the interval r (1 +- e) rounds to one double. e
// exceeds the paths' bound by 2^-104 |r.hi|, which covers the
// rounding of r.lo -+ err (at most 2^-53 (|r.lo| + err)); by monotony of
// rounding the two computed ends then enclose the rounded interval.
[[gnu::always_inline]] inline bool round1(dd r, double e, double* out) {
  double err = std::abs(r.hi) * e;
  double a = r.hi + (r.lo - err), b = r.hi + (r.lo + err);
  if (a != b) return false;
  *out = a;
  return true;
}

// The same test on an unnormalised pair hi + v that lies within d of the
// true value R, with |v| <= 2^-9.5 R: the computed v -+ err round by at
// most 2^-53 (|v| + err), so the two ends still enclose R when err (1 -
// 2^-53) >= d + 2^-53 |v|. Taking err from |hi| (>= R (1 - 2^-9.4)) keeps
// it off the path to v; the callers' e are their bounds plus 2^-53 |v|,
// over 1 - 2^-9.4, rounded up. This saves the final Fast2Sum.
[[gnu::always_inline]] inline bool roundpair(dd r, double e, double* out) {
  double err = std::abs(r.hi) * e;
  double a = r.hi + (r.lo - err), b = r.hi + (r.lo + err);
  if (a != b) return false;
  *out = a;
  return true;
}

// The positive binade exponent of a finite nonzero double (subnormals
// included).
int expo(double a) {
  uint64_t u = dbits(a);
  int e = (int)((u >> 52) & 0x7FF);
  if (e != 0) return e - 1023;
  uint64_t f = u & 0xFFFFFFFFFFFFFull;
  int k = -1023;
  while (!(f & (1ull << 52))) f <<= 1, k--;
  return k + 1;
}

// atan x for 1 < x < 512 without a division for the reduction: C is x
// rounded to k = 8 (binade 0) or 9 - e (binade e = 1..8) bits after the
// point, so |x - C| <= 2^(e-k-1) and u = (x - C) / (1 + x C) stays within
// 2^-10 (1 + x C >= 2, 5, 17, ... 2^(2e) + 1); x - C is exact (Sterbenz), x C
// exact in two doubles (C has at most 9 bits), 1 + x C one Fast2Sum: the
// kernel's analysis holds, and since atan C >= pi/4 > 2^9 |u| its 2^-71.1 |u|
// becomes 2^-80.7 of the result; the table (2^-107), the division (2^-99
// |u|) and the sums (2^-104) add little: below 2^-80.5.
dd atanbigx(double x) {
  int e = expo(x), k = e == 0 ? 8 : 9 - e;
  double m = (x * pow2(k - e) + 0x1.8p52) - 0x1.8p52;
  double c = m * pow2(e - k);
  dd p = twoprodc(x, c);
  double dh = p.hi + 1.0;
  double dinv = 1.0 / dh;
  double dl = (1.0 - (dh - p.hi)) + p.lo;
  return atansum(zero, 1, atanbig[atanbigat[e] + (int)m - (1 << k)], ddiv({x - c, 0}, {dh, dl}, dinv));
}

// The first phase of atanbigx, in doubles but for two Fast2Sums; relative
// error below 2^-61 (errbigfast). The same C; 1 + x C is rounded twice and
// the quotient once, so u errs by 3 2^-53 (1 + 2^-51) < 2^-51.41 of itself,
// and |u| < 2^-9.65 of the result (at least pi/4): 2^-61.07 of it. Leaving
// out u^7/7 costs 2^-72 of the result, the roundings of the correction and
// of the low sums less still; u joins atan C's high part exactly, and the
// last Fast2Sum normalises the pair for round1.
dd atanbigfast(double x) {
  int e = (int)(dbits(x) >> 52) - 1023, k = e == 0 ? 8 : 9 - e;
  double m = (x * pow2(k - e) + 0x1.8p52) - 0x1.8p52;
  double c = m * pow2(e - k);
  double u = (x - c) / (1.0 + x * c);
  const dd& t = atanbig[atanbigat[e] + (int)m - (1 << k)];
  double s = u * u;
  dd h = fastsum(t.hi, u);
  return fastsum(h.hi, h.lo + (t.lo + u * (s * (c3 + s * c5))));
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
  double ax = std::abs(x);
  if (std::isnan(x)) return x + x;
  if (ax < 0x1p-27) return x;                       // atan x = x (1 - x^2/3 ...): within half an ulp below
  if (ax > 0x1p60) return withsign(pi2.hi, x);    // pi/2 - 1/x: pi/2's nearest double
  dd r;
  double out;
  if (ax <= 1) {
    if (roundpair(atanfast<false, false>(ax, 0, zero, 1), erratanfast, &out)) return withsign(out, x);
    r = atan1(ax, zero, 1);
  } else if (ax < 512) {
    if (round1(atanbigfast(ax), errbigfast, &out)) return withsign(out, x);
    if (round1(atanbigx(ax), errbig, &out)) return withsign(out, x);
    return mpatan(x);
  } else {
    // pi/2 - atan(1/x): q = 1/x rounded, and the rest (1 - q x) / x from
    // TwoProduct (1 - p.hi is exact by Sterbenz) within 2^-52 of itself.
    double inv = 1.0 / ax;
    dd p = twoprod(inv, ax);
    double tl = ((1.0 - p.hi) - p.lo) * inv;
    if (roundpair(atanfast<true, true>(inv, tl, pi2, -1), erratanfast, &out)) return withsign(out, x);
    r = atanq({1.0, 0}, {ax, 0}, inv, pi2, -1);
  }
  if (round1(r, errbound, &out)) return withsign(out, x);
  return mpatan(x);
}

double crasin(double x) {
  double ax = std::abs(x);
  double out;
  // 2^-27 <= |x| < 1/2 in one unsigned comparison of the bits (those of
  // non-negative doubles order as the values do), NaNs outside.
  if (dbits(ax) - 0x3E40000000000000ull < 0x3FE0000000000000ull - 0x3E40000000000000ull) {
    if (roundpair(asinfast<false, false>({ax, 0}, zero, 1), errfast, &out)) return withsign(out, x);
    if (round1(asinpoly<false>({ax, 0}, zero, 1), errasin, &out)) return withsign(out, x);
    return mpasin(x);
  }
  if (!(ax < 1)) {
    if (std::isnan(x)) return x + x;
    if (ax > 1) return std::numeric_limits<double>::quiet_NaN();
    return withsign(pi2.hi, x);
  }
  if (ax < 0.5) return x;  // below 2^-27: asin x = x (1 + x^2/6 ...), within half an ulp above
  // From 1/2 to 1 - 2^-8 (not from 0.6, so that no branch splits the range
  // at random) the first phase without the square root, then near 1 the
  // one on asin x = pi/2 - 2 asin sqrt((1 - x) / 2).
  if (ax <= 1 - 0x1p-8) {
    if (roundpair(asinnear(ax, 0, 1.0), errnear, &out)) return withsign(out, x);
  } else if (roundpair(asinfast<true, true>(halfsqrtfast(ax), pi2, -2), errfast, &out)) {
    return withsign(out, x);
  }
  // The accurate phase: below 0.6 the series at i / 256; above, through the
  // square root, where 2 asin sqrt((1 - x) / 2) <= 1.44 (pi/2 - its value):
  // the bound becomes 2^-68.07.
  if (ax < 0.6) {
    if (round1(asinpoly<false>({ax, 0}, zero, 1), errasin, &out)) return withsign(out, x);
  } else if (round1(asinpoly<true>(halfsqrt(ax), pi2, -2), errasin2, &out)) {
    return withsign(out, x);
  }
  return mpasin(x);
}

double cracos(double x) {
  double ax = std::abs(x);
  if (!(ax < 1)) {  // one test on the common path
    if (std::isnan(x)) return x + x;
    if (ax > 1) return std::numeric_limits<double>::quiet_NaN();
    return x == 1 ? 0.0 : pi1.hi;
  }
  // acos x = pi/2 - asin x below 1/2 (at least twice asin |x|); above,
  // acos |x| = 2 asin sqrt((1 - |x|) / 2) and acos -|x| = pi minus it (at
  // least twice it): the bound stays 2^-68.5.
  // The signs by withsign and a load, not branches (random signs would
  // mispredict them).
  double out;
  if (ax < 0.5) {
    if (roundpair(acosfast(ax, std::signbit(x)), errfast, &out)) return out;
    double g = withsign(1.0, -x);
    if (round1(asinpoly<false>({ax, 0}, pi2, g), errasin, &out)) return out;
  } else {
    static const dd ks[2] = {zero, pi1};
    int neg = std::signbit(x);
    const dd& k = ks[neg];
    double g = withsign(2.0, x);
    if (ax <= 1 - 0x1p-8) {
      // acos x = pi/2 - asin x, acos -x = pi/2 + asin x: the row's b, g by a load.
      static const double gs[2] = {-1.0, 1.0};
      if (roundpair(asinnear(ax, 2 + 2 * neg, gs[neg]), errnear, &out)) return out;
    } else if (roundpair(asinfast<true, true>(halfsqrtfast(ax), k, g), errfast, &out)) {
      return out;
    }
    if (round1(asinpoly<true>(halfsqrt(ax), k, g), errasin, &out)) return out;
  }
  return mpacos(x);
}

double cratan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  double ax = std::abs(x), ay = std::abs(y);
  bool left = std::signbit(x);
  if (ay == 0) return left ? withsign(pi1.hi, y) : y;
  if (ax == 0) return withsign(pi2.hi, y);
  if (std::isinf(ay)) return withsign(std::isinf(ax) ? (left ? pi34.hi : pi4.hi) : pi2.hi, y);
  if (std::isinf(ax)) return left ? withsign(pi1.hi, y) : withsign(0.0, y);
  int ey = expo(ay), ex = expo(ax);
  // |y/x| > 2^60: pi/2 -+ |x/y|, within half an ulp of pi/2's nearest double.
  if (ey - ex > 60) return withsign(pi2.hi, y);
  if (ey - ex < -60) {
    // |y/x| < 2^-60: pi - |y/x| rounds to pi's nearest double.
    if (left) return withsign(pi1.hi, y);
    return withsign(atantiny(ay, ax), y);
  }
  // One power of two brings the larger to [1, 2) and keeps the smaller
  // above 2^-61: both products are exact.
  int k = -(ey > ex ? ey : ex);
  double f1 = pow2(k / 2), f2 = pow2(k - k / 2);
  double sx = ax * f1 * f2, sy = ay * f1 * f2;
  // The first phase: t = a / b for a = min, b = max as q + tl, q = a (1/b)
  // rounded twice (within 2^-51.9 of t), p = q b exactly in two doubles
  // (TwoProduct; both operands are below 2 and above 2^-62), a - p.hi
  // exact (Sterbenz), and tl = (a - q b) / b within 2^-52 of itself; the
  // angle k + g atan t with k and g chosen by loads rather than branches.
  bool swap = sy > sx;
  double a = swap ? sx : sy, b = swap ? sy : sx;
  double inv = 1.0 / b, q = a * inv;
  dd p = twoprod(q, b);
  double tl = ((a - p.hi) - p.lo) * inv;
  static const dd ks[4] = {zero, pi1, pi2, pi2};
  static const double gs[4] = {1, -1, -1, 1};
  int kind = 2 * swap + left;
  double out;
  if (roundpair(atanfast<true, true>(q, tl, ks[kind], gs[kind]), erratanfast, &out)) return withsign(out, y);
  dd r;
  if (sy <= sx) {
    r = atanq({sy, 0}, {sx, 0}, 1.0 / sx, left ? pi1 : zero, left ? -1 : 1);
  } else {
    r = atanq({sx, 0}, {sy, 0}, 1.0 / sy, pi2, left ? 1 : -1);
  }
  if (round1(r, errbound, &out)) return withsign(out, y);
  return mpatan2(y, x);
}
