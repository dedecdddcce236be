// bmpimage, the frame buffer's BMP file, against the conversion it replaced
// (kept here as it was: four pixels to three 32-bit words gathered in an
// array), on regions of random colours of every row padding and every count
// of pixels left after the groups of eight.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framebuf.h"

namespace {

void oldput16(unsigned char* b, unsigned v) {
  b[0] = (unsigned char)v;
  b[1] = (unsigned char)(v >> 8);
}
void oldput32(unsigned char* b, unsigned v) {
  oldput16(b, v & 0xffff);
  oldput16(b + 2, v >> 16);
}
uint32_t oldbgr(uint32_t v) { return (v >> 16 & 0xff) | (v & 0xff00) | (v & 0xff) << 16; }

void oldbmp(const framebuf& p, int x, int y, int w, int h, std::vector<unsigned char>& out) {
  unsigned row = ((unsigned)w * 3 + 3) & ~3u, size = row * (unsigned)h;
  out.resize(54 + (size_t)size);
  unsigned char* hd = out.data();
  memset(hd, 0, 54);
  hd[0] = 'B', hd[1] = 'M';
  oldput32(hd + 2, 54 + size);
  oldput32(hd + 10, 54);
  oldput32(hd + 14, 40);
  oldput32(hd + 18, (unsigned)w);
  oldput32(hd + 22, (unsigned)h);
  oldput16(hd + 26, 1);
  oldput16(hd + 28, 24);
  oldput32(hd + 34, size);
  unsigned char* d = hd + 54;
  for (int r = h - 1; r >= 0; r--, d += row) {
    const uint32_t* s = p.px.data() + (size_t)(y + r) * (size_t)p.w + (size_t)x;
    unsigned char* b = d;
    int i = 0;
    for (; i + 4 <= w; i += 4, b += 12) {
      uint32_t t0 = oldbgr(s[i]), t1 = oldbgr(s[i + 1]), t2 = oldbgr(s[i + 2]), t3 = oldbgr(s[i + 3]);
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

// A picture of pw x ph random 32-bit values (the top byte too, which the
// file leaves out).
framebuf noise(int pw, int ph, uint32_t seed) {
  framebuf p;
  p.w = pw, p.h = ph;
  p.px.resize((size_t)pw * ph);
  for (uint32_t& v : p.px) v = seed = seed * 1664525u + 1013904223u;
  return p;
}

TEST(Bmpimage, SameBytesAsTheOldConversion) {
  const struct {
    int pw, ph, x, y, w, h;
  } rows[] = {
      {1, 1, 0, 0, 1, 1},         {2, 1, 0, 0, 2, 1},         {3, 2, 0, 0, 3, 2},     {5, 3, 0, 0, 5, 3},
      {7, 4, 0, 0, 7, 4},         {8, 2, 0, 0, 8, 2},         {9, 3, 0, 0, 9, 3},     {15, 5, 0, 0, 15, 5},
      {16, 4, 0, 0, 16, 4},       {17, 6, 0, 0, 17, 6},       {23, 7, 0, 0, 23, 7},   {31, 2, 0, 0, 31, 2},
      {1, 9, 0, 0, 1, 9},         {400, 300, 0, 0, 400, 300}, {401, 3, 0, 0, 401, 3}, {799, 5, 0, 0, 799, 5},
      {800, 600, 0, 0, 800, 600}, {30, 20, 3, 5, 19, 11},     {30, 20, 29, 19, 1, 1}, {64, 8, 1, 2, 62, 6},
      {12, 12, 4, 0, 0, 12},      {12, 12, 0, 4, 12, 0},
  };
  uint32_t seed = 1;
  for (auto& r : rows) {
    framebuf p = noise(r.pw, r.ph, seed++);
    std::vector<unsigned char> want, got(100000, 0xa5);  // longer than most: cut to the file
    oldbmp(p, r.x, r.y, r.w, r.h, want);
    bmpimage(p, r.x, r.y, r.w, r.h, got);
    ASSERT_EQ(got.size(), want.size()) << r.pw << "x" << r.ph << " region " << r.x << " " << r.y << " " << r.w << " " << r.h;
    size_t at = 0;
    while (at < want.size() && got[at] == want[at]) at++;
    EXPECT_EQ(at, want.size()) << "first byte different; " << r.pw << "x" << r.ph << " region " << r.x << " " << r.y << " "
                               << r.w << " " << r.h;
    // Again into the buffer the file was just written in, as dobjpic keeps it.
    bmpimage(p, r.x, r.y, r.w, r.h, got);
    EXPECT_TRUE(got == want) << "rewritten; " << r.pw << "x" << r.ph;
  }
}

}  // namespace
