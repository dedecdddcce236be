// Temporary file, Windows: in the folder GetTempPathA names (TMP, TEMP or
// USERPROFILE, else the Windows folder), which ends in a backslash.
#include <windows.h>

#include <cstring>

#include "numtext.h"
#include "plat.h"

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

// A handle held open for writing would refuse every reader that does not
// share writing (GDI+ and LoadImage share reading only), and the host's
// reader is its own: the file is opened for each frame and closed again,
// which on Windows flushes nothing. What stands for the open file is its
// name, which the caller keeps.
static HANDLE openw(const char* path) {
  return CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

void* tempopen(const char* path) {
  HANDLE h = openw(path);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  CloseHandle(h);
  return (void*)path;
}

bool tempheld(void*, const char*) { return true; }  // opened by name each time

bool tempput(void* f, const void* data, int n, bool cut) {
  HANDLE h = openw((const char*)f);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD done;
  bool ok = WriteFile(h, data, (DWORD)n, &done, nullptr) && done == (DWORD)n && (!cut || SetEndOfFile(h));
  return CloseHandle(h) && ok;
}

void tempclose(void*) {}
