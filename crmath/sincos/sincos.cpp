// sin and cos, correctly rounded to nearest (Ziv, "Fast evaluation of
// elementary mathematical functions with correctly rounded last bit", ACM
// TOMS 17, 1991): reduce x to r = x - q pi/2 as a double-double, evaluate sin
// or cos of r from a table of sin, cos at j/512 and short Taylor polynomials
// in double-double, then hand the rare results too close to a rounding
// boundary for the proven error bound to mpsin / mpcos.
//
// Reduction (Muller, "Elementary Functions", ch. 11; Handbook of
// Floating-Point Arithmetic, ch. 11): |x| <= 2^20 by Cody and Waite
// ("Software Manual for the Elementary Functions", 1980) with pi/2 in four
// parts, larger |x| by Payne and Hanek ("Radian reduction for trigonometric
// functions", SIGNUM Newsletter 18, 1983) with the first 1,216 bits of 2/pi
// (consts.h). Over all doubles |r| >= 2^-61 (the closest case is
// 6381956970095103 * 2^797, found by Kahan and McDonald's continued-fraction
// method, Muller's table 11.1; the test Trig.NearMultiplesOfPiOver2 runs it
// and its neighbours), so an absolute error of 2^-128 or 2^-166 in r is at
// most 2^-67 or 2^-105 relative; the rounding test takes the absolute error
// as it is rather than relying on that bound.
//
// Each error bound is derived in the comment above the code it bounds;
// crmath/README.md lists them with what proves each.
#include <cmath>
#include <cstdint>

#include "consts.h"
#include "crmath.h"
#include "dd.h"
#include "sincosquick.h"
#include "sincostab.h"

