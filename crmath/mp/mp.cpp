// The exact paths' engine: a small multiple-precision arithmetic and Ziv's
// strategy (A. Ziv, "Fast evaluation of elementary mathematical functions
// with correctly rounded last bit", ACM TOMS 17, 1991). Each function's exact
// path (in its family's folder) evaluates it at n 32-bit limbs with a proven
// bound on its relative error; when every value within the bound rounds to
// the same double, that double is the correctly rounded result, otherwise n
// is doubled (4, 8, ... 64 limbs).
//
// Numbers are sign, exponent and n limbs: (-1)^s * 0.d * 2^e with the top
// bit of d[n-1] set (all limbs zero for 0). Every operation truncates its
// exact result to n limbs, so each costs a relative error below
// u = 2^(1 - 32n); the bounds count errors in units of u, generously (each
// first-order term rounded up, products of small errors absorbed by the
// margin of a factor 4 in the rounding test), each derived in the comment
// above its code; the test MpExact.ValuesWithinTheirBounds checks every
// function's against MPFR at every precision. Plain integer arithmetic:
// 32-bit limbs, 64-bit products, no allocation, nothing shared between calls.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "dd.h"
#include "mp/mp.h"

bool iszero(const mp& a) { return a.d[a.n - 1] == 0; }

void setzero(mp& r, int n) {
  r.n = n;
  r.s = 0;
  r.e = 0;
  for (int i = 0; i < n; i++) r.d[i] = 0;
}

static int clz32(uint32_t x) {
  int k = 0;
  while (!(x & 0x80000000u)) {
    x <<= 1;
    k++;
  }
  return k;
}

// The 32 bits of the little-endian integer w[0..wn) from bit p up (bits
// outside w read as 0; p may be negative).
static uint32_t bits32(const uint32_t* w, int wn, int p) {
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
void add(mp& r, const mp& a, const mp& b, int n, bool sub) {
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
static void recip(mp& y, const mp& b, int n) {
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
static bool allbits(const mp& a, int lo, int hi, int v) {
  for (int i = lo; i < hi; i++)
    if (bit(a, i) != v) return false;
  return true;
}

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
static int slack(double units) {
  int j = 2;
  for (double t = 1.0; t < units; t *= 2.0) j++;
  return j;
}

// True once term t no longer shows in sum s at n limbs: |t| < 2^-(32n+3) |s|.
bool negligible(const mp& t, const mp& s, int n) { return iszero(t) || t.e < s.e - 32 * n - 3; }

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

const int nsteps = 5;
const int steplimbs[nsteps] = {4, 8, 16, 32, mplimbs};

// Ziv's loop: the precisions in turn until the rounding is decided; at the
// last, its rounding stands (only reached if a bound were wrong).
double ziv(const mpdef& f, double x, double y) {
  double out;
  if (f.special(x, y, &out)) return out;
  for (int i = 0; i < nsteps; i++) {
    mp v;
    int n = steplimbs[i];
    double units = f.eval(v, x, y, n);
    if (rnd(v, slack(units), &out)) break;
  }
  return out;
}

// ORDER mpfun
const mpdef* const mpdefs[] = {&sindef, &cosdef, &asindef, &acosdef, &atandef, &atan2def, &logdef, &powdef};

bool mpeval(int f, double x, double y, int n, mpview* out) {
  double r;
  if (f < 0 || f > mp_pow || n < 2 || n > mplimbs || mpdefs[f]->special(x, y, &r)) return false;
  mp v;
  double units = mpdefs[f]->eval(v, x, y, n);
  out->n = v.n;
  out->s = v.s;
  out->e = v.e;
  memcpy(out->d, v.d, sizeof(uint32_t) * v.n);
  out->j = slack(units);
  out->decided = rnd(v, out->j, &out->rounded);
  return true;
}
