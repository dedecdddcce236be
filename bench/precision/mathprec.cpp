// Measures how the platform's transcendental functions agree with glibc's.
// The same program runs natively (glibc) and, built for 32-bit Windows,
// under Wine, where it computes every value twice: at 53-bit and at 64-bit
// x87 precision. mathprec.sh builds both, runs them and compares.
//
// Output: one line per call, "f i args bits" natively, "f i args bits53
// bits64" on Windows (the bit patterns in hex; args: the arguments joined by
// a colon, so the comparison can check that both runs used the same). Arguments come from a fixed
// generator, so both programs see the same ones.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

constexpr int NARG = 20000;

static uint64_t seed = 0x9e3779b97f4a7c15ull;
static uint64_t next64() {  // splitmix64
  uint64_t z = (seed += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
static double unit() { return (double)(next64() >> 11) * 0x1p-53; }  // [0, 1)
static double uni(double a, double b) { return a + (b - a) * unit(); }
// Magnitude 10^lo to 10^hi, evenly in the binary exponent; random sign if
// asked. Built with ldexp, which is exact: a pow here would give the two
// runs different arguments.
static double logu(double lo, double hi, bool sign) {
  int elo = (int)std::floor(lo * 3.321928094887362), ehi = (int)std::floor(hi * 3.321928094887362);
  int e = elo + (int)(next64() % (uint64_t)(ehi - elo));
  double v = std::ldexp(1.0 + unit(), e);
  return sign && (next64() & 1) ? -v : v;
}

static uint64_t bits(double v) {
  uint64_t u;
  memcpy(&u, &v, sizeof u);
  return u;
}

typedef double (*fn1)(double);
typedef double (*fn2)(double, double);

#if defined(_WIN32) && defined(__i386__)
static unsigned short setpc(unsigned short pc) {  // pc: 2 = 53-bit, 3 = 64-bit
  unsigned short old, cw;
  __asm__ __volatile__("fnstcw %0" : "=m"(old) : : "memory");
  cw = (unsigned short)((old & ~0x0300) | (pc << 8));
  __asm__ __volatile__("fldcw %0" : : "m"(cw) : "memory");
  return old;
}
static void restore(unsigned short old) { __asm__ __volatile__("fldcw %0" : : "m"(old) : "memory"); }
static double at(int pc, fn2 f, double a, double b) {
  unsigned short old = setpc((unsigned short)pc);
  volatile double r = f(a, b);
  restore(old);
  return r;
}
static void emit(const char* name, int i, fn2 f, double a, double b) {
  printf("%s %d %016llx:%016llx %016llx %016llx\n", name, i, (unsigned long long)bits(a), (unsigned long long)bits(b),
         (unsigned long long)bits(at(2, f, a, b)), (unsigned long long)bits(at(3, f, a, b)));
}
#else
static void emit(const char* name, int i, fn2 f, double a, double b) {
  volatile double r = f(a, b);
  printf("%s %d %016llx:%016llx %016llx\n", name, i, (unsigned long long)bits(a), (unsigned long long)bits(b),
         (unsigned long long)bits(r));
}
#endif

static double fsin(double a, double) { return std::sin(a); }
static double fcos(double a, double) { return std::cos(a); }
static double fasin(double a, double) { return std::asin(a); }
static double facos(double a, double) { return std::acos(a); }
static double fatan(double a, double) { return std::atan(a); }
static double fatan2(double a, double b) { return std::atan2(a, b); }
static double flog(double a, double) { return std::log(a); }
static double fpow(double a, double b) { return std::pow(a, b); }

int main() {
  // Arguments within magnitude 1e5 (as the end-to-end scripts use them),
  // spread evenly over the exponent from 1e-3 up.
  for (int i = 0; i < NARG; i++) emit("sin", i, fsin, logu(-3, 5, true), 0);
  for (int i = 0; i < NARG; i++) emit("cos", i, fcos, logu(-3, 5, true), 0);
  for (int i = 0; i < NARG; i++) emit("asin", i, fasin, uni(-1, 1), 0);
  for (int i = 0; i < NARG; i++) emit("acos", i, facos, uni(-1, 1), 0);
  for (int i = 0; i < NARG; i++) emit("atan", i, fatan, logu(-3, 5, true), 0);
  for (int i = 0; i < NARG; i++) {
    double y = logu(-3, 5, true), x = logu(-3, 5, true);
    emit("atan2", i, fatan2, y, x);
  }
  for (int i = 0; i < NARG; i++) emit("log", i, flog, logu(-5, 5, false), 0);
  for (int i = 0; i < NARG; i++) {
    double b = logu(-3, 3, false), e = uni(-30, 30);
    emit("pow", i, fpow, b, e);
  }
  // By magnitude, evenly within each decade 10^e to 10^(e+1): where the x87
  // functions lose accuracy. (10^e by products: exact up to 1e22.)
  const struct { const char* name; fn2 f; } decs[] = {{"sin", fsin}, {"cos", fcos}};
  for (auto& d : decs) {
    double lo = 1.0;
    for (int e = 0; e < 22; e++, lo *= 10.0) {
      char name[16];
      snprintf(name, sizeof name, "%s@1e%d", d.name, e);
      for (int i = 0; i < NARG; i++) {
        double x = uni(lo, 10.0 * lo);
        emit(name, i, d.f, next64() & 1 ? -x : x, 0);
      }
    }
  }
  return 0;
}
