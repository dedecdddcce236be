// The scene-text writers. Every line goes to the host as one /write
// command, which appends it to the caller's file. A call either sends all of
// its lines or none: everything that could refuse it (the file name, a face
// naming a point that does not exist, a line too long for the channel) is
// decided before the first line goes out.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "host.h"
#include "normals.h"
#include "numtext.h"

// A file name goes into /write as one word: quoted (NAMEQUOTES) when it
// holds a space, as the host's file commands take such names.
constexpr int NAMEQUOTES = 2;
// Longest line of fixed size: "/write ", the name, " <", three normal
// components ("-0.000000" or "nan"), two commas, ">,". Index and count lines
// are shorter; only corner positions can grow past the channel.
static_assert(7 + (FILECAP - 1) + NAMEQUOTES + 2 + 3 * 9 + 2 + 2 < TEXTCAP, "normal lines fit the channel");

static char line[TEXTCAP];  // each line is composed here; data keeps the argument until the end

// ---- the file name ----------------------------------------------------------

// The name in the word at p: one word up to the next space, or a quoted name
// up to its closing quote, which may hold spaces and must end the word. At
// most FILECAP - 1 characters; not beginning with '-' (/write would read it
// as its switches: -c empties the file); no control character or '|' (they
// would end or split the command line); no quote inside (Windows names
// cannot hold one); no space at either end. *end: the character after the
// word.
static bool nameword(const char* p, char* name, const char** end) {
  const char* s = p;
  const char* e = p + strcspn(p, " ");
  *end = e;  // a refused name still ends somewhere: its caller reads on
  if (*p == '"') {
    s = p + 1;
    e = strchr(s, '"');
    if (!e) return false;
    *end = e + 1;
    if (**end && **end != ' ') return false;
  }
  size_t n = (size_t)(e - s);
  if (n == 0 || n > (size_t)FILECAP - 1 || s[0] == '-' || s[0] == ' ' || s[n - 1] == ' ') return false;
  for (size_t i = 0; i < n; i++)
    if (isctl((unsigned char)s[i]) || s[i] == '|' || s[i] == '"') return false;
  memcpy(name, s, n);
  name[n] = 0;
  return true;
}

// Where word n of text begins (tokget's rules: runs of spaces count as
// one), or null without one.
static const char* wordat(const char* text, int n) {
  const char* p = text;
  for (int k = 1;; k++) {
    while (*p == ' ') p++;
    if (!*p) return nullptr;
    if (k == n) return p;
    while (*p && *p != ' ') p++;
  }
}

// smoothnorm's and smoothnorm2's token 3. Given, it is read by nameword,
// and a quoted name becomes, quotes and all, the token a missing one
// repeats, as a plain word does. Left out, it is that carried token, which
// must be one such name whole: it may come from a call split on ':' and
// hold spaces, and " -c x" would empty x. *after: the text after the name
// (empty when it was left out).
static bool takename(const char* data, int n, char* name, const char** after) {
  const char* p = wordat(data, n);
  if (!p) {
    const char* t = tokget(data, n, ' ');
    *after = "";
    const char* end;
    return nameword(t, name, &end) && !*end;
  }
  bool ok = nameword(p, name, after);
  if (*p != '"' || !ok) {
    tokget(data, n, ' ');
    return ok;
  }
  char word[TEXTCAP];  // the quoted name, quotes included: shorter than data's text
  size_t k = (size_t)(*after - p);
  memcpy(word, p, k);
  word[k] = 0;
  tokget(word, 1, 0);  // no separator: the whole text is the token
  return true;
}

// A whole word that reads as a decimal number: sign, digits with a point,
// an exponent (as readreal reads it, with nothing left over).
static bool numword(const char* p, size_t n) {
  size_t i = 0, digits = 0;
  if (i < n && (p[i] == '+' || p[i] == '-')) i++;
  for (; i < n && p[i] >= '0' && p[i] <= '9'; i++) digits++;
  if (i < n && p[i] == '.')
    for (i++; i < n && p[i] >= '0' && p[i] <= '9'; i++) digits++;
  if (!digits) return false;
  if (i < n && (p[i] == 'e' || p[i] == 'E')) {
    i++;
    if (i < n && (p[i] == '+' || p[i] == '-')) i++;
    size_t e = i;
    while (i < n && p[i] >= '0' && p[i] <= '9') i++;
    if (i == e) return false;
  }
  return i == n;
}

// The number of words after a file name; *numbers: they are all numbers.
// One that is not (such as "Scripts\torus.inc" after a name with a space
// left unquoted) means the name did not end where the caller meant, and
// /write would append to another file.
static const char* const NOTNUMBER = "ERR not a number after the file name (quote a name with spaces)";
static int wordsafter(const char* p, bool* numbers) {
  int count = 0;
  *numbers = true;
  for (;;) {
    while (*p == ' ') p++;
    if (!*p) return count;
    size_t n = strcspn(p, " ");
    if (!numword(p, n)) *numbers = false;
    count++;
    p += n;
  }
}

// ---- lines ------------------------------------------------------------------

