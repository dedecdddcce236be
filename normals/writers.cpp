// The two scene-text writers. Every line goes to the host as one /write
// command, which appends it to the caller's file. A call either sends all of
// its lines or none: everything that could refuse it (the file name, a face
// naming a point that does not exist, a line too long for the channel) is
// decided before the first line goes out.
#include <cstring>

#include "host.h"
#include "normals.h"
#include "numtext.h"

// Longest line of fixed size: "/write ", the name, " <", three normal
// components ("-0.000000" or "nan"), two commas, ">,". Index and count lines
// are shorter; only corner positions can grow past the channel.
static_assert(7 + (FILECAP - 1) + 2 + 3 * 9 + 2 + 2 < TEXTCAP, "normal lines fit the channel");

static char line[TEXTCAP];  // each line is composed here; data keeps the argument until the end

// Token 3: a file name that /write takes as its file and nothing else. A name
// beginning with '-' would be read as the command's switches (-c empties the
// file), an empty one would make the first word of the text the file. It
// must be one word: the token a missing one repeats may come from a call
// split on ':' and hold spaces, and " -c x" would empty x as well.
static bool takename(const char* data, char* name) {
  const char* t = tokget(data, 3, ' ');
  size_t n = strlen(t);
  if (n > (size_t)FILECAP - 1 || t[0] == '-' || !oneword(t)) return false;
  memcpy(name, t, n + 1);
  return true;
}

// A refused call sends nothing and leaves data and the carried-over token as
// it found them; its status says why.
static int quiet(const char* why) {
  tokrewind();
  setstatus(why);
  return RCONT;
}

static txt lineopen(const char* name) {
  txt t = txtopen(line, TEXTCAP);
  txtput(t, "/write ");
  txtput(t, name);
  txtchr(t, ' ');
  return t;
}

static void sendline(void* mWnd) { hostcmd(mWnd, line); }

static void textline(void* mWnd, const char* name, const char* s) {
  txt t = lineopen(name);
  txtput(t, s);
  sendline(mWnd);
}

static void countline(void* mWnd, const char* name, int n) {
  txt t = lineopen(name);
  txtint(t, n);
  txtchr(t, ',');
  sendline(mWnd);
}

// "<x,y,z>" with six decimals, and the separator unless it is the last.
static bool vecline(const char* name, const vec3& v, bool sep) {
  txt t = lineopen(name);
  txtchr(t, '<');
  txtfix(t, v.x, 6);
  txtchr(t, ',');
  txtfix(t, v.y, 6);
  txtchr(t, ',');
  txtfix(t, v.z, 6);
  txtchr(t, '>');
  if (sep) txtchr(t, ',');
  return txtok(t);
}

static void idxline(void* mWnd, const char* name, const int* c, bool sep) {
  txt t = lineopen(name);
  for (int j = 0; j < 3; j++) {
    txtchr(t, j ? ',' : '<');
    txtint(t, c[j] - 1);  // the scene language numbers normal vectors from 0
  }
  txtchr(t, '>');
  if (sep) txtchr(t, ',');
  sendline(mWnd);
}

// data keeps the last line sent, as far as the host's buffer holds it.
static void keeplast(char* data) {
  size_t n = strnlen(line, (size_t)replycap - 1);
  memcpy(data, line, n);
  data[n] = 0;
}

// A written corner: the prepared point scaled, then shifted.
static vec3 place(const vec3& p, double scale, const vec3& off) {
  return vec3{p.x * scale - off.x, p.y * scale - off.y, p.z * scale - off.z};
}

VPROC(smoothnorm) {
  if (toolong(data)) return quiet("ERR argument too long");
  double angle = readreal(data);
  double scale = readreal(tokget(data, 2, ' '));
  char name[FILECAP];
  bool named = takename(data, name);
  for (int i = 4; i <= 12; i++) tokget(data, i, ' ');  // no effect, but a missing later token repeats them
  vec3 off;
  off.x = readreal(tokget(data, 13, ' '));
  off.y = readreal(tokget(data, 14, ' '));
  off.z = readreal(tokget(data, 15, ' '));
  int first = readint(tokget(data, 16, ' '));
  int last = readint(tokget(data, 17, ' '));
  if (!named) return quiet("ERR bad file name");

  meshobj& o = objtab[0];
  int lo = first != 0 ? first : 1, hi = last != 0 ? last : o.nfce;
  if (lo < 1) lo = 1;
  if (hi > fcelimit(o)) hi = fcelimit(o);

  // Corner positions of enormous magnitude print in full: refuse the call
  // before sending anything if one of its lines would not fit the channel.
  for (int f = lo; f <= hi; f++) {
    if (!fceloaded(f)) continue;
    for (int j = 0; j < 3; j++) {
      vec3 p = o.pnt[o.fce[f][j]];
      p.y = p.y * -1.0;  // as nrmprep prepares it
      if (!vecline(name, place(p, scale, off), true)) return quiet("ERR a corner too large to write");
    }
  }

  nrmprep(true);
  bool sent = false;
  int wrote = 0;
  for (int f = lo; f <= hi; f++) {
    if (!fceloaded(f)) continue;  // its corners name points this call has not prepared
    textline(mWnd, name, "smooth_triangle {");
    vec3 n = nrmface(f);
    for (int j = 0; j < 3; j++) {
      int v = o.fce[f][j];
      vec3 nv = nrmvert(v, n, angle);
      if (!vecnonzero(nv)) nv = n;  // not settled: the face's own normal
      vecline(name, place(o.tpnt[v], scale, off), true);
      sendline(mWnd);
      vecline(name, nv, j < 2);
      sendline(mWnd);
    }
    textline(mWnd, name, "}");
    sent = true;
    wrote++;
  }
  if (sent) keeplast(data);
  setstatusnum("ok wrote ", wrote, " faces");
  return RCONT;
}

// The normal of a point that never settled: the first face around it that
// has one, else +z, so that every written vector is a normal.
static vec3 fallback(int v) {
  vec3 m = nrmfirst(v);
  return vecnonzero(m) ? m : vec3{0.0, 0.0, 1.0};
}

VPROC(smoothnorm2) {
  if (toolong(data)) return quiet("ERR argument too long");
  double angle = readreal(data);
  tokget(data, 2, ' ');  // no effect, but a missing name repeats it
  char name[FILECAP];
  if (!takename(data, name)) return quiet("ERR bad file name");

  meshobj& o = objtab[0];
  int np = pntlimit(o), nf = fcelimit(o);
  // The script writes the face list itself: an index line left out would
  // shift the normals of every later face, so one bad face refuses the call.
  for (int f = 1; f <= nf; f++)
    if (!fceloaded(f)) return quiet("ERR a face names a point that is not loaded");

  nrmprep(false);
  for (int f = 1; f <= nf; f++) {
    vec3 n = nrmface(f);
    for (int j = 0; j < 3; j++) nrmvert(o.fce[f][j], n, angle);
  }

  textline(mWnd, name, "normal_vectors {");
  countline(mWnd, name, np);
  for (int i = 1; i <= np; i++) {
    vecline(name, nrmsettled(i) ? nrmtab[i] : fallback(i), i < np);
    sendline(mWnd);
  }
  textline(mWnd, name, "}");
  textline(mWnd, name, "normal_indices {");
  countline(mWnd, name, nf);
  for (int f = 1; f <= nf; f++) idxline(mWnd, name, o.fce[f], f < nf);
  textline(mWnd, name, "}");
  keeplast(data);
  setstatusnum("ok wrote ", nf, " faces");
  return RCONT;
}
