// The floating-point environment of a call, natively: the C library's whole
// environment (on x86 the x87 unit's and MXCSR, flags included).
#include <cfenv>
#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "host.h"

static_assert(sizeof(std::fenv_t) <= sizeof(fpstate::raw), "the environment fits");

void fpenter(fpstate& s) {
  std::fenv_t e;
  std::fegetenv(&e);
  memcpy(s.raw, &e, sizeof e);
  std::fesetenv(FE_DFL_ENV);
#if defined(__SSE__)
  _mm_setcsr(0x1f80);  // every exception masked, to nearest, no flush-to-zero or denormals-are-zero
#endif
}

// The host's environment as it was, its flags too: none that the call
// raised is left.
void fpleave(const fpstate& s) {
  std::fenv_t e;
  memcpy(&e, s.raw, sizeof e);
  std::fesetenv(&e);
}
