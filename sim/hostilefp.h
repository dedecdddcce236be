// vhost -x: a host whose floating-point settings are hostile to a library,
// as a host built otherwise, or another library loaded into it, may leave
// them: zero-divide, invalid and overflow unmasked on the x87 unit and in
// SSE, rounding toward zero, flush-to-zero and denormals-are-zero. Every
// call starts in it, and must give both control registers back exactly.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "vhost.h"

#if defined(__i386__) || defined(__x86_64__)
#define VT_HOSTILEFP 1

// x87: denormal, underflow and precision masked (bit 6 is always set),
// 53-bit precision, toward zero.
constexpr unsigned short HOSTILECW = 0x0e72;
// MXCSR: denormal, underflow and precision masked, toward zero,
// flush-to-zero and denormals-are-zero, no flags.
constexpr unsigned HOSTILEMXCSR = 0xf940;

struct fpregs {
  unsigned short cw;
  unsigned mxcsr;
};

inline fpregs fpget() {
  fpregs r;
  __asm__ __volatile__("fnstcw %0" : "=m"(r.cw) : : "memory");
  __asm__ __volatile__("stmxcsr %0" : "=m"(r.mxcsr) : : "memory");
  return r;
}

// The flags first: one left set under a cleared mask traps at the next x87
// instruction.
inline void fpput(fpregs r) {
  __asm__ __volatile__("fnclex\n\tfldcw %0" : : "m"(r.cw) : "memory");
  __asm__ __volatile__("ldmxcsr %0" : : "m"(r.mxcsr) : "memory");
}

// call() in the hostile settings; the host's own afterwards, whatever the
// call left.
template <class F>
int hostilecall(F call) {
  fpregs own = fpget();
  fpput(fpregs{HOSTILECW, HOSTILEMXCSR});
  int rc = call();
  fpregs after = fpget();
  fpput(own);
  if (after.cw != HOSTILECW || after.mxcsr != HOSTILEMXCSR) {
    char b[128];
    snprintf(b, sizeof b, "/dll: floating-point control word %04x and MXCSR %08x after the call, not %04x and %08x",
             after.cw, after.mxcsr, HOSTILECW, HOSTILEMXCSR);
    hosterror(b);
  }
  return rc;
}
#endif

// -x asked for: the platform's call runs every procedure through
// hostilecall. Only on x86, whose control registers these are.
inline bool hostile = false;
inline void plathostile() {
#ifndef VT_HOSTILEFP
  fprintf(stderr, "vhost: -x needs an x86 processor\n");
  exit(2);
#endif
  hostile = true;
}

// call() through hostilecall when -x asked for it, else as it is.
template <class F>
int maybehostile(F call) {
#ifdef VT_HOSTILEFP
  if (hostile) return hostilecall(call);
#endif
  return call();
}
