// log and pow, correctly rounded to nearest by Ziv's strategy (A. Ziv, "Fast
// evaluation of elementary mathematical functions with correctly rounded last
// bit", ACM TOMS 17, 1991): a double-double evaluation with a proven error
// bound, a test that the whole error interval rounds to one double, and the
// multiple-precision mplog / mppow for the rare arguments it leaves open
// (and for pow's midpoints, which no such interval can decide).
//
// log follows Tang's table method (P. T. P. Tang, "Table-driven
// implementation of the logarithm function in IEEE floating-point
// arithmetic", ACM TOMS 16, 1990): x = 2^e m, m r_i = 1 + z exactly with
// |z| <= 2^-9, log x = e ln2 - log r_i + log(1 + z); the quick phase has a
// table of its own, whose r_i of 10 bits make z one double. exp (inside pow)
// reduces w = (64 n + a) ln2/64 + b ln2/4096 + r, |r| <= ln2/8192, after
// Tang's "Table-driven implementation of the exponential function" (ACM TOMS
// 15, 1989), with two tables of 64 so that a short Taylor series suffices.
// The tables come from crmath/logpow/gen/logpowtab.cpp, which checks what
// the quick phase takes of its table. Each error bound is derived in the
// comment above the code it bounds; crmath/README.md lists them with what
// proves each.
#include <cmath>
#include <cstdint>
#include <limits>

#include "crmath.h"
#include "dd.h"
#include "logpowtab.h"

