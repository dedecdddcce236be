// dobjpic's mode-3 composition, drawn straight into the frame, against the
// five commands performed on a picture of the face's box (render_ref.h), by
// every pixel of the frame: every small triangle, random ones, slivers.
#include <gtest/gtest.h>

#include <random>

#include "picengine.h"
#include "render.h"
#include "render_ref.h"

namespace {

// A frame of w x h holding a pattern (which no face colour equals).
void background(pic& p, int w, int h, uint32_t seed) {
  p.w = w, p.h = h;
  p.px.resize((size_t)w * h);
  for (size_t i = 0; i < p.px.size(); i++) p.px[i] = (uint32_t)(i * 2654435761u + seed) & 0x00ffffff;
}

// The face drawn both ways onto the same frame; false (and the face printed)
// if a pixel differs.
bool same(int w, int h, const corners& c, uint32_t seed) {
  static pic ref, got;
  background(ref, w, h, seed);
  background(got, w, h, seed);
  drawargs a{};
  a.mode = 3, a.cx = w / 2, a.cy = h / 2;
  faceout f{1, 0x345678, 0x335678, true, c};
  flatout to{&got, false};
  flatface(&to, a, f);
  long long left = std::min({c.x[0], c.x[1], c.x[2]}) - 2, top = std::min({c.y[0], c.y[1], c.y[2]}) - 2;
  long long right = std::max({c.x[0], c.x[1], c.x[2]}) + 4, bottom = std::max({c.y[0], c.y[1], c.y[2]}) + 4;
  if (left >= 0 && top >= 0 && right <= w && bottom <= h)
    refcompose(ref, f.fill, f.edge, c, left, top, right - left, bottom - top);
  if (ref.px == got.px) return true;
  ADD_FAILURE() << "face " << c.x[0] << "," << c.y[0] << " " << c.x[1] << "," << c.y[1] << " " << c.x[2] << ","
                << c.y[2] << " in " << w << "x" << h;
  return false;
}

// Every triangle (in every corner order) with corners on a grid of 8 x 8,
// the degenerate ones included, and every box that touches the area's edge.
TEST(Compose, EverySmallTriangle) {
  int fails = 0;
  for (int a = 0; a < 64 && fails < 5; a++)
    for (int b = 0; b < 64 && fails < 5; b++)
      for (int d = 0; d < 64 && fails < 5; d++) {
        corners c{{2 + a % 8, 2 + b % 8, 2 + d % 8}, {2 + a / 8, 2 + b / 8, 2 + d / 8}};
        fails += !same(14, 14, c, (uint32_t)a);
      }
}

// Random triangles of every size in a 200 x 150 area, some crossing its edge
// (skipped both ways), and slivers: nearly collinear, long and thin.
TEST(Compose, RandomFacesAndSlivers) {
  std::mt19937 rng(29);
  int fails = 0;
  for (int n = 0; n < 20000 && fails < 5; n++) {
    int span = n % 4 == 0 ? 200 : n % 4 == 1 ? 40 : 10;
    std::uniform_int_distribution<int> at(-3, span + 3);
    int x0 = at(rng), y0 = at(rng) * 3 / 4;
    corners c{{x0, x0 + at(rng) - span / 2, x0 + at(rng) - span / 2}, {y0, y0 + at(rng) - span / 2, y0 + at(rng) - span / 2}};
    if (n % 3 == 0) {  // a sliver: the third corner near the line through the first two
      double t = std::uniform_real_distribution<double>(-0.2, 1.2)(rng);
      c.x[2] = (int)std::lround(c.x[0] + t * (c.x[1] - c.x[0])) + (int)(rng() % 3) - 1;
      c.y[2] = (int)std::lround(c.y[0] + t * (c.y[1] - c.y[0])) + (int)(rng() % 3) - 1;
    }
    fails += !same(200, 150, c, (uint32_t)n);
  }
}

// Modes 1 and 2: the outline as dots of size 2 or a line of width 1 through
// the corners, where they may lie (outside the area too, or at FLOORBAD).
TEST(Compose, OutlinesAsTheirCommands) {
  std::mt19937 rng(3);
  static pic ref, got;
  for (int n = 0; n < 4000; n++) {
    corners c;
    for (int i = 0; i < 3; i++) {
      c.x[i] = (int)(rng() % 60) - 10, c.y[i] = (int)(rng() % 50) - 10;
      if (rng() % 10 == 0) c.x[i] = (int)(rng() % 2000001) - 1000000;
      if (rng() % 10 == 0) c.y[i] = (int)(rng() % 2000001) - 1000000;
      if (rng() % 50 == 0) c.x[i] = FLOORBAD;
      if (rng() % 50 == 0) c.y[i] = 2147483647;
    }
    int mode = 1 + n % 2;
    background(ref, 40, 30, (uint32_t)n);
    background(got, 40, 30, (uint32_t)n);
    drawargs a{};
    a.mode = mode, a.cx = 20, a.cy = 15;
    faceout f{1, 0x345678, 0x335678, false, c};
    flatout to{&got, false};
    flatface(&to, a, f);
    long long xy[8];
    for (int i = 0; i < 4; i++) {
      xy[2 * i] = std::max(std::min((long long)c.x[i % 3], COORDMAX), -COORDMAX);
      xy[2 * i + 1] = std::max(std::min((long long)c.y[i % 3], COORDMAX), -COORDMAX);
    }
    if (mode == 1)
      for (int i = 0; i < 3; i++) drawdot(ref, paint{0x335678, false}, 2, xy[2 * i], xy[2 * i + 1]);
    else
      drawline(ref, paint{0x335678, false}, 1, xy, 4);
    ASSERT_EQ(ref.px, got.px) << "mode " << mode << " face " << c.x[0] << "," << c.y[0] << " " << c.x[1] << ","
                              << c.y[1] << " " << c.x[2] << "," << c.y[2];
  }
}

}  // namespace
