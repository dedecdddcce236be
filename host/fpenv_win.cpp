// The floating-point environment of a call, 32-bit Windows: the x87 control
// word and the SSE control register (MXCSR), by instruction.
#include <cstring>

#include "host.h"

namespace {
struct fpregs {
  unsigned short cw;
  unsigned mxcsr;
};
// x87: every exception masked, 53-bit precision, to nearest. The library
// computes with SSE2 alone; the x87 unit matters only for what the C
// runtime may do with it.
constexpr unsigned short CALLCW = 0x027f;
// SSE: every exception masked, to nearest, no flush-to-zero, no
// denormals-are-zero, no flags.
constexpr unsigned CALLMXCSR = 0x1f80;
}  // namespace

static_assert(sizeof(fpregs) <= sizeof(fpstate::raw), "the registers fit");

static void fpset(unsigned short cw, unsigned mxcsr) {
  // An x87 flag whose mask cw clears would trap at the next x87
  // instruction: the flags go first.
  __asm__ __volatile__("fnclex\n\tfldcw %0" : : "m"(cw) : "memory");
  __asm__ __volatile__("ldmxcsr %0" : : "m"(mxcsr) : "memory");
}

void fpenter(fpstate& s) {
  fpregs r;
  __asm__ __volatile__("fnstcw %0" : "=m"(r.cw) : : "memory");
  __asm__ __volatile__("stmxcsr %0" : "=m"(r.mxcsr) : : "memory");
  memcpy(s.raw, &r, sizeof r);
  fpset(CALLCW, CALLMXCSR);
}

// MXCSR comes back exactly as saved, its flags too, so none that the call
// raised is left for the host's masks to turn into a trap.
void fpleave(const fpstate& s) {
  fpregs r;
  memcpy(&r, s.raw, sizeof r);
  fpset(r.cw, r.mxcsr);
}
