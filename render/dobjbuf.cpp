// dobjbuf: one frame of the mesh into a picture window, as dots, a wireframe
// or filled faces with outlines, far to near, with corner numbers on request.
// dobjpic: the same frame drawn here, into a picture the host draws in one
// command.
//
// Every command goes to the host through the channel and is drawn before the
// next is composed; all carry -n, so the script repaints when it is done.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <new>

#include "host.h"
#include "numtext.h"
#include "pic.h"
#include "render.h"
#include "scene.h"

constexpr int WINCAP = 16;  // window names: 15 characters and the terminator

// The longest command is the copy: "/drawcopy -nt ", two names, the key
// colour and six numbers of up to 20 characters, with their spaces.
constexpr int CMDCAP = 256;
static_assert(14 + 2 * (WINCAP - 1) + 6 + 7 * 21 < CMDCAP, "a command always fits");
static_assert(CMDCAP <= TEXTCAP, "the channel carries TEXTCAP - 1 characters");

// The filled mode keys out everything around a face with this colour: red,
// green and blue all 1. No face colour has a red byte below 2.
constexpr int KEYCOL = 65793;

// The 31 arguments, in token order.
struct drawargs {
  char bufwin[WINCAP];  // buffer window of the filled mode
  char tgtwin[WINCAP];  // target window
  int defcol;            // colour of faces whose stored colour is 0
  double scale;
  int cx, cy;            // projection centre; the drawable area is 2cx by 2cy
  int obj;
  int mode;              // 1 dots, 2 wireframe, 3 filled, other: no faces
  int flip;              // non-zero: normals against the stored corner order
  int labels;            // 1 front faces, 2 (and up) back faces, 3 all, 0 or below none
  int focal;             // pixels per unit of x/z
  vec3 xaxis, yaxis, zaxis, shift, eye, light;
  int boost, ambient;    // -255..255
};

void settle(callvec& c) {
  if (c.settled) return;
  vec3 w = c.v;
  vecunit(w);
  c.settled = w.x == c.v.x && w.y == c.v.y && w.z == c.v.z;  // NaN never settles
  c.v = w;
}

double dotto(callvec& c, vec3& n) {
  settle(c);
  vecunit(n);
  return vecdot(c.v, n);
}

// Per-call working arrays, too large for the host's stack.
static double fkey[FCECAP];  // depth key of each face
static int forder[FCECAP];   // face drawn in each slot

// ---- arguments --------------------------------------------------------------
// Tokens are read in increasing order: a missing one reads as the one before.

static const char* tok(const char* data, int n) { return tokget(data, n, ' '); }
static int tokint(const char* data, int n) { return readint(tok(data, n)); }
static double tokreal(const char* data, int n) { return readreal(tok(data, n)); }

static vec3 tokvec(const char* data, int n) {
  vec3 v;
  v.x = tokreal(data, n);
  v.y = tokreal(data, n + 1);
  v.z = tokreal(data, n + 2);
  return v;
}

// 0 when the token's real value is 0 (so "1e-400" is 0, not 1); otherwise
// its integer value, within -255..255.
static int tokoffset(const char* data, int n) {
  const char* t = tok(data, n);
  if (readreal(t) == 0.0) return 0;
  int v = readint(t);
  return v < -255 ? -255 : v > 255 ? 255 : v;
}

// A window name goes into every command as it stands: a longer one would
// have to be cut and would draw into another window (namesafe says what
// else would change the command).
static bool tokname(const char* data, int n, char* name) {
  const char* t = tok(data, n);
  size_t len = strlen(t);
  if (len > WINCAP - 1 || !namesafe(t)) return false;
  memcpy(name, t, len + 1);
  return true;
}

static bool readdrawargs(const char* data, drawargs& a) {
  if (!tokname(data, 1, a.bufwin) || !tokname(data, 2, a.tgtwin)) return false;
  a.defcol = tokint(data, 3);
  a.scale = tokreal(data, 4);
  a.cx = tokint(data, 5);
  a.cy = tokint(data, 6);
  a.obj = tokint(data, 7);
  a.mode = tokint(data, 8);
  a.flip = tokint(data, 9);
  a.labels = tokint(data, 10);
  a.focal = tokint(data, 11);
  a.xaxis = tokvec(data, 12);
  a.yaxis = tokvec(data, 15);
  a.zaxis = tokvec(data, 18);
  a.shift = tokvec(data, 21);
  a.eye = tokvec(data, 24);
  a.light = tokvec(data, 27);
  a.boost = tokoffset(data, 30);
  a.ambient = tokoffset(data, 31);
  return true;
}

