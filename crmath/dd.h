// Double-double arithmetic: a value carried as an unevaluated sum hi + lo of
// two doubles, |lo| <= ulp(hi) / 2. Error-free transformations after Knuth
// (TwoSum), Dekker (Fast2Sum, Split, TwoProduct; "A floating-point technique
// for extending the available precision", Numer. Math. 18, 1971), written
// without fused multiply-add so that both builds compute the same bits.
// Magnitudes are std::abs throughout crmath: MinGW-w64's fabs for i686 is
// an x87 instruction in inline assembly, through memory, where std::abs is
// the compiler's (one SSE2 mask).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

// The bits of a double and back.
inline uint64_t dbits(double x) {
  uint64_t u;
  memcpy(&u, &x, 8);
  return u;
}
inline double bitsdbl(uint64_t u) {
  double x;
  memcpy(&x, &u, 8);
  return x;
}

// 2^n for a normal exponent, -1022 <= n <= 1023: pow2bits from its bits,
// pow2tab as the product of two powers of 2 from tables (exact: the factors
// and the product are normal), the same value. The 32-bit build takes
// pow2tab, as there the compiler builds the bits in two 32-bit halves,
// stores them and loads the double, a load that stalls.
inline double pow2bits(int n) { return bitsdbl((uint64_t)(n + 1023) << 52); }
struct pow2tabs {
  double hi[32], lo[64];  // 2^(64 i - 1022), 2^j: i = (n + 1022) / 64 <= 31, j < 64
  constexpr pow2tabs() : hi(), lo() {
    lo[0] = 1;
    for (int j = 1; j < 64; j++) lo[j] = lo[j - 1] * 2;
    hi[0] = 0x1p-1022;
    for (int i = 1; i < 32; i++) hi[i] = hi[i - 1] * 0x1p64;
  }
};
inline constexpr pow2tabs pow2t{};
inline double pow2tab(int n) {
  unsigned i = (unsigned)(n + 1022);
  return pow2t.hi[i >> 6] * pow2t.lo[i & 63];
}
#if defined(__i386__)
inline double pow2(int n) { return pow2tab(n); }
#else
inline double pow2(int n) { return pow2bits(n); }
#endif

struct dd {
  double hi, lo;
};

// a + b exactly as s + e (Knuth's TwoSum: no condition on the operands).
inline dd twosum(double a, double b) {
  double s = a + b;
  double bb = s - a;
  double e = (a - (s - bb)) + (b - bb);
  return {s, e};
}

// a + b exactly as s + e, for |a| >= |b| (or a == 0).
inline dd fastsum(double a, double b) {
  double s = a + b;
  return {s, b - (s - a)};
}

// a split into hi + lo, each of at most 26 significant bits (Veltkamp).
// Valid for |a| < 2^996; callers scale larger operands first.
inline dd split(double a) {
  const double c = 134217729.0;  // 2^27 + 1
  double t = c * a;
  double hi = t - (t - a);
  return {hi, a - hi};
}

// a * b exactly as p + e (Dekker's TwoProduct), barring underflow and
// overflow of the partial products.
inline dd twoprod(double a, double b) {
  double p = a * b;
  dd x = split(a), y = split(b);
  double e = ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo;
  return {p, e};
}

// Sums and products of double-doubles; relative error a small multiple of
// 2^-104 (Joldes, Muller, Popescu, "Tight and rigorous error bounds for basic
// building blocks of double-word arithmetic", ACM TOMS 44, 2017: DWPlusDW,
// DWTimesDW).
inline dd ddadd(dd a, dd b) {
  dd s = twosum(a.hi, b.hi);
  dd t = twosum(a.lo, b.lo);
  s.lo += t.hi;
  s = fastsum(s.hi, s.lo);
  s.lo += t.lo;
  return fastsum(s.hi, s.lo);
}

inline dd ddmul(dd a, dd b) {
  dd p = twoprod(a.hi, b.hi);
  p.lo += a.hi * b.lo + a.lo * b.hi;
  return fastsum(p.hi, p.lo);
}

inline dd ddmuld(dd a, double b) {
  dd p = twoprod(a.hi, b);
  p.lo += a.lo * b;
  return fastsum(p.hi, p.lo);
}

// v with the sign of s, for v with its sign bit clear: copysign, or in the
// 32-bit build withsigntab, a product by +-1 (exact), as MinGW-w64's
// copysign for i686 writes the halves to memory and reads the double back
// (a load that stalls).
inline double withsigntab(double v, double s) {
  static const double pm[2] = {1.0, -1.0};
  return v * pm[std::signbit(s)];
}
#if defined(__i386__)
inline double withsign(double v, double s) { return withsigntab(v, s); }
#else
inline double withsign(double v, double s) { return std::copysign(v, s); }
#endif

// a = m 2^e with m odd (a finite, nonzero).
inline void oddparts(double a, uint64_t* m, int* e) {
  uint64_t u = dbits(a);
  int be = (int)((u >> 52) & 0x7FF);
  uint64_t f = u & 0xFFFFFFFFFFFFFull;
  *m = be ? f | (1ull << 52) : f;
  *e = be ? be - 1075 : -1074;
  while (!(*m & 1)) *m >>= 1, ++*e;
}

// hi + lo (hi = RN(hi + lo)) is within err of the true value: hi is its
// correct rounding if |lo| + err stays below half the smaller gap next to hi,
// 2^(e-53) for 2^e <= |hi| < 2^(e+1), or 2^(e-54) if |hi| = 2^e. Scaling |hi|
// by 1 - 2^-53 moves only a power of 2 down a binade, so its exponent bits
// give that gap without a branch. Monotonic rounding makes the
// floating-point comparison safe. A zero hi is never decided.
inline bool decided(dd s, double err) {
  double g = bitsdbl(dbits(std::abs(s.hi) * (1 - 0x1p-53)) & 0x7FF0000000000000ull);
  return std::abs(s.lo) + err < g * 0x1p-53;
}

// y's kind for pow's signs: 0 not an integer (or NaN), 1 odd, 2 even (every
// double of magnitude 2^53 or more is even, infinities too).
inline int ykind(double y) {
  double a = std::abs(y);
  if (a >= 0x1p53) return 2;
  if (std::floor(a) != a) return 0;
  return ((int64_t)a & 1) ? 1 : 2;
}
