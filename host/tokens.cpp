// Argument tokenizers and lgettokk.
//
// tokget/tokcount split as strtok does (bytes compared unsigned, runs of the
// separator count as one, an empty separator byte splits nothing). They are
// written here rather than on strtok, whose hidden position and runtime
// differences have no place in a library that two C runtimes build.
#include <cstring>

#include "host.h"
#include "numtext.h"

char tokres[TEXTCAP];   // tokget's shared result area, zero at load
char tokkept[TEXTCAP];  // tokres as the current call found it

// Copies text, cut to TEXTCAP - 1 characters, into the working copy w.
static int workcopy(char* w, const char* text) {
  int n = 0;
  while (n < TEXTCAP - 1 && text[n]) n++;
  memcpy(w, text, (size_t)n);
  w[n] = 0;
  return n;
}

// Walks the tokens of w; stops at token n (start and length) or at the end.
// Returns the number of tokens walked.
static int tokwalk(const char* w, int n, char sep, int* at, int* len) {
  int count = 0;
  const char* p = w;
  for (;;) {
    while (*p && *p == sep) p++;
    if (!*p) return count;
    const char* s = p;
    while (*p && *p != sep) p++;
    if (++count == n) {
      *at = (int)(s - w);
      *len = (int)(p - s);
      return count;
    }
  }
}

char* tokget(const char* text, int n, int sep) {
  char w[TEXTCAP];  // private copy: text may be tokres itself
  workcopy(w, text);
  int at = 0, len = 0;
  if (n >= 1 && tokwalk(w, n, (char)sep, &at, &len) == n) {
    memcpy(tokres, w + at, (size_t)len);
    tokres[len] = 0;
  }
  return tokres;
}

int tokcount(const char* text, int sep) {
  char w[TEXTCAP];
  workcopy(w, text);
  int at, len;
  return tokwalk(w, -1, (char)sep, &at, &len);
}

void tokmark() { memcpy(tokkept, tokres, strlen(tokres) + 1); }
void tokrewind() { memcpy(tokres, tokkept, strlen(tokkept) + 1); }

// The run helpers compare a character, read as a signed 8-bit number, with
// the integer code: codes 128 to 255 never match.
static bool runsep(char c, int sep) { return (int)(signed char)c == sep; }

int runcount(const char* text, int sep) {
  int count = 0;
  bool edge = true;
  for (const char* p = text; *p; p++) {
    if (runsep(*p, sep)) {
      edge = true;
    } else if (edge) {
      count++;
      edge = false;
    }
  }
  return count;
}

void runpick(char* buf, int n, int sep) {
  if (n <= 0) {
    int count = runcount(buf, sep);
    txt t = txtopen(buf, 12);  // callers' buffers hold at least 12 bytes
    txtint(t, count);
    return;
  }
  int w = 0, run = 1;
  for (int r = 0; buf[r]; r++) {
    char c = buf[r];
    bool s = runsep(c, sep);
    if (run == n && !s) buf[w++] = c;
    if (s && r > 0 && !runsep(buf[r - 1], sep)) run++;
  }
  buf[w] = 0;
}

// lgettokk: "TEXT N C": run N of TEXT split on character code C, or the run
// count when N <= 0. N and C are the last two space-separated words; the text
// is everything before them, without the spaces right before N.
VPROC(lgettokk) {
  if (toolong(data)) return refuse(data, "argument too long");
  char w[TEXTCAP];
  workcopy(w, data);
  int words = tokcount(w, ' ');
  int n = readint(tokget(w, words - 1, ' '));
  int c = readint(tokget(w, words, ' '));
  int end = 0, len = 0;  // the text part ends where word words - 1 starts
  if (words >= 2) {
    tokwalk(w, words - 1, ' ', &end, &len);
    while (end > 0 && w[end - 1] == ' ') end--;
  }
  w[end] = 0;
  runpick(w, n, c);
  return reply(data, w);
}

// Word n of an argument (runs of spaces count as one), through runpick on a
// copy so that tokget's carried token stays as it was; false if there is no
// such word or it does not fit cap bytes. data is below TEXTCAP (toolong).
bool runword(const char* data, int n, char* w, int cap) {
  char t[TEXTCAP];
  memcpy(t, data, strlen(data) + 1);
  runpick(t, n, ' ');
  size_t len = strlen(t);
  if (!len || len > (size_t)cap - 1) return false;
  memcpy(w, t, len + 1);
  return true;
}
