// Host interface: the procedure frame and return protocol, the argument
// tokenizers, the host command channel, laststatus and the module pin
// (host/README.md lists the files).
#pragma once

// ---- procedure frame --------------------------------------------------------

#ifdef _WIN32
#define VCALL __stdcall
#else
#define VCALL
#endif

// Return codes, as the host reads them.
enum { RHALT = 0, RCONT = 1, RCMD = 2, RTEXT = 3 };

// The host's data buffer: 900 bytes at most (a host may report fewer:
// replycap). Nothing is ever written past it, the terminator included, so a
// reply holds at most DATAMAX - 1 characters.
constexpr int DATAMAX = 900;
// Working copies of texts (and the channel's texts): 1023 characters and the
// terminator.
constexpr int TEXTCAP = 1024;

// The host's procedure shape: six 32-bit arguments, an int result, stdcall on
// Windows. Procedures are exported as NAME (see host/exports.tab) but defined
// as v_NAME, so that names such as fdiv never meet <cmath>'s. nests_NAME says
// whether the procedure is served during another call (kind nest).
#define VDECL(name) \
  extern "C" int VCALL v_##name(void* mWnd, void* aWnd, char* data, char* parms, int show, int nopause);
#define X(ord, name) VDECL(name) constexpr bool nests_##name = false;
#define XN(ord, name) VDECL(name) constexpr bool nests_##name = true;
#include "exports.inc"
#undef X
#undef VDECL

// The host's own entry points (host/pin.cpp). LoadDll gets the host's record
// when it loads the library: mIRC 6.x fills only the first three fields, 7.x
// the next three as its version has them (mBytes from 7.64), so nothing past
// mKeep is read unless mVersion says it is there. UnloadDll is asked before
// the host unloads the library: 0 for /dll -u, 1 after ten idle minutes (0
// keeps the library loaded, 1 lets it go), 2 at exit.
struct loadinfo {
  unsigned mVersion;  // major version in the low word, minor in the high word
  void* mHwnd;        // the host's main window
  int mKeep;          // TRUE: stay loaded after the call (6.x without it: unloaded after each)
  int mUnicode;       // 7.x: TRUE for UTF-16 texts
  unsigned mBeta;     // 7.x
  unsigned mBytes;    // 7.64 and later: the bytes data and parms hold
};
extern "C" void VCALL v_LoadDll(loadinfo* li);
extern "C" int VCALL v_UnloadDll(int mTimeout);
bool hasbytes(unsigned version);                // the version's record holds mBytes
// The bytes of data that replies and commands may use on this host: DATAMAX,
// or less when the host reports a smaller buffer (mBytes), but never under
// DATAFLOOR, which every command composed in data fits ("/fopen pntfile "
// and a quoted file name of 259 characters, scene/fileload.cpp).
extern int replycap;
constexpr int DATAFLOOR = 300;

// One call at a time. A call claims the library for its thread; a call on
// another thread meanwhile is refused at once (waiting could deadlock the
// host, whose thread the running call may be waiting for). One on the same
// thread, the host nesting it inside a command the running call sent, is
// served only if it nests (kind nest in host/exports.tab), with tokget's
// areas given back as it found them; any other is refused as another
// thread's call is, since the running call's tables, windows, loader state
// and carried token are all shared. Leaving the outermost call gives back the
// host channel's session and the claim.
struct callguard {
  bool ok;                                      // claimed: the call may run
  bool nested;                                  // served inside another call
  char tok[TEXTCAP], kept[TEXTCAP];             // a nested call's tokres and tokkept on entry
  explicit callguard(bool nests);
  ~callguard();
  callguard(const callguard&) = delete;
  callguard& operator=(const callguard&) = delete;
};
bool callbusy();                                // a call is in progress, on any thread
// A refused call's return code; RTEXT ones answer ERR busy; load and unload
// their failure, or nothing when show is FALSE.
int busy(const char* name, char* data, int show = 1);

// The floating-point environment of a call (host/fpenv_*.cpp). A host, or
// another library in it, may have unmasked exceptions (the library would
// trap in a division by zero), or set a rounding mode or flush-to-zero
// (results would change): every call runs with all exceptions masked,
// rounding to nearest, no flush-to-zero or denormals-are-zero, and gives the
// host its own settings back, with no flag left that they would trap on.
struct fpstate {
  alignas(16) unsigned char raw[64];  // the host's settings, as the platform keeps them
};
void fpenter(fpstate& s);                       // save the host's settings into s, set the call's
void fpleave(const fpstate& s);                 // clear the call's flags, put the host's settings back
struct fpguard {
  fpstate s;
  fpguard() { fpenter(s); }
  ~fpguard() { fpleave(s); }
  fpguard(const fpguard&) = delete;
  fpguard& operator=(const fpguard&) = delete;
};

