// The host channel as it was before sessions, for the channel benchmark:
// each exchange creates the mapping "mIRC" and the mutex "mIRC_SendMessage",
// hands the text over with one message and releases both before it returns.
#include <windows.h>

#include "host.h"

static const char MAPNAME[] = "mIRC";
static const char LOCKNAME[] = "mIRC_SendMessage";
static_assert(CHANMAP >= TEXTCAP, "the block holds a whole text and its terminator");

// One exchange. On any failure before the message nothing is sent and, for an
// evaluation, result keeps the request text (callers parse it as the answer).
static void exchange(void* mWnd, unsigned msg, const char* text, char* result) {
  HANDLE map = CreateFileMappingA(INVALID_HANDLE_VALUE, NULL, PAGE_READWRITE, 0, CHANMAP, MAPNAME);
  if (!map) return;
  char* view = (char*)MapViewOfFile(map, FILE_MAP_ALL_ACCESS, 0, 0, 0);
  if (view) {
    HANDLE lock = CreateMutexA(NULL, FALSE, LOCKNAME);
    if (lock) {
      WaitForSingleObject(lock, INFINITE);
      lstrcpynA(view, text, TEXTCAP);  // cut to TEXTCAP - 1 characters
      SendMessageA((HWND)mWnd, msg, 0, 0);
      // The host's answer, as a plain string, cut as the request was; the view
      // holds CHANMAP bytes, so the copy never reads past it.
      if (result) lstrcpynA(result, view, TEXTCAP);
      ReleaseMutex(lock);
      CloseHandle(lock);
    }
    UnmapViewOfFile(view);
  }
  CloseHandle(map);
}

void hostcmd(void* mWnd, const char* text) { exchange(mWnd, WM_MCOMMAND, text, nullptr); }

void hosteval(void* mWnd, char* buf) { exchange(mWnd, WM_MEVALUATE, buf, buf); }

// Every exchange is complete in itself: procedure calls change nothing.
void chanenter() {}
void chanleave() {}
void chanclose() {}
