// The exact paths: a small multiple-precision engine and Ziv's strategy
// (A. Ziv, "Fast evaluation of elementary mathematical functions with
// correctly rounded last bit", ACM TOMS 17, 1991). Each function is evaluated
// at n 32-bit limbs with a proven bound on its relative error; when every
// value within the bound rounds to the same double, that double is the
// correctly rounded result, otherwise n is doubled (4, 8, ... 64 limbs).
//
// Numbers are sign, exponent and n limbs: (-1)^s * 0.d * 2^e with the top
// bit of d[n-1] set (all limbs zero for 0). Every operation truncates its
// exact result to n limbs, so each costs a relative error below
// u = 2^(1 - 32n); the bounds below count errors in units of u, generously
// (each first-order term rounded up, products of small errors absorbed by
// the margin of a factor 4 in the rounding test). Plain integer arithmetic:
// 32-bit limbs, 64-bit products, no allocation, nothing shared between calls.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "consts.h"
#include "crmath.h"
#include "dd.h"
#include "mpview.h"

namespace {

const int maxlimbs = 112;  // 2/pi at its full 104 limbs times a 2-limb double, plus slack
static_assert(mplimbs + 1 <= pi4_n && mplimbs + 1 <= ln2_n, "pi/4 and ln 2 are read at one limb past the precision");
static_assert(twoopi_n + 2 <= maxlimbs, "the reduction's product holds 2/pi and a double");

static_assert(mplimbs <= maxlimbs, "the test view holds a value");

struct mp {
  int n;  // limbs in use
  int s;  // 1 when negative
  int e;  // binary exponent: value = (-1)^s * 0.d * 2^e
  uint32_t d[maxlimbs];  // little-endian; d[n-1] has its top bit set unless zero
};

bool iszero(const mp& a) { return a.d[a.n - 1] == 0; }

void setzero(mp& r, int n) {
  r.n = n;
  r.s = 0;
  r.e = 0;
  for (int i = 0; i < n; i++) r.d[i] = 0;
}

int clz32(uint32_t x) {
  int k = 0;
  while (!(x & 0x80000000u)) {
    x <<= 1;
    k++;
  }
  return k;
}

// The 32 bits of the little-endian integer w[0..wn) from bit p up (bits
// outside w read as 0; p may be negative).
uint32_t bits32(const uint32_t* w, int wn, int p) {
  int q = p >= 0 ? p / 32 : -((31 - p) / 32);
  int b = p - 32 * q;
  uint64_t lo = (q >= 0 && q < wn) ? w[q] : 0;
  uint64_t hi = (q + 1 >= 0 && q + 1 < wn) ? w[q + 1] : 0;
  return (uint32_t)((hi << 32 | lo) >> b);
}

// r = (-1)^s * 0.w * 2^e for the wide magnitude w[0..wn), normalised and
// truncated to n limbs. w may alias r.d.
void setwide(mp& r, const uint32_t* w, int wn, int e, int s, int n) {
  int t = wn - 1;
  while (t >= 0 && w[t] == 0) t--;
  if (t < 0) {
    setzero(r, n);
    return;
  }
  int top = 32 * t + 31 - clz32(w[t]);  // the leading one
  int lo = top + 1 - 32 * n;            // the result's last bit
  uint32_t d[maxlimbs];
  for (int i = 0; i < n; i++) d[i] = bits32(w, wn, lo + 32 * i);
  memcpy(r.d, d, sizeof(uint32_t) * n);
  r.n = n;
  r.s = s;
  r.e = e - (32 * wn - top - 1);
}

void setmp(mp& r, const mp& a, int n) { setwide(r, a.d, a.n, a.e, a.s, n); }

// r = (-1)^s * m * 2^e exactly (n >= 2).
void setint(mp& r, uint64_t m, int e, int s, int n) {
  uint32_t w[2] = {(uint32_t)m, (uint32_t)(m >> 32)};
  setwide(r, w, 2, e + 64, s, n);
}

// r = x exactly, for finite x (n >= 2).
void setdbl(mp& r, double x, int n) {
  uint64_t u = dbits(x);
  int be = (int)(u >> 52 & 0x7ff);
  uint64_t f = u & 0xFFFFFFFFFFFFFull;
  if (be == 0)
    setint(r, f, -1074, (int)(u >> 63), n);
  else
    setint(r, f | 1ull << 52, be - 1075, (int)(u >> 63), n);
}

// r = a table constant in [1/2, 1) times 2^e, truncated to n limbs.
void setconst(mp& r, const uint32_t* tab, int e, int n) {
  r.n = n;
  r.s = 0;
  r.e = e;
  for (int i = 0; i < n; i++) r.d[n - 1 - i] = tab[i];
}

// The leading 53 bits of a's magnitude as a double in [1/2, 1).
double top53(const mp& a) {
  uint64_t t = (uint64_t)a.d[a.n - 1] << 32 | (a.n >= 2 ? a.d[a.n - 2] : 0);
  return (double)(t >> 11) / 9007199254740992.0;
}

// a as a double (truncated; only for choosing exp's reduction).
double approx(const mp& a) {
  if (iszero(a)) return 0.0;
  double m = top53(a);
  int e = a.e;
  for (; e > 0; e--) m *= 2.0;
  for (; e < 0; e++) m *= 0.5;
  return a.s ? -m : m;
}

const int widelimbs = maxlimbs + 3;

// r = a + b, or a - b when sub. Both operands are aligned under one limb of
// headroom with at least two limbs below the result's precision, so the only
// losses are bits of the smaller operand far below the result (relative
// 2^-62 of an ulp) and the final truncation: error below 1.01 u.
void add(mp& r, const mp& a, const mp& b, int n, bool sub = false) {
  int bs = b.s ^ (sub ? 1 : 0);
  if (iszero(b)) {
    setmp(r, a, n);
    return;
  }
  if (iszero(a)) {
    setwide(r, b.d, b.n, b.e, bs, n);
    return;
  }
  int wn = n > a.n ? n : a.n;
  if (b.n > wn) wn = b.n;
  wn += 3;
  int E = (a.e > b.e ? a.e : b.e) + 32;  // W = w * 2^(E - 32 wn)
  uint32_t A[widelimbs], B[widelimbs], W[widelimbs];
  int sha = (a.e - 32 * a.n) - (E - 32 * wn), shb = (b.e - 32 * b.n) - (E - 32 * wn);
  for (int i = 0; i < wn; i++) {
    A[i] = bits32(a.d, a.n, 32 * i - sha);
    B[i] = bits32(b.d, b.n, 32 * i - shb);
  }
  int s = a.s;
  if (a.s == bs) {
    uint64_t c = 0;
    for (int i = 0; i < wn; i++) {
      c += (uint64_t)A[i] + B[i];
      W[i] = (uint32_t)c;
      c >>= 32;
    }
  } else {
    int i = wn - 1;
    while (i >= 0 && A[i] == B[i]) i--;
    if (i < 0) {
      setzero(r, n);
      return;
    }
    const uint32_t* x = A;
    const uint32_t* y = B;
    if (A[i] < B[i]) {
      x = B;
      y = A;
      s = bs;
    }
    uint64_t c = 0;  // borrow
    for (int k = 0; k < wn; k++) {
      uint64_t t = (uint64_t)x[k] - y[k] - c;
      W[k] = (uint32_t)t;
      c = (t >> 32) & 1;
    }
  }
  setwide(r, W, wn, E, s, n);
}

void sub(mp& r, const mp& a, const mp& b, int n) { add(r, a, b, n, true); }

// r = a * b: the full product, then truncation (error below u).
void mul(mp& r, const mp& a, const mp& b, int n) {
  if (iszero(a) || iszero(b)) {
    setzero(r, n);
    return;
  }
  uint32_t W[2 * maxlimbs];
  int wn = a.n + b.n;
  for (int i = 0; i < wn; i++) W[i] = 0;
  for (int i = 0; i < a.n; i++) {
    uint64_t c = 0;
    for (int j = 0; j < b.n; j++) {
      c += (uint64_t)a.d[i] * b.d[j] + W[i + j];
      W[i + j] = (uint32_t)c;
      c >>= 32;
    }
    W[i + b.n] = (uint32_t)c;
  }
  setwide(r, W, wn, a.e + b.e, a.s ^ b.s, n);
}

// r = a / m for 0 < m < 2^32: two limbs of quotient past a's own, so at
// least 32 (a.n + 1) significant bits before truncation (error below u).
void divsmall(mp& r, const mp& a, uint32_t m, int n) {
  if (iszero(a)) {
    setzero(r, n);
    return;
  }
  uint32_t W[maxlimbs + 2];
  int wn = a.n + 2;
  uint64_t rem = 0;
  for (int i = wn - 1; i >= 0; i--) {
    uint64_t cur = rem << 32 | (i >= 2 ? a.d[i - 2] : 0);
    W[i] = (uint32_t)(cur / m);
    rem = cur % m;
  }
  setwide(r, W, wn, a.e, a.s, n);
}

// 1/b by Newton's iteration y += y (1 - b y) at n + 1 limbs, from the
// double 1/top53(b) (relative error eps < 2^-51). One step takes eps to
// eps^2 + 2.1 u' (u' = 2^(1 - 32(n+1)): the truncations of b y, of 1 - b y,
// of y (1 - b y) and of the sum), so the bits of accuracy go acc -> 2 acc - 1
// and the loop ends with eps < 2.4 u' < 2^-30 u.
void recip(mp& y, const mp& b, int n) {
  int nn = n + 1;
  setdbl(y, 1.0 / top53(b), nn);
  y.e -= b.e;
  y.s = b.s;
  mp one, p, q;
  setint(one, 1, 0, 0, nn);
  for (int acc = 50; acc < 32 * nn; acc = 2 * acc - 1) {
    mul(p, b, y, nn);
    sub(q, one, p, nn);
    mul(p, y, q, nn);
    add(y, y, p, nn);
  }
}

// r = a / b: the reciprocal at n + 1 limbs, then one product (error below
// 1.01 u).
void quo(mp& r, const mp& a, const mp& b, int n) {
  mp y;
  recip(y, b, n);
  mul(r, a, y, n);
}

// r = sqrt(a), a >= 0: Newton's iteration for 1/sqrt(a), y += y (1 - a y^2) / 2
// at n + 1 limbs from the double 1/sqrt (eps < 2^-51), then r = a y. A step
// takes eps to 1.5 eps^2 (1 + eps) + 2.1 u', acc -> 2 acc - 2; the loop ends
// with eps < 3.2 u', and r has error below 1.01 u.
void sqrtmp(mp& r, const mp& a, int n) {
  if (iszero(a)) {
    setzero(r, n);
    return;
  }
  int nn = n + 1;
  int h = a.e >= 0 ? (a.e + 1) / 2 : -((-a.e) / 2);  // a = M 2^(2h), M in [1/4, 1)
  double m = top53(a);
  if (a.e - 2 * h == -1) m *= 0.5;
  mp y, t, one;
  setdbl(y, 1.0 / std::sqrt(m), nn);
  y.e -= h;
  setint(one, 1, 0, 0, nn);
  for (int acc = 50; acc < 32 * nn; acc = 2 * acc - 2) {
    mul(t, y, y, nn);
    mul(t, a, t, nn);
    sub(t, one, t, nn);
    mul(t, y, t, nn);
    t.e -= 1;
    add(y, y, t, nn);
  }
  mul(r, a, y, n);
}

int bit(const mp& a, int i) { return (int)(a.d[i >> 5] >> (i & 31) & 1); }

// Whether bits lo..hi-1 of a's mantissa all equal v (true when lo >= hi).
bool allbits(const mp& a, int lo, int hi, int v) {
  for (int i = lo; i < hi; i++)
    if (bit(a, i) != v) return false;
  return true;
}

double fromparts(int s, uint64_t bits) { return bitsdbl(bits | (uint64_t)s << 63); }

// v rounded to the nearest double (ties to even), with the subnormal range's
// fewer bits, overflow to infinity and underflow to zero, into out. Returns
// whether the rounding is decided: whether every value within 2^j units of
// v's last bit rounds the same way, i.e. v's bits past the double's are not
// within 2^j of the midpoint. Values near a double itself round to it from
// either side, across a binade boundary too; only midpoints are undecided.
bool rnd(const mp& v, int j, double* out) {
  if (iszero(v)) {
    *out = fromparts(v.s, 0);
    return true;
  }
  int N = 32 * v.n;
  if (v.e > 1024) {
    *out = fromparts(v.s, 0x7FF0000000000000ull);
    return true;
  }
  int B = v.e - 1 >= -1022 ? 53 : v.e + 1074;  // bits the double keeps
  if (B <= -1) {
    // Below 2^-1075 (the midpoint between 0 and the least subnormal): zero,
    // undecided only just under 2^-1075 itself.
    *out = fromparts(v.s, 0);
    return B <= -2 || !allbits(v, j, N, 1);
  }
  int L = N - B;  // bits past the double's
  uint64_t top = (uint64_t)v.d[v.n - 1] << 32 | v.d[v.n - 2];
  uint64_t K = B == 0 ? 0 : top >> (64 - B);
  int hb = bit(v, L - 1);
  bool decided = j + 2 <= L;
  if (decided) {
    bool mid = hb && allbits(v, j, L - 1, 0);    // [half, half + 2^j)
    bool below = !hb && allbits(v, j, L - 1, 1);  // [half - 2^j, half)
    bool above = hb && bit(v, j) && allbits(v, j + 1, L - 1, 0);
    decided = !(mid || below || above);
  }
  if (hb && (!allbits(v, 0, L - 1, 0) || (K & 1))) K++;
  if (B == 53) {
    int e = v.e;
    if (K == 1ull << 53) {
      K >>= 1;
      e++;
    }
    int be = e + 1022;
    if (be >= 2047)
      *out = fromparts(v.s, 0x7FF0000000000000ull);
    else
      *out = fromparts(v.s, (uint64_t)be << 52 | (K & 0xFFFFFFFFFFFFFull));
  } else {
    *out = fromparts(v.s, K);  // K * 2^-1074; K = 2^52 encodes 2^-1022
  }
  return decided;
}

// The bits of slack for an error of `units` u: 2^j >= 4 units, twice the
// 2 units of v's last bit that units u of relative error can reach.
int slack(double units) {
  int j = 2;
  for (double t = 1.0; t < units; t *= 2.0) j++;
  return j;
}

// ---- the series -------------------------------------------------------------

// True once term t no longer shows in sum s at n limbs: |t| < 2^-(32n+3) |s|.
bool negligible(const mp& t, const mp& s, int n) { return iszero(t) || t.e < s.e - 32 * n - 3; }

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

// r = x + x^3/3 + x^5/5 + ..., the signs alternating when alt (atan's
// series; without, atanh's), until a term no longer counts at precision n;
// returns the number of terms after the first.
int oddseries(mp& r, const mp& x, int n, bool alt) {
  mp x2, p, q;
  mul(x2, x, x, n);
  setmp(r, x, n);
  setmp(p, x, n);
  int k = 1;
  for (;; k++) {
    mul(p, p, x2, n);
    divsmall(q, p, (uint32_t)(2 * k + 1), n);
    add(r, r, q, n, alt && (k & 1));
    if (negligible(q, r, n)) break;
  }
  return k;
}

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
  double ax = std::fabs(x);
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
  double az = std::fabs(zd) * 2.0 + 1.0;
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
    if (std::fabs(y) >= 1048576.0) return false;  // 2^(ex y) far outside the range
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

const double inf = fromparts(0, 0x7FF0000000000000ull);
const double qnan = fromparts(0, 0x7FF8000000000000ull);

// ---- the functions ----------------------------------------------------------
// Each has its special values (answered at once, true) and its evaluation at
// n limbs for the other arguments, returning the error bound in units of u.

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

bool atanspecial(double x, double, double* out) {
  *out = std::isinf(x) ? (x > 0 ? pi2.hi : -pi2.hi) : x + x;
  return x == 0.0 || !std::isfinite(x);
}
double ataneval(mp& v, double x, double, int n) {
  mp a, one;
  setdbl(a, std::fabs(x), n);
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
  setdbl(a, std::fabs(y), n);
  setdbl(b, std::fabs(x), n);
  double units = angleeval(v, a, b, std::signbit(x), n);
  v.s = std::signbit(y);
  return units;
}

bool asinspecial(double x, double, double* out) {
  double ax = std::fabs(x);
  *out = ax > 1.0 ? qnan : ax == 1.0 ? (x > 0 ? pi2.hi : -pi2.hi) : x + x;
  return !(ax < 1.0) || x == 0.0;
}
double asineval(mp& v, double x, double, int n) {
  double ax = std::fabs(x);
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
  return !(std::fabs(x) < 1.0);
}
double acoseval(mp& v, double x, double, int n) {
  double ax = std::fabs(x);
  mp s, a;
  cosside(s, ax, n);
  setdbl(a, ax, n);
  return angleeval(v, s, a, x < 0, n) + 2.6;  // the angle of (x, s)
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
  double ax = std::fabs(x);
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
  double lunits = logeval(l, std::fabs(x), 0.0, n);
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

struct mpdef {
  bool (*special)(double x, double y, double* out);
  double (*eval)(mp& v, double x, double y, int n);
};

// ORDER mpfun
const mpdef mpdefs[] = {
    {sinspecial, sineval},     {cosspecial, coseval},   {asinspecial, asineval},
    {acosspecial, acoseval},   {atanspecial, ataneval}, {atan2special, atan2eval},
    {logspecial, logeval},    {powspecial, poweval},
};

const int nsteps = 5;
const int steplimbs[nsteps] = {4, 8, 16, 32, mplimbs};

// Ziv's loop: the precisions in turn until the rounding is decided; at the
// last, its rounding stands (only reached if a bound were wrong).
double ziv(int f, double x, double y) {
  double out;
  if (mpdefs[f].special(x, y, &out)) return out;
  for (int i = 0; i < nsteps; i++) {
    mp v;
    int n = steplimbs[i];
    double units = mpdefs[f].eval(v, x, y, n);
    if (rnd(v, slack(units), &out)) break;
  }
  return out;
}

}  // namespace

bool mpeval(int f, double x, double y, int n, mpview* out) {
  double r;
  if (f < 0 || f > mp_pow || n < 2 || n > mplimbs || mpdefs[f].special(x, y, &r)) return false;
  mp v;
  double units = mpdefs[f].eval(v, x, y, n);
  out->n = v.n;
  out->s = v.s;
  out->e = v.e;
  memcpy(out->d, v.d, sizeof(uint32_t) * v.n);
  out->j = slack(units);
  out->decided = rnd(v, out->j, &out->rounded);
  return true;
}

double mpsin(double x) { return ziv(mp_sin, x, 0.0); }
double mpcos(double x) { return ziv(mp_cos, x, 0.0); }
double mpasin(double x) { return ziv(mp_asin, x, 0.0); }
double mpacos(double x) { return ziv(mp_acos, x, 0.0); }
double mpatan(double x) { return ziv(mp_atan, x, 0.0); }
double mpatan2(double y, double x) { return ziv(mp_atan2, y, x); }
double mplog(double x) { return ziv(mp_log, x, 0.0); }
double mppow(double x, double y) { return ziv(mp_pow, x, y); }
