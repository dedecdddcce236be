// The second client. Each of its exchanges is complete in itself: it creates
// the mapping and the mutex, takes the mutex, writes its text, sends the
// message, reads the answer and releases everything. Odd exchanges are
// commands "/echo -s client K", even ones evaluations "$client(K)", which
// the host answers "client K ok". The host checks that every text arrives
// whole and in order, the client that every answer comes back whole; and
// the client times how long it waits for the mutex.
#include "client.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "host.h"

int calling;

static HANDLE thread, idle, resume;
static HWND hostwin;
static volatile LONG stopping, pausing;

// The client thread's figures (read after it ends).
static long sent, badanswers, failures;
static double longest, total;  // microseconds waited for the mutex

// The host's side (its own thread).
static long expect = 1, badtexts, during;

static DWORD WINAPI clientmain(void*) {
  typedef std::chrono::steady_clock clock;
  for (long k = 1; !stopping; k++) {
    if (pausing) {
      SetEvent(idle);
      WaitForSingleObject(resume, INFINITE);
      if (stopping) break;
    }
    HANDLE map = CreateFileMappingA(INVALID_HANDLE_VALUE, NULL, PAGE_READWRITE, 0, CHANMAP, "mIRC");
    char* view = map ? (char*)MapViewOfFile(map, FILE_MAP_ALL_ACCESS, 0, 0, 0) : nullptr;
    HANDLE lock = CreateMutexA(NULL, FALSE, "mIRC_SendMessage");
    if (view && lock) {
      auto t0 = clock::now();
      WaitForSingleObject(lock, INFINITE);
      double w = std::chrono::duration<double, std::micro>(clock::now() - t0).count();
      longest = std::max(longest, w);
      total += w;
      char text[64], want[64];
      bool eval = k % 2 == 0;
      snprintf(text, sizeof text, eval ? "$client(%ld)" : "/echo -s client %ld", k);
      snprintf(want, sizeof want, "client %ld ok", k);
      lstrcpynA(view, text, TEXTCAP);
      SendMessageA(hostwin, eval ? WM_MEVALUATE : WM_MCOMMAND, 0, 0);
      if (eval && strcmp(view, want) != 0) badanswers++;
      sent++;
      ReleaseMutex(lock);
    } else {
      failures++;
    }
    if (lock) CloseHandle(lock);
    if (view) UnmapViewOfFile(view);
    if (map) CloseHandle(map);
  }
  return 0;
}

bool clientmsg(UINT msg, LRESULT* r) {
  if (!thread) return false;
  *r = 0;
  HANDLE map = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, "mIRC");
  char* view = map ? (char*)MapViewOfFile(map, FILE_MAP_ALL_ACCESS, 0, 0, 0) : nullptr;
  if (view) {
    char want[64];
    bool eval = msg == WM_MEVALUATE;
    snprintf(want, sizeof want, eval ? "$client(%ld)" : "/echo -s client %ld", expect);
    if (strncmp(view, want, sizeof want) != 0 || eval != (expect % 2 == 0)) badtexts++;
    if (eval) snprintf(view, CHANMAP, "client %ld ok", expect);
    expect++;
    if (calling) during++;
    *r = 1;
    UnmapViewOfFile(view);
  } else {
    badtexts++;
  }
  if (map) CloseHandle(map);
  return true;
}