namespace {

const double inf = std::numeric_limits<double>::infinity();
const double qnan = std::numeric_limits<double>::quiet_NaN();

// The reduction of log x for finite x > 0 (subnormals included), exact:
// x = 2^e m, i = the nearest multiple of 1/256 to m - 1, r_i = 1/c_i rounded
// to 24 bits (c_i = 1 + i/256); from c_i > sqrt 2 on (i >= 107) the
// table holds -log r_i - ln2 and the exponent takes one more, so that near 1
// the table term vanishes (i = 0 or 256, e = 0) and log(1 + z) carries the
// whole relative accuracy. m = mh + ml with mh of 26 bits: mh r_i (50 bits)
// and ml r_i (51 bits) are exact, mh r_i - 1 is exact (Sterbenz), and the
// Fast2Sum of the two gives z exactly, |z| <= 2^-9 (1 + 2^-14): by Dekker's
// condition where |mh r_i - 1| >= |ml r_i|, and otherwise the sum itself is
// exact (both are multiples of 2^-76 and |ml r_i| < 2^-25).
struct logarg {
  int e;             // the exponent, one more from i = 107 on
  const logent* t;   // r_i, lt_i
  dd z;              // m r_i - 1, exactly
};

inline logarg logreduce(double x) {
  uint64_t u = dbits(x);
  int e = (int)(u >> 52);
  if (e == 0) {  // subnormal: scale exactly into the normal range
    u = dbits(x * 0x1p54);
    e = (int)(u >> 52) - 54;
  }
  e -= 1023;
  uint64_t f = u & 0xFFFFFFFFFFFFFull;
  int i = (int)((f + (1ull << 43)) >> 44);
  const logent& t = logtab[i];
  if (i >= 107) e += 1;
  double m = bitsdbl(f | 0x3FF0000000000000ull);
  double mh = bitsdbl(dbits(m) & ~((1ull << 27) - 1));
  double ml = m - mh;
  return {e, &t, fastsum(mh * t.r - 1.0, ml * t.r)};
}

// pow's quick reduction, for positive normal x (bits ux), with crlog's table
// (logqtab), its m split for z^2 without a split of z: x = 2^e m, m in [0.6875, 1.375) by one subtraction of
// bit patterns, the row i from the next 9 bits. r_i has 10 significant
// bits, so m r_i - 1 is a multiple of 2^-62 and exactly a double while |z|
// <= 2^-9, which the generator checks for every row. m = mh + ml with mh
// the nearest multiple of 2^-25 below 1 and of 2^-24 above (bit 28 of the
// pattern rounded: 25 bits), |ml| <= 2^-25 (on 2^-53's grid), and r_i a
// multiple of 2^-9 below 1 and of 2^-10 above (the generator's rows): mh
// r_i (35 bits) and ml r_i (37 bits) are exact, zh = mh r_i - 1 is exact
// (Sterbenz), a multiple of 2^-34 below 2^-9 + 2^-25, so of 26 bits at
// most, zl = ml r_i has |zl| <= 2^-25, and z = zh + zl, representable, is
// exact too. lth_i is a multiple of 2^-42 as ln2a is, so c = e ln2a + lth_i
// (below 2^10) is exact; c + d with d = RN(RN(e ln2b) + ltl_i), |d| < 2^-33
// (two roundings of 2^-88; d = 0 when c = 0), is the Fast2Sum ch + cl, so that
// the head carries the whole of e ln2 + lt_i and w's tail stays small; and h
// + hl = ch + z exactly (Fast2Sum: ch = 0, or |ch| > 0.3 when e != 0, or
// |lth_i| >= |z| + 2^-40 > |z| + |d| as the generator checks).
struct logqarg {
  double z, zh, zl, h, hl, cl;
};

inline logqarg logqreduce(uint64_t ux) {
  uint64_t tmp = ux - logoff;
  int i = (int)(tmp >> 43) & 511;
  int e = (int)((int64_t)tmp >> 52);
  uint64_t um = ux - (tmp & 0xFFF0000000000000ull);
  const logent& t = logqtab[i];
  double m = bitsdbl(um), mh = bitsdbl((um + (1ull << 27)) & ~((1ull << 28) - 1));
  double zh = mh * t.r - 1.0, zl = (m - mh) * t.r;
  double z = zh + zl;
  double ed = e;
  dd c = fastsum(ed * ln2a + t.lth, ed * ln2b + t.ltl);
  double h = c.hi + z;
  return {z, zh, zl, h, (c.hi - h) + z, c.lo};
}

// log x from its reduction, as a normalised double-double of relative error
// below 2^-85 (the accurate phase).
//
// log(1 + z) = z - z^2/2 + z^3 (1/3 - z/4) + z^5 Q(z), Q = 1/5 - z/6 + ... -
// z^5/10; the first omitted term is below |z|^11/11 < 2^-102 <= 2^-93 |z|.
// z^2 and z^3 (1/3 - z/4) are double-doubles (relative error < 2^-100);
// z^5 Q is done in doubles: |z^5 Q| < 2^-47.2 with relative error below
// 11 * 2^-53, so its error is below 2^-96.8. The head z + (-z^2/2 + z^3/3 ...)
// is added exactly (TwoSum, Fast2Sum), the tails (each below 2^-50 |z|) in
// doubles with error below 2^-102 |z|.
//
// Then e ln2 + lt_i: e ln2a is exact (11 + 42 bits), lt_i has error
// 2^-106 |lt_i|, e ln2b has rounding error 2^-53 |e| 2^-44 and the omitted
// ln2c term |e| 2^-102; added exactly up to tails in doubles again. Unless
// e = 0 and i is 0 or 256 (where every error is relative to |z| and below
// 2^-92 |z|), |log x| >= 2^-10 and |log x| >= |e| / 3, so each absolute
// error above stays below 2^-87 |log x|; all together below 2^-86 |log x|.
dd logcore(const logarg& g0) {
  const int e = g0.e;
  const logent& t = *g0.t;
  const dd z = g0.z;
  dd z2 = twoprod(z.hi, z.hi);
  z2.lo += 2.0 * z.hi * z.lo;
  dd z3 = twoprod(z2.hi, z.hi);
  z3.lo += z2.hi * z.lo + z2.lo * z.hi;
  dd a = fastsum(third, -0.25 * z.hi);  // 1/3 - z/4
  a.lo += thirdlo - 0.25 * z.lo;
  dd c3 = twoprod(z3.hi, a.hi);
  c3.lo += z3.hi * a.lo + z3.lo * a.hi;
  double zh = z.hi;
  double q = 0.2 + zh * (-1.0 / 6 + zh * (1.0 / 7 + zh * (-0.125 + zh * (1.0 / 9 + zh * -0.1))));
  double r5 = z2.hi * z3.hi * q;

  dd s = twosum(-0.5 * z2.hi, c3.hi);
  dd v = fastsum(z.hi, s.hi);
  double lo = v.lo + (s.lo + z.lo + (-0.5 * z2.lo) + c3.lo + r5);

  dd c = fastsum(e * ln2a, t.lth);  // |e ln2a| >= ln2 > |lt_i| unless e = 0
  dd g = twosum(c.hi, v.hi);
  double lo2 = g.lo + c.lo + (e * ln2b + t.ltl + lo);
  return fastsum(g.hi, lo2);
}

// res 2^n * sign rounded to a multiple of 2^-1074 for -1076 <= n <= -1022,
// res = hi + lo normalised, 1/2 < hi < 2, of relative error werr; with ok
// false when the rounding is not decided. vh, vl are exact scalings (n + 1074
// >= -2), vh < 2^53; vh + 0.5 is exact below 2^52 and vh is an integer
// above; vh - vi is exact (Sterbenz); d has rounding error at most 2^-53,
// each step of 1 another 2^-54.
double subround(dd res, int n, double werr, double sign, bool& ok) {
  double sc = pow2(n + 1074);
  double vh = res.hi * sc, vl = res.lo * sc;
  double vi = vh < 0x1p52 ? std::floor(vh + 0.5) : vh;
  double d = (vh - vi) + vl;
  if (d > 0.5) vi += 1.0, d -= 1.0;  // vh a half-integer, vl across it
  if (d < -0.5) vi -= 1.0, d += 1.0;
  ok = std::abs(d) + (vh * werr + 0x1p-52) < 0.5;
  return sign * (vi * 0x1p-1074);
}

// e^w * sign for w = wh + wl with relative error werr (of e^w, from w's own
// error), given -745.14 <= wh <= 709.79, rounded to nearest; with ok false
// when the rounding is not decided (the accurate phase).
//
// k = round(wh 4096/ln2), |k| < 2^23, n = floor(k/4096), k = 4096 n + 64 a + b.
// r = w - k ln2/4096 with ln2/4096 = c1 + c2 + c3 (30, 30, 53 bits): wh - k c1
// is exact (both multiples of 2^-66 when k != 0, the difference below 2^-13),
// k c2 is exact and TwoSum-ed in; w's tail and k c3 are added in doubles with
// error below 2^-94; |r| < 2^-13.5.
// e^r - 1 = r + r^2/2 + r^3 (1/6 + r/24 + r^2/120 + r^3/720): the omitted
// terms are below 2^-106, r^2 is a TwoProduct, the cubic rest (below 2^-43)
// has error below 2^-94 and the tails of r add below 2^-94.
// 2^(a/64) 2^(b/4096) (1 + q) in double-double: error below 2^-100.
// So e^r relative error below 2^-92 plus werr.
double expsign(double wh, double wl, double werr, double sign, bool& ok) {
  double kd = (wh * expinv + 0x1.8p52) - 0x1.8p52;
  int k = (int)kd;
  double a = wh - kd * expc1;
  dd s = twosum(a, -(kd * expc2));
  double rl = s.lo + (wl - kd * expc3);
  dd r = twosum(s.hi, rl);

  double rh = r.hi;
  dd sq = twoprod(rh, rh);
  double p3 = rh * sq.hi * (1.0 / 6 + rh * (1.0 / 24 + rh * (1.0 / 120 + rh * (1.0 / 720))));
  dd q = fastsum(rh, 0.5 * sq.hi);
  q.lo += r.lo + rh * r.lo + 0.5 * sq.lo + p3;

  int kk = k + 1100 * 4096;  // non-negative for the shifts
  int n = (kk >> 12) - 1100;
  const ddent& t1 = exptab1[(kk >> 6) & 63];
  const ddent& t2 = exptab2[kk & 63];
  dd t = ddmul({t1.hi, t1.lo}, {t2.hi, t2.lo});
  dd tq = twoprod(t.hi, q.hi);
  tq.lo += t.hi * q.lo + t.lo * q.hi;
  dd res = fastsum(t.hi, tq.hi);
  res.lo += t.lo + tq.lo;
  res = fastsum(res.hi, res.lo);

  werr += 0x1p-90;  // e^r's own error (2^-92, above), with margin
  if (n < -1021) return subround(res, n, werr, sign, ok);
  ok = decided(res, res.hi * werr);
  return sign * (n > 0 ? res.hi * pow2(n - 1) * 2.0 : res.hi * pow2(n));
}

// pow's quick phase, all in doubles: |x|^y * sign for x the quick reduction
// of a positive normal |x| (logqreduce: c + z, z one exact double), 0 < |y|
// <= 2^64; with ok false when the rounding is not decided. Relative error
// bounds, with |z| <= 2^-9 and either c = 0 (|log x| >= |z| (1 - 2^-9)) or
// |log x| >= 2^-10 (crlog's quick phase):
//
// log x = e ln2 + lt_i + log(1 + z) and log(1 + z) = z - z^2/2 + z^3 Q(z), Q
// = 1/3 - z/4 + ... - z^5/8: the omitted terms are below |z|^9/8 < 2^-75 |z|.
// z^2 = z2 + ep, z2 = RN(z^2), with no split: ep = (zh^2 - z2) + zl (zh +
// z), zh^2 exact (26 bits) and zl (zh + z) = z^2 - zh^2, to four roundings.
// When c = 0 and zh = 0 (|z| < 2^-25), zh^2 - z2 = -z2 and zl (zh + z) =
// RN(z^2) = z2, so ep = 0, off by 2^-53 z^2 <= 2^-78 |z|; when c = 0
// otherwise, zh is a nonzero multiple of 2^-25 and |zl| <= 2^-25 <= |z|, so
// |zh^2 - z2| and |zl (zh + z)| are below 2^-23.4 |z|: errors below 2^-75 |z|;
// when c != 0, below 2^-84. t = z^3 Q as z3 (1/3 - z/4) + t5, t5 = z5 (1/5
// - z/6) + z5 z2 (1/7 - z/8) (below 2^-47.3 |log x|, added in the tail so
// that the head's chain is short: it costs w's tail its size, below), z3 =
// z2 z, z5 = z3 z2, has relative error below 5.7 2^-53 of its size |z|^3 /
// 2.99: below 2^-70.07 |z| when c = 0, and below 2^-52.07 2^-27 <= 2^-69.07
// |log x| otherwise. h + hl + cl = c + d + z exactly (logqreduce; d's two
// roundings, below 2^-76 |log x|), and -z2/2 + z3 (1/3 - z/4) and h + s1 are
// Fast2Sums (|z2/2| > |z3 (1/3 - z/4)|, and |h| > 2^-10.01 > |s1| unless c =
// 0, when h = z); the rounding errors of the tail sum and the table's 2^-97
// are below 2^-85 |log x|. So lh + ll is within 2^-68.9 |log x|.
//
// w = y log x: y lh exactly (Dekker; y's split is valid as |y| <= 2^64) plus y
// ll with rounding errors below 2^-102 |w|, so w's error is below 2^-68.85
// |wh| (and some 2^-1074 where the product underflows); |wl| < 2^-47.2 |wh|
// < 2^-37.6 (t5's 2^-47.3 and the tails' 2^-51).
//
// e^w: k = round(lh RN(y 16384/ln2)), |k| < 2^24.1, k = 16384 n + 128 a + b
// (within 2^-26 of wh 16384/ln2, so that |wh - k ln2/16384| < 2^-15.5).
// wh - k d1 is exact (d1 of 28 bits: k d1 is exact, both are multiples of
// ulp(wh) <= 2^-43, and the difference is below 2^-15.4 < 2^53 ulp(wh) as
// |wh| > 2^-15.6 when k != 0); rm = that - k d2 rounded (2^-69, and 2^-72
// for the product), the omitted k d3 below 2^-72.9: r = rm + wl within
// 2^-68.7, |rm| < 2^-15.5. e^r = 1 + q with q =
// rm + ((rm^2/2 + rm^3 (1/6 + rm/24)) + wl (1 + rm)), where wl enters to first
// order (the rest below 2^-76, as |wl| < 2^-37.6), the omitted terms are below 2^-84.4, the
// polynomial's errors 2^-83 and the last sum's 2^-69: q to 2^-67.8.
// 2^(a/128) 2^(b/16384) = A1 A2 + R, A1 A2 exact (heads of 26 bits), R = A1
// B2 + B1 D2 within 2^-75.3. (A1 A2 + R)(1 + q) = A1 A2 + m1 + R with m1 =
// RN(A1 A2 + R) q rounded (2^-68.4 each, the sum and the product; a shorter
// chain than A1 A2 q + R q). So e^w to 2^-66.6 + 2^-68.85 |wh| of A1 A2.
//
// The rounding test (Ziv): A1 A2 + (m1 + (R -+ err)) rounds m1 + ... by less
// than 2^-68.35 A1 A2 (|m1| < 2^-15.4 A1 A2) and R -+ err by 2^-77, so err
// (2^-66 + 1.5 2^-69 |wh|) takes those on too and the values are bounds of
// the true one; as rounding is monotone, when the two round alike, so does
// the true value.
[[gnu::always_inline]] inline double powfast(const logqarg& g, double y, double sign, bool& ok) {
  const double z = g.z;
  double z2 = z * z, z3 = z2 * z, z5 = z3 * z2;
  double ep = (g.zh * g.zh - z2) + g.zl * (g.zh + z);  // z^2 - z2
  double tail = g.cl - 0.5 * ep;
  double tt = z3 * (third - 0.25 * z);
  double t5 = z5 * (0.2 - z * (1.0 / 6)) + (z5 * z2) * (1.0 / 7 - 0.125 * z);
  dd s1 = fastsum(-0.5 * z2, tt);
  dd l = fastsum(g.h, s1.hi);
  double ll = l.lo + (g.hl + (s1.lo + (tail + t5)));

  double yq = y * expinvq;
  dd w = twoprod(l.hi, y);
  double wh = w.hi, wl = w.lo + ll * y;
  // e^w overflows from log((2 - 2^-53) 2^1023) = 709.7827128933840 on and
  // rounds to 0 up to log(2^-1075) = -745.1332191019412; w's error is far
  // below the margins.
  ok = true;
  if (!(std::abs(wh) < 709.79)) {  // one test on the common path
    if (wh > 709.79) return sign * inf;
    if (wh < -745.14) return sign * 0.0;
  }

  double kt = l.hi * yq + 0x1.8p52;  // not from wh: one product fewer in the chain
  double kd = kt - 0x1.8p52;
  int k = (int)(uint32_t)dbits(kt);  // kt's significand is 2^51 + k
  double rm = (wh - kd * expd1) - kd * expd2;
  double r2 = rm * rm;
  double e1 = rm + ((0.5 * r2 + (r2 * rm) * (1.0 / 6 + rm * (1.0 / 24))) + wl * (1.0 + rm));

  int kk = k + 1100 * 16384;  // non-negative for the shifts
  int n = (kk >> 14) - 1100;
  const expent& t1 = exptabhi[(kk >> 7) & 127];
  const expent& t2 = exptablo[kk & 127];
  double p0 = t1.a * t2.a;
  double rt = t1.a * t2.b + t1.b * t2.d;
  double m1 = (p0 + rt) * e1;

  double werr = 0x1p-66 + 0x1.8p-69 * std::abs(wh);
  double err = p0 * werr;
  double v = p0 + (m1 + (rt - err));
  ok = v == p0 + (m1 + (rt + err));
  // v 2^n is normal for -1021 <= n (1/2 < v <= 2), and overflows at n = 1023
  // exactly when the true value rounds to infinity.
  if ((unsigned)(n + 1021) <= 2044u) return v * (sign * pow2(n));
  if (n > 0) return sign * (v * pow2(n - 1) * 2.0);
  double hi = p0 + m1;
  return subround(fastsum(hi, (m1 - (hi - p0)) + rt), n, werr, sign, ok);
}

// log x for finite x > 0 where the quick phase failed or x is subnormal: the
// accurate phase (2^-86 of the true value is below 2^-85 of |a.hi|), then the
// exact path.
[[gnu::noinline]] double logacc(double x) {
  dd a = logcore(logreduce(x));
  if (decided(a, std::abs(a.hi) * 0x1p-85)) return a.hi;
  return mplog(x);
}

}  // namespace

