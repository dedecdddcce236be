// The library's correctly rounded functions against glibc's on the same
// arguments, typical of their use. Each repetition times a pass of the cr
// function and a pass of glibc's over the same 4,096 arguments, in turn, so
// that both see the same machine state; the median of the repetitions gives
// cr_ns and libm_ns per call and their ratio, and "min" the fastest
// repetition of each (compare cr_ns with libm_ns there, not the ratios).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "crmath.h"
#include "geom.h"
#include "mathargs.h"

namespace {

using namespace mathargs;

using fn1 = double (*)(double);
using fn2 = double (*)(double, double);

template <class F>
double pass(F f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
}

template <class F, class G>
void compare(benchmark::State& st, F cr, G lib) {
  double tcr = 0, tlib = 0;
  for (auto _ : st) {
    tcr += pass(cr);
    tlib += pass(lib);
  }
  double calls = (double)st.iterations() * nargs;
  st.counters["cr_ns"] = tcr / calls;
  st.counters["libm_ns"] = tlib / calls;
  st.counters["ratio"] = tcr / tlib;
}

void one(benchmark::State& st, fn1 cr, fn1 lib, args a) {
  auto run = [&a](fn1 f) {
    return [&a, f] {
      for (double x : a.x) benchmark::DoNotOptimize(f(x));
    };
  };
  compare(st, run(cr), run(lib));
}

void two(benchmark::State& st, fn2 cr, fn2 lib, args a) {
  auto run = [&a](fn2 f) {
    return [&a, f] {
      for (int i = 0; i < nargs; i++) benchmark::DoNotOptimize(f(a.x[i], a.y[i]));
    };
  };
  compare(st, run(cr), run(lib));
}


}  // namespace

// The fastest repetition of each side besides the median: on a shared
// machine the other loads only ever add time.
static double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

#define MATHBENCH(name, ...)                                                                        \
  BENCHMARK_CAPTURE(__VA_ARGS__)->Name(name)->Repetitions(15)->MinTime(0.1)->ComputeStatistics("min", fastest) \
      ->ReportAggregatesOnly(true)                                                                  \
      ->Unit(benchmark::kMicrosecond)

// Each function on its busiest ranges, separately: a range's mix of paths
// shows only when it is timed alone. Compare with glibc as the platform has
// it and without fused multiply-add (which the library does not use):
// GLIBC_TUNABLES=glibc.cpu.hwcaps=-FMA,-AVX2 vbench --benchmark_filter=math/
MATHBENCH("math/sin/pi", one, sin_pi, crsin, libsin, uniform(-PI, PI));
MATHBENCH("math/sin/1e6", one, sin_1e6, crsin, libsin, uniform(-1e6, 1e6));
MATHBENCH("math/cos/pi", one, cos_pi, crcos, libcos, uniform(-PI, PI));
MATHBENCH("math/cos/1e6", one, cos_1e6, crcos, libcos, uniform(-1e6, 1e6));
MATHBENCH("math/asin/0-0.5", one, asin_lo, crasin, libasin, uniform(-0.5, 0.5));
MATHBENCH("math/asin/0.5-1", one, asin_hi, crasin, libasin, signs(uniform(0.5, 1)));
MATHBENCH("math/acos/0-0.5", one, acos_lo, cracos, libacos, uniform(-0.5, 0.5));
MATHBENCH("math/acos/0.5-1", one, acos_hi, cracos, libacos, signs(uniform(0.5, 1)));
MATHBENCH("math/atan/0-1", one, atan_lo, cratan, libatan, uniform(-1, 1));
MATHBENCH("math/atan/1-10", one, atan_hi, cratan, libatan, signs(uniform(1, 10)));
MATHBENCH("math/atan/10-1e3", one, atan_big, cratan, libatan, signs(uniform(10, 1e3)));
MATHBENCH("math/atan2", two, atan2, cratan2, libatan2, uniform(-10, 10, -10, 10));
MATHBENCH("math/log/near1", one, log_near1, crlog, liblog, uniform(0.7, 1.5));
MATHBENCH("math/log/wide", one, log_wide, crlog, liblog, logscale());
MATHBENCH("math/pow", two, pow, crpow, libpow, uniform(0, 10, -10, 10));
