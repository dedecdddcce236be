// Files the library reads itself, Windows: CreateFile and ReadFile. mIRC 7
// passes its texts to the library in UTF-8: a name that is UTF-8 beyond
// plain ASCII goes to the wide API, any other to the ANSI one, in the code
// page mIRC 6 and older scripts write names in. The name is the same file
// either way once opened; every check below holds for both.
#include <windows.h>

#include <cstdlib>

#include "host.h"
#include "plat.h"

namespace {

// The name as the wide API takes it, if it is UTF-8 (the callers' names are
// at most 259 bytes, of no more UTF-16 units).
struct apiname {
  const char* a;
  wchar_t w[TEXTCAP];
  bool wide;
  explicit apiname(const char* path)
      : a(path), wide(utf8name(path) && MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, w, TEXTCAP)) {}
  HANDLE open(DWORD flags) const {
    DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    return wide ? CreateFileW(w, GENERIC_READ, share, nullptr, OPEN_EXISTING, flags, nullptr)
                : CreateFileA(a, GENERIC_READ, share, nullptr, OPEN_EXISTING, flags, nullptr);
  }
  DWORD attributes() const { return wide ? GetFileAttributesW(w) : GetFileAttributesA(a); }
};

}  // namespace

bool isfolder(const char* path) {
  DWORD a = apiname(path).attributes();
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

int readwhole(const char* path, long long cap, char** buf, long long* len, bool plain) {
  *buf = nullptr;
  *len = 0;
  apiname name(path);
  // A plain file's name is opened as it is, a reparse point (a symbolic link,
  // a junction) as itself rather than followed, and then refused by its
  // attributes, so that what is read is the file that was looked at.
  HANDLE h = name.open(FILE_ATTRIBUTE_NORMAL | (plain ? FILE_FLAG_OPEN_REPARSE_POINT : 0));
  if (h == INVALID_HANDLE_VALUE) {
    DWORD e = GetLastError();
    if (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND || e == ERROR_INVALID_NAME ||
        e == ERROR_BAD_NETPATH || e == ERROR_INVALID_DRIVE)
      return FILENONE;
    DWORD a = name.attributes();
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
