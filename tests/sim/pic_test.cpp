// The simulator's drawing, checked by pixels on small pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "pictext.h"
#include "stb_image.h"
#include "render_ref.h"

namespace {

constexpr uint32_t WHITE = 0xffffff, BLACK = 0, RED = 0x0000ff, BLUE = 0xff0000;

pic fresh(int w, int h, uint32_t back = WHITE) {
  pic p;
  picsize(p, w, h, back);
  return p;
}

// The picture as rows of characters: '.' for the background, '#' for colour
// c, '?' for anything else.
std::string rows(const pic& p, uint32_t c, uint32_t back = WHITE) {
  std::string s;
  for (int y = 0; y < p.h; y++) {
    for (int x = 0; x < p.w; x++) {
      uint32_t v = picget(p, x, y);
      s += v == back ? '.' : v == c ? '#' : '?';
    }
    s += '\n';
  }
  return s;
}

TEST(Draw, LineLeavesOutItsLastPoint) {
  const struct {
    std::vector<long long> xy;
    const char* want;
  } rows_[] = {
      {{1, 1, 5, 1}, "......\n.####.\n......\n......\n"},
      {{0, 0, 3, 3}, "#.....\n.#....\n..#...\n......\n"},
      // A polyline paints its inner corners; a closed one every corner.
      {{0, 0, 3, 0, 3, 3}, "####..\n...#..\n...#..\n......\n"},
      {{1, 0, 4, 0, 4, 3, 1, 0}, ".####.\n..#.#.\n...##.\n....#.\n"},
      // Far outside on both ends: only the part inside is drawn.
      {{-1000, 2, 1000, 2}, "......\n......\n######\n......\n"},
      {{2, 2, 2, 2}, "......\n......\n......\n......\n"},
      // Halfway between two pixels the upper (or left) one is lit, whichever
      // way the line runs, as GDI draws it.
      {{0, 0, 4, 2}, "##....\n..##..\n......\n......\n"},
      {{4, 2, 0, 0}, ".#....\n..##..\n....#.\n......\n"},
      {{0, 0, 1, 2}, "#.....\n#.....\n......\n......\n"},
      {{1, 2, 0, 0}, "......\n#.....\n.#....\n......\n"},
  };
  for (auto& r : rows_) {
    pic p = fresh(6, 4);
    drawline(p, paint{BLACK, false}, 1, r.xy.data(), (int)r.xy.size() / 2);
    EXPECT_EQ(rows(p, BLACK), r.want) << "line through " << r.xy.size() / 2 << " points from " << r.xy[0];
  }
}

// A pen of 2 or more paints one region: a dot at every point and a band per
// segment, wider than the pen on a slant. These are GDI's pixels (under Wine).
// A line of width 1 carries its rounding from pixel to pixel: against the
// rounding divided out at each pixel, on random segments, clipped or not.
TEST(Draw, LineAsDividedAtEachPixel) {
  std::mt19937 rng(26);
  for (int n = 0; n < 3000; n++) {
    long long r = n % 3 == 0 ? 4000 : 40;
    auto at = [&] { return (long long)(rng() % (2 * r + 1)) - r / 2; };
    long long xy[4] = {at(), at(), at(), at()};
    pic got = fresh(37, 29, BLACK), want = got;
    drawline(got, paint{RED, false}, 1, xy, 2);
    refseg(want, RED, xy[0], xy[1], xy[2], xy[3]);
    ASSERT_EQ(got.px, want.px) << xy[0] << "," << xy[1] << " " << xy[2] << "," << xy[3];
  }
}

TEST(Draw, WideLineIsGdisRegion) {
  const struct {
    long long size;
    std::vector<long long> xy;
    bool inv;
    const char* want;
  } rows_[] = {
      {3, {2, 2, 6, 2}, false, "..........\n..#####...\n.#######..\n..#####...\n..........\n..........\n..........\n"},
      {3, {1, 1, 8, 4}, false, ".####.....\n#######...\n#########.\n...######.\n.....#####\n........#.\n..........\n"},
      {2, {1, 5, 4, 1, 8, 5}, false, "...##.....\n...###....\n..#####...\n.#######..\n####.####.\n###...###.\n..........\n"},
      {4, {3, 1, 3, 5}, false, ".####.....\n.####.....\n.####.....\n.####.....\n.####.....\n.####.....\n..##......\n"},
      {5, {2, 5, 7, 1}, false, "....######\n...#######\n..########\n#########.\n########..\n#######...\n######....\n"},
      // Crossing itself, the line still inverts each pixel once.
      {3, {1, 1, 8, 5, 8, 1, 1, 5}, true, ".###....#.\n##########\n##########\n..########\n##########\n##########\n.###....#.\n"},
  };
  for (auto& r : rows_) {
    pic p = fresh(10, 7);
    drawline(p, paint{r.inv ? BLACK : RED, r.inv}, r.size, r.xy.data(), (int)r.xy.size() / 2);
    EXPECT_EQ(rows(p, r.inv ? BLACK : RED), r.want) << "pen " << r.size << " from " << r.xy[0] << " " << r.xy[1];
  }
}

// A border of 2 or more is that pen round the box shrunk by it (past the box
// where the box is smaller than the border); on -e, through the one-pixel
// ellipse of the shrunk box. GDI's pixels again.
TEST(Draw, WideBorderIsGdisPen) {
  const struct {
    long long size, x, y, w, h;
    bool fill, ellipse;
    const char* want;
  } rows_[] = {
      {3, 1, 1, 10, 7, false, false,
       "............\n..########..\n.##########.\n.##########.\n.###....###.\n.##########.\n.##########.\n..########..\n"
       "............\n"},
      {5, 4, 3, 2, 2, false, false,
       "..######....\n.########...\n.########...\n.########...\n.########...\n.########...\n.########...\n..######....\n"
       "............\n"},
      {3, 0, 0, 12, 9, false, true,
       "....######..\n..##########\n###########.\n######..####\n####.....###\n######..####\n###########.\n..##########\n"
       "....######..\n"},
      {2, 1, 1, 10, 7, true, true,
       "............\n...######...\n..########..\n.##########.\n.##########.\n.##########.\n.##########.\n..########..\n"
       "............\n"},
  };
  for (auto& r : rows_) {
    pic p = fresh(12, 9);
    drawrect(p, paint{RED, false}, r.size, r.x, r.y, r.w, r.h, r.fill, r.ellipse);
    EXPECT_EQ(rows(p, RED), r.want) << "border " << r.size << " box " << r.w << " x " << r.h << (r.ellipse ? " -e" : "");
  }
}

// A dot's size is its diameter: from size 2 up, the ellipse GDI fills in the
// size x size box from x - size/2, y - size/2 (these are GDI's pixels).
TEST(Draw, DotIsGdisEllipse) {
  const struct {
    long long size;
    int side, at;  // the picture side x side, the dot at at at
    const char* want;
  } rows_[] = {
      {0, 5, 2, ".....\n.....\n..#..\n.....\n.....\n"},
      {1, 5, 2, ".....\n.....\n..#..\n.....\n.....\n"},
      {2, 5, 2, ".....\n.##..\n.##..\n.....\n.....\n"},
      {3, 5, 2, ".....\n..#..\n.###.\n..#..\n.....\n"},
      {4, 5, 2, ".##..\n####.\n####.\n.##..\n.....\n"},
      {5, 5, 2, ".###.\n#####\n#####\n#####\n.###.\n"},
      {6, 9, 4, ".........\n...##....\n..####...\n.######..\n.######..\n..####...\n...##....\n.........\n.........\n"},
      {7, 9, 4, ".........\n...###...\n..#####..\n.#######.\n.#######.\n.#######.\n..#####..\n...###...\n.........\n"},
      {9, 9, 4, "...###...\n.#######.\n.#######.\n#########\n#########\n#########\n.#######.\n.#######.\n...###...\n"},
      // Cut by the picture's edge, the dot keeps its shape.
      {5, 3, 0, "###\n###\n##.\n"},
  };
  for (auto& r : rows_) {
    pic p = fresh(r.side, r.side);
    drawdot(p, paint{BLACK, false}, r.size, r.at, r.at);
    EXPECT_EQ(rows(p, BLACK), r.want) << "size " << r.size << " at " << r.at;
  }
}

// A wide border has GDI's round joins: each corner keeps the pixels of
// a dot of the border's size set into it. A plain filled box is whole.
TEST(Draw, RectCoversItsBoxWithTheBorderInside) {
  const struct {
    long long size, x, y, w, h;
    bool fill;
    const char* want;
  } rows_[] = {
      {1, 1, 1, 5, 4, false, ".......\n.#####.\n.#...#.\n.#...#.\n.#####.\n.......\n"},
      {1, 1, 1, 5, 4, true, ".......\n.#####.\n.#####.\n.#####.\n.#####.\n.......\n"},
      {2, 0, 0, 7, 6, false, "#######\n#######\n##...##\n##...##\n#######\n#######\n"},
      {3, 0, 0, 7, 6, false, ".#####.\n#######\n#######\n#######\n#######\n.#####.\n"},
      {3, 0, 0, 7, 6, true, "#######\n#######\n#######\n#######\n#######\n#######\n"},
      {6, 0, 0, 7, 6, false, "..###..\n.#####.\n#######\n#######\n.#####.\n..###..\n"},
      // Negative sizes count back from x y; a box past the edge is cut.
      {1, 6, 5, -5, -4, false, ".......\n.#####.\n.#...#.\n.#...#.\n.#####.\n.......\n"},
      {1, 4, 3, 10, 10, false, ".......\n.......\n.......\n....###\n....#..\n....#..\n"},
      {3, 4, 3, 10, 10, false, ".......\n.......\n.......\n.....##\n....###\n....###\n"},
      {1, 1, 1, 0, 4, true, ".......\n.......\n.......\n.......\n.......\n.......\n"},
  };
  for (auto& r : rows_) {
    pic p = fresh(7, 6);
    drawrect(p, paint{BLUE, false}, r.size, r.x, r.y, r.w, r.h, r.fill, false);
    EXPECT_EQ(rows(p, BLUE), r.want) << "size " << r.size << " at " << r.x << " " << r.y << " " << r.w << " "
                                     << r.h << " fill " << r.fill;
  }
}

// -e with a border of 1: GDI's ellipse, filled or as the outline that is the
// filled one's edge across a side; a 1 x 1 box paints nothing, as under Wine.
TEST(Draw, EllipseIsGdis) {
  const struct {
    long long w, h;
    bool fill;
    const char* want;
  } rows_[] = {
      {9, 6, true, "..#####..\n.#######.\n#########\n#########\n.#######.\n..#####..\n"},
      {9, 6, false, "..#####..\n.#.....#.\n#.......#\n#.......#\n.#.....#.\n..#####..\n"},
      {6, 6, false, "..##.....\n.#..#....\n#....#...\n#....#...\n.#..#....\n..##.....\n"},
      {2, 5, true, "##.......\n##.......\n##.......\n##.......\n##.......\n.........\n"},
      {1, 1, true, ".........\n.........\n.........\n.........\n.........\n.........\n"},
  };
  for (auto& r : rows_) {
    pic p = fresh(9, 6);
    drawrect(p, paint{BLACK, false}, 1, 0, 0, r.w, r.h, r.fill, true);
    EXPECT_EQ(rows(p, BLACK), r.want) << r.w << " x " << r.h << " fill " << r.fill;
  }
}

// Where the flat and steep parts meet, GDI's flat part stops before a column
// whose pixel nearest the curve lies where the slope is near 1 (11 x 8: the
// second column from each side starts a row lower); a tall box is the same
// ellipse lying down, turned, as Wine draws those whole.
TEST(Draw, EllipseMeetsAsGdis) {
  const struct {
    long long w, h;
    const char* want;
  } rows_[] = {
      {11, 8, "...#####...\n..#######..\n.#########.\n###########\n###########\n.#########.\n..#######..\n...#####...\n"},
      {8, 11,
       "...##...\n..####..\n.######.\n########\n########\n########\n########\n########\n.######.\n..####..\n"
       "...##...\n"},
  };
  for (auto& r : rows_) {
    pic p = fresh((int)r.w, (int)r.h);
    drawrect(p, paint{BLACK, false}, 1, 0, 0, r.w, r.h, true, true);
    EXPECT_EQ(rows(p, BLACK), r.want) << r.w << " x " << r.h;
  }
  // Every tall box, filled and hollow, is its wide one turned.
  for (int w = 1; w <= 40; w++)
    for (int h = w + 1; h <= 40; h++)
      for (bool fill : {true, false}) {
        pic tall = fresh(w, h), wide = fresh(h, w);
        drawrect(tall, paint{BLACK, false}, 1, 0, 0, w, h, fill, true);
        drawrect(wide, paint{BLACK, false}, 1, 0, 0, h, w, fill, true);
        bool same = true;
        for (int y = 0; y < h && same; y++)
          for (int x = 0; x < w && same; x++) same = picget(tall, x, y) == picget(wide, y, x);
        EXPECT_TRUE(same) << w << " x " << h << " fill " << fill;
      }
}

TEST(Draw, FillStopsAtTheBorderColour) {
  pic p = fresh(8, 6);
  drawrect(p, paint{BLUE, false}, 1, 1, 1, 5, 4, false, false);
  drawfill(p, paint{RED, false}, BLUE, false, 3, 2);
  EXPECT_EQ(rows(p, RED), "........\n.?????..\n.?###?..\n.?###?..\n.?????..\n........\n");
  // Started on the border itself: nothing.
  pic before = p;
  drawfill(p, paint{RED, false}, BLUE, false, 1, 1);
  EXPECT_EQ(p.px, before.px);
}

TEST(Draw, FillIsFourConnected) {
  // A border with only diagonal steps holds; the fill spreads over every
  // other colour up to it.
  pic p = fresh(5, 5);
  const long long xy[] = {0, 2, 2, 0, 4, 2, 2, 4, 0, 2};
  drawline(p, paint{BLUE, false}, 1, xy, 5);
  p.px[2 * 5 + 2] = 0x123456;
  drawfill(p, paint{RED, false}, BLUE, false, 2, 1);
  EXPECT_EQ(rows(p, RED), "..?..\n.?#?.\n?###?\n.?#?.\n..?..\n");
}

TEST(Draw, SurfaceFillTakesOnlyItsColour) {
  pic p = fresh(6, 3);
  p.px[2] = p.px[6 + 2] = BLACK;  // a wall at x 2, open at the bottom
  drawfill(p, paint{RED, false}, WHITE, true, 0, 0);
  EXPECT_EQ(rows(p, RED), "##?###\n##?###\n######\n");
  pic before = p;
  drawfill(p, paint{BLUE, false}, WHITE, true, 2, 0);  // not on the surface colour
  EXPECT_EQ(p.px, before.px);
}

TEST(Draw, CopyLeavesKeyColouredPixels) {
  pic src = fresh(3, 2);
  src.px = {RED, WHITE, RED, WHITE, RED, BLUE};
  const struct {
    long long sx, sw, sh, dx, dy, dw, dh;
    bool key;
    const char* want;  // '#' red, '?' other than the target's black
  } rows_[] = {
      {0, 3, 2, 1, 0, 3, 2, true, ".#.#..\n..#?..\n"},
      {0, 3, 2, 1, 0, 3, 2, false, ".#?#..\n.?#?..\n"},
      // Mirrored, in the target (from x backwards) or in the source; stretched.
      {0, 3, 2, 3, 0, -3, 2, true, ".#.#..\n.?#...\n"},
      {2, -3, 2, 1, 0, 3, 2, true, ".#.#..\n.?#...\n"},
      {0, 3, 2, 0, 0, 6, 2, true, "##..##\n..##??\n"},
      {0, 3, 2, 4, 1, 3, 2, true, "......\n....#.\n"},
  };
  for (auto& r : rows_) {
    pic dst = fresh(6, 2, BLACK);
    drawcopy(src, r.sx, 0, r.sw, r.sh, dst, r.dx, r.dy, r.dw, r.dh, r.key, WHITE, false);
    EXPECT_EQ(rows(dst, RED, BLACK), r.want) << "sw " << r.sw << " dx " << r.dx << " dw " << r.dw;
  }
}

TEST(Draw, CopyWithinOnePicture) {
  pic p = fresh(4, 1);
  p.px = {RED, BLUE, WHITE, WHITE};
  drawcopy(p, 0, 0, 2, 1, p, 1, 0, 2, 1, false, 0, false);
  EXPECT_EQ(p.px, (std::vector<uint32_t>{RED, RED, BLUE, WHITE}));
}

// An unstretched copy (a picture file drawn as it is) against the rule pixel
// by pixel: random places, partly outside either picture, keyed or not.
TEST(Draw, UnstretchedCopyPixelByPixel) {
  std::mt19937 rng(7);
  for (int n = 0; n < 2000; n++) {
    int sw = 1 + (int)(rng() % 9), sh = 1 + (int)(rng() % 9);
    pic src = fresh(sw, sh);
    for (uint32_t& v : src.px) v = rng() % 3 == 0 ? WHITE : rng() & 0xffffff;
    pic dst = fresh(8, 7, BLACK), want = dst;
    long long sx = (long long)(rng() % 7) - 3, sy = (long long)(rng() % 7) - 3;
    long long w = 1 + rng() % 10, h = 1 + rng() % 10, dx = (long long)(rng() % 13) - 5, dy = (long long)(rng() % 13) - 5;
    bool key = rng() % 2;
    for (long long k = 0; k < h; k++)
      for (long long j = 0; j < w; j++) {
        long long x = sx + j, y = sy + k, tx = dx + j, ty = dy + k;
        if (x < 0 || y < 0 || x >= sw || y >= sh || tx < 0 || ty < 0 || tx >= want.w || ty >= want.h) continue;
        uint32_t v = picget(src, (int)x, (int)y);
        if (!(key && v == WHITE)) picput(want, (int)tx, (int)ty, v);
      }
    drawcopy(src, sx, sy, w, h, dst, dx, dy, w, h, key, WHITE, false);
    ASSERT_EQ(dst.px, want.px) << n;
    ASSERT_EQ(dst.maxx, want.maxx) << n;
    ASSERT_EQ(dst.maxy, want.maxy) << n;
  }
}

TEST(Draw, InverseTwiceGivesWhite) {
  pic p = fresh(3, 1);
  const long long xy[] = {0, 0, 3, 0};
  drawline(p, paint{RED, true}, 1, xy, 2);
  EXPECT_EQ(picget(p, 0, 0), RED);
  drawline(p, paint{RED, true}, 1, xy, 2);
  EXPECT_EQ(picget(p, 0, 0), WHITE);
  // One shape inverts a pixel once, where its parts overlap too.
  pic q = fresh(9, 5);
  const long long corner[] = {1, 2, 4, 2, 4, 4};
  drawline(q, paint{BLACK, true}, 3, corner, 3);
  EXPECT_EQ(picget(q, 4, 2), BLACK);
}

TEST(Draw, TextLandsInsideItsBox) {
  font* f = fontload(VT_FONT);
  ASSERT_NE(f, nullptr) << VT_FONT;
  const struct {
    int size;
    long long x, y;
  } rows_[] = {{10, 3, 4}, {-10, 20, 2}, {24, 0, 0}};
  for (auto& r : rows_) {
    pic p = fresh(120, 40);
    textbox b = drawtext(p, f, paint{BLACK, false}, false, 0, r.size, r.x, r.y, false, 0, 0, 0, 0, "Hi 123");
    if (r.size > 0) {
      EXPECT_EQ(b.h, r.size);
    }
    int inked = 0, outside = 0;
    for (int y = 0; y < p.h; y++)
      for (int x = 0; x < p.w; x++) {
        if (picget(p, x, y) == WHITE) continue;
        inked++;
        if (x < r.x || x >= r.x + b.w || y < r.y || y >= r.y + b.h) outside++;
      }
    EXPECT_GT(inked, 20) << "size " << r.size;
    EXPECT_EQ(outside, 0) << "size " << r.size;
  }
  // Clipped to a box of its own; and text that starts far outside draws nothing.
  pic p = fresh(60, 20);
  drawtext(p, f, paint{BLACK, false}, false, 0, 16, 0, 0, true, 0, 0, 8, 20, "WWWW");
  for (int y = 0; y < p.h; y++)
    for (int x = 8; x < p.w; x++) EXPECT_EQ(picget(p, x, y), WHITE) << x << " " << y;
  pic q = fresh(10, 10);
  drawtext(q, f, paint{BLACK, false}, true, RED, 10, -100000, 5, false, 0, 0, 0, 0, "far away");
  for (uint32_t v : q.px) EXPECT_EQ(v, WHITE);
  fontfree(f);
}

TEST(Draw, ShrinkKeepsTheLargestPointDrawn) {
  pic p = fresh(8, 8);
  drawdot(p, paint{BLACK, false}, 1, 5, 6);
  picsize(p, 2, 2, WHITE);
  EXPECT_EQ(p.w, 6);
  EXPECT_EQ(p.h, 7);
  EXPECT_EQ(picget(p, 5, 6), BLACK);
  picclear(p, WHITE);
  picsize(p, 2, 2, WHITE);
  EXPECT_EQ(p.w, 2);
}

std::vector<unsigned char> slurp(const char* path) {
  std::vector<unsigned char> v;
  FILE* f = fopen(path, "rb");
  if (!f) return v;
  int c;
  while ((c = getc(f)) != EOF) v.push_back((unsigned char)c);
  fclose(f);
  return v;
}

TEST(Save, BmpIs24BitBottomUp) {
  pic p = fresh(3, 2);
  p.px = {RED, WHITE, BLUE, BLACK, 0x112233, WHITE};
  const char* path = "simtest.bmp";
  ASSERT_TRUE(savebmp(p, 0, 0, 3, 2, path));
  std::vector<unsigned char> b = slurp(path);
  remove(path);
  ASSERT_EQ(b.size(), 54u + 2 * 12);
  auto u32 = [&](int at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (unsigned)b[at + 3] << 24; };
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(u32(2), 78u);
  EXPECT_EQ(u32(10), 54u);
  EXPECT_EQ(u32(14), 40u);
  EXPECT_EQ(u32(18), 3u);
  EXPECT_EQ(u32(22), 2u);
  EXPECT_EQ(b[28], 24);
  // The bottom row first, blue green red, padded to 12 bytes.
  const unsigned char rows0[] = {0, 0, 0, 0x11, 0x22, 0x33, 255, 255, 255, 0, 0, 0,
                                 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::vector<unsigned char>(b.begin() + 54, b.end()), std::vector<unsigned char>(rows0, rows0 + 24));
}

}  // namespace

