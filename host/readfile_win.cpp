// Files the library reads itself, Windows: CreateFileA and ReadFile, in the
// host's code page, as the host's own file commands take names.
#include <windows.h>

#include <cstdlib>

#include "host.h"

int readwhole(const char* path, long long cap, char** buf, long long* len, bool plain) {
  *buf = nullptr;
  *len = 0;
  // A plain file's name is opened as it is, a reparse point (a symbolic link,
  // a junction) as itself rather than followed, and then refused by its
  // attributes, so that what is read is the file that was looked at.
  HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | (plain ? FILE_FLAG_OPEN_REPARSE_POINT : 0), nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD e = GetLastError();
    if (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND || e == ERROR_INVALID_NAME ||
        e == ERROR_BAD_NETPATH || e == ERROR_INVALID_DRIVE)
      return FILENONE;
    DWORD a = GetFileAttributesA(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) ? FILENOTFILE : FILEDENIED;
  }
  // A device (CON, a pipe) could block or never end: disk files only.
  LARGE_INTEGER size;
  BY_HANDLE_FILE_INFORMATION fi;
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &size) ||
      (plain && (!GetFileInformationByHandle(h, &fi) ||
                 (fi.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))))) {
    CloseHandle(h);
    return FILENOTFILE;
  }
  *len = size.QuadPart;
  if (*len > cap) {
    CloseHandle(h);
    return FILEBIG;
  }
  char* b = (char*)malloc((size_t)*len + 1);
  if (!b) {
    CloseHandle(h);
    return FILEMEM;
  }
  long long got = 0;
  while (got < *len) {
    long long want = *len - got;
    DWORD n = 0;
    if (!ReadFile(h, b + got, want > (1 << 24) ? (1 << 24) : (DWORD)want, &n, nullptr) || n == 0) break;
    got += n;
  }
  CloseHandle(h);
  if (got != *len) {
    free(b);
    return FILEDENIED;
  }
  b[got] = 0;
  *buf = b;
  return FILEOK;
}
