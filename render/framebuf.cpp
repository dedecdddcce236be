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

// A colour's bytes in the file's order, blue first, as one little-endian value.
static inline uint32_t bgr(uint32_t v) { return (v >> 16 & 0xff) | (v & 0xff00) | (v & 0xff) << 16; }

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
    // Four pixels to three words (x86 stores them little-endian, as the
    // file's bytes run), then the rest one byte at a time.
    int i = 0;
    for (; i + 4 <= w; i += 4, b += 12) {
      uint32_t t0 = bgr(s[i]), t1 = bgr(s[i + 1]), t2 = bgr(s[i + 2]), t3 = bgr(s[i + 3]);
      uint32_t q[3] = {t0 | t1 << 24, t1 >> 8 | t2 << 16, t2 >> 16 | t3 << 8};
      memcpy(b, q, 12);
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
