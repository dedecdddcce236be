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

void tempshort(char* path, int cap) {
  if (!strchr(path, ' ')) return;
  char s[MAX_PATH + 1];
  DWORD n = GetShortPathNameA(path, s, sizeof s);
  if (n > 0 && n < sizeof s && (int)n < cap) memcpy(path, s, n + 1);
}
