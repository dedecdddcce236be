// The picture sink of modes 1 to 3: what the faces' commands would leave on
// the target, drawn into the frame's picture with the drawing rules the
// host's commands are held to (picengine/picengine.cpp, the simulator's).
// A filled face is drawn as the pixels its five commands leave: its outline,
// and between each row's leftmost and rightmost outline pixel the fill
// colour (render/README.md gives the proof; the differential test against
// the five commands holds it to the pixel).
#include <cstddef>
#include <cstdint>

#include "framebuf.h"
#include "render.h"

// What the host's drawing does to a coordinate of a command.
static long long held(long long v) { return v < -COORDMAX ? -COORDMAX : v > COORDMAX ? COORDMAX : v; }

// A colour the commands carry with -r: the host takes 0..16777215 only.
static bool drawable(flatout& f, int col) {
  if (col < 0 || col > 0xffffff) f.refused = true;
  return !f.refused;
}

// One segment of a line of width 1, as drawline paints it (the picture
// engine's thinseg: without its end point, the minor coordinate the major
// one's share rounded to the nearest, a tie to the smaller), cut to the
// frame. The steps along the major axis that stay inside it are found first
// (64 bits: the ends may lie anywhere within COORDMAX); from there on the
// rounding is carried in 32 bits (the minor coordinate stays within 2^29,
// and so do the remainders).
static void lineseg(framebuf& p, uint32_t col, long long x0, long long y0, long long x1, long long y1) {
  long long dx = x1 - x0, dy = y1 - y0, adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  bool xmajor = adx >= ady;
  long long amaj = xmajor ? adx : ady, amin = xmajor ? ady : adx;
  if (amaj == 0) return;
  int smaj = (xmajor ? dx : dy) < 0 ? -1 : 1, smin = (xmajor ? dy : dx) < 0 ? -1 : 1;
  long long a0 = xmajor ? x0 : y0, b0 = xmajor ? y0 : x0, alim = xmajor ? p.w : p.h;
  long long lo = smaj > 0 ? -a0 : a0 - (alim - 1), hi = smaj > 0 ? alim - 1 - a0 : a0;
  if (lo < 0) lo = 0;
  if (hi > amaj - 1) hi = amaj - 1;
  if (lo > hi) return;
  // From a first point inside the frame the quotient is 0: no division.
  long long den = 2 * amaj, num = 2 * lo * amin + amaj - (smin > 0 ? 1 : 0), q = lo ? num / den : 0;
  int b = (int)(b0 + smin * q), rem = (int)(num - q * den), d = (int)den, step = (int)(2 * amin);
  int a = (int)(a0 + smaj * lo), n = (int)(hi - lo + 1), blim = xmajor ? p.h : p.w, w = p.w;
  uint32_t* px = p.px.data();
  for (int i = 0; i < n; i++, a += smaj) {
    if (b >= 0 && b < blim) px[xmajor ? (size_t)b * w + a : (size_t)a * w + b] = col;
    rem += step;
    if (rem >= d) rem -= d, b += smin;
  }
}

// The closed outline of a face as modes 1 and 2 give it: dots of size 2 at
// the corners (the first twice, which paints nothing more), or a line of
// width 1 back to the first. (The frame's largest point drawn is not kept:
// nothing reads it.)
static void flatoutline(flatout& f, bool dots, int col, const corners& c) {
  if (!drawable(f, col)) return;
  long long xy[8];
  for (int i = 0; i < 4; i++) {
    xy[2 * i] = held(c.x[i % 3]);
    xy[2 * i + 1] = held(c.y[i % 3]);
  }
  framebuf& p = *f.p;
  if (!dots) {
    for (int i = 0; i < 3; i++) lineseg(p, (uint32_t)col, xy[2 * i], xy[2 * i + 1], xy[2 * i + 2], xy[2 * i + 3]);
    return;
  }
  // A dot of size 2 is the 2 x 2 box up and left of its point (drawdot's
  // ellipse of that size, which the differential test holds it to).
  for (int i = 0; i < 3; i++)
    for (long long y = xy[2 * i + 1] - 1; y <= xy[2 * i + 1]; y++)
      for (long long x = xy[2 * i] - 1; x <= xy[2 * i]; x++)
        if (x >= 0 && y >= 0 && x < p.w && y < p.h) p.px[(size_t)(y * p.w + x)] = (uint32_t)col;
}

// ---- filled faces -------------------------------------------------------------
// A drawn face's box lies inside the drawable area, so every coordinate here
// lies in 0..FRAMESIDE and 32 bits hold all the arithmetic.