// VPROC(name) { body } defines a procedure. The frame claims the call, sets
// the call's floating-point environment and marks the tokenizer's result area,
// so that a refusal can leave it as the call found it; the body sees only the
// three arguments any procedure uses (show: FALSE when the host was asked to
// be quiet, /.dll).
#define VPROC(name)                                                          \
  static int p_##name(void* mWnd, char* data, int show);                     \
  extern "C" int VCALL v_##name(void* mWnd, void*, char* data, char*,        \
                                int show, int) {                             \
    callguard g(nests_##name);                                               \
    if (!g.ok) return busy(#name, data, show);                               \
    fpguard fp_;                                                             \
    tokmark();                                                               \
    unsigned st_ = statusmark();                                             \
    int r_ = p_##name(mWnd, data, show);                                     \
    statusafter(#name, st_, data, r_);                                       \
    return r_;                                                               \
  }                                                                          \
  static int p_##name([[maybe_unused]] void* mWnd, char* data,               \
                      [[maybe_unused]] int show)

bool toolong(const char* data);                 // argument text over TEXTCAP - 1 characters
int reply(char* data, const char* text);        // copies text into data if it fits; RTEXT (or ERR reply too long)
int refuse(char* data, const char* why);        // "ERR why" into data, tokget area restored; RTEXT
bool isctl(unsigned char c);                    // a control character: below 32, or 127
bool namesafe(const char* s);                   // s may stand in a host command: no control character, no '|'
bool oneword(const char* s);                    // s is one word of a command line: not empty, namesafe, no space
bool winname(const char* s);                    // s may stand in an evaluation as a picture window's name: '@', then 1 or more of no $ % , ( ) [ ] { } ; | space or control

// ---- tokenizers -------------------------------------------------------------

char* tokget(const char* text, int n, int sep); // token n (from 1) on sep, strtok rules; shared result area
int tokcount(const char* text, int sep);        // number of tokens under tokget's rules
int runcount(const char* text, int sep);        // runs of non-sep chars, sep compared as signed char
void runpick(char* buf, int n, int sep);        // buf becomes run n, or "%i" of runcount when n <= 0
bool runword(const char* data, int n, char* w, int cap); // word n of data (below TEXTCAP) into w, on a copy: tokget's token stays; false if none or over cap - 1
void tokmark();                                 // remember tokget's result area (the frame does, on entry)
void tokrewind();                               // restore it: a refused call leaves no trace
extern char tokres[TEXTCAP];                    // tokget's result area: the token a missing one repeats
extern char tokkept[TEXTCAP];                   // tokres as the current call found it

// ---- host channel -----------------------------------------------------------

constexpr unsigned WM_MCOMMAND = 1224;          // WM_USER + 200: perform the block as a command
constexpr unsigned WM_MEVALUATE = 1225;         // WM_USER + 201: evaluate the block, result into it
// The shared block. Hosts refuse less than 4096 bytes; from 7.53 they take
// lines of 8,192 characters (10,240 from 7.62) and may write an evaluation's
// result of about that length into the block, so it holds 16,384: no client
// line reaches its end. Texts are still cut at 1023 characters both ways.
constexpr int CHANMAP = 16384;

// In the native build mWnd designates such a host object in the same process;
// send performs or evaluates the zero-terminated text in block (CHANMAP bytes)
// and returns when done, as SendMessage to the host's window does.
struct hostobj {
  int (*send)(hostobj* self, unsigned msg, char* block);
};

// A call's exchanges share one session (the mapping, its view, the mutex);
// outside a call each exchange has its own. Why these two times:
// host/README.md.
constexpr int CHANBURST = 20;                   // ms the mutex is held before it is given back to other clients
constexpr int CHANWAIT = 1000;                  // ms an exchange waits for the mutex (Windows), then fails; never inside another client's message

void hostcmd(void* mWnd, const char* text);     // host performs text (cut to 1023 characters)
void hosteval(void* mWnd, char* buf);           // host evaluates buf (TEXTCAP bytes); result replaces it
void chanenter();                               // a call begins: its exchanges keep one session
void chanleave();                               // a call ends: the outermost releases the session
void chanclose();                               // long work ahead: the session goes back now (a later exchange opens another)

// ---- the last outcome of a procedure that draws, loads or writes (laststatus)

// A reply's length: a refusal may name a file of 259 characters.
constexpr int STATUSCAP = DATAMAX;              // "ok drawn N faces", "ERR no such file C:\\...", ...
void setstatus(const char* text);
void setstatusnum(const char* head, long long n, const char* tail);  // head, "%lld" of n, tail
unsigned statusmark();                          // the frame, on entry: which status the call found
void statusafter(const char* name, unsigned mark, const char* data, int code);  // a code-3 reply as the status, unless the call set its own

// ---- module pin -------------------------------------------------------------

void* pintake();                                // one more reference on this module; its handle or 0
bool pingive(void* h);                          // give one reference back
// The two calls the pin makes, pintake and pingive unless a program that
// links the library in, with no module of it to pin, puts a stand-in here
// (the fuzz harnesses).
struct pincalls {
  void* (*take)();
  bool (*give)(void* h);
};
extern pincalls pinhook;
int pinnum(void* h);                            // the handle as the host prints it: low 32 bits, signed
struct pinrec {
  void* self;  // handle the last load obtained (0 if it failed)
  void* on;    // handle the outstanding references were taken on
  int held;    // references taken by load and not yet given back
};
extern pinrec pinstate;