// A refused call sends nothing and leaves data and the carried-over token as
// it found them; its status says why.
static int quiet(const char* why) {
  tokrewind();
  setstatus(why);
  return RCONT;
}

static txt lineopen(const char* name) {
  bool quote = strchr(name, ' ') != nullptr;
  txt t = txtopen(line, TEXTCAP);
  txtput(t, "/write ");
  if (quote) txtchr(t, '"');
  txtput(t, name);
  if (quote) txtchr(t, '"');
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

// "<a,b,c>" of a face's corners as 0-based entries (the scene language
// numbers a list's entries from 0), then ",tex" if tex >= 0, then the
// separator unless it is the last.
static void idxline(void* mWnd, const char* name, const int* c, int tex, bool sep) {
  txt t = lineopen(name);
  for (int j = 0; j < 3; j++) {
    txtchr(t, j ? ',' : '<');
    txtint(t, c[j] - 1);
  }
  txtchr(t, '>');
  if (tex >= 0) {
    txtchr(t, ',');
    txtint(t, tex);
  }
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

// ---- smoothnorm ---------------------------------------------------------------

VPROC(smoothnorm) {
  if (toolong(data)) return quiet("ERR argument too long");
  double angle = readreal(data);
  double scale = readreal(tokget(data, 2, ' '));
  char name[FILECAP];
  const char* after;
  bool named = takename(data, 3, name, &after);
  // Tokens 4 on are counted from the end of the name, which may hold spaces.
  for (int i = 1; i <= 9; i++) tokget(after, i, ' ');  // no effect, but a missing later token repeats them
  vec3 off;
  off.x = readreal(tokget(after, 10, ' '));
  off.y = readreal(tokget(after, 11, ' '));
  off.z = readreal(tokget(after, 12, ' '));
  int first = readint(tokget(after, 13, ' '));
  int last = readint(tokget(after, 14, ' '));
  if (!named) return quiet("ERR bad file name");
  bool numbers;
  wordsafter(after, &numbers);
  if (!numbers) return quiet(NOTNUMBER);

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
  const char* none = fcelimit(o) < 1 ? " faces: nothing loaded" : " faces: no loaded face in the range";
  setstatusnum("ok wrote ", wrote, wrote ? " faces" : none);
  return RCONT;
}

// ---- the normals of a mesh2 (smoothnorm2, povmesh) ----------------------------

// The normal of a point that never settled: the first face around it that
// has one, else +z, so that every written vector is a normal.
static vec3 fallback(int v) {
  vec3 m = nrmfirst(v);
  return vecnonzero(m) ? m : vec3{0.0, 0.0, 1.0};
}

static vec3 pntnormal(int v) { return nrmsettled(v) ? nrmtab[v] : fallback(v); }

// The script writes the face list itself (smoothnorm2), or it follows from
// the table (povmesh): either way an index line left out would shift the
// normals of every later face, so one bad face refuses the call.
static bool facesloaded(int nf) {
  for (int f = 1; f <= nf; f++)
    if (!fceloaded(f)) return false;
  return true;
}
static const char* const BADFACE = "ERR a face names a point that is not loaded";

// Every point's smoothed normal: tpnt = pnt, then faces ascending, corners
// a b c, settling nrmtab.
static void smoothall(double angle) {
  const meshobj& o = objtab[0];
  nrmprep(false);
  for (int f = 1, nf = fcelimit(o); f <= nf; f++) {
    vec3 n = nrmface(f);
    for (int j = 0; j < 3; j++) nrmvert(o.fce[f][j], n, angle);
  }
}

static void normalvectors(void* mWnd, const char* name, int np) {
  textline(mWnd, name, "normal_vectors {");
  countline(mWnd, name, np);
  for (int i = 1; i <= np; i++) {
    vecline(name, pntnormal(i), i < np);
    sendline(mWnd);
  }
  textline(mWnd, name, "}");
}

// tex: each face's texture entry, or null for none.
static void faceblock(void* mWnd, const char* name, const char* head, int nf, const int* tex) {
  const meshobj& o = objtab[0];
  textline(mWnd, name, head);
  countline(mWnd, name, nf);
  for (int f = 1; f <= nf; f++) idxline(mWnd, name, o.fce[f], tex ? tex[f] : -1, f < nf);
  textline(mWnd, name, "}");
}

VPROC(smoothnorm2) {
  if (toolong(data)) return quiet("ERR argument too long");
  double angle = readreal(data);
  tokget(data, 2, ' ');  // no effect, but a missing name repeats it
  char name[FILECAP];
  const char* after;
  if (!takename(data, 3, name, &after)) return quiet("ERR bad file name");
  bool numbers;
  wordsafter(after, &numbers);  // numbers after the name have no effect
  if (!numbers) return quiet(NOTNUMBER);

  meshobj& o = objtab[0];
  int np = pntlimit(o), nf = fcelimit(o);
  if (!facesloaded(nf)) return quiet(BADFACE);
  smoothall(angle);
  normalvectors(mWnd, name, np);
  faceblock(mWnd, name, "normal_indices {", nf, nullptr);
  keeplast(data);
  setstatusnum("ok wrote ", nf, nf > 0 ? " faces" : " faces: nothing loaded");
  return RCONT;
}

// ---- povmesh ----------------------------------------------------------------

// The colours of the faces, each once, ascending (RGB, red in the low
// byte), and each face's entry among them: a face without a colour (0)
// takes the neutral texture, entry ntex - 1 when some face has one.
static int texcol[FCECAP];
static int fcetex[FCECAP];
constexpr int NEUTRAL = -1;  // texcol's mark for the neutral texture, after every colour
// A neutral grey: the texture of faces without a colour, and the mesh's
// pigment when none has one.
static const char* const NEUTRALTEXT = "srgb <0.8,0.8,0.8>";

static int facetextures(int nf) {
  const meshobj& o = objtab[0];
  int n = 0;
  bool plain = false;
  for (int f = 1; f <= nf; f++) {
    if (o.fcol[f]) texcol[n++] = o.fcol[f] & 0xffffff;
    else plain = true;
  }
  if (n == 0) return 0;
  std::sort(texcol, texcol + n);
  n = (int)(std::unique(texcol, texcol + n) - texcol);
  if (plain) texcol[n++] = NEUTRAL;
  for (int f = 1; f <= nf; f++) {
    if (!o.fcol[f]) {
      fcetex[f] = n - 1;
      continue;
    }
    fcetex[f] = (int)(std::lower_bound(texcol, texcol + n - (plain ? 1 : 0), o.fcol[f] & 0xffffff) - texcol);
  }
  return n;
}

// "texture { pigment { srgb <r,g,b>/255 } }": the channels as the host
// draws them, gamma-encoded as sRGB.
static void texline(void* mWnd, const char* name, int c) {
  txt t = lineopen(name);
  txtput(t, "texture { pigment { ");
  if (c == NEUTRAL) {
    txtput(t, NEUTRALTEXT);
  } else {
    txtput(t, "srgb <");
    txtint(t, c & 255);
    txtchr(t, ',');
    txtint(t, c >> 8 & 255);
    txtchr(t, ',');
    txtint(t, c >> 16 & 255);
    txtput(t, ">/255");
  }
  txtput(t, " } }");
  sendline(mWnd);
}

// A point as written: scaled, each number finite and the line within the
// channel.
static bool vertexline(const char* name, int v, double scale, bool sep) {
  const vec3& p = objtab[0].pnt[v];
  vec3 s{p.x * scale, p.y * scale, p.z * scale};
  return std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z) && vecline(name, s, sep);
}

static bool finite(const vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// FILE [ANGLE [SCALE]]: object 0 as one whole mesh2, in the table's own
// coordinates (see docs/povray.md for the frame).
VPROC(povmesh) {
  if (toolong(data)) return quiet("ERR argument too long");
  const char* p = data;
  while (*p == ' ') p++;
  if (!*p) return quiet("ERR no file name: povmesh FILE [ANGLE [SCALE]]");
  char name[FILECAP];
  const char* after;
  if (!nameword(p, name, &after)) return quiet("ERR bad file name");
  bool numbers;
  int words = wordsafter(after, &numbers);
  if (!numbers) return quiet(NOTNUMBER);
  if (words > 2) return quiet("ERR more than FILE [ANGLE [SCALE]]");
  const char* a = wordat(after, 1);
  const char* s = wordat(after, 2);
  double angle = a ? readreal(a) : 60.0;
  double scale = s ? readreal(s) : 1.0;
  if (!std::isfinite(scale) || scale == 0.0) return quiet("ERR the scale must be a number other than 0");

  meshobj& o = objtab[0];
  int np = pntlimit(o), nf = fcelimit(o);
  if (nf < 1) return quiet("ERR nothing loaded");
  if (!facesloaded(nf)) return quiet(BADFACE);
  for (int i = 1; i <= np; i++)
    if (!vertexline(name, i, scale, true)) return quiet("ERR a point too large to write");
  smoothall(angle);
  for (int i = 1; i <= np; i++)
    if (!finite(pntnormal(i))) return quiet("ERR a point too large to write");
  int ntex = facetextures(nf);

  textline(mWnd, name, "mesh2 {");
  textline(mWnd, name, "vertex_vectors {");
  countline(mWnd, name, np);
  for (int i = 1; i <= np; i++) {
    vertexline(name, i, scale, i < np);
    sendline(mWnd);
  }
  textline(mWnd, name, "}");
  normalvectors(mWnd, name, np);
  if (ntex) {
    textline(mWnd, name, "texture_list {");
    countline(mWnd, name, ntex);
    for (int k = 0; k < ntex; k++) texline(mWnd, name, texcol[k]);
    textline(mWnd, name, "}");
  }
  faceblock(mWnd, name, "face_indices {", nf, ntex ? fcetex : nullptr);
  faceblock(mWnd, name, "normal_indices {", nf, nullptr);
  if (!ntex) {
    txt t = lineopen(name);
    txtput(t, "pigment { ");
    txtput(t, NEUTRALTEXT);
    txtput(t, " }");
    sendline(mWnd);
  }
  textline(mWnd, name, "}");
  keeplast(data);
  setstatusnum("ok wrote ", nf, " faces");
  return RCONT;
}
