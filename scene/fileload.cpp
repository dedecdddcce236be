// File loaders: "object:start:count:file". The host opens the file under a
// fixed handle name and hands over one line for each evaluation of $fread.
#include <cstring>

#include "host.h"
#include "numtext.h"
#include "scene.h"

struct fileargs {
  int o, s, n;
  char name[FILECAP];
};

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
  const char* name = tokget(data, 4, ':');
  if (a.o != 0) {
    noobject(data, a.o);
    return false;
  }
  if (strlen(name) > FILECAP - 1 || !namesafe(name)) {
    refuse(data, "bad file name");
    return false;
  }
  memcpy(a.name, name, strlen(name) + 1);
  return true;
}

// Has the host open the file and returns the number of lines to ask for: the
// count, but none past the end of the table (of cap entries), and never more
// than the table holds (a start below 0 counts as 0), since every line is one
// synchronous exchange with the host. A count of 0 or less asks for none.
static int fileopen(void* mWnd, char* data, const fileargs& a, const char* handle, int cap) {
  txt t = txtopen(data, DATACAP);
  txtput(t, "/fopen ");
  txtput(t, handle);
  txtchr(t, ' ');
  txtput(t, a.name);
  hostcmd(mWnd, data);
  int room = cap - (a.s < 0 ? 0 : a.s > cap ? cap : a.s);
  return a.n > room ? room : a.n;
}

static void fileclose(void* mWnd, char* data, const char* handle) {
  txt t = txtopen(data, DATACAP);
  txtput(t, "/fclose ");
  txtput(t, handle);
  hostcmd(mWnd, data);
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
  meshobj& m = objtab[0];
  int lines = fileopen(mWnd, data, a, "pntfile", PNTCAP);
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
  meshgen++;
  txt t = txtopen(data, DATACAP);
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
  meshobj& m = objtab[0];
  int lines = fileopen(mWnd, data, a, "fcefile", FCECAP);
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
  meshgen++;
  return loadreply(data, a.o, lines, " Faces Loaded");
}
