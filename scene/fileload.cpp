// File loaders: "object:start:count:file", the file name being the rest of
// the text (a path with a drive letter holds ':'). The host opens the file
// under a fixed handle name and hands over one line for each evaluation of
// $fread.
#include <cstring>

#include "host.h"
#include "numtext.h"
#include "scene.h"

struct fileargs {
  int o, s, n;
  char name[FPATHCAP];
};

// The rest of text from its token n on (tokget's rules: runs of sep count as
// one), or null without one: a file name may hold the separator itself, as a
// drive letter's ':' does.
static const char* tokrest(const char* text, int n, char sep) {
  const char* p = text;
  for (int k = 1;; k++) {
    while (*p == sep) p++;
    if (!*p) return nullptr;
    if (k == n) return p;
    while (*p && *p != sep) p++;
  }
}

static_assert(8 + 7 + 1 + FPATHCAP + 2 <= DATAFLOOR, "the open command fits the least data a host reports");
static_assert(4 + 12 + FPATHCAP <= DATAFLOOR, "and so does the refusal that names the file");

// A name may come quoted, as a host's file commands take names with spaces;
// a quote anywhere else would end the quoted name early (Windows names
// cannot hold one).
static bool quoted(const char* s) {
  size_t n = strlen(s);
  return n >= 2 && s[0] == '"' && s[n - 1] == '"';
}

bool pathsafe(const char* s) {
  size_t n = strlen(s);
  if (n == 0 || n > FPATHCAP - 1 || !namesafe(s)) return false;
  if (quoted(s)) {
    s++;
    n -= 2;
  }
  return n > 0 && !memchr(s, '"', n);
}

// A file name as one word of a host command: quoted if it holds a space
// (and the caller did not quote it).
static void txtquoted(txt& t, const char* name) {
  bool q = strchr(name, ' ') && !quoted(name);
  if (q) txtchr(t, '"');
  txtput(t, name);
  if (q) txtchr(t, '"');
}

// Reads every argument before anything is sent (the commands are composed in
// data); refuses what cannot be loaded. False after a refusal.
static bool readfileargs(char* data, fileargs& a) {
  if (toolong(data)) {
    refuse(data, "argument too long");
    return false;
  }
  a.o = readint(data);
  a.s = readint(tokget(data, 2, ':'));
  a.n = readint(tokget(data, 3, ':'));
  tokget(data, 4, ':');  // the carried token, as the fourth field leaves it
  const char* name = tokrest(data, 4, ':');
  if (!name) name = "";
  if (!objvalid(a.o)) {
    noobject(data, a.o);
    return false;
  }
  if (!pathsafe(name)) {
    refuse(data, "bad file name");
    return false;
  }
  memcpy(a.name, name, strlen(name) + 1);
  return true;
}

static void fileclose(void* mWnd, char* data, const char* handle) {
  txt t = txtopen(data, replycap);
  txtput(t, "/fclose ");
  txtput(t, handle);
  hostcmd(mWnd, data);
}

// An answer of $fopen(...).err that tells of a failure: the host's $true, or
// any number but 0.
static bool errset(const char* v) { return *v && strcmp(v, "0") && strcmp(v, "$false"); }

// Has the host open the file, then asks it whether the handle is open
// ($fopen(HANDLE) names it) and has no error flag (a host may keep the handle
// of a failed open, with the flag set). Returns the number of lines to ask
// for: the count, but none past the end of the table (of cap entries), and
// never more than the table holds (a start below 0 counts as 0), since every
// line is one synchronous exchange with the host; a count of 0 or less asks
// for none. False if the file did not open: the handle is closed again, if
// the host kept it, and "ERR cannot open NAME" is in data.
static bool fileopen(void* mWnd, char* data, const fileargs& a, const char* handle, int cap, int& lines) {
  txt t = txtopen(data, replycap);
  txtput(t, "/fopen ");
  txtput(t, handle);
  txtchr(t, ' ');
  txtquoted(t, a.name);
  hostcmd(mWnd, data);
  char q[TEXTCAP];
  txt e = txtopen(q, sizeof q);
  txtput(e, "$fopen(");
  txtput(e, handle);
  txtchr(e, ')');
  hosteval(mWnd, q);
  bool kept = *q != 0;
  bool open = kept;
  if (open) {
    e = txtopen(q, sizeof q);
    txtput(e, "$fopen(");
    txtput(e, handle);
    txtput(e, ").err");
    hosteval(mWnd, q);
    open = !errset(q);
  }
  if (!open) {
    if (kept) fileclose(mWnd, data, handle);
    char why[FPATHCAP + 16];
    txt w = txtopen(why, sizeof why);
    txtput(w, "cannot open ");
    txtput(w, a.name);
    refuse(data, why);
    return false;
  }
  int room = cap - (a.s < 0 ? 0 : a.s > cap ? cap : a.s);
  lines = a.n > room ? room : a.n;
  return true;
}

