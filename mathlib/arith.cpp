// The scalar procedures: double arithmetic and trigonometry as trimmed
// fixed-point text, exponent-form products and quotients, 32-bit bit
// operations.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "host.h"
#include "mathlib.h"

double opreal(const char* data, int n) { return readreal(n <= 1 ? data : tokget(data, n, ' ')); }
int opint(const char* data, int n) { return readint(n <= 1 ? data : tokget(data, n, ' ')); }

int mreply(char* data, const txt& t) {
  if (!txtok(t)) return refuse(data, "reply too long");
  return reply(data, t.p);
}

void dtrim(char* s) {
  char* dot = strchr(s, '.');
  if (!dot) return;  // nan, inf: nothing to trim
  char* end = s + strlen(s);
  while (end - dot > 2 && end[-1] == '0') *--end = 0;
}

// "%.15f", trimmed: FIXMAX characters at most, so it always fits data.
static_assert(FIXMAX + 1 <= DATAMAX, "a fixed-point reply fits data");
static int fixreply(char* data, double v) {
  char b[FIXMAX + 1];
  txt t = txtopen(b, sizeof b);
  txtfix(t, v, 15);
  dtrim(b);
  return mreply(data, t);
}

// "%.15e": sign, digit, point, 15 decimals, e, sign, 3 exponent digits.
constexpr int EXPMAX = 1 + 1 + 1 + 15 + 1 + 1 + 3;

static int expreply(char* data, double v) {
  char b[EXPMAX + 1];
  txt t = txtopen(b, sizeof b);
  txtexp(t, v, 15);
  return mreply(data, t);
}

static int intreply(char* data, long long v) {
  char b[16];
  txt t = txtopen(b, sizeof b);
  txtint(t, v);
  return mreply(data, t);
}

// ---- two double operands: a from the start of the text, b as token 2 ---------

enum { ADD, SUB, MUL, DIV, MOD, POW, ATAN2, FMUL, FDIV };

static int real2(char* data, int op) {
  if (toolong(data)) return refuse(data, "argument too long");
  double a = opreal(data, 1), b = opreal(data, 2);
  switch (op) {
    case ADD: return fixreply(data, a + b);
    case SUB: return fixreply(data, a - b);
    case MUL: return fixreply(data, a * b);
    case DIV: return fixreply(data, a / b);
    case MOD: return fixreply(data, std::fmod(a, b));
    case POW: return fixreply(data, crpow(a, b));
    case ATAN2: return fixreply(data, cratan2(a, b));
    case FMUL: return expreply(data, a * b);
    default: return expreply(data, a / b);
  }
}

VPROC(dadd) { if (!data) return RHALT; return real2(data, ADD); }
VPROC(dsub) { if (!data) return RHALT; return real2(data, SUB); }
VPROC(dmult) { if (!data) return RHALT; return real2(data, MUL); }
VPROC(ddiv) { if (!data) return RHALT; return real2(data, DIV); }
VPROC(dmod) { if (!data) return RHALT; return real2(data, MOD); }
VPROC(dpow) { if (!data) return RHALT; return real2(data, POW); }
VPROC(datan2) { if (!data) return RHALT; return real2(data, ATAN2); }
VPROC(fmult) { if (!data) return RHALT; return real2(data, FMUL); }
VPROC(fdiv) { if (!data) return RHALT; return real2(data, FDIV); }

// ---- one double operand, read from the start; later tokens are ignored --------

VPROC(dsqrt) { if (!data) return RHALT; return fixreply(data, std::sqrt(readreal(data))); }
VPROC(dlog) { if (!data) return RHALT; return fixreply(data, crlog(readreal(data))); }
VPROC(dsin) { if (!data) return RHALT; return fixreply(data, crsin(readreal(data))); }
VPROC(dcos) { if (!data) return RHALT; return fixreply(data, crcos(readreal(data))); }
VPROC(dasin) { if (!data) return RHALT; return fixreply(data, crasin(readreal(data))); }
VPROC(dacos) { if (!data) return RHALT; return fixreply(data, cracos(readreal(data))); }
VPROC(datan) { if (!data) return RHALT; return fixreply(data, cratan(readreal(data))); }

// ---- bit operations on the 32-bit pattern -------------------------------------

// The signed value of a 32-bit pattern, without relying on the conversion.
static long long signed32(uint32_t u) { return u < 0x80000000u ? (long long)u : (long long)u - 0x100000000LL; }

enum { OR, SHL, SHR };

static int int2(char* data, int op) {
  if (toolong(data)) return refuse(data, "argument too long");
  uint32_t i = (uint32_t)opint(data, 1), j = (uint32_t)opint(data, 2);
  unsigned n = j & 31u;  // the count's low five bits: 32 shifts by nothing, -1 by 31
  switch (op) {
    case OR: return intreply(data, signed32(i | j));
    case SHL: return intreply(data, signed32(i << n));
    default: return intreply(data, signed32(i >> n));  // logical: zeros come in at the top
  }
}

VPROC(bitwise) { if (!data) return RHALT; return int2(data, OR); }
VPROC(bitequals) { if (!data) return RHALT; return int2(data, OR); }  // scripts rely on it being OR, like bitwise
VPROC(bitshiftl) { if (!data) return RTEXT; return int2(data, SHL); }
VPROC(bitshiftr) { if (!data) return RTEXT; return int2(data, SHR); }
