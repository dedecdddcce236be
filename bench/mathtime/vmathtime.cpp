// vmathtime: the correctly rounded functions against the platform's on the
// ranges of bench/math_bench.cpp, in either build (the Windows one runs
// under Wine, where the platform's are MinGW-w64's C runtime). Each
// repetition times passes of each side over the same 4,096 arguments in
// turn; printed per range: the fastest repetition of each side in ns a call
// and their ratio.
//   vmathtime [REPETITIONS]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "crmath.h"
#include "../mathargs.h"

namespace {

using namespace mathargs;

volatile double sink;

// ns a call for passes of f over a: eight, as Wine's clock has a grain of
// about a microsecond.
template <class F>
double pass(const args& a, F f) {
  const int passes = 8;
  double s = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (int p = 0; p < passes; p++)
    for (int i = 0; i < nargs; i++) s += f(a.x[i], a.y[i]);
  double t = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
  sink = s;
  return t / (passes * nargs);
}

struct range {
  const char* name;
  args a;
  double (*cr1)(double), (*lib1)(double);
  double (*cr2)(double, double), (*lib2)(double, double);
};

}  // namespace

int main(int argc, char** argv) {
  int reps = argc > 1 ? atoi(argv[1]) : 200;
  const double pi = 3.141592653589793;
  std::vector<range> rs = {
      {"sin/pi", uniform(-pi, pi), crsin, libsin, nullptr, nullptr},
      {"sin/1e6", uniform(-1e6, 1e6), crsin, libsin, nullptr, nullptr},
      {"cos/pi", uniform(-pi, pi), crcos, libcos, nullptr, nullptr},
      {"cos/1e6", uniform(-1e6, 1e6), crcos, libcos, nullptr, nullptr},
      {"asin/0-0.5", uniform(-0.5, 0.5), crasin, libasin, nullptr, nullptr},
      {"asin/0.5-1", signs(uniform(0.5, 1)), crasin, libasin, nullptr, nullptr},
      {"acos/0-0.5", uniform(-0.5, 0.5), cracos, libacos, nullptr, nullptr},
      {"acos/0.5-1", signs(uniform(0.5, 1)), cracos, libacos, nullptr, nullptr},
      {"atan/0-1", uniform(-1, 1), cratan, libatan, nullptr, nullptr},
      {"atan/1-10", signs(uniform(1, 10)), cratan, libatan, nullptr, nullptr},
      {"atan/10-1e3", signs(uniform(10, 1e3)), cratan, libatan, nullptr, nullptr},
      {"atan2", uniform(-10, 10, -10, 10), nullptr, nullptr, cratan2, libatan2},
      {"log/near1", uniform(0.7, 1.5), crlog, liblog, nullptr, nullptr},
      {"log/wide", logscale(), crlog, liblog, nullptr, nullptr},
      {"pow", uniform(0, 10, -10, 10), nullptr, nullptr, crpow, libpow},
  };
  printf("%-12s %8s %8s %6s\n", "range", "cr_ns", "lib_ns", "ratio");
  for (const range& r : rs) {
    double bcr = 1e30, blib = 1e30;
    for (int k = 0; k < reps; k++) {
      if (r.cr1) {
        bcr = std::min(bcr, pass(r.a, [&](double x, double) { return r.cr1(x); }));
        blib = std::min(blib, pass(r.a, [&](double x, double) { return r.lib1(x); }));
      } else {
        bcr = std::min(bcr, pass(r.a, [&](double x, double y) { return r.cr2(x, y); }));
        blib = std::min(blib, pass(r.a, [&](double x, double y) { return r.lib2(x, y); }));
      }
    }
    printf("%-12s %8.2f %8.2f %6.2f\n", r.name, bcr, blib, bcr / blib);
  }
  return 0;
}