double crlog(double x) {
  uint64_t ux = dbits(x);
  if ((ux >> 52) - 1 >= 0x7FE) {  // not positive normal
    if (!(x > 0)) {
      if (x == 0) return -inf;
      return x != x ? x + x : qnan;
    }
    if (x == inf) return x;
    return logacc(x);  // subnormal: the accurate phase scales it
  }

  // The quick reduction, with a table of its own (logqtab): x = 2^e m, m in
  // [0.6875, 1.375) by one subtraction of bit patterns, the row i from the
  // next 9 bits. r_i has 10 significant bits, so m r_i - 1 is a multiple of
  // 2^-62 and exactly a double while |z| <= 2^-9, which the generator checks
  // for every row: m = mh + ml with mh of 43 bits, mh r_i (53 bits) and ml r_i
  // (20 bits) are exact, mh r_i - 1 is exact (Sterbenz), and their sum,
  // representable, is exact too. lth_i is a multiple of 2^-42 as ln2a is, so c
  // = e ln2a + lth_i (below 2^10) is exact, and h + hl = c + z exactly
  // (Fast2Sum: c = 0, or |c| > 0.3 when e != 0, or |lth_i| >= |z| as the
  // generator checks). The 32-bit build, where a double built from the bits
  // of um stalls (two 32-bit stores and a load), takes m = x 2^-e (exact)
  // and mh = m rounded to a multiple of 2^-42 (43 bits; |ml| <= 2^-43 on
  // 2^-53's grid, 11 bits, ml r_i of 21): the same z.
  uint64_t tmp = ux - logoff;
  int i = (int)(tmp >> 43) & 511;
  int e = (int)((int64_t)tmp >> 52);
  const logent& t = logqtab[i];
#if defined(__i386__)
  double m = e <= 1022 ? x * pow2(-e) : bitsdbl(ux - (tmp & 0xFFF0000000000000ull));
  double mh = (m + 0x1.8p10) - 0x1.8p10;
#else
  uint64_t um = ux - (tmp & 0xFFF0000000000000ull);
  double m = bitsdbl(um), mh = bitsdbl(um & ~0x3FFull);
#endif
  double z = (mh * t.r - 1.0) + (m - mh) * t.r;
  double ed = e;
  double c = ed * ln2a + t.lth;
  double h = c + z;
  double hl = (c - h) + z;

  // log x = c + z + (e ln2b + ltl_i) + (log(1 + z) - z) + (e ln2c and the
  // table's 2^-97), and log(1 + z) - z = z^2 S, S = -1/2 + z/3 - ... + z^5/7
  // up to |z|^6 / (8 (1 - |z|)) < 2^-56.99. p = z^2 S' with z^5/7
  // economised (Chebyshev, logq1 and logq3 from the generator), which moves S
  // by at most 2^-45/112 = 2^-51.81, and by Estrin's scheme for a short
  // chain. The evaluation loses 2^-53.99 in the first pair and 2^-54 in each
  // of the two sums (the other terms' errors are below 2^-71), so p / z^2 is
  // within 2^-51.05 of S (at least 0.4993), and p within 2^-49.72 of log(1 +
  // z) - z; |p| <= 0.50066 z^2 < 2^-18.99.
  //
  // c = 0 (e = 0, r_i = 1): h = z, hl = 0, the tail is 0 and l = p exactly.
  // The rounding test (Ziv) adds 2^-52 |l| so that l +- err are rounded
  // outwards: err = z^2 2^-50 covers 2^-49.45 |p|.
  //
  // Otherwise the error is bounded absolutely: p's, below 2^-68.71; the
  // roundings of e ln2b (|e| <= 1024), of its sum with ltl_i and of that with
  // hl (all three below 2^-34), 2^-88 each; e ln2c, below 2^-92, and the
  // table's 2^-97; and the last sum's 2^-53 |l| with the test's 2^-52 |l|,
  // 2^-70.41: all together below 2^-68.32, covered by err = 2^-67.68.
  // |log x| >= 2^-10 here, so the test fails for about one argument in 25
  // next to 1's rows and at most one in 6,000 from |log x| > 1/4 on.
  //
  // As rounding is monotone, when h + (l - err) and h + (l + err) round
  // alike, so does the true value (x = 1 gives +0 and err = 0).
  double z2 = z * z, z4 = z2 * z2;
  double p = z2 * ((-0.5 + z * logq1) + z2 * (-0.25 + z * logq3) + z4 * (-1.0 / 6));
  double l = (hl + (ed * ln2b + t.ltl)) + p;
  double err = c == 0 ? z2 * 0x1p-50 : 0x1.4p-68;
  double v = h + (l - err);
  if (v == h + (l + err)) return v;
  return logacc(x);
}