static int rowlo[FRAMESIDE], rowhi[FRAMESIDE];  // the outline's extent on each row of the face
static int edgeat[3 * FRAMESIDE];             // the outline's pixels, as offsets into the frame
static int nedge;

// One segment of the outline, as drawline paints it (the picture engine's
// thinseg: without its end point; the minor coordinate the major one's share
// rounded to the nearest, a tie to the smaller), the rounding carried from
// step to step instead of divided out at each pixel.
static void edgeseg(int w, int x0, int y0, int x1, int y1) {
  int dx = x1 - x0, dy = y1 - y0, adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  int* at = edgeat + nedge;
  if (adx >= ady) {
    if (adx == 0) return;
    // A run of pixels a row: each run's ends go to the row's extent.
    int den = 2 * adx, rem = adx - (sy > 0 ? 1 : 0), step = 2 * ady;
    int x = x0, y = y0, first = x0, off = y0 * w + x0;
    for (int i = 0; i < adx; i++) {
      *at++ = off;
      rem += step;
      if (rem >= den || i == adx - 1) {
        int lo = first < x ? first : x, hi = first < x ? x : first;
        if (lo < rowlo[y]) rowlo[y] = lo;
        if (hi > rowhi[y]) rowhi[y] = hi;
        if (rem >= den) rem -= den, y += sy, off += sy * w;
        first = x + sx;
      }
      x += sx, off += sx;
    }
    nedge += adx;
  } else {
    // A pixel a row.
    int den = 2 * ady, rem = ady - (sx > 0 ? 1 : 0), step = 2 * adx;
    int x = x0, y = y0, off = y0 * w + x0;
    for (int i = 0; i < ady; i++) {
      *at++ = off;
      if (x < rowlo[y]) rowlo[y] = x;
      if (x > rowhi[y]) rowhi[y] = x;
      rem += step;
      if (rem >= den) rem -= den, x += sx, off += sx;
      y += sy, off += sy * w;
    }
    nedge += ady;
  }
}

static void flatfilled(flatout& f, int fill, int edge, const corners& c, int top, int bottom) {
  if (!drawable(f, fill) || !drawable(f, edge)) return;
  framebuf& p = *f.p;
  int w = p.w;
  for (int y = top; y <= bottom; y++) rowlo[y] = INT32_MAX, rowhi[y] = -1;
  nedge = 0;
  for (int i = 0; i < 3; i++) edgeseg(w, c.x[i], c.y[i], c.x[(i + 1) % 3], c.y[(i + 1) % 3]);
  uint32_t* px = p.px.data();
  uint32_t fc = (uint32_t)fill, ec = (uint32_t)edge;
  for (int y = top; y <= bottom; y++) {
    uint32_t* row = px + (size_t)y * (size_t)w;
    for (int x = rowlo[y]; x <= rowhi[y]; x++) row[x] = fc;
  }
  for (int i = 0; i < nedge; i++) px[edgeat[i]] = ec;
}

static int min3(const int* v) { return v[0] < v[1] ? (v[0] < v[2] ? v[0] : v[2]) : (v[1] < v[2] ? v[1] : v[2]); }
static int max3(const int* v) { return v[0] > v[1] ? (v[0] > v[2] ? v[0] : v[2]) : (v[1] > v[2] ? v[1] : v[2]); }

void flatface(void* to, const drawargs& a, const faceout& fo) {
  flatout& f = *(flatout*)to;
  if (a.mode == 1) return flatoutline(f, true, fo.edge, fo.c);
  if (a.mode == 2) return flatoutline(f, false, fo.edge, fo.c);
  if (!fo.front) return;
  // The face box, as the commands take it: one that leaves the drawable
  // area skips the face whole (64 bits: a corner may be FLOORBAD).
  long long left = min3(fo.c.x) - 2LL, top = min3(fo.c.y) - 2LL;
  long long right = max3(fo.c.x) + 4LL, bottom = max3(fo.c.y) + 4LL;
  if (left < 0 || right > 2LL * a.cx || top < 0 || bottom > 2LL * a.cy) return;
  // The row tables hold a picture of up to FRAMESIDE a side: the drawable area.
  if (right > f.p->w || bottom > f.p->h || f.p->w > FRAMESIDE || f.p->h > FRAMESIDE) return;
  flatfilled(f, fo.fill, fo.edge, fo.c, (int)top + 2, (int)bottom - 4);
}
