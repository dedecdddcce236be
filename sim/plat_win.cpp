// Platform layer, Windows: the host's side of the real protocol. Libraries
// are loaded with LoadLibrary and called by their exported names; the host's
// main window is a message-only window (under Wine without a display no other
// can be made) whose procedure performs WM_MCOMMAND and answers WM_MEVALUATE
// from the shared mapping. After every call the mapping and the mutex must
// be gone (a second client, sim/client_win.cpp, holds nothing while that is
// checked).
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <psapi.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "choices.h"
#include "client.h"
#include "host.h"
#include "hostilefp.h"
#include "vhost.h"

static const char MAPNAME[] = "mIRC";
static const char LOCKNAME[] = "mIRC_SendMessage";

static HWND hwin;

// ---- the size a library asks for ---------------------------------------------

// Wine reports every paging-file mapping rounded up to a page, so the size is
// taken where the library asks for it: each loaded library's import of
// CreateFileMappingA is pointed here.
static std::map<std::string, unsigned long long> asked;

static HANDLE WINAPI askmap(HANDLE file, LPSECURITY_ATTRIBUTES sa, DWORD prot, DWORD hi, DWORD lo, LPCSTR name) {
  HANDLE h = CreateFileMappingA(file, sa, prot, hi, lo, name);
  DWORD err = GetLastError();
  if (h && name && err != ERROR_ALREADY_EXISTS && file == INVALID_HANDLE_VALUE)
    asked[name] = (unsigned long long)hi << 32 | lo;
  SetLastError(err);
  return h;
}

static void patchimports(HMODULE m) {
  BYTE* base = (BYTE*)m;
  IMAGE_DOS_HEADER* dos = (IMAGE_DOS_HEADER*)base;
  if (dos->e_magic != IMAGE_DOS_SIGNATURE) return;
  IMAGE_NT_HEADERS* nt = (IMAGE_NT_HEADERS*)(base + dos->e_lfanew);
  IMAGE_DATA_DIRECTORY dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!dir.VirtualAddress) return;
  FARPROC real = GetProcAddress(GetModuleHandleA("kernel32.dll"), "CreateFileMappingA");
  for (IMAGE_IMPORT_DESCRIPTOR* d = (IMAGE_IMPORT_DESCRIPTOR*)(base + dir.VirtualAddress); d->Name; d++) {
    IMAGE_THUNK_DATA* iat = (IMAGE_THUNK_DATA*)(base + d->FirstThunk);
    IMAGE_THUNK_DATA* names = d->OriginalFirstThunk ? (IMAGE_THUNK_DATA*)(base + d->OriginalFirstThunk) : nullptr;
    for (int i = 0; iat[i].u1.Function; i++) {
      bool hit;
      if (names && !IMAGE_SNAP_BY_ORDINAL(names[i].u1.Ordinal))
        hit = strcmp((char*)((IMAGE_IMPORT_BY_NAME*)(base + names[i].u1.AddressOfData))->Name, "CreateFileMappingA") == 0;
      else
        hit = (FARPROC)iat[i].u1.Function == real;
      if (!hit) continue;
      DWORD old;
      if (!VirtualProtect(&iat[i], sizeof iat[i], PAGE_READWRITE, &old)) continue;
      iat[i].u1.Function = (DWORD_PTR)askmap;
      VirtualProtect(&iat[i], sizeof iat[i], old, &old);
    }
  }
}

// ---- the host's window --------------------------------------------------------

// One channel message: wParam is the method (0, or 1 the default), lParam the
// mapping's index (0: "mIRC", N: "mIRCN").
static LRESULT chanmsg(UINT msg, WPARAM wp, LPARAM lp) {
  if (wp > 1) {
    hosterror("channel: unsupported method " + std::to_string((unsigned long)wp));
    return 0;
  }
  std::string name = lp ? MAPNAME + std::to_string((long)lp) : MAPNAME;
  HANDLE map = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
  if (!map) {
    hosterror("channel: no mapping " + name);
    return 0;
  }
  HANDLE lock = OpenMutexA(SYNCHRONIZE, FALSE, LOCKNAME);
  if (lock) CloseHandle(lock);
  char* view = (char*)MapViewOfFile(map, FILE_MAP_ALL_ACCESS, 0, 0, 0);
  MEMORY_BASIC_INFORMATION mi;
  unsigned long long size = 0;
  if (asked.count(name)) size = asked[name];
  else if (view && VirtualQuery(view, &mi, sizeof mi)) size = mi.RegionSize;
  LRESULT r = 0;
  if (!lock) hosterror(std::string("channel: mutex ") + LOCKNAME + " not held");
  else if (!view) hosterror("channel: cannot map " + name);
  else if (size < (unsigned long long)MINMAP)
    hosterror("channel: mapping " + name + " of " + std::to_string(size) + " bytes, fewer than " + std::to_string(MINMAP));
  else
    r = hostsend(msg, view, (long long)std::min(size, (unsigned long long)0x7fffffff));
  clientanswered();
  if (view) UnmapViewOfFile(view);
  CloseHandle(map);
  return r;
}