namespace {

// |x|^y * sign for finite x != 0 and 0 < |y| <= 2^64 where the quick phase
// failed: the accurate logarithm (relative error 2^-86) and exp, then the
// exact path. Out of line, so that the quick phase keeps its registers.
[[gnu::noinline]] double powacc(double x, double y, double sign) {
  logarg g = logreduce(std::abs(x));
  dd l = logcore(g);
  dd w = twoprod(l.hi, y);
  w.lo += l.lo * y;
  w = fastsum(w.hi, w.lo);
  // As in powfast (a subnormal |x| comes here first): beyond these, e^w
  // overflows or rounds to 0.
  if (w.hi > 709.79) return sign * inf;
  if (w.hi < -745.14) return sign * 0.0;
  bool ok;
  double res = expsign(w.hi, w.lo, std::abs(w.hi) * 0x1p-85, sign, ok);
  if (ok) return res;
  return mppow(x, y);
}

// A subnormal |x| takes the accurate phase at once (its reduction scales).
inline double powgen(double x, double y, double sign) {
  uint64_t ux = dbits(std::abs(x));
  if (ux < 0x0010000000000000ull) return powacc(x, y, sign);
  bool ok;
  double res = powfast(logqreduce(ux), y, sign, ok);
  return ok ? res : powacc(x, y, sign);
}

}  // namespace

