// The picture engine: the drawing rules of the host's draw commands, as
// mIRC's GDI draws them, on the simulator's picture windows; plain C++, no
// dependency but the library's frame buffer (render/framebuf.h). The
// library's dobjpic draws its frames by the same rules (render/flatpic.cpp)
// and is held to this engine's pixels; it links none of it. Every primitive
// is clipped to its picture; coordinates are held to COORDMAX by the caller.
// Colours are R + 256 G + 65536 B, as the host's commands take them.
#pragma once

#include <cstdint>
#include <string>

#include "framebuf.h"

// A picture: a frame buffer and the largest point drawn on it, below which
// the host's bitmap does not shrink.
struct pic : framebuf {
  int maxx = -1, maxy = -1;  // largest point drawn since the last clear
};

// How a primitive paints: its colour, and -i (result = NOT pixel XOR colour).
struct paint {
  uint32_t col;
  bool inv;
};

void picclear(pic& p, uint32_t back);                          // every pixel back, largest point reset
void picsize(pic& p, int w, int h, uint32_t back);             // new size (not below the largest point drawn)
uint32_t picget(const pic& p, int x, int y);                   // colour at x y (x y inside)
void picput(pic& p, int x, int y, uint32_t v);                 // one pixel (x y inside), the largest point kept
uint32_t invpixel(uint32_t cur, uint32_t col);                 // a pixel cur painted with -i and colour col: NOT cur XOR col

void drawline(pic& p, paint c, long long size, const long long* xy, int npts); // polyline through npts points
void drawdot(pic& p, paint c, long long size, long long x, long long y);       // dot of diameter size
void drawrect(pic& p, paint c, long long size, long long x, long long y, long long w, long long h,
              bool fill, bool ellipse);                                       // box or inscribed ellipse
void drawfill(pic& p, paint c, uint32_t c2, bool surface, long long x, long long y); // 4-connected fill
void drawcopy(const pic& src, long long sx, long long sy, long long sw, long long sh, pic& dst,
              long long dx, long long dy, long long dw, long long dh, bool key, uint32_t keycol,
              bool inv);                                                       // copy, stretch, mirror

// A 24-bit BMP file of the region x y w h (inside the picture), as the host
// writes it (render/framebuf.h's bmpimage); false if it cannot be written.
bool savebmp(const pic& p, int x, int y, int w, int h, const std::string& path);