namespace {

// Pictures of every row padding, saved and read back by the simulator's own
// BMP reader, bottom-up as written and top-down as other writers may: the
// pixels saved, and what stb_image reads.
TEST(Save, BmpReadBackAsSavedAndAsStbReadsIt) {
  std::mt19937 rng(11);
  const char* path = "simtest-rt.bmp";
  for (int w = 1; w <= 9; w++)
    for (int h = 1; h <= 3; h++)
      for (int down = 0; down < 2; down++) {
        pic p = fresh(w, h);
        for (uint32_t& v : p.px) v = rng() & 0xffffff;
        ASSERT_TRUE(savebmp(p, 0, 0, w, h, path));
        if (down) {  // the rows reversed and the height negative
          std::vector<unsigned char> b = slurp(path);
          size_t row = ((size_t)w * 3 + 3) & ~(size_t)3;
          std::vector<unsigned char> t(b.begin(), b.begin() + 54);
          for (int r = h - 1; r >= 0; r--) t.insert(t.end(), b.begin() + 54 + r * row, b.begin() + 54 + (r + 1) * row);
          int nh = -h;
          memcpy(&t[22], &nh, 4);
          FILE* f = fopen(path, "wb");
          fwrite(t.data(), 1, t.size(), f);
          fclose(f);
        }
        pic q;
        ASSERT_TRUE(picload(path, q));
        EXPECT_EQ(q.w, w);
        EXPECT_EQ(q.h, h);
        EXPECT_EQ(q.px, p.px) << w << "x" << h << (down ? " top-down" : "");
        int sw, sh, n;
        unsigned char* rgb = stbi_load(path, &sw, &sh, &n, 3);
        ASSERT_TRUE(rgb);
        for (size_t i = 0; i < p.px.size(); i++)
          ASSERT_EQ(p.px[i], (uint32_t)rgb[3 * i] | (uint32_t)rgb[3 * i + 1] << 8 | (uint32_t)rgb[3 * i + 2] << 16);
        stbi_image_free(rgb);
      }
  remove(path);
}

}  // namespace