// The special values follow C's Annex F (F.10.4.4); the general case is
// e^(y log|x|) with the sign from y's parity for a negative x.
double crpow(double x, double y) {
  // The common case first: x positive and normal, y finite, nonzero and
  // |y| <= 2^64 (x = 1 gives w = 0 and 1 exactly).
  uint64_t ux = dbits(x), ay2 = dbits(y) & 0x7FFFFFFFFFFFFFFFull;
  if (ux - 0x0010000000000000ull < 0x7FE0000000000000ull && ay2 - 1 < 0x43F0000000000000ull)
    return powgen(x, y, 1.0);

  if (y == 0) return 1.0;
  if (x == 1) return 1.0;
  if (x != x || y != y) return x + y;
  double ax = std::abs(x), ay = std::abs(y);
  if (ay == inf) {
    if (ax == 1) return 1.0;
    return (ax < 1) == (y < 0) ? inf : 0.0;
  }
  int yk = ykind(y);
  if (x == 0) {
    if (y < 0) return yk == 1 ? 1.0 / x : inf;
    return yk == 1 ? x : 0.0;
  }
  if (ax == inf) {
    if (x > 0) return y < 0 ? 0.0 : inf;
    if (y < 0) return yk == 1 ? -0.0 : 0.0;
    return yk == 1 ? -inf : inf;
  }
  double sign = 1.0;
  if (x < 0) {
    if (yk == 0) return qnan;
    if (yk == 1) sign = -1.0;
  }
  // |log|x|| >= 2^-54 for x != 1, so |y| > 2^64 puts |w| beyond 2^10: the
  // result overflows or underflows (and such y are even).
  if (ay > 0x1p64) return (ax > 1) == (y > 0) ? inf : 0.0;
  return powgen(x, y, sign);
}