static LRESULT CALLBACK winproc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT r;
  if ((msg == WM_MCOMMAND || msg == WM_MEVALUATE) && InSendMessage() && clientmsg(msg, &r)) return r;
  if (msg == WM_MCOMMAND || msg == WM_MEVALUATE) return chanmsg(msg, wp, lp);
  return DefWindowProcA(w, msg, wp, lp);
}

// The x87 unit at 53-bit precision, as a host built with Microsoft's compiler
// runs: precision control, bits 8-9 of the control word, 2.
static void fpu53() {
  unsigned short cw;
  __asm__ __volatile__("fnstcw %0" : "=m"(cw) : : "memory");
  cw = (unsigned short)((cw & ~0x0300) | 0x0200);
  __asm__ __volatile__("fldcw %0" : : "m"(cw) : "memory");
}

void platinit() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  fpu53();
  WNDCLASSA wc = {};
  wc.lpfnWndProc = winproc;
  wc.hInstance = GetModuleHandleA(NULL);
  wc.lpszClassName = "vhost";
  RegisterClassA(&wc);
  hwin = CreateWindowExA(0, "vhost", "vhost", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, wc.hInstance, NULL);
  if (!hwin) {
    fprintf(stderr, "vhost: cannot create the host window (error %lu)\n", GetLastError());
    exit(2);
  }
}

void* platload(const std::string& file) {
  HMODULE m = LoadLibraryA(file.c_str());
  if (m) patchimports(m);
  return (void*)m;
}

void* platproc(void* lib, const std::string& name) { return (void*)GetProcAddress((HMODULE)lib, name.c_str()); }

void platfree(void* lib) { FreeLibrary((HMODULE)lib); }

// The record as the host lays it out. 6.x's ends at mKeep: it is put at the
// end of a page whose next page cannot be read, so that a read past it
// faults.
struct hostloadinfo {
  DWORD mVersion;
  HWND mHwnd;
  BOOL mKeep;
  BOOL mUnicode;
  DWORD mBeta;
  DWORD mBytes;
};

bool platloaddll(void* fn, bool six, int bytes) {
  size_t n = six ? offsetof(hostloadinfo, mUnicode) : sizeof(hostloadinfo);
  SYSTEM_INFO si;
  GetSystemInfo(&si);
  char* pages = (char*)VirtualAlloc(NULL, 2 * si.dwPageSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!pages) return true;
  DWORD old;
  VirtualProtect(pages + si.dwPageSize, si.dwPageSize, PAGE_NOACCESS, &old);
  hostloadinfo* li = (hostloadinfo*)(pages + si.dwPageSize - n);
  li->mVersion = six ? 0x00230006u : 0x00400007u;  // 6.35, 7.64
  li->mHwnd = hwin;
  li->mKeep = TRUE;
  if (!six) {
    li->mUnicode = FALSE;
    li->mBeta = 0;
    li->mBytes = (DWORD)bytes;
  }
  ((void(WINAPI*)(hostloadinfo*))fn)(li);
  bool keep = li->mKeep != 0;
  VirtualFree(pages, 0, MEM_RELEASE);
  return keep;
}

int platunloaddll(void* fn, int mTimeout) { return ((int(WINAPI*)(int))fn)(mTimeout); }

typedef int(WINAPI* procfn)(HWND, HWND, char*, char*, BOOL, BOOL);

int platcall(void* proc, char* data, char* parms, int show) {
  calling++;
  int rc = maybehostile([&] { return ((procfn)proc)(hwin, hwin, data, parms, show, FALSE); });
  calling--;
  return rc;
}