// The file's next line into line (TEXTCAP bytes: a result can outgrow data).
// False for a line too long to store: a cut line would store a cut number.
static bool fileline(void* mWnd, char* line, const char* handle) {
  txt t = txtopen(line, TEXTCAP);
  txtput(t, "$fread(");
  txtput(t, handle);
  txtchr(t, ')');
  hosteval(mWnd, line);
  return strlen(line) <= LINECAP - 1;
}

// Word n of a file line, runs of spaces counting as one, in w of LINECAP
// bytes (the line fits: fileline refused a longer one).
static const char* runword(const char* line, int n, char* w) {
  memcpy(w, line, strlen(line) + 1);
  runpick(w, n, ' ');
  return w;
}

// Lines of three words are x y z; any other line is a tag and x y z, so that
// vertex lines such as "v 1 2 3" load too. Missing words read as 0.
VPROC(loadpntfile) {
  fileargs a;
  if (!readfileargs(data, a)) return RTEXT;
  int lines;
  if (!fileopen(mWnd, data, a, "pntfile", PNTCAP, lines)) return RTEXT;
  // An object not held is made only for a call that writes or counts;
  // without one, the file is closed and the call answers as an empty
  // object would (or refuses, with the file closed first: data holds the
  // commands).
  meshobj* mp = objget(a.o);
  if (!mp && lines != 0) mp = objmake(a.o);
  if (!mp) {
    fileclose(mWnd, data, "pntfile");
    if (lines != 0) return nomemory(data, a.o);
    return reply(data, "0 Points Loaded. Total: 0");
  }
  meshobj& m = *mp;
  if (a.s == 1) {
    m.pnt[0] = vec3{0, 0, 0};
    m.npnt = 0;
  }
  for (int k = 0; k < lines; k++) {
    char line[TEXTCAP];
    if (!fileline(mWnd, line, "pntfile")) continue;
    int first = runcount(line, ' ') == 3 ? 1 : 2;
    double c[3];
    char w[LINECAP];
    for (int j = 0; j < 3; j++) c[j] = readreal(runword(line, first + j, w));
    int i = a.s + k;  // below PNTCAP by fileopen
    if (i >= 0) m.pnt[i] = vec3{c[0], c[1], c[2]};
  }
  fileclose(mWnd, data, "pntfile");
  m.npnt = addcount(m.npnt, lines);
  meshchanged(m);
  txt t = txtopen(data, replycap);
  txtint(t, lines);
  txtput(t, " Points Loaded. Total: ");
  txtint(t, m.npnt);
  return RTEXT;
}

// A face line's fourth word, or 0 without one. Read beside the tokenizer, so
// that a later line without words repeats a point number (the token the
// three point words left) and never the colour.
static int facecolour(const char* line) {
  if (tokcount(line, ' ') < 4) return 0;
  char w[LINECAP];
  return readint(runword(line, 4, w));
}

// Lines "a b c [colour]": three point numbers (a missing word repeats the
// last token found), and a fourth word as the face's RGB colour; a line
// without one gives 0, the call's default colour.
VPROC(loadfcefile) {
  fileargs a;
  if (!readfileargs(data, a)) return RTEXT;
  int lines;
  if (!fileopen(mWnd, data, a, "fcefile", FCECAP, lines)) return RTEXT;
  // An object not held is made only for a call that writes or counts;
  // without one, the file is closed and the call answers as an empty
  // object would (or refuses, with the file closed first: data holds the
  // commands).
  meshobj* mp = objget(a.o);
  if (!mp && lines != 0) mp = objmake(a.o);
  if (!mp) {
    fileclose(mWnd, data, "fcefile");
    if (lines != 0) return nomemory(data, a.o);
    return loadreply(data, a.o, 0, " Faces Loaded");
  }
  meshobj& m = *mp;
  colset(m, nullptr, 0);  // the faces are no longer those the corner colours were read for
  if (a.s == 1) {
    m.fce[0][0] = m.fce[0][1] = m.fce[0][2] = 0;
    m.nfce = 0;
  }
  for (int k = 0; k < lines; k++) {
    char line[TEXTCAP];
    if (!fileline(mWnd, line, "fcefile")) continue;
    int p[3];
    for (int j = 0; j < 3; j++) p[j] = readint(tokget(line, j + 1, ' '));
    int col = facecolour(line);
    int i = a.s + k;  // below FCECAP by fileopen
    if (i >= 0) {
      memcpy(m.fce[i], p, sizeof p);
      m.fcol[i] = col;
    }
  }
  fileclose(mWnd, data, "fcefile");
  m.nfce = addcount(m.nfce, lines);
  meshchanged(m);
  return loadreply(data, a.o, lines, " Faces Loaded");
}
