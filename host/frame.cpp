// The procedure frame: one call at a time, replies and refusals.
#include <atomic>
#include <cstring>

#include "host.h"
#include "numtext.h"

bool toolong(const char* data) {
  for (int i = 0; i < TEXTCAP; i++)
    if (!data[i]) return false;
  return true;
}

int reply(char* data, const char* text) {
  size_t n = strlen(text);
  if (n > (size_t)replycap - 1) return refuse(data, "reply too long");
  memmove(data, text, n + 1);
  return RTEXT;
}

int refuse(char* data, const char* why) {
  tokrewind();
  txt t = txtopen(data, replycap);
  txtput(t, "ERR ");
  txtput(t, why);
  return RTEXT;
}

bool isctl(unsigned char c) { return c < 32 || c == 127; }

// A control character would split or end the command line, and where a
// host splits a line at " | " the rest would run as a command the script
// never wrote (Windows file names cannot hold '|', so no real name is lost).
bool namesafe(const char* s) {
  for (; *s; s++)
    if (isctl((unsigned char)*s) || *s == '|') return false;
  return true;
}

// A token split on another character, or the one a missing token repeats,
// may hold spaces: as a word of a command it would be several.
bool oneword(const char* s) {
  if (!*s || !namesafe(s)) return false;
  return strchr(s, ' ') == nullptr;
}

// The host evaluates all of an evaluation's text: '$' and '%' begin an
// identifier or a variable anywhere in it (so "$dll(a,b,)" loads a.dll),
// ',' and the parentheses split and close its parameters ("@vt,2" would
// be two), '[ ]' evaluate again, '{ }' and ';' are the script language's
// own, a space ends a word. A name of none of these means itself and
// nothing more; the '@' makes it a picture window's, the only kind of name
// the library's evaluations ask about.
bool winname(const char* s) {
  if (s[0] != '@' || !s[1]) return false;
  for (const char* p = s + 1; *p; p++)
    if (isctl((unsigned char)*p) || strchr("$%,()[]{};| ", *p)) return false;
  return true;
}

// ---- one call at a time -----------------------------------------------------

int replycap = DATAMAX;

static std::atomic<bool> taken;   // a call is running, on the thread whose depth is above 0
static thread_local int depth;    // this thread's calls in progress, nested ones included

callguard::callguard(bool nests) : ok(false), nested(depth > 0) {
  if (nested) {
    if (!nests) return;  // the running call's state is not this one's to touch
    memcpy(tok, tokres, strlen(tokres) + 1);
    memcpy(kept, tokkept, strlen(tokkept) + 1);
  } else if (taken.exchange(true, std::memory_order_acquire)) {
    return;
  }
  ok = true;
  depth++;
  chanenter();
}

callguard::~callguard() {
  if (!ok) return;
  chanleave();
  if (nested) {  // the running call finds its carried token as it left it
    memcpy(tokres, tok, strlen(tok) + 1);
    memcpy(tokkept, kept, strlen(kept) + 1);
  }
  if (--depth == 0) taken.store(false, std::memory_order_release);
}

bool callbusy() { return taken.load(std::memory_order_acquire); }

// The refusal touches nothing but data: not the tokenizer's area, not a
// table. Procedures with code 1 leave data as it was; load and unload
// answer their own failure, since their data is performed as a command (and
// nothing, code 1, when the host asked for quiet); the rest answer ERR busy.
// Without a buffer, the code the procedure gives for none.
struct busyrow {
  const char* name;
  int code;
  const char* text;  // for code 2
};
static const busyrow busytab[] = {
    {"dobjbuf", RCONT, nullptr},   {"dobjpic", RCONT, nullptr},    {"smoothnorm", RCONT, nullptr},
    {"smoothnorm2", RCONT, nullptr}, {"povmesh", RCONT, nullptr},
    {"sortrlist", RCONT, nullptr}, {"setrndlst", RCONT, nullptr},  {"load", RCMD, "echo -s Load Failed"},
    {"unload", RCMD, "echo -s unLoad Failed 0"},
};

int busy(const char* name, char* data, int show) {
  for (const busyrow& r : busytab) {
    if (strcmp(r.name, name) != 0) continue;
    if (r.code != RCMD) return r.code;
    if (!data || !show) return RCONT;
    txt t = txtopen(data, replycap);
    txtput(t, r.text);
    return RCMD;
  }
  if (!data) return strncmp(name, "bitshift", 8) == 0 ? RTEXT : RHALT;
  txt t = txtopen(data, replycap);
  txtput(t, "ERR busy");
  return RTEXT;
}
