// dobjpic: the frame of dobjbuf drawn here, into a picture of the drawable
// area cleared to the key colour, which the host draws in one command with
// the key colour transparent. A pixel the commands would leave alone stays
// the key colour, which no face colour equals. The labels, and any frame the
// picture cannot carry, go as dobjbuf's commands.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "framebuf.h"
#include "host.h"
#include "numtext.h"
#include "plat.h"
#include "render.h"

// The BMP file's full name, and the command that names it.
constexpr int PATHCAP = 600;
static_assert(14 + WINCAP + 12 + PATHCAP + 2 < TEXTCAP, "the picture command fits the channel");
static_assert(14 + WINCAP + 12 + PATHCAP + 2 < DATAMAX, "and data, which keeps the last command");

// The frame's BMP file: one per process, named by the platform, opened at
// the first frame and kept open, rewritten in place each frame (cut only
// when the area shrinks; nothing flushed), closed and removed when the
// library is unloaded.
struct bmpfile {
  char path[PATHCAP];    // as written
  char named[PATHCAP];   // as the command names it
  bool have;             // path composed
  bool hasname;          // named composed
  bool made;             // the file may exist: removed at unload
  void* f;               // the open file, or null
  int size;              // its length as last written (0: unknown)
  ~bmpfile() {
    if (f) tempclose(f);
    if (made) remove(path);
  }
};
static bmpfile bf;
static std::vector<unsigned char> bmp;  // the file's bytes, composed each frame
// The file's bytes are kept from frame to frame up to this (a view of about
// 1024 x 1024); a larger frame's are given back after it, so that one large
// frame does not leave them held in the client's process; and a smaller
// frame holds its own bytes only.
constexpr size_t BMPKEEP = 3u << 20;

static void bmpletgo() {
  if (bf.f) tempclose(bf.f);
  bf.f = nullptr;
  bf.size = 0;
}

void bmpdrop() {
  bmpletgo();
  if (bf.made) remove(bf.path);
  bf.made = bf.have = bf.hasname = false;
}

// The frame's picture into the file. False if it cannot be written (the
// file is let go, and opened anew at the next frame).
static bool bmpwrite(const framebuf& p) {
  if (bf.f && !tempheld(bf.f, bf.path)) bmpletgo();  // removed or replaced: a new one
  if (!bf.f && !(bf.f = tempopen(bf.path))) return false;
  bf.made = true;
  try {
    bmpimage(p, 0, 0, p.w, p.h, bmp);
  } catch (const std::bad_alloc&) {
    return false;
  }
  int n = (int)bmp.size();
  // A file opened anew may hold a longer one's bytes: cut then, and when
  // the area shrinks.
  bool ok = tempput(bf.f, bmp.data(), n, !bf.size || n < bf.size);
  if (bmp.capacity() > BMPKEEP || bmp.capacity() > bmp.size()) std::vector<unsigned char>().swap(bmp);
  if (!ok) {
    bmpletgo();
    return false;
  }
  bf.size = n;
  return true;
}

// The name in the picture command: the platform's short form, quoted if it
// still holds a space. False if no name would stand in a command as one
// file name the host can open.
static bool bmpname() {
  char n[PATHCAP];
  memcpy(n, bf.path, strlen(bf.path) + 1);
  if (!tempshort(n, PATHCAP) || !namesafe(n) || strchr(n, '"')) return false;
  bool quote = strchr(n, ' ') != nullptr;
  txt t = txtopen(bf.named, PATHCAP);
  if (quote) txtchr(t, '"');
  txtput(t, n);
  if (quote) txtchr(t, '"');
  return txtok(t);
}

// The picture sink of the frame's mode, or null for a mode that draws no
// faces (the faces still pass through the pipeline, for the labels' eye).
// Why a frame went as commands, for laststatus.
const char* const NOMEMORY = "no memory for the picture, which the depth modes draw into";
const char* const NOFILE = "the picture file cannot be written, and the depth modes draw only into it";

static facesink modesink(const drawargs& a) {
  switch (a.mode) {
    case 1:
    case 2:
    case 3:
      return flatface;
    case 4:
    case 5:
      return depthface;
    default:
      return nullptr;
  }
}

static void noface(void*, const drawargs&, const faceout&) {}

// A picture holding more than this is given back after its frame: one
// large frame must not leave tens of MB with the host's process for as long
// as the library stays loaded. (800 x 600 is 1.9 MB.) Nor does a smaller
// frame keep the room of a larger one before it: a picture holds its own
// frame's pixels only, as the pick ids do.
constexpr size_t FRAMEKEEP = (size_t)4 << 20;
static_assert(FRAMEKEEP <= (size_t)HEAPWORK, "a frame whose picture is not kept gives the heap back");

static framebuf pic;    // the frame's picture
static bool bigframe;   // the last picture was too large to keep

