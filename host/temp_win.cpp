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

// Shared for reading and writing, so that the host opens it by name while it
// is held; not for deleting, so that it cannot go while it is held.
void* tempopen(const char* path) {
  HANDLE h = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  return h == INVALID_HANDLE_VALUE ? nullptr : (void*)h;
}

// Held without FILE_SHARE_DELETE, the file can be neither removed nor
// renamed until it is closed.
bool tempheld(void*, const char*) { return true; }

bool tempput(void* f, const void* data, int n, bool cut) {
  HANDLE h = (HANDLE)f;
  if (SetFilePointer(h, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return false;
  DWORD done;
  if (!WriteFile(h, data, (DWORD)n, &done, nullptr) || done != (DWORD)n) return false;
  return !cut || SetEndOfFile(h);
}

void tempclose(void* f) { CloseHandle((HANDLE)f); }