namespace {

const double round_c = 0x1.8p52;  // adding and subtracting rounds to an integer below 2^51
const double cw_max = 0x1p20;     // Cody-Waite below: k < 2^20 keeps k * pio2_1..3 exact
const double cw_err = 0x1p-128;   // absolute error of the Cody-Waite r, see reduce_cw
const double ph_err = 0x1p-166;   // absolute error of the Payne-Hanek r, see reduce_ph
const double eval_err = 0x1p-69;  // relative error of the evaluation, see eval
// 512 r from r 2/pi, for the table index (256 pi: exact, a power of 2 times pi's double).
constexpr double pi256 = 256 * pi1.hi;

// x = q pi/2 + r modulo 2 pi, r = hi + lo with |lo| <= ulp(hi)/2 and
// |r| <= pi/4 + 2^-32, known to an absolute error err; jd = j, the index of
// the table point j/512 nearest |r|, or next to it.
struct reduced {
  dd r;
  int q;
  double err, jd;
};

double nearest512(double r) { return (std::abs(r) * 512 + round_c) - round_c; }

// 0 < x <= 2^20. k = round(x 2/pi) < 2^20 and each of pio2_1..3 has 33 bits,
// so k pio2_i is exact; x - k pio2_1 is a multiple of 2^-53 below 1 and exact;
// the two TwoSums are exact. What rounds: k pio2_4 (2^-131), the sum of the
// TwoSum tails (2^-105 |r| + 2^-151, as |s.hi| <= |r| + 2^-45), the last
// subtraction (2^-105 |r| + 2^-131), and pi/2 itself beyond pio2_4 (k 2^-157):
// below 2^-129.6 absolute and 2^-104 relative, within cw_err and eval_err's
// margin.
[[gnu::noinline]] reduced reduce_cw(double x) {
  double k = (x * twoopi_hi + round_c) - round_c;
  double y = x - k * pio2_1;
  dd s = twosum(y, -(k * pio2_2));
  dd s2 = twosum(s.hi, -(k * pio2_3));
  double t = (s.lo + s2.lo) - k * pio2_4;
  dd r = twosum(s2.hi, t);
  return {r, (int)(uint32_t)(int64_t)k & 3, cw_err, nearest512(r.hi)};
}

// The same with pi/2 in three parts (33, 33, 53 bits), for the common case:
// y - k pio2_2 by TwoSum, exact; what rounds: pio2_3 itself, beyond pi/2 -
// pio2_1 - pio2_2 (k 2^-118.9), k pio2_3 (k 2^-118), the tail's subtraction
// (k 2^-117 + 2^-106 |r|): k 2^-115 absolute in all. The final Fast2Sum
// needs |s.hi| >= 2^-40 > the tail; closer to a multiple, reduce_cw.
const double pio2_3s = pio2_3 + pio2_4;
// The table index comes from x 2/pi - k, within 2^-51 x 2/pi <= 2^-31.6 of
// r 2/pi, so that the table is read while r is computed: at a boundary it may
// be the point next to the nearest, |z| <= 2^-10 + 2^-31.6 in eval.
[[gnu::always_inline]] inline reduced reduce_cwfast(double x) {
  double t = x * twoopi_hi;
  double k = (t + round_c) - round_c;
  double jd = (std::abs(t - k) * pi256 + round_c) - round_c;
  double y = x - k * pio2_1;
  dd s = twosum(y, -(k * pio2_2));
  if (std::abs(s.hi) < 0x1p-40) return reduce_cw(x);
  return {fastsum(s.hi, s.lo - k * pio2_3s), (int)(uint32_t)(int64_t)k & 3, k * 0x1p-115, jd};
}

// 64 bits of the little-endian 32-bit-limbed p from bit pos on.
uint64_t bitsat(const uint32_t* p, int pos) {
  int i = pos >> 5, b = pos & 31;
  uint64_t lo = p[i] | (uint64_t)p[i + 1] << 32, hi = p[i + 2];
  return (lo >> b) | (b ? hi << (64 - b) : 0);
}

// x > 2^20 finite. x = m 2^e (m of 53 bits, e >= -32). Bits of 2/pi of
// weight 2^-i with i <= e - 2 add multiples of 4 to x 2/pi, so the product
// starts at the word holding bit e - 1 and takes 256 bits: m times that window
// is exact, its binary point lies sh >= 223 bits up, and the bits left out
// weigh less than 2^(53 - sh) <= 2^-170. Of the fraction f, 192 bits are kept;
// after rounding q to nearest, |f| <= 1/2 and |f| >= 2^-62 (the closest case
// above), so 128 bits from f's leading one are exact to 2^-127 relative.
// f as a double-double: 2^-105 relative; times pi/2 as a double-double
// (Joldes, Muller, Popescu 2017, DWTimesDW1: 7 u^2): 2^-102 relative. So r is
// within 2^-169 absolute (ph_err) and 2^-101.8 relative (within eval_err's
// margin).
[[gnu::noinline]] reduced reduce_ph(double x) {
  uint64_t u = dbits(x);
  int e = (int)(u >> 52) - 1075;
  uint64_t m = (u & 0xFFFFFFFFFFFFFull) | 1ull << 52;
  int j0 = e >= 2 ? (e - 2) / 32 : 0;
  static_assert((2046 - 1075 - 2) / 32 + 8 <= twoopi_n, "the largest double's window lies within 2/pi's limbs");
  uint32_t w[8];
  for (int i = 0; i < 8; i++) w[i] = twoopi_limbs[j0 + 7 - i];
  uint32_t p[12] = {};
  for (int b = 0; b < 2; b++) {
    uint64_t mb = b ? m >> 32 : m & 0xFFFFFFFFu, c = 0;
    for (int i = 0; i < 8; i++) {
      uint64_t t = w[i] * mb + p[i + b] + c;
      p[i + b] = (uint32_t)t;
      c = t >> 32;
    }
    p[8 + b] = (uint32_t)c;
  }
  int sh = 32 * (j0 + 8) - e;
  int q = (int)(bitsat(p, sh) & 3);
  uint64_t c0 = bitsat(p, sh - 64), c1 = bitsat(p, sh - 128), c2 = bitsat(p, sh - 192);
  bool neg = c0 >> 63;
  if (neg) {  // f - 1: the 192-bit two's complement
    q = (q + 1) & 3;
    c2 = ~c2 + 1;
    uint64_t carry = c2 == 0;
    c1 = ~c1 + carry;
    carry = carry && c1 == 0;
    c0 = ~c0 + carry;
  }
  int sc = 0;  // f = (c0 2^-64 + c1 2^-128 + c2 2^-192) 2^-sc
  for (int i = 0; i < 2 && c0 == 0; i++) {
    c0 = c1, c1 = c2, c2 = 0;
    sc += 64;
  }
  if (c0 == 0) return {{0, 0}, 0, 1.0, 0};  // cannot happen (|f| >= 2^-62); the caller falls back
  int lz = 0;
  while (!(c0 >> 63)) c0 <<= 1, lz++;
  if (lz) {
    c0 |= c1 >> (64 - lz);
    c1 = c1 << lz | c2 >> (64 - lz);
  }
  sc += lz;
  dd f = fastsum((double)(c0 >> 11) * 0x1p-53, (double)(c0 & 0x7FF) * 0x1p-64 + (double)c1 * 0x1p-128);
  dd r = ddmul(f, pi2);
  double s = pow2(-sc);
  if (neg) s = -s;
  r = {r.hi * s, r.lo * s};
  return {r, q, ph_err, nearest512(r.hi)};
}

// Taylor coefficients, each rounded to nearest.
const double s3 = -1.0 / 6, s5 = 1.0 / 120, s7 = -1.0 / 5040;
const double c4 = 1.0 / 24, c6 = -1.0 / 720;

// sin(q pi/2 + r), negated if neg, as hi + lo, for |r| <= pi/4 + 2^-32.
// With a = jd/512 (nearest |r|, or next to it: |z| <= 2^-10 + 2^-31.6, which
// the bounds below allow for), z = |r.hi| - a (exact by Sterbenz's lemma, as
// a/2 <= |r.hi| <= 2a or a = 0), w = +-r.lo and u = z + w, sin(a + u) and
// cos(a + u) are both
//   P + Q u + P (cos u - 1) + Q (sin u - u)
// with (P, Q) = (S, C) or (C, -S), S and C being sin a and cos a from the
// table; choosing the pair by selection rather than a branch saves the
// mispredictions of random quadrants. Q z is Q26 zh + Q26 zl + (Qh - Q26) z
// with Q26 = Qh cut to 26 bits and zh = z on a grid of 2^-36 (27 bits):
// Q26 zh and Qh - Q26 are exact, so P + Q26 zh is a double-double by
// Fast2Sum (|Q z| <= 2^-10 <= |P| or P = 0); Q26 zl (|zl| <= 2^-37) rounds
// by 2^-90, nothing when j = 0 (Q26 = 1 or 0), under 2^-80 R otherwise. The
// rest, below 2^-19.8 of the result, in doubles, with cos u - 1 = pc(z) - z w
// and sin u - u = ps(z) - z^2 w / 2 to 2^-84 (series cut after z^6 and z^7:
// 2^-95). Error bound, u = 2^-53, in units of 2^-74 of the result R, sine
// with j >= 1 being the worst (P = S <= 2R, as |r| >= a/2): P pc with pc to
// 3u, Ph to u and Pl left out: 10; Q ps to 7u of z^3/6 <= 2^-22.6 R: 2.3
// (with the coefficients' rounding: 2.7); their sum: 2.3; the final
// addition: 2.4; the tails (Fast2Sum's, Pl, Ql z, Qh w, P z w, Q26 zl,
// (Qh - Q26) z), below 2^-24.4 R, summed to 7u of that: 0.8; the table to
// 2^-105 and r to 2^-101.8 relative. In all 18.2 units: 2^-69.8 R, within
// eval_err = 2^-69. For the cosine (P = C <= 1.002 R) it is about a third.
const double signs[2] = {1.0, -1.0};

// The selections are loads from computed addresses: no branch.
[[gnu::always_inline]] inline dd eval(dd r, double jd, int q, bool neg) {
  int rneg = r.hi < 0, c = q & 1;
  double ah = std::abs(r.hi), w = r.lo * signs[rneg];
  const double* t = sincostab[(int)jd];
  double a = jd * (1.0 / 512), z = ah - a;
  double g36 = (ah + 0x1.8p16) - 0x1.8p16;
  double zh = g36 - a, zl = ah - g36;
  double ph = t[2 * c], pl = t[2 * c + 1], qh = t[2 + 2 * c], ql = t[3 + 2 * c], q26 = t[6 + c];
  double q2 = z * z;
  double pc = q2 * (-0.5 + q2 * (c4 + q2 * c6));
  double ps = (z * q2) * (s3 + q2 * (s5 + q2 * s7)) - 0.5 * q2 * w;
  dd s = fastsum(ph, q26 * zh);
  // Summed as a tree: the same bound, a shorter chain of dependent additions.
  double tails = ((s.lo + pl) + q26 * zl) + (((qh - q26) + ql) * z + w * (qh - ph * z));
  s = fastsum(s.hi, tails + (ph * pc + qh * ps));
  // sin(-r) = -sin r; cos is even. The sign of lo does not matter to the
  // rounding test.
  return {s.hi * signs[((q >> 1) ^ (rneg & (c ^ 1)) ^ (int)neg) & 1], s.lo};
}

// The rare undecided results, kept out of line so that the common path stays
// short: after the three-part Cody-Waite reduction, the four-part one gets a
// try before the exact path.
[[gnu::noinline]] double slow(double x, bool cosine) {
  double ax = std::abs(x);
  if (ax <= cw_max) {
    reduced d = reduce_cw(ax);
    dd s = eval(d.r, d.jd, cosine ? d.q + 1 : d.q, !cosine && x < 0);
    if (decided(s, std::abs(s.hi) * eval_err + d.err)) return s.hi;
  }
  return cosine ? mpcos(x) : mpsin(x);
}

// sin x (cosine unset) or cos x for finite |x| >= 2^-27, the accurate phase
// (and the only one above 2^20). Cody-Waite's reduction is exact below pi/4
// (k = 0): no branch for those.
[[gnu::noinline]] double trig(double x, bool cosine) {
  double ax = std::abs(x);
  reduced d = ax <= cw_max ? reduce_cwfast(ax) : reduce_ph(ax);
  // cos is sin a quadrant on; sin(-x) = -sin x, cos(-x) = cos x.
  dd s = eval(d.r, d.jd, cosine ? d.q + 1 : d.q, !cosine && x < 0);
  if (!decided(s, std::abs(s.hi) * eval_err + d.err)) return slow(x, cosine);
  return s.hi;
}

// The quick phase, for 2^-27 <= |x| <= 2^20: x = m pi/512 + z with one
// rounding of x 512/pi, so that m's low bits give both the table row j =
// m mod 256 and the quadrant q = floor(m / 256) mod 4 (two's complement
// makes negative x the same), and sin x = +-sin(j pi/512 + z) or
// +-cos(j pi/512 + z), as in eval: P + Q z + P (cos z - 1) + Q (sin z - z)
// with (P, Q) = (S, C) or (C, -S) from sincosq. No double-double work but
// the exact head P + Q26 z27 and no normalisation: the tails add in
// doubles, the polynomials take z rounded, and the rounding test is Ziv's
// with two roundings of the sum.
//
// Reduction. t = x 512/pi rounded, m = t rounded to an integer (|m| <= 2^20
// 512/pi + 1 < 2^27.4), so |x 512/pi - m| <= 1/2 + 2^-24.6 and z = x - m
// pi/512 has |z| <= 2^-8.348. pi/512 = p1 + p2 + p3 + d (consts.h's pio2q_i
// times 2^-8: 25 and 25 bits truncated, p2 in [2^-34, 2^-33) on a grid of
// 2^-58, |p3| < 2^-61.8, |d| <= 2^-115): m p1 and m p2 are exact. If m = 0,
// zh = x. Otherwise |x| >= 2^-8.35, in [2^E, 2^(E+1)) with -9 <= E <= 19,
// and y = x - m p1 lies on the grid of ulp(x) = 2^(E-52) (m p1 on 2^-32's)
// with |y| <= 2^-8.348 + |m| 2^-33.9 <= 2^-8.348 + |x| 2^-26.5 < 2^(E+1),
// and zh = y - m p2 on the grid of min(ulp(x), 2^-58) >= 2^-61 with |zh| <=
// 2^-8.348 + |m| 2^-61.8 < 2^-8: each needs at most 53 bits, so both are
// exact. zl = -RN(m p3), |zl| <= 2^-34.4; z = zh + zl + e with |e| <= |m|
// 2^-113.9 (the product's rounding and d). zr = RN(zh + zl) is within 2^-62
// + |e| of z.
//
// Evaluation. With R the exact result before its sign, |P| <= 2 (1 + 2^-21)
// R (for j >= 1, or the cosine's rows, R is the sine of an angle at least
// half of asin P, as |z| <= pi/1024 (1 + 2^-23)) and |Q z| <= (1 + 2^-17) R.
// z27 = zh on a grid of 2^-35 (at most 27 bits as |zh| < 2^-8) and dl = zh -
// z27 are exact, Q26 z27 is exact, and P + Q26 z27 is a Fast2Sum (|P| >=
// sin(pi/512) > 2^-8 >= |Q26 z27|, or P = 0). The rest of Q z is Q26 (dl +
// zl) + Qr zr with Qr = (Qh - Q26) + Ql, |Qr| <= 2^-25 |Q|: relative errors
// below 2^-77 R, and absolute ones below 5 u (|dl| + |zl|) + |Q26 e| (u =
// 2^-53). In units of 2^-70 R: P (cos z - 1) from (Ph zr^2) (-1/2 + zr^2 c4
// + zr^4 c6), four roundings of |P| z^2/2 <= 2^-16.7 R: 4.9, and zr for z:
// |P z| 2^-62 <= 2^-69.35 R, 1.6; Q (sin z - z) from (Qh zr zr^2) (s3 +
// zr^2 s5 + zr^4 s7), six roundings of 2^-19.28 R: 1.2; the series cut
// after z^6 and z^7: 2^-82 R; the tails' sum, two roundings of at most
// 2^-16.4 R + |dl| + |zl| (pc + ps and the last; the other two of far
// less): 3.0, and one more for the test's own roundings of tail -+ err:
// 1.5; the table, 2^-105. In all 12.2 units, 2^-66.4 R, within quick_err =
// 2^-66 of |s.hi| >= (1 - 2^-16) R with room for err's own roundings; the
// absolute part, 8 u (|dl| + |zl|) + |m| 2^-113.9, within 2^-50 |dl| + |m|
// 2^-108 (|zl| <= |m| 2^-61.8). Then RN(s.hi + RN(tail - err)) and RN(s.hi + RN(tail + err)) bound
// the rounding of the exact sum (rounding is monotone): equal, it is that.
const double quick_k = 256 * twoopi_hi;  // 512/pi rounded: RN(2/pi) times 2^8
const double quick_p1 = pio2q_1 / 256, quick_p2 = pio2q_2 / 256, quick_p3 = pio2q_3 / 256;
const double quick_err = 0x1p-66;
const double grid35 = 0x1.8p17;  // adding and subtracting rounds |v| < 2^16 to a multiple of 2^-35

[[gnu::always_inline]] inline bool quick(double x, unsigned qoff, double* res) {
  double t = x * quick_k;
  double sr = t + round_c;
  double m = sr - round_c;
  uint32_t mb = (uint32_t)dbits(sr);  // m mod 2^32 (sr's significand is 2^51 + m)
  const double* tb = sincosq[mb & 255];
  unsigned q = ((mb >> 8) + qoff) & 3, c = q & 1;
  double zh = (x - m * quick_p1) - m * quick_p2;
  double zl = -(m * quick_p3);
  double zr = zh + zl;
  double z27 = (zh + grid35) - grid35;
  double dl = zh - z27;
  double ph = tb[2 * c], pl = tb[2 * c + 1], qh = tb[2 + 2 * c], ql = tb[3 + 2 * c], q26 = tb[6 + c];
  dd s = fastsum(ph, q26 * z27);
  double lin = q26 * (dl + zl) + ((qh - q26) + ql) * zr;
  double z2 = zr * zr, z4 = z2 * z2;
  double pc = (ph * z2) * ((-0.5 + z2 * c4) + z4 * c6);
  double ps = ((qh * zr) * z2) * ((s3 + z2 * s5) + z4 * s7);
  double tail = ((s.lo + pl) + lin) + (pc + ps);
  double err = std::abs(s.hi) * quick_err + (std::abs(dl) * 0x1p-50 + std::abs(m) * 0x1p-108);
  double lo = s.hi + (tail - err), hi = s.hi + (tail + err);
  if (lo != hi) return false;
  *res = lo * signs[q >> 1];
  return true;
}

}  // namespace

// Below 2^-26, x - sin x < x^3/6 is under half the gap below |x| (2^-54 |x|
// for a power of 2, more otherwise), so sin x rounds to x; subnormals too.
double crsin(double x) {
  double ax = std::abs(x);
  if (!(ax < INFINITY)) return x - x;  // NaN stays NaN, +-inf gives NaN
  if (ax < 0x1p-26) return x;
  double r;
  if (ax <= cw_max && quick(x, 0, &r)) return r;
  return trig(x, false);
}

// Below 2^-27, 1 - cos x < x^2/2 < 2^-55, under half the gap below 1.
double crcos(double x) {
  double ax = std::abs(x);
  if (!(ax < INFINITY)) return x - x;
  if (ax < 0x1p-27) return 1.0;
  double r;
  if (ax <= cw_max && quick(x, 1, &r)) return r;
  return trig(x, true);
}