template <class T>
static void giveback(std::vector<T>& v) {
  if (v.capacity() * sizeof(T) > FRAMEKEEP || v.capacity() > v.size()) std::vector<T>().swap(v);
}

// The faces drawn into the picture, the file written and the picture command
// sent. False if the commands must draw the faces instead: an area too large,
// no memory, a colour the host refuses, a file that cannot be written.
// One object's faces; a depth frame's kept for the depth test.
static void objpass(const drawargs& a, framevecs& fv, facesink sink, void* to) {
  framefaces(a, fv, sink, to);
  if (sink == depthface) depthgather(a, fv);
}

// Why the last bmpframe gave the frame to the commands, for laststatus: in
// modes 4 and 5 the commands draw no faces.
static char fallwhy[96];

static bool fallback(const char* why) {
  txt t = txtopen(fallwhy, sizeof fallwhy);
  txtput(t, why);
  return false;
}

static bool bmpframe(const drawargs& a, framevecs& fv, framepass pass) {
  long long w = 2LL * a.cx, h = 2LL * a.cy;
  if (w > FRAMESIDE || h > FRAMESIDE) {
    txt t = txtopen(fallwhy, sizeof fallwhy);
    txtput(t, "the depth modes draw up to ");
    txtint(t, FRAMESIDE);
    txtput(t, " a side, and the area is ");
    txtint(t, w);
    txtput(t, " x ");
    txtint(t, h);
    return false;
  }
  framebuf& p = pic;
  struct after {  // whatever way the frame ends
    ~after() {
      bigframe = p.px.capacity() * sizeof(uint32_t) > FRAMEKEEP;
      giveback(p.px);  // (the file's bytes: bmpwrite)
    }
  } done;
  flatout f{&p, false};
  bool empty = w <= 0 || h <= 0;  // no area: the faces go through, nothing is drawn
  try {
    p.px.assign(empty ? 0 : (size_t)(w * h), (uint32_t)KEYCOL);
  } catch (const std::bad_alloc&) {
    return fallback(NOMEMORY);
  }
  p.w = empty ? 0 : (int)w, p.h = empty ? 0 : (int)h;
  facesink sink = modesink(a);
  bool depth = sink == depthface;
  if (depth) depthstart(a);
  try {
    pass(a, fv, sink ? sink : noface, &f);
  } catch (const std::bad_alloc&) {  // a sink's own tables
    f.refused = true;
  }
  if (empty) {
    if (depth) pickend(false);
    framenote("no drawable area (cx and cy must lie above 0)");
    return true;
  }
  if (depth && !depthfinish(a, p)) return fallback(NOMEMORY);
  if (f.refused) return fallback("a face colour outside 0..16777215");
  if (std::find_if(p.px.begin(), p.px.end(), [](uint32_t c) { return c != (uint32_t)KEYCOL; }) == p.px.end())
    frameblank();
  if (!bf.have) {
    if (!tempfile(bf.path, PATHCAP)) return fallback(NOFILE);
    bf.have = true;
  }
  if (!bmpwrite(p)) return fallback(NOFILE);
  if (!bf.hasname) {  // the short form exists once the file does
    if (!bmpname()) {
      bmpletgo();
      bf.have = false;
      remove(bf.path);
      bf.made = false;
      return fallback(NOFILE);
    }
    bf.hasname = true;
  }
  static char cmd[TEXTCAP];
  txt t = txtopen(cmd, TEXTCAP);
  txtput(t, "/drawpic -nt ");
  txtput(t, a.tgtwin);
  txtput(t, " 65793 0 0 ");
  txtput(t, bf.named);
  static_assert(KEYCOL == 65793, "the command spells the key colour");
  if (!txtok(t)) return fallback(NOFILE);
  cmdsend(cmd);
  return true;
}

void dobjpicdraw(void* mWnd, const drawargs& a, framepass pass) {
  if (!pass) pass = objpass;
  cmdstart(mWnd, a);
  framevecs fv;
  framebegin();
  if (!bmpframe(a, fv, pass)) {
    framebegin();  // the commands' pass is the frame's
    if (a.mode == 4 || a.mode == 5) framenote(fallwhy);
    pickforget(a.tgtwin);  // the commands draw no depth frame
    pass(a, fv, cmdface, nullptr);
  }
  framelabels(a, fv, cmdlabel, nullptr);
  // A picture too large to keep was freed (and the depth buffers, ids and
  // file bytes of its size with it): the heap gives the memory back.
  if (bigframe) heapgiveback();
  bigframe = false;
}

size_t picheld() { return pic.px.capacity() * sizeof(uint32_t) + bmp.capacity(); }

VPROC(dobjpic) {
  drawargs a;
  if (!framestart(data, a)) return RCONT;
  dobjpicdraw(mWnd, a);
  cmdkeep(data);
  framestatus(a, 5);
  return RCONT;
}
