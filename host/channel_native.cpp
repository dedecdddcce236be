// Host channel, native build: mWnd designates a host object in the same
// process. The exchange mirrors the Windows one: the text is cut into a
// block of CHANMAP bytes, the host is called synchronously, and an
// evaluation's result is copied back cut to TEXTCAP - 1 characters. A null
// mWnd is a channel that cannot be opened: nothing is sent. There is nothing
// to open or lock, so a call's session holds nothing and nothing is waited
// for.
#include <cstring>

#include "host.h"

static void exchange(void* mWnd, unsigned msg, const char* text, char* result) {
  if (!mWnd) return;
  hostobj* h = (hostobj*)mWnd;
  static char block[CHANMAP];
  size_t n = strnlen(text, TEXTCAP - 1);
  memcpy(block, text, n);
  block[n] = 0;
  h->send(h, msg, block);
  if (result) {
    block[CHANMAP - 1] = 0;
    size_t m = strnlen(block, TEXTCAP - 1);
    memcpy(result, block, m);
    result[m] = 0;
  }
}

void hostcmd(void* mWnd, const char* text) { exchange(mWnd, WM_MCOMMAND, text, nullptr); }

void hosteval(void* mWnd, char* buf) { exchange(mWnd, WM_MEVALUATE, buf, buf); }

void chanenter() {}

void chanleave() {}

void chanclose() {}
