// The command sink: a frame's faces drawn by the host's own commands into a
// picture window, as dots, a wireframe or filled faces with outlines, and
// its corner numbers. It draws all of dobjbuf's frames, and dobjpic's labels
// and the frames dobjpic cannot draw itself.
//
// Every command goes to the host through the channel and is drawn before the
// next is composed; all carry -n, so the script repaints when it is done.
#include <initializer_list>

#include "host.h"
#include "numtext.h"
#include "render.h"

// The longest command is the copy: "/drawcopy -nt ", two names, the key
// colour and six numbers of up to 20 characters, with their spaces.
constexpr int CMDCAP = 256;
static_assert(14 + 2 * (WINCAP - 1) + 6 + 7 * 21 < CMDCAP, "a command always fits");
static_assert(CMDCAP <= TEXTCAP, "the channel carries TEXTCAP - 1 characters");

// The kinds of command, each with the head it starts with: the window name
// and what never changes within a call are written once, at the start.
enum { CDOT, CLINE, CBOXF, CBLINE, CBOX, CFILL, CCOPY, CTEXT, NCMD };

struct sender {
  void* mWnd;
  txt cmd[NCMD];
  int head[NCMD];        // length of each head
  const char* last;      // the last command sent, or null
  char buf[NCMD][CMDCAP];
};
static sender s;  // 2 KB of command texts

static void sethead(int kind, const char* verb, const char* win, const char* tail) {
  txt& t = s.cmd[kind];
  t = txtopen(s.buf[kind], CMDCAP);
  txtput(t, verb);
  txtput(t, win);
  txtput(t, tail);
  s.head[kind] = t.n;
}

void cmdstart(void* mWnd, const drawargs& a) {
  s.mWnd = mWnd;
  s.last = nullptr;
  sethead(CDOT, "/drawdot -nr ", a.tgtwin, "");
  sethead(CLINE, "/drawline -nr ", a.tgtwin, "");
  sethead(CBOXF, "/drawrect -nrf ", a.bufwin, "");
  sethead(CBLINE, "/drawline -nr ", a.bufwin, "");
  sethead(CBOX, "/drawrect -nr ", a.bufwin, "");
  sethead(CFILL, "/drawfill -nr ", a.bufwin, " 65793");
  sethead(CCOPY, "/drawcopy -nt ", a.bufwin, " 65793");
  sethead(CTEXT, "/drawtext -n ", a.tgtwin, " 0 arial 10");
  static_assert(KEYCOL == 65793, "the heads spell the key colour");
}

static txt& cmdopen(int kind) {
  txt& t = s.cmd[kind];
  txtcut(t, s.head[kind]);
  return t;
}

// The numbers of a command, each after a space.
static void nums(txt& t, std::initializer_list<long long> v) { txtspints(t, v.begin(), (int)v.size()); }

static void send(int kind) {
  if (!txtok(s.cmd[kind])) return;
  hostcmd(s.mWnd, s.buf[kind]);
  s.last = s.buf[kind];
}

void cmdsend(const char* cmd) {
  hostcmd(s.mWnd, cmd);
  s.last = cmd;
}

// The face's closed outline, back to the first corner: a line of width 1 or
// dots of size 2.
static void outline(int kind, int col, int size, const corners& c) {
  txt& t = cmdopen(kind);
  nums(t, {col, size, c.x[0], c.y[0], c.x[1], c.y[1], c.x[2], c.y[2], c.x[0], c.y[0]});
  send(kind);
}

static void box(int kind, int col, long long left, long long top, long long w, long long h) {
  txt& t = cmdopen(kind);
  nums(t, {col, 1, left, top, w, h});
  send(kind);
}

static int min3(const int* v) { return v[0] < v[1] ? (v[0] < v[2] ? v[0] : v[2]) : (v[1] < v[2] ? v[1] : v[2]); }
static int max3(const int* v) { return v[0] > v[1] ? (v[0] > v[2] ? v[0] : v[2]) : (v[1] > v[2] ? v[1] : v[2]); }

// A filled face is composed in the buffer window: its box in fillcol, the
// face outline and the box outline in edgecol, then the key colour flooded
// from the box's corner up to edgecol, so that only the face and its outline
// remain; the inside of the box is copied to the target with the key colour
// transparent. A box that leaves the drawable area skips the face whole.
static void filled(const drawargs& a, int fill, int edge, const corners& c) {
  // 64 bits: a corner may be FLOORBAD, or near the ends of the int range.
  long long left = min3(c.x) - 2LL, top = min3(c.y) - 2LL;
  long long right = max3(c.x) + 4LL, bottom = max3(c.y) + 4LL;
  if (left < 0 || right > 2LL * a.cx || top < 0 || bottom > 2LL * a.cy) return;
  long long w = right - left, h = bottom - top;
  box(CBOXF, fill, left, top, w, h);
  outline(CBLINE, edge, 1, c);
  box(CBOX, edge, left, top, w, h);
  txt& t = cmdopen(CFILL);
  nums(t, {edge, left + 1, top + 1});
  send(CFILL);
  txt& u = cmdopen(CCOPY);
  nums(u, {left + 1, top + 1, w - 2, h - 2});
  txtchr(u, ' ');
  txtput(u, a.tgtwin);
  nums(u, {left + 1, top + 1});
  send(CCOPY);
}

void cmdface(void*, const drawargs& a, const faceout& f) {
  if (a.mode == 1) outline(CDOT, f.edge, 2, f.c);
  else if (a.mode == 2) outline(CLINE, f.edge, 1, f.c);
  else if (f.front) filled(a, f.fill, f.edge, f.c);
}

void cmdlabel(void*, const drawargs&, int x, int y, int num) {
  txt& t = cmdopen(CTEXT);
  nums(t, {x, y, num});
  send(CTEXT);
}

// The host ignores data after code 1; scripts may look at it.
void cmdkeep(char* data) {
  if (!s.last) return;
  txt t = txtopen(data, replycap);
  txtput(t, s.last);
}
