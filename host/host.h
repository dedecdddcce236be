// Host interface: the procedure frame and return protocol, the argument
// tokenizers, the host command channel and the module pin.
#pragma once

// ---- procedure frame --------------------------------------------------------

#ifdef _WIN32
#define VCALL __stdcall
#else
#define VCALL
#endif

// The host's procedure shape: six 32-bit arguments, an int result, stdcall on
// Windows. Procedures are exported as NAME (see host/exports.tab) but defined
// as v_NAME, so that names such as fdiv never meet <cmath>'s.
#define X(ord, name) \
  extern "C" int VCALL v_##name(void* mWnd, void* aWnd, char* data, char* parms, int show, int nopause);
#include "exports.inc"
#undef X

// One call at a time. A call claims the library for its thread; a call on
// another thread meanwhile is refused at once (waiting could deadlock the
// host, whose thread the running call may be waiting for), and one on the
// same thread, the host nesting it, is served. Leaving the outermost call
// gives back the host channel's session and the claim.
struct callguard {
  bool ok;                                      // claimed: the call may run
  callguard();
  ~callguard();
};
int busy(const char* name, char* data);         // a refused call's return code; RTEXT ones answer ERR busy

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
// two arguments any procedure uses.
#define VPROC(name)                                                          \
  static int p_##name(void* mWnd, char* data);                               \
  extern "C" int VCALL v_##name(void* mWnd, void*, char* data, char*, int,   \
                                int) {                                       \
    callguard g;                                                             \
    if (!g.ok) return busy(#name, data);                                     \
    fpguard fp_;                                                             \
    tokmark();                                                               \
    return p_##name(mWnd, data);                                             \
  }                                                                          \
  static int p_##name([[maybe_unused]] void* mWnd, char* data)

// Return codes, as the host reads them.
enum { RHALT = 0, RCONT = 1, RCMD = 2, RTEXT = 3 };

// The host's data buffer: 900 bytes. Nothing is ever written past it, the
// terminator included, so a reply holds at most DATACAP - 1 characters.
constexpr int DATACAP = 900;
// Working copies of texts (and the channel's texts): 1023 characters and the
// terminator.
constexpr int TEXTCAP = 1024;

bool toolong(const char* data);                 // argument text over TEXTCAP - 1 characters
int reply(char* data, const char* text);        // copies text into data if it fits; RTEXT (or ERR reply too long)
int refuse(char* data, const char* why);        // "ERR why" into data, tokget area restored; RTEXT
bool isctl(unsigned char c);                    // a control character: below 32, or 127
bool namesafe(const char* s);                   // s may stand in a host command: no control character, no '|'
bool oneword(const char* s);                    // s is one word of a command line: not empty, namesafe, no space

// ---- tokenizers -------------------------------------------------------------

char* tokget(const char* text, int n, int sep); // token n (from 1) on sep, strtok rules; shared result area
int tokcount(const char* text, int sep);        // number of tokens under tokget's rules
int runcount(const char* text, int sep);        // runs of non-sep chars, sep compared as signed char
void runpick(char* buf, int n, int sep);        // buf becomes run n, or "%i" of runcount when n <= 0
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

// Within a procedure call the exchanges share one session: the first opens
// the mapping, its view and the mutex, and they stay open until the call
// leaves; the mutex is given back and taken again after CHANBURST ms of
// holding, so that other clients of the host wait no longer than that.
// Outside a call each exchange opens and releases its own.
constexpr int CHANBURST = 20;                   // ms the mutex is held before it is given back

void hostcmd(void* mWnd, const char* text);     // host performs text (cut to 1023 characters)
void hosteval(void* mWnd, char* buf);           // host evaluates buf (TEXTCAP bytes); result replaces it
void chanenter();                               // a call begins: its exchanges keep one session
void chanleave();                               // a call ends: the outermost releases the session

// ---- temporary file ---------------------------------------------------------

// The library's one file of this process in the system's temporary folder
// (dobjpic's picture), a name of the library's own; false if it does not fit
// cap bytes. tempshort gives the platform's short form of an existing file's
// name if the name holds a space (it stays as it is otherwise).
bool tempfile(char* path, int cap);
void tempshort(char* path, int cap);
// The file kept from frame to frame while the host reads it by name; each
// put rewrites it from its start, in place (cut only when cut says it was
// longer), with nothing flushed to the disk. Natively it stays open; on
// Windows it is opened by name for each put (path must stay as it is).
void* tempopen(const char* path);                   // the file, created if missing; null if it cannot be
bool tempheld(void* f, const char* path);           // path still names the open file (not removed or replaced)
bool tempput(void* f, const void* data, int n, bool cut); // the file's bytes become data[0..n)
void tempclose(void* f);

// ---- module pin -------------------------------------------------------------

void* pintake();                                // one more reference on this module; its handle or 0
bool pingive(void* h);                          // give one reference back
int pinnum(void* h);                            // the handle as the host prints it: low 32 bits, signed
struct pinrec {
  void* self;  // handle the last load obtained (0 if it failed)
  void* on;    // handle the outstanding references were taken on
  int held;    // references taken by load and not yet given back
};
extern pinrec pinstate;
