// Temporary file, Windows: in the folder GetTempPathA names (TMP, TEMP or
// USERPROFILE, else the Windows folder), which ends in a backslash.
#include <windows.h>

#include <cstring>

#include "host.h"
#include "numtext.h"

bool tempfile(char* path, int cap) {
  char dir[MAX_PATH + 1];
  DWORD n = GetTempPathA(sizeof dir, dir);
  if (n == 0 || n >= sizeof dir) return false;
  txt t = txtopen(path, cap);
  txtput(t, dir);
  txtput(t, "vertigon-");
  txtint(t, (long long)GetCurrentProcessId());
  txtput(t, ".bmp");
  return txtok(t);
}

static bool plain(const char* s) {
  for (; *s; s++)
    if ((unsigned char)*s > 127) return false;
  return true;
}

// Always the short form: a folder named outside plain ASCII (a user name,
// say) would otherwise reach the host as bytes of this process's code page,
// which the host may read in another. A volume without short names gives
// the long form back, which stands if it is plain ASCII.
bool tempshort(char* path, int cap) {
  char s[MAX_PATH + 1];
  DWORD n = GetShortPathNameA(path, s, sizeof s);
  if (n > 0 && n < sizeof s && (int)n < cap && plain(s)) {
    memcpy(path, s, n + 1);
    return true;
  }
  return plain(path);
}
