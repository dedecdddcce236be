// Channel test library, Windows parts.
#include <windows.h>

#include "chanlib.h"

int chanleft() {
  int n = 0;
  HANDLE h = OpenFileMappingA(FILE_MAP_READ, FALSE, "mIRC");
  if (h) n++, CloseHandle(h);
  h = OpenMutexA(SYNCHRONIZE, FALSE, "mIRC_SendMessage");
  if (h) n++, CloseHandle(h);
  return n;
}

// An event holding the name makes creating the mapping (or the mutex) fail.
void closedsend(void* mWnd, char* buf, bool eval, bool nolock) {
  HANDLE squat = CreateEventA(NULL, FALSE, FALSE, nolock ? "mIRC_SendMessage" : "mIRC");
  if (eval) hosteval(mWnd, buf);
  else hostcmd(mWnd, buf);
  if (squat) CloseHandle(squat);
}

void leak(bool lock) {
  if (lock) CreateMutexA(NULL, FALSE, "mIRC_SendMessage");
  else CreateFileMappingA(INVALID_HANDLE_VALUE, NULL, PAGE_READWRITE, 0, 4096, "mIRC");
}

// The exchange as old clients make it, with the 1024-byte mapping that
// current hosts refuse.
void smallsend(void* mWnd, const char* text) {
  HANDLE map = CreateFileMappingA(INVALID_HANDLE_VALUE, NULL, PAGE_READWRITE, 0, 1024, "mIRC");
  if (!map) return;
  char* view = (char*)MapViewOfFile(map, FILE_MAP_ALL_ACCESS, 0, 0, 0);
  HANDLE lock = CreateMutexA(NULL, FALSE, "mIRC_SendMessage");
  if (view && lock) {
    WaitForSingleObject(lock, INFINITE);
    lstrcpynA(view, text, 1024);
    SendMessageA((HWND)mWnd, WM_MCOMMAND, 0, 0);
    ReleaseMutex(lock);
  }
  if (lock) CloseHandle(lock);
  if (view) UnmapViewOfFile(view);
  CloseHandle(map);
}

int floorsend(void* mWnd, FILE* f) {
  HANDLE map = CreateFileMappingA(INVALID_HANDLE_VALUE, NULL, PAGE_READWRITE, 0, CHANMAP, "mIRC");
  if (!map) return -1;
  char* view = (char*)MapViewOfFile(map, FILE_MAP_ALL_ACCESS, 0, 0, 0);
  HANDLE lock = CreateMutexA(NULL, FALSE, "mIRC_SendMessage");
  int n = -1;
  if (view && lock) {
    WaitForSingleObject(lock, INFINITE);
    char line[TEXTCAP];
    for (n = 0; floorline(f, line, sizeof line); n++) {
      lstrcpynA(view, line, TEXTCAP);
      SendMessageA((HWND)mWnd, WM_MCOMMAND, 0, 0);
    }
    ReleaseMutex(lock);
  }
  if (lock) CloseHandle(lock);
  if (view) UnmapViewOfFile(view);
  CloseHandle(map);
  return n;
}