void pumpwait(HANDLE h, DWORD ms) {
  DWORD end = GetTickCount() + ms;
  for (;;) {
    DWORD now = GetTickCount(), left = (LONG)(end - now) > 0 ? end - now : 0;
    DWORD r = MsgWaitForMultipleObjects(1, &h, FALSE, ms == INFINITE ? INFINITE : left, QS_SENDMESSAGE);
    if (r != WAIT_OBJECT_0 + 1) return;
    MSG m;
    PeekMessageA(&m, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

std::string clientstart(HWND host) {
  if (thread) return "a client is running";
  hostwin = host;
  stopping = pausing = 0;
  sent = badanswers = failures = badtexts = during = 0;
  longest = total = 0;
  expect = 1;
  idle = CreateEventA(NULL, FALSE, FALSE, NULL);
  resume = CreateEventA(NULL, FALSE, FALSE, NULL);
  thread = CreateThread(NULL, 0, clientmain, NULL, 0, NULL);
  return thread ? "" : "cannot start a thread";
}

void clientpause() {
  if (!thread) return;
  pausing = 1;
  pumpwait(idle, INFINITE);
}

void clientresume() {
  if (!thread) return;
  pausing = 0;
  SetEvent(resume);
}

std::string clientstop(const std::string& file) {
  if (!thread) return "no client is running";
  stopping = 1;
  SetEvent(resume);
  pumpwait(thread, INFINITE);
  CloseHandle(thread);
  CloseHandle(idle);
  CloseHandle(resume);
  thread = nullptr;
  if (!file.empty()) {
    FILE* f = fopen(file.c_str(), "wb");
    if (!f) return "cannot write " + file;
    fprintf(f, "exchanges %ld during-calls %ld longest-wait-us %.0f mean-wait-us %.0f\n", sent, during, longest,
            sent ? total / sent : 0.0);
    fclose(f);
  }
  if (failures) return "the client could not open the channel " + std::to_string(failures) + " times";
  if (badtexts) return std::to_string(badtexts) + " of the client's texts arrived garbled or out of order";
  if (badanswers) return std::to_string(badanswers) + " of the client's answers came back garbled";
  if (expect - 1 != sent) return "the host answered " + std::to_string(expect - 1) + " of " + std::to_string(sent);
  if (!during) return "none of the client's exchanges got through during a call";
  return "";
}

// ---- clients of one exchange ------------------------------------------------

// /client command LINE: another program has the host perform LINE, holding
// the mutex until the host answers, as the protocol has every client do.
// /client hold MS: one that takes the mutex and keeps it MS ms (or until
// /client release) without sending anything. /client next MS: one that
// waits for its turn during the next call: once the host has answered that
// call's first exchange, it waits at most MS ms for the mutex (a client
// whose wait is bounded, as the library's own is), then gives it back,
// sending nothing. While any of them runs the host's checks after a call
// leave the mapping and the mutex alone: they are its.
static HANDLE onethread, onetaken, onerelease, oneanswer;
static char onetext[TEXTCAP];
static DWORD oneholdms, onewaitms;
static volatile LONG oneexpired, onegot, onenoexchange;

static DWORD WINAPI nextmain(void*) {
  HANDLE lock = CreateMutexA(NULL, FALSE, "mIRC_SendMessage");
  if (WaitForSingleObject(oneanswer, 30000) != WAIT_OBJECT_0) {
    onenoexchange = 1;
  } else if (lock && WaitForSingleObject(lock, onewaitms) == WAIT_OBJECT_0) {
    onegot = 1;
    ReleaseMutex(lock);
  } else {
    oneexpired = 1;
  }
  if (lock) CloseHandle(lock);
  return 0;
}

static DWORD WINAPI onemain(void*) {
  bool sends = onetext[0] != 0;
  HANDLE map = sends ? CreateFileMappingA(INVALID_HANDLE_VALUE, NULL, PAGE_READWRITE, 0, CHANMAP, "mIRC") : nullptr;
  char* view = map ? (char*)MapViewOfFile(map, FILE_MAP_ALL_ACCESS, 0, 0, 0) : nullptr;
  HANDLE lock = CreateMutexA(NULL, FALSE, "mIRC_SendMessage");
  if (lock && WaitForSingleObject(lock, 10000) == WAIT_OBJECT_0) {
    onegot = 1;
    SetEvent(onetaken);
    if (view) {
      lstrcpynA(view, onetext, TEXTCAP);
      SendMessageA(hostwin, WM_MCOMMAND, 0, 0);
    } else if (!sends) {
      oneexpired = WaitForSingleObject(onerelease, oneholdms) != WAIT_OBJECT_0;
    }
    ReleaseMutex(lock);
  } else {
    SetEvent(onetaken);
  }
  if (lock) CloseHandle(lock);
  if (view) UnmapViewOfFile(view);
  if (map) CloseHandle(map);
  return 0;
}

bool clientholds() { return onethread != nullptr; }

static std::string onestart(HWND host, const std::string& text, DWORD ms) {
  if (onethread) return "a client of one exchange is running";
  hostwin = host;
  snprintf(onetext, sizeof onetext, "%s", text.c_str());
  oneholdms = ms;
  oneexpired = onegot = 0;
  onetaken = CreateEventA(NULL, FALSE, FALSE, NULL);
  onerelease = CreateEventA(NULL, FALSE, FALSE, NULL);
  onethread = CreateThread(NULL, 0, onemain, NULL, 0, NULL);
  if (!onethread) return "cannot start a thread";
  pumpwait(onetaken, INFINITE);
  return onegot ? "" : "the client could not take the mutex";
}

static std::string oneend() {
  pumpwait(onethread, 30000);
  bool done = WaitForSingleObject(onethread, 0) == WAIT_OBJECT_0;
  if (!done) return "the client's exchange did not end";  // its thread is left to the process's end
  CloseHandle(onethread);
  CloseHandle(onetaken);
  CloseHandle(onerelease);
  onethread = nullptr;
  if (oneanswer) {
    CloseHandle(oneanswer);
    oneanswer = nullptr;
    if (onenoexchange) return "no call made an exchange";
    if (oneexpired) return "the client waited " + std::to_string(onewaitms) + " ms for the mutex in vain";
    return "";
  }
  return oneexpired ? "the hold ran out before the script went on" : "";
}

std::string clientnext(DWORD ms) {
  if (onethread) return "a client of one exchange is running";
  onewaitms = ms;
  oneexpired = onegot = onenoexchange = 0;
  onetaken = CreateEventA(NULL, FALSE, FALSE, NULL);
  onerelease = CreateEventA(NULL, FALSE, FALSE, NULL);
  oneanswer = CreateEventA(NULL, TRUE, FALSE, NULL);
  onethread = CreateThread(NULL, 0, nextmain, NULL, 0, NULL);
  return onethread ? "" : "cannot start a thread";
}

void clientanswered() {
  if (oneanswer) SetEvent(oneanswer);
}

std::string clientcommand(HWND host, const std::string& text) {
  std::string err = onestart(host, text, 0);
  if (!err.empty()) return err;
  return oneend();
}

std::string clienthold(HWND host, DWORD ms) { return onestart(host, "", ms); }

std::string clientrelease() {
  if (!onethread) return "no client holds the mutex";
  SetEvent(onerelease);
  return oneend();
}
