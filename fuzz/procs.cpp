// Fuzz harness: one procedure with arbitrary argument text.
// Input: byte 0 selects the procedure by ordinal (bit 6 set: a null data
// pointer, for the procedures that accept one); the text up to the first
// '\n' is the argument, cut to the 899 characters the host's buffer holds;
// the lines after it answer the host's evaluations. data is exactly DATAMAX
// bytes on the heap, so that AddressSanitizer reports any byte written past
// it. Besides the sanitizers, a call fails the run when it sends the host
// what it would not take (fuzzhost.h), leaves a block of scene text open
// (smoothnorm, smoothnorm2, povmesh send whole objects or nothing), returns
// another code than the procedure's, leaves data unterminated, or refuses
// but changes the store, the render list or the carried token.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzzhost.h"

// The procedures that accept a null data pointer (the host never passes one;
// these test for it by contract).
static bool takesnull(const char* name) {
  static const char* const names[] = {"dadd", "dsub", "dmult", "ddiv", "dmod", "dpow", "datan2", "dsqrt",
                                      "dlog", "dsin", "dcos", "dasin", "dacos", "datan", "fmult", "fdiv",
                                      "bitwise", "bitequals", "bitshiftl", "bitshiftr", "drotation",
                                      "drotate", "invmatrix", "drnd", nullptr};
  return fuzzis(name, names);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* in, size_t n) {
  if (n == 0) return 0;
  const fuzzentry& e = fuzzpick(in[0] & 0x3f);
  bool nulldata = (in[0] & 0x40) && takesnull(e.name);
  in++, n--;
  size_t len = 0;
  while (len < n && in[len] != '\n') len++;
  const uint8_t* rest = in + (len < n ? len + 1 : len);
  size_t restn = n - (size_t)(rest - in);
  if (len > DATAMAX - 1) len = DATAMAX - 1;

  char* data = (char*)malloc(DATAMAX);
  memcpy(data, in, len);
  data[len] = 0;
  fuzzhost h(rest, restn);
  fuzzkept before;
  fuzzkeep(before);
  const int show = 0;  // quiet: load and unload return 1
  int rc = e.fn(&h, nullptr, nulldata ? nullptr : data, nullptr, show, 0);
  int want = nulldata ? (strncmp(e.name, "bitshift", 8) ? RHALT : RTEXT) : fuzzcode(e.name, show);
  if (rc != want) {
    fprintf(stderr, "%s returned %d, not %d\n", e.name, rc, want);
    abort();
  }
  if (!nulldata && strnlen(data, DATAMAX) == DATAMAX) abort();  // data left unterminated
  if (h.depth != 0) {
    fprintf(stderr, "%s left %d blocks of scene text open\n", e.name, h.depth);
    abort();
  }
  if (!nulldata && fuzzrefuses(e.name)) fuzzunchanged(e.name, rc, data, before);
  free(data);
  fuzzreset(fuzzstores(e.name));
  return 0;
}
