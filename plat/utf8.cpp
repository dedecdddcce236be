// File names as UTF-8. mIRC 7 hands an ANSI library its texts in UTF-8, mIRC
// 6 in the ANSI code page; a name is taken for UTF-8 only if it is strictly
// that, so that a code page's accented letters (é is the single byte 0xE9,
// which UTF-8 never has alone) still open as they always did.
#include "plat.h"

namespace {

// The well-formed sequences by their first byte: how many continuation
// bytes follow, and the range the first of them must lie in (the others
// lie in 0x80..0xBF). The narrow ranges leave out the overlong forms (E0,
// F0), the surrogates U+D800..U+DFFF (ED) and everything above U+10FFFF
// (F4); C0, C1 and F5..FF begin no sequence.
struct lead {
  unsigned char lo, hi;    // the first byte
  int more;                // continuation bytes
  unsigned char nlo, nhi;  // the range of the second byte
};
const lead LEADS[] = {
    {0xc2, 0xdf, 1, 0x80, 0xbf}, {0xe0, 0xe0, 2, 0xa0, 0xbf}, {0xe1, 0xec, 2, 0x80, 0xbf},
    {0xed, 0xed, 2, 0x80, 0x9f}, {0xee, 0xef, 2, 0x80, 0xbf}, {0xf0, 0xf0, 3, 0x90, 0xbf},
    {0xf1, 0xf3, 3, 0x80, 0xbf}, {0xf4, 0xf4, 3, 0x80, 0x8f},
};

}  // namespace

bool utf8name(const char* s) {
  const unsigned char* p = (const unsigned char*)s;
  bool beyond = false;
  while (*p) {
    if (*p < 0x80) {
      p++;
      continue;
    }
    const lead* l = nullptr;
    for (const lead& e : LEADS)
      if (*p >= e.lo && *p <= e.hi) l = &e;
    if (!l) return false;
    // The terminator lies below every range: a cut sequence fails here,
    // before anything past it is read.
    if (p[1] < l->nlo || p[1] > l->nhi) return false;
    for (int k = 2; k <= l->more; k++)
      if (p[k] < 0x80 || p[k] > 0xbf) return false;
    p += 1 + l->more;
    beyond = true;
  }
  return beyond;
}
