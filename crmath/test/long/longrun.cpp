// The long run: N random arguments per function for all eight functions,
// spread by exponent and sign over each whole domain, each result compared
// with MPFR's correctly rounded value, in several threads. Prints per
// function the arguments tested and the results not correctly rounded, and
// the first few of those.
//   vmathlong [-n N] [-t THREADS] [-s SEED] [FUNCTION...]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "crmath.h"
#include "dd.h"
#include "ref.h"

namespace {

struct func {
  const char* name;
  int args;
  double (*cr)(double, double);
  double (*ref)(double, double);
  // A random argument (pair) for the k-th draw.
  void (*gen)(std::mt19937_64& g, long k, double* x, double* y);
};

int biased(double a) { return (int)(dbits(a) >> 52 & 0x7FF); }

// Whole range, with one draw in four from 2^-30 .. 2^30 where most uses lie.
void genany(std::mt19937_64& g, long k, double* x, double*) {
  *x = k % 4 == 3 ? randdbl(g, 993, 1053) : randdbl(g, 0, 2046);
}

// [-1, 1] by exponent; one draw in four within a small distance of +-1, and
// one in four uniform over (-1, 1), where the table paths of 1/2 <= |x| < 1
// lie.
void genunit(std::mt19937_64& g, long k, double* x, double*) {
  *x = randdbl(g, 0, 1022);
  if (k % 4 == 3) *x = std::copysign(1 - std::fabs(randdbl(g, 900, 1021)), *x);
  if (k % 4 == 2) *x = std::uniform_real_distribution<double>(-1, 1)(g);
}

// Positive whole range; one draw in four near 1.
void genlog(std::mt19937_64& g, long k, double* x, double*) {
  *x = k % 4 == 3 ? 1 + randdbl(g, 900, 1021) : randdbl(g, 0, 2046, true);
}

// y against x: exponents within 70 of each other mostly, else independent.
void genatan2(std::mt19937_64& g, long k, double* y, double* x) {
  *x = randdbl(g, 0, 2046);
  int e = biased(*x), lo = e - 70 < 0 ? 0 : e - 70, hi = e + 70 > 2046 ? 2046 : e + 70;
  *y = k % 4 == 3 ? randdbl(g, 0, 2046) : randdbl(g, lo, hi);
}

// Positive x over the whole range (subnormals included) with y of a size
// that keeps most results finite and nonzero; negative x with integer y; x
// near 1 with large y.
void genpow(std::mt19937_64& g, long k, double* x, double* y) {
  switch (k % 4) {
    case 0:
    case 1: {
      *x = randdbl(g, 0, 2046, true);
      double l = std::fabs(std::log2(*x));
      double lim = l > 0 ? 1074 / l : 1e300;
      *y = std::uniform_real_distribution<double>(-lim, lim)(g);
      break;
    }
    case 2:
      *x = -randdbl(g, 1013, 1033, true);
      *y = (double)std::uniform_int_distribution<int>(-80, 80)(g);
      break;
    default:
      *x = 1 + randdbl(g, 960, 1020);
      *y = randdbl(g, 1023, 1090);
      break;
  }
}

const func funcs[] = {
    {"sin", 1, [](double x, double) { return crsin(x); }, [](double x, double) { return refsin(x); }, genany},
    {"cos", 1, [](double x, double) { return crcos(x); }, [](double x, double) { return refcos(x); }, genany},
    {"asin", 1, [](double x, double) { return crasin(x); }, [](double x, double) { return refasin(x); }, genunit},
    {"acos", 1, [](double x, double) { return cracos(x); }, [](double x, double) { return refacos(x); }, genunit},
    {"atan", 1, [](double x, double) { return cratan(x); }, [](double x, double) { return refatan(x); }, genany},
    {"atan2", 2, [](double y, double x) { return cratan2(y, x); }, [](double y, double x) { return refatan2(y, x); },
     genatan2},
    {"log", 1, [](double x, double) { return crlog(x); }, [](double x, double) { return reflog(x); }, genlog},
    {"pow", 2, [](double x, double y) { return crpow(x, y); }, [](double x, double y) { return refpow(x, y); }, genpow},
};
const int nfuncs = sizeof funcs / sizeof funcs[0];
const int nshown = 10;

struct tally {
  long tested = 0, wrong = 0;
  std::vector<std::string> shown;
};

std::mutex lock;

void run(const func& f, long from, long to, uint64_t seed, tally* t) {
  std::mt19937_64 g(seed);
  long tested = 0, wrong = 0;
  for (long k = from; k < to; k++) {
    double x = 0, y = 0;
    f.gen(g, k, &x, &y);
    double got = f.cr(x, y), want = f.ref(x, y);
    tested++;
    if (samebits(got, want)) continue;
    wrong++;
    char b[200];
    if (f.args == 2)
      snprintf(b, sizeof b, "cr%s(%a, %a) = %a, not %a", f.name, x, y, got, want);
    else
      snprintf(b, sizeof b, "cr%s(%a) = %a, not %a", f.name, x, got, want);
    std::lock_guard<std::mutex> l(lock);
    if ((int)t->shown.size() < nshown) t->shown.push_back(b);
  }
  std::lock_guard<std::mutex> l(lock);
  t->tested += tested;
  t->wrong += wrong;
}

}  // namespace

int main(int argc, char** argv) {
  long n = 1000000;
  int threads = (int)std::thread::hardware_concurrency();
  uint64_t seed = 1;
  std::vector<int> chosen;
  for (int i = 1; i < argc; i++) {
    if (!strcmp(argv[i], "-n") && i + 1 < argc) {
      n = (long)atof(argv[++i]);
    } else if (!strcmp(argv[i], "-t") && i + 1 < argc) {
      threads = atoi(argv[++i]);
    } else if (!strcmp(argv[i], "-s") && i + 1 < argc) {
      seed = strtoull(argv[++i], nullptr, 10);
    } else {
      int k = 0;
      while (k < nfuncs && strcmp(argv[i], funcs[k].name)) k++;
      if (k == nfuncs) {
        fprintf(stderr, "usage: vmathlong [-n N] [-t THREADS] [-s SEED] [sin cos asin acos atan atan2 log pow]\n");
        return 2;
      }
      chosen.push_back(k);
    }
  }
  if (threads < 1) threads = 1;
  if (!mpfr_buildopt_tls_p()) threads = 1;  // MPFR's exponent range is then shared
  if (chosen.empty())
    for (int k = 0; k < nfuncs; k++) chosen.push_back(k);
  printf("%-6s %14s %10s %9s\n", "func", "arguments", "wrong", "seconds");
  fflush(stdout);
  long allwrong = 0;
  for (int k : chosen) {
    tally t;
    auto t0 = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; i++) {
      long from = n * i / threads, to = n * (i + 1) / threads;
      uint64_t s = seed * 1000003 + (uint64_t)k * 1009 + (uint64_t)i;
      pool.emplace_back(run, std::cref(funcs[k]), from, to, s, &t);
    }
    for (auto& th : pool) th.join();
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    printf("%-6s %14ld %10ld %9.1f\n", funcs[k].name, t.tested, t.wrong, secs);
    for (auto& s : t.shown) printf("  %s\n", s.c_str());
    fflush(stdout);
    allwrong += t.wrong;
  }
  return allwrong ? 1 : 0;
}
