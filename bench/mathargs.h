// The math benchmarks' arguments and the platform's functions they are
// timed against: bench/math_bench.cpp (Google Benchmark, against glibc) and
// bench/mathtime/vmathtime.cpp (either build, against its C runtime) take
// the same ranges from here, so their figures are of the same calls.
#pragma once

#include <cmath>
#include <random>
#include <vector>

namespace mathargs {

const int nargs = 4096;  // small enough to stay in the first-level cache with the tables

struct args {
  std::vector<double> x, y;
};

inline args uniform(double xlo, double xhi, double ylo = 0, double yhi = 0) {
  std::mt19937_64 g(42);
  std::uniform_real_distribution<double> dx(xlo, xhi), dy(ylo, yhi);
  args a;
  for (int i = 0; i < nargs; i++) {
    a.x.push_back(dx(g));
    a.y.push_back(dy(g));
  }
  return a;
}

// log's arguments spread evenly by magnitude, from 1e-3 to 1e3.
inline args logscale() {
  args a = uniform(-3, 3);
  for (double& x : a.x) x = std::pow(10.0, x);
  return a;
}

// Random signs on the same magnitudes.
inline args signs(args a) {
  std::mt19937_64 g(7);
  for (double& x : a.x)
    if (g() & 1) x = -x;
  return a;
}

// The platform's functions, as plain function pointers take them.
inline double libsin(double x) { return std::sin(x); }
inline double libcos(double x) { return std::cos(x); }
inline double libasin(double x) { return std::asin(x); }
inline double libacos(double x) { return std::acos(x); }
inline double libatan(double x) { return std::atan(x); }
inline double liblog(double x) { return std::log(x); }
inline double libatan2(double y, double x) { return std::atan2(y, x); }
inline double libpow(double x, double y) { return std::pow(x, y); }

}  // namespace mathargs
