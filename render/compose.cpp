// The picture sink of modes 1 to 3: what the faces' commands would leave on
// the target, drawn into the frame's picture with the drawing rules the
// host's commands are held to (render/pic.cpp).
#include "pic.h"
#include "render.h"

// What the host's drawing does to a coordinate of a command.
static long long held(long long v) { return v < -COORDMAX ? -COORDMAX : v > COORDMAX ? COORDMAX : v; }

// A colour the commands carry with -r: the host takes 0..16777215 only.
static bool drawable(picout& f, int col) {
  if (col < 0 || col > 0xffffff) f.refused = true;
  return !f.refused;
}

// The closed outline of a face as the commands give it: dots of size 2 at
// the corners (the first twice), or a line of width 1 back to the first.
static void picoutline(picout& f, pic& p, bool dots, int col, const corners& c, long long dx, long long dy) {
  if (!drawable(f, col)) return;
  long long xy[8];
  for (int i = 0; i < 4; i++) {
    xy[2 * i] = held(c.x[i % 3] + dx);
    xy[2 * i + 1] = held(c.y[i % 3] + dy);
  }
  paint pt{(uint32_t)col, false};
  if (dots)
    for (int i = 0; i < 3; i++) drawdot(p, pt, 2, xy[2 * i], xy[2 * i + 1]);
  else
    drawline(p, pt, 1, xy, 4);
}

// A filled face: its five commands performed on a picture of its box, which
// they overwrite whole (the buffer window's other pixels play no part), and
// the box's inside copied into the frame with the key colour transparent.
// The buffer window's box of the face being composed, kept from face to
// face; a large one is given back at the end of the frame (composeend).
static pic b;
constexpr size_t BOXKEEP = (size_t)4 << 20;

void composeend() {
  if (b.px.capacity() * sizeof(uint32_t) > BOXKEEP) std::vector<uint32_t>().swap(b.px);
}

static void picfilled(picout& f, int fill, int edge, const corners& c, long long left, long long top, long long w,
                      long long h) {
  if (!drawable(f, fill) || !drawable(f, edge)) return;
  b.w = (int)w, b.h = (int)h;
  b.px.resize((size_t)(w * h));
  drawrect(b, paint{(uint32_t)fill, false}, 1, 0, 0, w, h, true, false);
  picoutline(f, b, false, edge, c, -left, -top);
  drawrect(b, paint{(uint32_t)edge, false}, 1, 0, 0, w, h, false, false);
  drawfill(b, paint{(uint32_t)KEYCOL, false}, (uint32_t)edge, false, 1, 1);
  drawcopy(b, 1, 1, w - 2, h - 2, *f.p, left + 1, top + 1, w - 2, h - 2, true, (uint32_t)KEYCOL, false);
}

static int min3(const int* v) { return v[0] < v[1] ? (v[0] < v[2] ? v[0] : v[2]) : (v[1] < v[2] ? v[1] : v[2]); }
static int max3(const int* v) { return v[0] > v[1] ? (v[0] > v[2] ? v[0] : v[2]) : (v[1] > v[2] ? v[1] : v[2]); }

void composeface(void* to, const drawargs& a, const faceout& fo) {
  picout& f = *(picout*)to;
  if (a.mode == 1) return picoutline(f, *f.p, true, fo.edge, fo.c, 0, 0);
  if (a.mode == 2) return picoutline(f, *f.p, false, fo.edge, fo.c, 0, 0);
  if (!fo.front) return;
  // The face box, as the commands take it: one that leaves the drawable
  // area skips the face whole (64 bits: a corner may be FLOORBAD).
  long long left = min3(fo.c.x) - 2LL, top = min3(fo.c.y) - 2LL;
  long long right = max3(fo.c.x) + 4LL, bottom = max3(fo.c.y) + 4LL;
  if (left < 0 || right > 2LL * a.cx || top < 0 || bottom > 2LL * a.cy) return;
  picfilled(f, fo.fill, fo.edge, fo.c, left, top, right - left, bottom - top);
}
