// Pictures: RGB pixel buffers and the drawing rules of the host's draw
// commands, shared by the simulator (its picture windows) and the library
// (the frames of dobjpic); plain C++, no dependency. Every
// primitive is clipped to its picture; coordinates are held to COORDMAX by
// the caller. Colours are R + 256 G + 65536 B, as the host's commands take them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Coordinates and sizes beyond the range GDI accepts on NT (27 bits) are held
// at its ends, as the host's drawing takes them.
constexpr long long COORDMAX = (1LL << 27) - 1;

struct pic {
  std::string name;          // as created ("@view"); looked up case-insensitively
  int w = 0, h = 0;
  std::vector<uint32_t> px;  // w * h colours, row by row from the top
  int maxx = -1, maxy = -1;  // largest point drawn since the last clear
  int minw = 0, minh = 0;    // /drawsize: the size no resize goes below
};

// How a primitive paints: its colour, and -i (result = NOT pixel XOR colour).
struct paint {
  uint32_t col;
  bool inv;
};

void picclear(pic& p, uint32_t back);                          // every pixel back, largest point reset
void picsize(pic& p, int w, int h, uint32_t back);             // new size (not below the largest point drawn, nor minw minh)
uint32_t picget(const pic& p, int x, int y);                   // colour at x y (x y inside)
void picput(pic& p, int x, int y, uint32_t v);                 // one pixel (x y inside), the largest point kept
uint32_t inverse(uint32_t cur, uint32_t col);                  // -i's result: NOT cur XOR col

void drawline(pic& p, paint c, long long size, const long long* xy, int npts); // polyline through npts points
void drawdot(pic& p, paint c, long long size, long long x, long long y);       // dot of diameter size
void drawrect(pic& p, paint c, long long size, long long x, long long y, long long w, long long h,
              bool fill, bool ellipse);                                       // box or inscribed ellipse
void drawfill(pic& p, paint c, uint32_t c2, bool surface, long long x, long long y); // 4-connected fill
void drawcopy(const pic& src, long long sx, long long sy, long long sw, long long sh, pic& dst,
              long long dx, long long dy, long long dw, long long dh, bool key, uint32_t keycol,
              bool inv);                                                       // copy, stretch, mirror

// A 24-bit BMP file of the region x y w h (inside the picture), as the host
// writes it: its bytes into out (resized), or the file written (false if it
// cannot be).
void bmpimage(const pic& p, int x, int y, int w, int h, std::vector<unsigned char>& out);
bool savebmp(const pic& p, int x, int y, int w, int h, const std::string& path);
