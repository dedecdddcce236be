// Host channel, Windows build: the host's shared-memory interface. The
// mapping "mIRC", its view and the mutex "mIRC_SendMessage" make a session:
// within a procedure call the first exchange opens it and it stays open
// until the call leaves, or closes it before long work (chanclose), so that
// each exchange costs little more than its message. The mutex is given back
// after CHANBURST ms of holding, so that other clients of the host get their
// turn. Nothing is kept between calls:
// other clients of the host treat an existing mapping as in use. No wait is
// unbounded: an exchange that cannot take the mutex (see take) fails as one
// that cannot open its session does.
#include <windows.h>

#include "host.h"

static const char MAPNAME[] = "mIRC";
static const char LOCKNAME[] = "mIRC_SendMessage";
static_assert(CHANMAP >= TEXTCAP, "the block holds a whole text and its terminator");

// The session. Only the thread whose call runs uses it (see callguard).
static HANDLE map, lock;
static char* view;
static bool held;            // the mutex is ours
static LARGE_INTEGER since;  // when it was taken
static int keep;             // calls in progress: the session outlives each exchange
static bool stuck;           // this call gave up on the mutex: its later exchanges fail at once

static bool opensession() {
  if (view) return true;
  map = CreateFileMappingA(INVALID_HANDLE_VALUE, NULL, PAGE_READWRITE, 0, CHANMAP, MAPNAME);
  if (!map) return false;
  view = (char*)MapViewOfFile(map, FILE_MAP_ALL_ACCESS, 0, 0, 0);
  if (view) lock = CreateMutexA(NULL, FALSE, LOCKNAME);
  if (lock) return true;
  if (view) UnmapViewOfFile(view);
  CloseHandle(map);
  map = nullptr, view = nullptr;
  return false;
}

// Another client may hold the mutex while its message waits for the host's
// thread, which is this one: waiting without answering sent messages would
// deadlock, so they are answered meanwhile. An answered message may nest a
// call of ours whose exchange takes the mutex itself: then it is held, and
// waiting again would own it twice and leave one count with the host's
// thread when the session closes.
//
// The wait is bounded. Inside a message another thread sent (InSendMessage:
// a client had the host perform a command that called us), that client
// holds the mutex until the host, this thread, answers: the mutex is taken
// only if it is free at once. Otherwise a client that follows the protocol
// holds it for one exchange, which this thread answers while it waits, so
// it comes free within a command's time; one that holds it CHANWAIT ms is
// waiting for something this thread cannot give, and the exchange fails.
// Within a call the failure stands for its later exchanges, so that a call
// of many exchanges waits CHANWAIT once, not once for each.
static void take() {
  if (stuck) return;
  DWORD bound = InSendMessage() ? 0 : CHANWAIT, start = GetTickCount();
  while (!held) {
    DWORD spent = GetTickCount() - start;
    DWORD r = MsgWaitForMultipleObjects(1, &lock, FALSE, spent < bound ? bound - spent : 0, QS_SENDMESSAGE);
    if (r == WAIT_OBJECT_0 + 1) {
      MSG m;
      PeekMessageA(&m, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
      continue;
    }
    if (r != WAIT_OBJECT_0 && r != WAIT_ABANDONED_0) {
      stuck = keep > 0;
      return;
    }
    held = true;
    QueryPerformanceCounter(&since);
  }
}

static void give() {
  if (held) ReleaseMutex(lock);
  held = false;
}

static bool overdue() {
  LARGE_INTEGER now, f;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&f);
  return (now.QuadPart - since.QuadPart) * 1000 >= (long long)CHANBURST * f.QuadPart;
}

static void closesession() {
  if (!view) return;
  give();
  CloseHandle(lock);
  UnmapViewOfFile(view);
  CloseHandle(map);
  map = lock = nullptr, view = nullptr;
}

// One exchange. If the session cannot be opened, or the mutex not taken,
// nothing is sent and, for an evaluation, result keeps the request text
// (callers parse it as the answer).
static void exchange(void* mWnd, unsigned msg, const char* text, char* result) {
  if (!opensession()) return;
  if (held && overdue()) give();  // a waiting client takes it now
  if (!held) take();
  if (!held) {
    if (!keep) closesession();
    return;
  }
  lstrcpynA(view, text, TEXTCAP);  // cut to TEXTCAP - 1 characters
  SendMessageA((HWND)mWnd, msg, 0, 0);
  // The host's answer, as a plain string, cut as the request was; the view
  // holds CHANMAP bytes, so the copy never reads past it.
  if (result) lstrcpynA(result, view, TEXTCAP);
  if (!keep) closesession();
  else if (overdue()) give();  // not held over the caller's work till the next exchange
}

void hostcmd(void* mWnd, const char* text) { exchange(mWnd, WM_MCOMMAND, text, nullptr); }

void hosteval(void* mWnd, char* buf) { exchange(mWnd, WM_MEVALUATE, buf, buf); }

void chanenter() { keep++; }

// Before long work within a call (loadmodel's parse): held on, the mutex
// would keep every other client waiting to the call's end, past any bound
// it waits. The call's failure to take it, if any, stands.
void chanclose() { closesession(); }

void chanleave() {
  if (--keep > 0) return;
  closesession();
  stuck = false;
}
