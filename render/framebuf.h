// The frame buffer of dobjpic's pictures and the BMP file it is written as;
// plain C++, no dependency. The simulator's picture engine (picengine/)
// draws into the same buffer. Colours are R + 256 G + 65536 B, as the host's
// commands take them.
#pragma once

#include <cstdint>
#include <vector>

// Coordinates and sizes beyond the range GDI accepts on NT (27 bits) are held
// at its ends, as the host's drawing takes them.
constexpr long long COORDMAX = (1LL << 27) - 1;

struct framebuf {
  int w = 0, h = 0;
  std::vector<uint32_t> px;  // w * h colours, row by row from the top
};

// A 24-bit BMP file of the region x y w h (inside the buffer), as the host
// writes it: its bytes into out (resized).
void bmpimage(const framebuf& p, int x, int y, int w, int h, std::vector<unsigned char>& out);
