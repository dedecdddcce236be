// The frame buffer's BMP file: the bytes dobjpic writes as its picture
// file, and the simulator's /drawsave.
#include "framebuf.h"

#include <cstring>

static void put16(unsigned char* b, unsigned v) {
  b[0] = (unsigned char)v;
  b[1] = (unsigned char)(v >> 8);
}
static void put32(unsigned char* b, unsigned v) {
  put16(b, v & 0xffff);
  put16(b + 2, v >> 16);
}

// A colour's bytes in the file's order, blue first, as one little-endian value
// (found in 32 bits, held in 64 to be shifted into a word of the file's bytes).
static inline uint64_t bgr(uint32_t v) { return (v >> 16 & 0xff) | (v & 0xff00) | (v & 0xff) << 16; }

// BITMAPFILEHEADER and BITMAPINFOHEADER, 24 bits, rows bottom-up, each padded
// to four bytes, blue green red.
void bmpimage(const framebuf& p, int x, int y, int w, int h, std::vector<unsigned char>& out) {
  unsigned row = ((unsigned)w * 3 + 3) & ~3u, size = row * (unsigned)h;
  out.resize(54 + (size_t)size);
  unsigned char* hd = out.data();
  memset(hd, 0, 54);
  hd[0] = 'B', hd[1] = 'M';
  put32(hd + 2, 54 + size);
  put32(hd + 10, 54);
  put32(hd + 14, 40);
  put32(hd + 18, (unsigned)w);
  put32(hd + 22, (unsigned)h);
  put16(hd + 26, 1);
  put16(hd + 28, 24);
  put32(hd + 34, size);
  unsigned char* d = hd + 54;
  for (int r = h - 1; r >= 0; r--, d += row) {
    const uint32_t* s = p.px.data() + (size_t)(y + r) * (size_t)p.w + (size_t)x;
    unsigned char* b = d;
    // Eight pixels to three 64-bit words (x86 stores them little-endian, as
    // the file's bytes run), each stored straight into the file's bytes; the
    // compiler turns the eight into SSE2 shuffles in both builds (0.7-0.9x a
    // byte loop's time). Words gathered in an array and copied out as one
    // block were stored and loaded again, at 2.7x. Then the rest one byte at
    // a time.
    int i = 0;
    for (; i + 8 <= w; i += 8, b += 24) {
      uint64_t q0 = bgr(s[i]) | bgr(s[i + 1]) << 24 | bgr(s[i + 2]) << 48;
      uint64_t q1 = bgr(s[i + 2]) >> 16 | bgr(s[i + 3]) << 8 | bgr(s[i + 4]) << 32 | bgr(s[i + 5]) << 56;
      uint64_t q2 = bgr(s[i + 5]) >> 8 | bgr(s[i + 6]) << 16 | bgr(s[i + 7]) << 40;
      memcpy(b, &q0, 8);
      memcpy(b + 8, &q1, 8);
      memcpy(b + 16, &q2, 8);
    }
    for (; i < w; i++, b += 3) {
      uint32_t v = s[i];
      b[0] = (unsigned char)(v >> 16);
      b[1] = (unsigned char)(v >> 8);
      b[2] = (unsigned char)v;
    }
    for (unsigned char* e = d + row; b < e; b++) *b = 0;
  }
}
