// The text model formats' numbers, words and lines (STL, PLY and OFF text;
// OBJ's numbers): one reader of each, bounded by the file's bytes.
#include <cmath>
#include <cstring>

#include "model.h"
#include "numtext.h"

// ---- numbers of the text formats -------------------------------------------------

static bool isdig(char c) { return c >= '0' && c <= '9'; }

static bool lowereq(const char* s, int len, const char* w) {
  int n = (int)strlen(w);
  if (len != n) return false;
  for (int i = 0; i < n; i++)
    if ((s[i] | 32) != w[i]) return false;
  return true;
}

// A decimal number: sign, digits with at most one point (at least one digit),
// and an exponent. nan and inf words (C runtimes print "1.#INF" and
// "-1.#IND" too) read as not finite.
bool wordreal(const char* s, int len, double* v, bool* finite) {
  *finite = true;
  int i = 0;
  if (i < len && (s[i] == '+' || s[i] == '-')) i++;
  const char* w = s + i;
  int wl = len - i;
  if (lowereq(w, wl, "nan") || lowereq(w, wl, "inf") || lowereq(w, wl, "infinity") ||
      (wl >= 3 && w[1] == '.' && w[2] == '#')) {
    *finite = false;
    return true;
  }
  int digs = 0;
  while (i < len && isdig(s[i])) i++, digs++;
  if (i < len && s[i] == '.') {
    i++;
    while (i < len && isdig(s[i])) i++, digs++;
  }
  if (!digs) return false;
  if (i < len && (s[i] == 'e' || s[i] == 'E')) {
    i++;
    if (i < len && (s[i] == '+' || s[i] == '-')) i++;
    int e = 0;
    while (i < len && isdig(s[i])) i++, e++;
    if (!e) return false;
  }
  if (i != len || len > 400) return false;
  char c[401];
  memcpy(c, s, (size_t)len);
  c[len] = 0;
  *v = readreal(c);
  *finite = std::isfinite(*v);
  return true;
}

bool wordint(const char* s, int len, long long* v) {
  int i = 0;
  bool neg = false;
  if (i < len && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  if (i == len || len - i > 18) return false;  // 18 digits: no overflow
  long long r = 0;
  for (; i < len; i++) {
    if (!isdig(s[i])) return false;
    r = r * 10 + (s[i] - '0');
  }
  *v = neg ? -r : r;
  return true;
}

// ---- words and lines of a text file ----------------------------------------------

// Each byte's class: a word's, a blank within a line, or the line feed.
enum { CWORD, CBLANK, CFEED };
struct charclass {
  unsigned char c[256] = {};  // CWORD
  constexpr charclass() {
    const char blanks[] = " \t\r\f\v";
    for (int i = 0; blanks[i]; i++) c[(unsigned char)blanks[i]] = CBLANK;
    c[(unsigned char)'\n'] = CFEED;
  }
};
static constexpr charclass cls;
static int classof(char c) { return cls.c[(unsigned char)c]; }

bool isblank(char c) { return classof(c) == CBLANK; }

// The next word on the current line, or false at its end (the line feed is
// left for nextline).
bool lineword(cursor& c, const char*& w, int& len) {
  while (c.p < c.end && classof(*c.p) == CBLANK) c.p++;
  if (c.p >= c.end || *c.p == '\n' || *c.p == '#') return false;
  w = c.p;
  while (c.p < c.end && classof(*c.p) == CWORD) c.p++;
  long long n = c.p - w;
  len = n > 1 << 20 ? 1 << 20 : (int)n;
  return true;
}

// To the start of the next line that holds a word; false at the end.
bool nextline(cursor& c) {
  for (;;) {
    while (c.p < c.end && *c.p != '\n') c.p++;
    if (c.p >= c.end) return false;
    c.p++;
    c.line++;
    const char* q = c.p;
    while (q < c.end && isblank(*q)) q++;
    if (q < c.end && *q != '\n' && *q != '#') return true;
  }
}

// The first line with a word (the cursor starts at the file's beginning).
bool firstline(cursor& c) {
  const char* q = c.p;
  while (q < c.end && isblank(*q)) q++;
  if (q < c.end && *q != '\n' && *q != '#') return true;
  return nextline(c);
}

// The next word anywhere (text STL, text PLY: records may span lines).
bool anyword(cursor& c, const char*& w, int& len) {
  const char* p = c.p;
  int k;
  while (p < c.end && (k = classof(*p)) != CWORD) {
    c.line += k == CFEED;
    p++;
  }
  if (p >= c.end) {
    c.p = p;
    return false;
  }
  w = p;
  while (p < c.end && classof(*p) == CWORD) p++;
  c.p = p;
  long long n = p - w;
  len = n > 1 << 20 ? 1 << 20 : (int)n;
  return true;
}

bool fail(meshbuild& m, const std::string& why, long long line) {
  if (m.err.empty()) m.err = "format: " + why;
  if (line > 0) m.err += " (line " + std::to_string(line) + ")";
  return false;
}

bool realword(cursor& c, meshbuild& m, double* v, bool spanlines) {
  const char* w;
  int len;
  bool finite;
  if (!(spanlines ? anyword(c, w, len) : lineword(c, w, len))) return fail(m, "a number is missing", c.line);
  if (!wordreal(w, len, v, &finite)) return fail(m, "a word that is not a number", c.line);
  if (!finite) return fail(m, "a coordinate that is not a finite number", c.line);
  return true;
}

bool intword(cursor& c, meshbuild& m, long long* v, bool spanlines) {
  const char* w;
  int len;
  if (!(spanlines ? anyword(c, w, len) : lineword(c, w, len))) return fail(m, "a number is missing", c.line);
  if (!wordint(w, len, v)) return fail(m, "a word that is not a whole number", c.line);
  return true;
}
