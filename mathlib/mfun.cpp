// Platform math functions at a fixed x87 precision (see mathlib.h).
#include <cmath>

#include "mathlib.h"

#if defined(__i386__)
// Precision control: bits 8-9 of the x87 control word; 3 is 64-bit. At 64
// bits MinGW-w64's pow, asin, acos and atan agree with glibc far more often
// than at the 53 bits most hosts set (pow: 0.9% of results differ, not 90%;
// see bench/precision/mathprec.sh).
static unsigned short fpuwide() {
  unsigned short old, cw;
  __asm__ __volatile__("fnstcw %0" : "=m"(old) : : "memory");
  cw = (unsigned short)(old | 0x0300);
  __asm__ __volatile__("fldcw %0" : : "m"(cw) : "memory");
  return old;
}
static void fpuback(unsigned short old) { __asm__ __volatile__("fldcw %0" : : "m"(old) : "memory"); }
#define FIXED(expr)                 \
  unsigned short cw_ = fpuwide();   \
  volatile double r_ = (expr);      \
  fpuback(cw_);                     \
  return r_
#else
#define FIXED(expr) return (expr)
#endif

double msin(double x) { FIXED(std::sin(x)); }
double mcos(double x) { FIXED(std::cos(x)); }
double masin(double x) { FIXED(std::asin(x)); }
double macos(double x) { FIXED(std::acos(x)); }
double matan(double x) { FIXED(std::atan(x)); }
double matan2(double y, double x) { FIXED(std::atan2(y, x)); }
double mlog(double x) { FIXED(std::log(x)); }
double mpow(double x, double y) { FIXED(std::pow(x, y)); }