struct threadcall {
  void* proc;
  char *data, *parms;
  int show, rc;
};

static DWORD WINAPI threadmain(void* p) {
  threadcall* c = (threadcall*)p;
  c->rc = maybehostile([&] { return ((procfn)c->proc)(hwin, hwin, c->data, c->parms, c->show, FALSE); });
  return 0;
}

// The call's messages to the host's window are answered while this thread
// waits; a call that has not returned after THREADWAIT ms is reported (and
// its thread left to the process's end).
constexpr DWORD THREADWAIT = 10000;

int platthread(void* proc, char* data, char* parms, int show) {
  static threadcall c;
  c = threadcall{proc, data, parms, show, 0};
  HANDLE t = CreateThread(NULL, 0, threadmain, &c, 0, NULL);
  if (!t) return PLATHUNG;
  calling++;  // counted here, on the thread that reads it
  pumpwait(t, THREADWAIT);
  calling--;
  bool done = WaitForSingleObject(t, 0) == WAIT_OBJECT_0;
  CloseHandle(t);
  return done ? c.rc : PLATHUNG;
}

std::string platclient(const std::string& args) {
  if (args == "start") return clientstart(hwin);
  if (args == "stop" || args.compare(0, 5, "stop ") == 0) return clientstop(args.size() > 5 ? args.substr(5) : "");
  if (args.compare(0, 8, "command ") == 0) return clientcommand(hwin, args.substr(8));
  if (args.compare(0, 5, "hold ") == 0) return clienthold(hwin, (DWORD)atol(args.c_str() + 5));
  if (args.compare(0, 5, "next ") == 0) return clientnext((DWORD)atol(args.c_str() + 5));
  if (args == "release") return clientrelease();
  return "use /client start, /client stop [FILE], /client command LINE, /client hold MS, /client next MS or "
         "/client release";
}

// Other clients treat an existing mapping as in use, so a library must leave
// neither the mapping nor the mutex behind.
void platafter() {
  asked.clear();
  if (clientholds()) return;
  clientpause();
  HANDLE h = OpenFileMappingA(FILE_MAP_READ, FALSE, MAPNAME);
  if (h) {
    CloseHandle(h);
    hosterror(std::string("mapping ") + MAPNAME + " left open after the call");
  }
  h = OpenMutexA(SYNCHRONIZE, FALSE, LOCKNAME);
  if (h) {
    CloseHandle(h);
    hosterror(std::string("mutex ") + LOCKNAME + " left open after the call");
  }
  clientresume();
}

// ---- the host process's resources ---------------------------------------------

// NtQuerySystemInformation's table of every handle in the system (class 16,
// SystemHandleInformation): Wine counts a process's handles there, not in
// GetProcessHandleCount.
struct handleentry {
  USHORT pid, backtrace;
  UCHAR type, attributes;
  USHORT value;
  PVOID object;
  ULONG access;
};
struct handletable {
  ULONG count;
  handleentry at[1];
};
typedef LONG(WINAPI* querysys)(ULONG, PVOID, ULONG, PULONG);

static long long ownhandles() {
  static querysys q = (querysys)(void*)GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation");
  static std::string buf(1 << 16, '\0');
  if (!q) return -1;
  for (;;) {
    ULONG need = 0;
    LONG st = q(16, &buf[0], (ULONG)buf.size(), &need);
    if (st == (LONG)0xC0000004L) {  // STATUS_INFO_LENGTH_MISMATCH
      buf.resize(std::max<size_t>(buf.size() * 2, need + 4096));
      continue;
    }
    if (st < 0) return -1;
    break;
  }
  const handletable* t = (const handletable*)buf.data();
  USHORT self = (USHORT)GetCurrentProcessId();
  long long n = 0;
  for (ULONG i = 0; i < t->count; i++)
    if (t->at[i].pid == self) n++;
  return n;
}

void platstat(long long v[3]) {
  v[0] = ownhandles();
  PROCESS_MEMORY_COUNTERS pm = {};
  pm.cb = sizeof pm;
  if (GetProcessMemoryInfo(GetCurrentProcess(), &pm, sizeof pm)) {
    v[1] = (long long)pm.PagefileUsage;
    v[2] = (long long)pm.WorkingSetSize;
  } else {
    v[1] = v[2] = -1;
  }
}
