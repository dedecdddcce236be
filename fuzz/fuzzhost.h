// A host for the fuzz harnesses: performs nothing, checks what the library
// sends, and answers evaluations with lines taken from the input.
#pragma once

#include <cstdlib>
#include <cstring>

#include "host.h"

struct fuzzhost : hostobj {
  const unsigned char* lines;  // answers for evaluations, separated by '\n'
  size_t left;
  long sent;
  static int on(hostobj* self, unsigned msg, char* block) {
    fuzzhost* h = static_cast<fuzzhost*>(self);
    h->sent++;
    size_t n = strnlen(block, CHANMAP);
    if (n > TEXTCAP - 1) abort();  // the channel cuts every text to 1023 characters
    if (msg == WM_MCOMMAND) {
      // A command line is one line: a control character could split it or
      // end it early in the host.
      for (size_t i = 0; i < n; i++)
        if (isctl((unsigned char)block[i])) abort();
      return 1;
    }
    size_t k = 0;  // the next line of the input, at most 1023 characters
    while (k < h->left && h->lines[k] != '\n' && k < TEXTCAP - 1) k++;
    memcpy(block, h->lines, k);
    block[k] = 0;
    size_t skip = k < h->left ? k + 1 : k;
    h->lines += skip;
    h->left -= skip;
    return 1;
  }
  fuzzhost(const unsigned char* l, size_t n) : lines(l), left(n), sent(0) { send = &fuzzhost::on; }
};

typedef int(VCALL* fuzzproc)(void*, void*, char*, char*, int, int);

struct fuzzentry {
  int ord;
  const char* name;
  fuzzproc fn;
};

// Every export, from the table, in ordinal order.
static const fuzzentry fuzzprocs[] = {
#define X(ord, name) {ord, #name, v_##name},
#include "exports.inc"
#undef X
};
constexpr int NFUZZPROCS = sizeof fuzzprocs / sizeof fuzzprocs[0];

// The export whose ordinal is o, or the next one above it (wrapping), so that
// saved inputs keep naming the same procedure as the table grows.
inline const fuzzentry& fuzzpick(unsigned o) {
  o %= 64;
  for (const fuzzentry& e : fuzzprocs)
    if ((unsigned)e.ord >= o) return e;
  return fuzzprocs[0];
}