// ---- geometry ---------------------------------------------------------------

static vec3 sub(const vec3& p, const vec3& q) { return vec3{p.x - q.x, p.y - q.y, p.z - q.z}; }

static vec3 cross(const vec3& u, const vec3& w) {
  return vec3{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
}

static double dist(const vec3& p, const vec3& q) {
  vec3 d = sub(p, q);
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// A face naming a point outside 0..np is never read, and draws nothing.
static bool fcereadable(const int* v, int np) {
  return v[0] >= 0 && v[0] <= np && v[1] >= 0 && v[1] <= np && v[2] >= 0 && v[2] <= np;
}

// Points into view space: v = M p with the axes as columns, scaled, moved by
// -eye and +shift. The eye sits at the origin looking along +z.
static void transform(meshobj& o, int np, const drawargs& a) {
  for (int i = 1; i <= np; i++) {
    const vec3& p = o.pnt[i];
    vec3 v{p.x * a.xaxis.x + p.y * a.yaxis.x, p.x * a.xaxis.y + p.y * a.yaxis.y,
           p.x * a.xaxis.z + p.y * a.yaxis.z};
    v = vec3{v.x + p.z * a.zaxis.x, v.y + p.z * a.zaxis.y, v.z + p.z * a.zaxis.z};
    v = vec3{v.x * a.scale, v.y * a.scale, v.z * a.scale};
    v = sub(v, a.eye);
    o.tpnt[i] = vec3{v.x + a.shift.x, v.y + a.shift.y, v.z + a.shift.z};
  }
}

// Depth key of each face, the z of the centre of its inscribed circle (each
// corner weighted by the side opposite it), and its normal as a cross product.
static void keys(meshobj& o, int np, int nf, int flip) {
  for (int f = 1; f <= nf; f++) {
    const int* v = o.fce[f];
    if (!fcereadable(v, np)) {
      fkey[f] = std::numeric_limits<double>::quiet_NaN();
      continue;
    }
    const vec3 &p1 = o.tpnt[v[0]], &p2 = o.tpnt[v[1]], &p3 = o.tpnt[v[2]];
    double la = dist(p2, p3), lb = dist(p3, p1), lc = dist(p1, p2);
    fkey[f] = (la * p1.z + lb * p2.z + lc * p3.z) / (la + lb + lc);
    o.fvec[f] = flip ? cross(sub(p2, p3), sub(p1, p3)) : cross(sub(p2, p1), sub(p3, p1));
  }
}

static const vec3 zdir{0, 0, 1};

int faceang(double d, const vec3& eye, const vec3& p1) { return floorint((dotangle(d) - ptangle(eye, zdir, p1)) * RADDEG); }

// A cosine above 0.01 puts the first angle below 89.5 degrees, far from any
// rounding of the arc cosine, and the second angle, at least 0 (or not a
// number), can only lower the difference: the face is front-facing.
bool facefront(double d, const vec3& eye, const vec3& p1) { return d > 0.01 || faceang(d, eye, p1) < 90; }

// Perspective projection of every point (point 0 included: faces may name
// it) once a call, since faces share their corners; nothing is clipped, and
// z = 0 gives FLOORBAD.
struct scrpt {
  int x, y;
};
static scrpt scr[PNTCAP];

static void project(const drawargs& a, const meshobj& o, int np) {
  double focal = (double)a.focal, cx = (double)a.cx, cy = (double)a.cy;
  for (int i = 0; i <= np; i++) {
    const vec3& p = o.tpnt[i];
    double f = focal / p.z;
    scr[i] = scrpt{floorint(f * p.x + cx), floorint(f * p.y + cy)};
  }
}

// ---- shading ----------------------------------------------------------------

static int offset(int ch, int d) {
  ch += d;
  return ch < 2 ? 2 : ch > 255 ? 255 : ch;
}

// fillcol from colour c darkened by the light angle, every channel at least
// 2; edgecol is fillcol with blue one step lower. Channels stay within
// 2..32767 (blue of c is at most 32767), so both fit 32 bits.
static void shade(const drawargs& a, int c, int lightang, int& fill, int& edge) {
  int r = c % 256;  // truncating, as the colour's bytes for c in 0..16777215
  int ch[3] = {r, ((c % 65536) - r) / 256, c / 65536};
  for (int& x : ch) {
    x -= lightang;
    if (x < 2) x = 2;
    if (a.boost && lightang < 90) x = offset(x, a.boost);
    if (a.ambient) x = offset(x, a.ambient);
  }
  fill = ch[0] + 256 * ch[1] + 65536 * ch[2];
  edge = fill - 65536;
}

// ---- commands ---------------------------------------------------------------

// The kinds of command, each with the head it starts with: the window name
// and what never changes within a call are written once, at the start.
enum { CDOT, CLINE, CBOXF, CBLINE, CBOX, CFILL, CCOPY, CTEXT, NCMD };

struct frame;

struct sender {
  void* mWnd;
  txt cmd[NCMD];
  int head[NCMD];        // length of each head
  const char* last;      // the last command sent, or null
  char buf[NCMD][CMDCAP];
  frame* into;           // if set, the faces are drawn into its picture instead
};

static void sethead(sender& s, int kind, const char* verb, const char* win, const char* tail) {
  txt& t = s.cmd[kind];
  t = txtopen(s.buf[kind], CMDCAP);
  txtput(t, verb);
  txtput(t, win);
  txtput(t, tail);
  s.head[kind] = t.n;
}

static void senderopen(sender& s, void* mWnd, const drawargs& a) {
  s.mWnd = mWnd;
  s.last = nullptr;
  s.into = nullptr;
  sethead(s, CDOT, "/drawdot -nr ", a.tgtwin, "");
  sethead(s, CLINE, "/drawline -nr ", a.tgtwin, "");
  sethead(s, CBOXF, "/drawrect -nrf ", a.bufwin, "");
  sethead(s, CBLINE, "/drawline -nr ", a.bufwin, "");
  sethead(s, CBOX, "/drawrect -nr ", a.bufwin, "");
  sethead(s, CFILL, "/drawfill -nr ", a.bufwin, " 65793");
  sethead(s, CCOPY, "/drawcopy -nt ", a.bufwin, " 65793");
  sethead(s, CTEXT, "/drawtext -n ", a.tgtwin, " 0 arial 10");
  static_assert(KEYCOL == 65793, "the heads spell the key colour");
}

static txt& cmdopen(sender& s, int kind) {
  txt& t = s.cmd[kind];
  txtcut(t, s.head[kind]);
  return t;
}

// The numbers of a command, each after a space.
static void nums(txt& t, std::initializer_list<long long> v) { txtspints(t, v.begin(), (int)v.size()); }

static void cmdsend(sender& s, int kind) {
  if (!txtok(s.cmd[kind])) return;
  hostcmd(s.mWnd, s.buf[kind]);
  s.last = s.buf[kind];
}

// The corners of a face on screen.
struct corners {
  int x[3], y[3];
};

// ---- the frame as a picture ---------------------------------------------------
// dobjpic draws what the faces' commands would leave on the target into a
// picture of the drawable area, cleared to the key colour, with the drawing
// rules the host's commands are held to (render/pic.cpp), and has the host
// draw it with the key colour transparent. A pixel the commands would leave
// alone stays the key colour, which no face colour equals.

// Larger drawable areas are drawn with the commands: the picture and its
// file would take 64 MB and more (a picture window's bitmap goes to 8192).
// (The fuzz build keeps them small, as its tables.)
#ifdef VT_SMALLTABLES
constexpr long long PICSIDE = 256;
#else
constexpr long long PICSIDE = 4096;
#endif
// The picture file's full name, and the command that names it.
constexpr int PATHCAP = 600;
static_assert(14 + WINCAP + 12 + PATHCAP + 2 < TEXTCAP, "the picture command fits the channel");
static_assert(14 + WINCAP + 12 + PATHCAP + 2 < DATACAP, "and data, which keeps the last command");

struct frame {
  pic p;                 // the drawable area, from 0 0
  pic box;               // a filled face's box, composed as the buffer window would be
  bool refused;          // a colour the host's commands refuse: the commands must draw it
};

// What the host's drawing does to a coordinate of a command.
static long long held(long long v) { return v < -COORDMAX ? -COORDMAX : v > COORDMAX ? COORDMAX : v; }

// A colour the commands carry with -r: the host takes 0..16777215 only.
static bool drawable(frame& f, int col) {
  if (col < 0 || col > 0xffffff) f.refused = true;
  return !f.refused;
}

// The closed outline of a face as the commands give it: dots of size 2 at
// the corners (the first twice), or a line of width 1 back to the first.
static void picoutline(frame& f, pic& p, int kind, int col, const corners& c, long long dx, long long dy) {
  if (!drawable(f, col)) return;
  long long xy[8];
  for (int i = 0; i < 4; i++) {
    xy[2 * i] = held(c.x[i % 3] + dx);
    xy[2 * i + 1] = held(c.y[i % 3] + dy);
  }
  paint pt{(uint32_t)col, false};
  if (kind == CDOT)
    for (int i = 0; i < 3; i++) drawdot(p, pt, 2, xy[2 * i], xy[2 * i + 1]);
  else
    drawline(p, pt, 1, xy, 4);
}

// A filled face: its five commands performed on a picture of its box, which
// they overwrite whole (the buffer window's other pixels play no part), and
// the box's inside copied into the frame with the key colour transparent.
static void picfilled(frame& f, int fill, int edge, const corners& c, long long left, long long top, long long w,
                      long long h) {
  if (!drawable(f, fill) || !drawable(f, edge)) return;
  pic& b = f.box;
  b.w = (int)w, b.h = (int)h;
  b.px.resize((size_t)(w * h));
  drawrect(b, paint{(uint32_t)fill, false}, 1, 0, 0, w, h, true, false);
  picoutline(f, b, CBLINE, edge, c, -left, -top);
  drawrect(b, paint{(uint32_t)edge, false}, 1, 0, 0, w, h, false, false);
  drawfill(b, paint{(uint32_t)KEYCOL, false}, (uint32_t)edge, false, 1, 1);
  drawcopy(b, 1, 1, w - 2, h - 2, f.p, left + 1, top + 1, w - 2, h - 2, true, (uint32_t)KEYCOL, false);
}


static corners cornersof(const int* v) {
  return corners{{scr[v[0]].x, scr[v[1]].x, scr[v[2]].x}, {scr[v[0]].y, scr[v[1]].y, scr[v[2]].y}};
}

// The face's closed outline, back to the first corner: a line of width 1 or
// dots of size 2.
static void outline(sender& s, int kind, int col, int size, const corners& c) {
  if (s.into) return picoutline(*s.into, s.into->p, kind, col, c, 0, 0);
  txt& t = cmdopen(s, kind);
  nums(t, {col, size, c.x[0], c.y[0], c.x[1], c.y[1], c.x[2], c.y[2], c.x[0], c.y[0]});
  cmdsend(s, kind);
}

static void box(sender& s, int kind, int col, long long left, long long top, long long w, long long h) {
  txt& t = cmdopen(s, kind);
  nums(t, {col, 1, left, top, w, h});
  cmdsend(s, kind);
}

static int min3(const int* v) { return v[0] < v[1] ? (v[0] < v[2] ? v[0] : v[2]) : (v[1] < v[2] ? v[1] : v[2]); }
static int max3(const int* v) { return v[0] > v[1] ? (v[0] > v[2] ? v[0] : v[2]) : (v[1] > v[2] ? v[1] : v[2]); }

// A filled face is composed in the buffer window: its box in fillcol, the
// face outline and the box outline in edgecol, then the key colour flooded
// from the box's corner up to edgecol, so that only the face and its outline
// remain; the inside of the box is copied to the target with the key colour
// transparent. A box that leaves the drawable area skips the face whole.
static void filled(sender& s, const drawargs& a, int fill, int edge, const corners& c) {
  // 64 bits: a corner may be FLOORBAD, or near the ends of the int range.
  long long left = min3(c.x) - 2LL, top = min3(c.y) - 2LL;
  long long right = max3(c.x) + 4LL, bottom = max3(c.y) + 4LL;
  if (left < 0 || right > 2LL * a.cx || top < 0 || bottom > 2LL * a.cy) return;
  long long w = right - left, h = bottom - top;
  if (s.into) return picfilled(*s.into, fill, edge, c, left, top, w, h);
  box(s, CBOXF, fill, left, top, w, h);
  outline(s, CBLINE, edge, 1, c);
  box(s, CBOX, edge, left, top, w, h);
  txt& t = cmdopen(s, CFILL);
  nums(t, {edge, left + 1, top + 1});
  cmdsend(s, CFILL);
  txt& u = cmdopen(s, CCOPY);
  nums(u, {left + 1, top + 1, w - 2, h - 2});
  txtchr(u, ' ');
  txtput(u, a.tgtwin);
  nums(u, {left + 1, top + 1});
  cmdsend(s, CCOPY);
}

// ---- the frame --------------------------------------------------------------

static int ndrawn;  // faces the frame drew: its status

// Shade and draw face k. The call's light and eye become unit vectors at the
// first face and stay so; the face normal too.
static void drawface(sender& s, const drawargs& a, callvec& light, callvec& eye, meshobj& o, int k) {
  const int* v = o.fce[k];
  vec3& n = o.fvec[k];
  int c = o.fcol[k] ? o.fcol[k] : a.defcol;
  int lightang = floorint(dotangle(dotto(light, n)) * RADDEG);
  // An angle that is not a number (an infinite light or corner) has no
  // direction: such a face is shaded as one of zero area.
  if (lightang == FLOORBAD) lightang = 90;
  // The facing test matters to mode 3 alone; elsewhere only its effect of
  // making eye and the normal unit vectors remains.
  bool front = false;
  if (a.mode == 3) {
    front = facefront(dotto(eye, n), eye.v, o.tpnt[v[0]]);
  } else {
    settle(eye);
    vecunit(n);
  }
  int fill, edge;
  shade(a, c, lightang, fill, edge);
  corners p = cornersof(v);
  if (a.mode == 1) outline(s, CDOT, edge, 2, p);
  else if (a.mode == 2) outline(s, CLINE, edge, 1, p);
  else if (front) filled(s, a, fill, edge, p);
  ndrawn += a.mode == 1 || a.mode == 2 || (a.mode == 3 && front);
}

// Corner numbers of face k, if the labels argument chooses it.
static void labelface(sender& s, const drawargs& a, callvec& eye, meshobj& o, int k) {
  const int* v = o.fce[k];
  bool front = facefront(dotto(eye, o.fvec[k]), eye.v, o.tpnt[v[0]]);
  if (!(((a.labels == 1 || a.labels == 3) && front) || (a.labels >= 2 && !front))) return;
  for (int i = 0; i < 3; i++) {
    txt& t = cmdopen(s, CTEXT);
    nums(t, {scr[v[i]].x, scr[v[i]].y, v[i]});
    cmdsend(s, CTEXT);
  }
}

#if defined(__GNUC__)
#define PREFETCH(p) __builtin_prefetch(p)
#else
#define PREFETCH(p) ((void)(p))
#endif

// The face of slot i. Faces come in drawing order, from all over the
// tables: what a face reads is fetched a few slots ahead, its record first,
// then its corners. (A function that only fetched would count as pure, and
// its calls would be left out.)
static int slotface(const meshobj& o, int np, int i, int nf) {
  if (i + 16 <= nf) {
    int k = forder[i + 16];
    PREFETCH(o.fce[k]);
    PREFETCH(&o.fvec[k]);
    PREFETCH(&o.fcol[k]);
  }
  if (i + 6 <= nf) {
    const int* v = o.fce[forder[i + 6]];
    if (fcereadable(v, np)) {
      PREFETCH(&o.tpnt[v[0]]);
      for (int j = 0; j < 3; j++) PREFETCH(&scr[v[j]]);
    }
  }
  return forder[i];
}

// The arguments of a frame, or false for a call that draws nothing; the
// status says why (a call of fewer than 31 tokens still draws, a missing
// token repeating the one before, but its status tells of it).
static int ntokens;  // of the call's argument: its status
static bool framestart(const char* data, drawargs& a) {
  if (toolong(data)) {
    setstatus("ERR argument too long");
    return false;
  }
  ntokens = tokcount(data, ' ');
  if (!readdrawargs(data, a) || a.obj < 0 || a.obj >= OBJCAP) {
    if (strlen(tokget(data, 1, ' ')) > WINCAP - 1 || strlen(tokget(data, 2, ' ')) > WINCAP - 1)
      setstatus("ERR window name too long");
    else if (!namesafe(tokget(data, 1, ' ')) || !namesafe(tokget(data, 2, ' ')))
      setstatus("ERR bad window name");
    else
      setstatusnum("ERR no object ", a.obj, "");
    tokrewind();
    return false;
  }
  return true;
}

static void framestatus() {
  if (ntokens < 31) setstatusnum("ERR ", ntokens, " tokens, 31 needed");
  else setstatusnum("ok drawn ", ndrawn, " faces");
}

// The faces of the frame, far to near; the call's light and eye start anew.
static void drawfaces(sender& s, const drawargs& a, callvec& light, callvec& eye) {
  meshobj& o = objtab[a.obj];
  int np = pntlimit(o), nf = fcelimit(o);
  transform(o, np, a);
  keys(o, np, nf, a.flip);
  faceorder(fkey, nf, forder);
  project(a, o, np);
  light = callvec{a.light, false};
  eye = callvec{a.eye, false};
  ndrawn = 0;
  for (int i = 1; i <= nf; i++) {
    int k = slotface(o, np, i, nf);
    if (fcereadable(o.fce[k], np)) drawface(s, a, light, eye, o, k);
  }
}

// The labels, with the eye the faces' pass left.
static void drawlabels(sender& s, const drawargs& a, callvec& eye) {
  if (!a.labels) return;
  meshobj& o = objtab[a.obj];
  int np = pntlimit(o), nf = fcelimit(o);
  for (int i = 1; i <= nf; i++) {
    int k = slotface(o, np, i, nf);
    if (fcereadable(o.fce[k], np)) labelface(s, a, eye, o, k);
  }
}

// The host ignores data after code 1; scripts may look at it.
static void keeplast(const sender& s, char* data) {
  if (!s.last) return;
  txt t = txtopen(data, DATACAP);
  txtput(t, s.last);
}

VPROC(dobjbuf) {
  drawargs a;
  if (!framestart(data, a)) return RCONT;
  static sender s;  // 2 KB of command texts
  senderopen(s, mWnd, a);
  callvec light, eye;
  drawfaces(s, a, light, eye);
  drawlabels(s, a, eye);
  keeplast(s, data);
  framestatus();
  return RCONT;
}

// The picture file: one per process, named by the platform, rewritten each
// frame and removed when the library is unloaded.
struct picfile {
  char path[PATHCAP];    // as written
  char named[PATHCAP];   // as the command names it
  bool have;             // path and named composed
  bool made;             // the file was written
  ~picfile() {
    if (made) remove(path);
  }
};
static picfile pf;

// The name in the picture command: the platform's short form of a path that
// holds a space, quoted if it still does. False if no name would stand in a
// command as one file name.
static bool picname() {
  char n[PATHCAP];
  memcpy(n, pf.path, strlen(pf.path) + 1);
  tempshort(n, PATHCAP);
  if (!namesafe(n) || strchr(n, '"')) return false;
  bool quote = strchr(n, ' ') != nullptr;
  txt t = txtopen(pf.named, PATHCAP);
  if (quote) txtchr(t, '"');
  txtput(t, n);
  if (quote) txtchr(t, '"');
  return txtok(t);
}

// The faces drawn into the picture, the file written and the picture command
// sent. False if the commands must draw the faces instead: an area too large,
// no memory, a colour the host refuses, a file that cannot be written.
static bool picframe(sender& s, const drawargs& a, callvec& light, callvec& eye) {
  long long w = 2LL * a.cx, h = 2LL * a.cy;
  if (w > PICSIDE || h > PICSIDE) return false;
  static frame f;
  f.refused = false;
  bool empty = w <= 0 || h <= 0;  // no area: the faces go through, nothing is drawn
  try {
    f.p.px.assign(empty ? 0 : (size_t)(w * h), (uint32_t)KEYCOL);
  } catch (const std::bad_alloc&) {
    return false;
  }
  f.p.w = empty ? 0 : (int)w, f.p.h = empty ? 0 : (int)h;
  s.into = &f;
  try {
    drawfaces(s, a, light, eye);
  } catch (const std::bad_alloc&) {  // a face's box
    f.refused = true;
  }
  s.into = nullptr;
  if (empty) return true;
  if (f.refused) return false;
  if (!pf.have) {
    if (!tempfile(pf.path, PATHCAP)) return false;
    pf.have = true;
  }
  if (!savebmp(f.p, 0, 0, f.p.w, f.p.h, pf.path)) return false;
  if (!pf.made) {  // the short form exists once the file does
    pf.made = true;
    if (!picname()) {
      pf.have = false;
      remove(pf.path);
      pf.made = false;
      return false;
    }
  }
  static char cmd[TEXTCAP];
  txt t = txtopen(cmd, TEXTCAP);
  txtput(t, "/drawpic -nt ");
  txtput(t, a.tgtwin);
  txtput(t, " 65793 0 0 ");
  txtput(t, pf.named);
  static_assert(KEYCOL == 65793, "the command spells the key colour");
  if (!txtok(t)) return false;
  hostcmd(s.mWnd, cmd);
  s.last = cmd;
  return true;
}

VPROC(dobjpic) {
  drawargs a;
  if (!framestart(data, a)) return RCONT;
  static sender s;
  senderopen(s, mWnd, a);
  callvec light, eye;
  if (!picframe(s, a, light, eye)) drawfaces(s, a, light, eye);
  drawlabels(s, a, eye);
  keeplast(s, data);
  framestatus();
  return RCONT;
}
