// Names loadmodel does not open, whatever the folder holds: checked by the
// text alone, before any open, so that both builds refuse the same names.
#include <cstring>

#include "model.h"

namespace {

bool issep(char c) { return c == '/' || c == '\\'; }

char low(char c) { return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c; }

// The DOS devices, which Windows opens in every folder: the four names, and
// the ports with a digit (0 to 9, or a superscript 1 to 3 as the ANSI code
// page or UTF-8 writes it).
const char* const DEVICES[] = {"con", "prn", "aux", "nul", "conin$", "conout$"};
const char* const PORTS[] = {"com", "lpt"};
const char* const SUPERSCRIPTS[] = {"\xb9", "\xb2", "\xb3", "\xc2\xb9", "\xc2\xb2", "\xc2\xb3"};

bool same(const char* s, size_t n, const char* word) {
  if (strlen(word) != n) return false;
  for (size_t i = 0; i < n; i++)
    if (low(s[i]) != word[i]) return false;
  return true;
}

}  // namespace

// Windows reads a name as the device whatever its extension (nul.mtl,
// nul.tar.gz) and with spaces before the extension or at the end: the stem
// up to the first dot (or a colon), its trailing spaces dropped.
bool devicename(const char* s, size_t n) {
  size_t e = 0;
  while (e < n && s[e] != '.' && s[e] != ':') e++;
  while (e > 0 && s[e - 1] == ' ') e--;
  for (const char* d : DEVICES)
    if (same(s, e, d)) return true;
  for (const char* p : PORTS) {
    if (e < 4 || !same(s, 3, p)) continue;
    if (e == 4 && s[3] >= '0' && s[3] <= '9') return true;
    for (const char* x : SUPERSCRIPTS)
      if (e == 3 + strlen(x) && !memcmp(s + 3, x, strlen(x))) return true;
  }
  return false;
}

// Two separators first (either kind) is a network path (\\server\share,
// //server/share: on Windows the open itself would connect to that server
// with the user's credentials) or the device and verbatim namespaces (\\.\,
// \\?\, //./, //?/); \??\ is the system's own object namespace. And a file
// whose name is a device's.
bool farpath(const char* s) {
  size_t n = strlen(s);
  if (n >= 2 && issep(s[0]) && issep(s[1])) return true;
  if (n >= 4 && issep(s[0]) && s[1] == '?' && s[2] == '?' && issep(s[3])) return true;
  size_t b = n;
  while (b > 0 && !issep(s[b - 1]) && !(b == 2 && s[1] == ':')) b--;
  return devicename(s + b, n - b);
}
