// vmathbits: the library's transcendental functions on N arguments per
// function, printed as the bits of argument and result in hexadecimal, for
// comparing the two builds: vertigon.dll's code under Wine must give the
// same bits as the native build. The arguments are random (a fixed seed)
// and spread over each function's whole domain by exponent and sign, with
// special values first.
//
//   vmathbits N
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "crmath.h"
#include "dd.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

uint64_t rs = 20261222;
uint64_t next() {  // splitmix64
  uint64_t z = (rs += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// A double with a biased exponent in [lo, hi], any fraction, any sign.
double rnd(int lo, int hi) {
  uint64_t e = (uint64_t)lo + next() % (uint64_t)(hi - lo + 1);
  return bitsdbl((next() & 0x800FFFFFFFFFFFFFull) | e << 52);
}

// Mostly the whole range; a third of the time the function's busiest one.
double arg(int f) {
  if (next() % 3) return rnd(0, 2047);
  switch (f) {
    case 2: case 3:  // asin, acos: within [-1, 1], half of it on 1/4 <= |x| < 1 (the table paths)
      return next() & 1 ? rnd(0, 1022) : rnd(1021, 1022);
    case 6: return bitsdbl(dbits(rnd(1000, 1046)) & ~(1ull << 63));  // log: around 1
    default: return rnd(970, 1076);        // magnitudes 2^-53 .. 2^53
  }
}

const double SPECIAL[] = {0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 2.0, 3.0, 1e22, -1e22, 1.7976931348623157e308,
                          4.9406564584124654e-324, 2.2250738585072014e-308, 6381956970095103.0 * 0x1p797};

}  // namespace

int main(int argc, char** argv) {
  long n = argc == 2 ? atol(argv[1]) : 0;
  if (n <= 0) {
    fputs("usage: vmathbits N\n", stderr);
    return 2;
  }
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);  // LF line ends, as natively
#endif
  const char* name[] = {"sin", "cos", "asin", "acos", "atan", "atan2", "log", "pow"};
  double (*one[])(double) = {crsin, crcos, crasin, cracos, cratan, nullptr, crlog, nullptr};
  for (int f = 0; f < 8; f++) {
    unsigned long long sum = 0;  // of the results' bits, for the summary line
    for (long i = -(long)(sizeof SPECIAL / sizeof *SPECIAL); i < n; i++) {
      double x = i < 0 ? SPECIAL[i + (long)(sizeof SPECIAL / sizeof *SPECIAL)] : arg(f);
      double y = f == 5 ? (i < 0 ? 1.0 : arg(f)) : f == 7 ? (i < 0 ? 0.5 : rnd(next() % 2 ? 1013 : 0, 1033)) : 0.0;
      double r = f == 5 ? cratan2(x, y) : f == 7 ? crpow(x, y) : one[f](x);
      sum += dbits(r);
      if (f == 5 || f == 7)
        printf("%s %016llx %016llx %016llx\n", name[f], (unsigned long long)dbits(x), (unsigned long long)dbits(y),
               (unsigned long long)dbits(r));
      else
        printf("%s %016llx %016llx\n", name[f], (unsigned long long)dbits(x), (unsigned long long)dbits(r));
    }
    fprintf(stderr, "%s: %ld arguments, sum of results %016llx\n", name[f], n, sum);
  }
  return 0;
}
