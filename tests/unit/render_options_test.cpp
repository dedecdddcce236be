// dobjview's and dobjscene's picture options: the refusals, the light's
// side, the background, the outlines; and mode 5's crease normals, which do
// not depend on the order the faces are listed in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness.h"
#include "normals.h"
#include "render.h"
#include "scene.h"
#include "support.h"

namespace {

constexpr uint32_t KEY = 65793;

struct picture {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  uint32_t at(int x, int y) const { return px[(size_t)y * (size_t)w + (size_t)x]; }
};

// The call's reply, and the picture its one /drawpic names (empty if none).
struct framed {
  std::string reply;
  picture pic;
  size_t cmds = 0;
};

framed frame(procfn fn, const std::string& arg) {
  rechost h;
  callres r = callproc(fn, arg, &h);
  framed out;
  out.reply = r.data;
  out.cmds = h.log.size();
  for (const std::string& c : h.log) {
    if (c.compare(0, 13, "cmd /drawpic ") != 0) continue;
    std::ifstream f(c.substr(c.rfind(' ') + 1), std::ios::binary);
    std::string d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (d.size() < 54) break;
    auto u32 = [&](size_t i) { return (uint32_t)(unsigned char)d[i] | (uint32_t)(unsigned char)d[i + 1] << 8 |
                                      (uint32_t)(unsigned char)d[i + 2] << 16 | (uint32_t)(unsigned char)d[i + 3] << 24; };
    picture& p = out.pic;
    p.w = (int)u32(18), p.h = (int)u32(22);
    size_t row = ((size_t)p.w * 3 + 3) & ~(size_t)3;
    p.px.resize((size_t)p.w * (size_t)p.h);
    for (int y = 0; y < p.h; y++)
      for (int x = 0; x < p.w; x++) {
        const unsigned char* q = (const unsigned char*)d.data() + 54 + row * (size_t)(p.h - 1 - y) + 3 * (size_t)x;
        p.px[(size_t)y * (size_t)p.w + (size_t)x] = (uint32_t)q[2] | (uint32_t)q[1] << 8 | (uint32_t)q[0] << 16;
      }
  }
  return out;
}

int bright(uint32_t c) { return (int)(c & 255) + (int)(c >> 8 & 255) + (int)(c >> 16 & 255); }

// Object 0 from points and faces, every face in colour col (a new mesh:
// meshgen moves on, as a loader's call moves it).
void load(const std::vector<vec3>& pts, const std::vector<std::vector<int>>& fcs, int col = 0) {
  objreset();
  tokreset();
  meshobj& o = objtab[0];
  for (const vec3& v : pts) o.pnt[++o.npnt] = v;
  for (const auto& t : fcs) {
    int k = ++o.nfce;
    for (int j = 0; j < 3; j++) o.fce[k][j] = t[(size_t)j];
    o.fcol[k] = col;
  }
  meshgen++;
}

// A UV sphere of radius 1, faces wound outward for dobjview.
void sphere(int lat, int lon) {
  std::vector<vec3> p{{0, 1, 0}};
  for (int i = 1; i < lat; i++)
    for (int j = 0; j < lon; j++) {
      double t = PI * i / lat, q = 2 * PI * j / lon;
      p.push_back(vec3{std::sin(t) * std::cos(q), std::cos(t), std::sin(t) * std::sin(q)});
    }
  p.push_back(vec3{0, -1, 0});
  int n = (int)p.size();
  auto at = [&](int i, int j) { return i == 0 ? 1 : i == lat ? n : 2 + (i - 1) * lon + j % lon; };
  std::vector<std::vector<int>> f;
  for (int i = 0; i < lat; i++)
    for (int j = 0; j < lon; j++) {
      int a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      if (i > 0) f.push_back({a, d, b});  // (b - a) x (c - a) outward
      if (i < lat - 1) f.push_back({b, d, c});
    }
  load(p, f);
}

// A cylinder of n sides (radius 1, height 2, capped): its sides' faces
// first or its caps' first.
void cylinder(int n, bool capsfirst) {
  std::vector<vec3> p;
  for (int k = 0; k < n; k++) {
    double a = 2 * PI * k / n;
    p.push_back(vec3{std::cos(a), -1, std::sin(a)});
    p.push_back(vec3{std::cos(a), 1, std::sin(a)});
  }
  p.push_back(vec3{0, -1, 0});
  p.push_back(vec3{0, 1, 0});
  int lo = 2 * n + 1, hi = 2 * n + 2;
  std::vector<std::vector<int>> sides, caps;
  for (int k = 0; k < n; k++) {
    int a = 2 * k + 1, b = 2 * k + 2, c = 2 * ((k + 1) % n) + 1, d = c + 1;
    sides.push_back({a, b, c});
    sides.push_back({c, b, d});
    caps.push_back({lo, a, c});
    caps.push_back({hi, d, b});
  }
  std::vector<std::vector<int>> f = capsfirst ? caps : sides;
  for (const auto& t : capsfirst ? sides : caps) f.push_back(t);
  load(p, f);
}

// A cube of side 2 about the origin, each side two triangles.
void cube() {
  std::vector<vec3> p{{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                      {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
  const int q[6][4] = {{1, 4, 3, 2}, {5, 6, 7, 8}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};
  std::vector<std::vector<int>> f;
  for (const auto& s : q) {
    f.push_back({s[0], s[1], s[2]});
    f.push_back({s[0], s[2], s[3]});
  }
  load(p, f);
}

const std::string VIEW = "@b @t ";

struct Options : ::testing::Test {
  void TearDown() override { objreset(); }
};

// Every refusal draws nothing: no command reaches the host.
TEST_F(Options, RefusalsNameTheOption) {
  sphere(6, 8);
  const struct {
    const char* arg;
    const char* reply;
  } rows[] = {
      {"4 0 0 0 1 60 40 foo=1", "ERR option foo: unknown"},
      {"4 0 0 0 1 60 40 light=1", "ERR option light: AZ:EL in degrees, AZ from -360 to 360, EL from -90 to 90"},
      {"4 0 0 0 1 60 40 light=1:95", "ERR option light: AZ:EL in degrees, AZ from -360 to 360, EL from -90 to 90"},
      {"4 0 0 0 1 60 40 light=1:x", "ERR option light: AZ:EL in degrees, AZ from -360 to 360, EL from -90 to 90"},
      {"4 0 0 0 1 60 40 shade=phong", "ERR option shade: angle or cos"},
      {"4 0 0 0 1 60 40 ambient=256", "ERR option ambient: a whole number from 0 to 255"},
      {"4 0 0 0 1 60 40 diffuse=-1", "ERR option diffuse: a whole number from 0 to 255"},
      {"4 0 0 0 1 60 40 spec=10:2.5", "ERR option spec: K:SHINE, K from 0 to 255, SHINE a whole number from 1 to 1000"},
      {"4 0 0 0 1 60 40 spec=10:0", "ERR option spec: K:SHINE, K from 0 to 255, SHINE a whole number from 1 to 1000"},
      {"4 0 0 0 1 60 40 bg=16777216", "ERR option bg: a colour R + 256 G + 65536 B from 0 to 16777215"},
      {"4 0 0 0 1 60 40 flip=2", "ERR option flip: 0 or 1"},
      {"4 0 0 0 1 60 40 cull=front", "ERR option cull: back or none"},
      {"4 0 0 0 1 60 40 edges=", "ERR option edges: a colour R + 256 G + 65536 B from 0 to 16777215"},
      {"4 0 0 0 1 60 40 fog=5:2:0",
       "ERR option fog: NEAR:FAR:RGB, NEAR from 0 below FAR, FAR up to 1000000, RGB a colour from 0 to 16777215"},
      {"4 0 0 0 1 60 40 fog=1:2:3:4",
       "ERR option fog: NEAR:FAR:RGB, NEAR from 0 below FAR, FAR up to 1000000, RGB a colour from 0 to 16777215"},
      {"4 0 0 0 1 60 40 =5", "ERR option ?: not a NAME=VALUE option"},
      {"4 0 0 0 1 60 40 Light=0:0", "ERR option ?: not a NAME=VALUE option"},
      {"3 0 0 0 1 60 40 edges=0", "ERR option edges: modes 4 and 5 only"},
      {"2 0 0 0 1 60 40 bg=0", "ERR option bg: modes 4 and 5 only"},
      {"4 0 0 0 1 60 40 bg=0 4", "ERR usage: dobjview BUF TGT MODE YAW PITCH ROLL ZOOM [W H [SAMPLES]] [NAME=VALUE ...]"},
      {"4 0 0 0 1 bg=0 60 40", "ERR usage: dobjview BUF TGT MODE YAW PITCH ROLL ZOOM [W H [SAMPLES]] [NAME=VALUE ...]"},
      {"4 0 0 0 1 60 40 cull=back bg=0 fog=1:2:0 spec=1:1 bg=1 cull=none bg=2 light=0:0 flip=0 edges=0 shade=cos "
       "ambient=1 diffuse=2 bg=3 bg=4 bg=5 bg=6 bg=7 bg=8 bg=9 bg=10",
       "ERR usage: dobjview BUF TGT MODE YAW PITCH ROLL ZOOM [W H [SAMPLES]] [NAME=VALUE ...]"},
  };
  for (const auto& r : rows) {
    framed f = frame(v_dobjview, VIEW + r.arg);
    EXPECT_EQ(f.reply, r.reply) << r.arg;
    EXPECT_EQ(f.cmds, 0u) << r.arg;
  }
  // The same words refused alike by dobjscene.
  EXPECT_EQ(frame(v_dobjscene, VIEW + "4 0 0 0 1 60 40 fog=1:1:0").reply.substr(0, 15), "ERR option fog:");
  // Accepted: light and flip in every mode, any order, a later word over an earlier one.
  for (const char* arg : {"3 0 0 0 1 60 40 light=-90:0 flip=0", "4 0 0 0 1 60 40 4 bg=0 bg=255 light=10:-20",
                          "5 0 0 0 1 60 40 1 fog=2:4:0 spec=40:16 edges=0 cull=none shade=cos ambient=0 diffuse=255"})
    EXPECT_EQ(frame(v_dobjview, VIEW + arg).reply.substr(0, 3), "ok ") << arg << ": " << frame(v_dobjview, VIEW + arg).reply;
}

// The sphere's brightness left of its centre against right of it.
int leftminusright(const picture& p, uint32_t bg) {
  long long l = 0, r = 0;
  for (int y = 0; y < p.h; y++)
    for (int x = 0; x < p.w; x++) {
      uint32_t c = p.at(x, y);
      if (c == bg) continue;
      (2 * x + 1 < p.w ? l : r) += bright(c);
    }
  return l > r ? 1 : l < r ? -1 : 0;
}

TEST_F(Options, TheLightsSideIsTheBrighter) {
  sphere(16, 24);
  for (const char* mode : {"4 ", "5 "})
    for (const char* shade : {"", " shade=cos"}) {
      std::string a = VIEW + mode + "0 0 0 1 120 100";
      picture left = frame(v_dobjview, a + " light=-90:0" + shade).pic;
      picture right = frame(v_dobjview, a + " light=90:0" + shade).pic;
      ASSERT_EQ(left.w, 120) << a;
      EXPECT_EQ(leftminusright(left, KEY), 1) << a << shade;
      EXPECT_EQ(leftminusright(right, KEY), -1) << a << shade;
    }
}

// shade=cos with the light at the eye: the centre, facing it, takes the
// whole colour, ambient 0 leaves the sphere's limb dark; spec adds a white
// highlight at the centre; fog from 0 to 1 covers every face.
TEST_F(Options, CosineHighlightAndFog) {
  sphere(24, 32);
  const std::string a = VIEW + "5 0 0 0 1 120 100 light=0:0 shade=cos ambient=0 diffuse=255";
  picture p = frame(v_dobjview, a).pic;
  uint32_t c = p.at(60, 50);
  EXPECT_NEAR((int)(c & 255), 176, 2);
  EXPECT_NEAR((int)(c >> 8 & 255), 196, 2);
  EXPECT_NEAR((int)(c >> 16 & 255), 222, 2);
  picture s = frame(v_dobjview, a + " spec=255:8").pic;
  EXPECT_EQ(s.at(60, 50), 0xffffffu & (255 | 255 << 8 | 255 << 16));
  int darkest = 765;
  for (int x = 0; x < 120; x++)
    if (p.at(x, 50) != KEY) darkest = std::min(darkest, bright(p.at(x, 50)));
  EXPECT_LT(darkest, bright(c) / 2) << "the limb, turned from the light, is dark";
  picture f = frame(v_dobjview, a + " fog=0:1:255").pic;
  for (size_t i = 0; i < f.px.size(); i++) {
    if (p.px[i] == KEY) continue;
    ASSERT_EQ(f.px[i], 255u) << i;
  }
}

// bg: every pixel that no face covers takes it; the faces' pixels stay as
// they were (one sample); with four samples the silhouettes blend against
// it, so that no key pixel is left.
TEST_F(Options, BackgroundColoursEveryEmptyPixel) {
  sphere(12, 16);
  for (const char* mode : {"4 ", "5 "}) {
    const std::string a = VIEW + mode + "20 10 0 1 100 80";
    picture p = frame(v_dobjview, a).pic, q = frame(v_dobjview, a + " bg=12345").pic;
    ASSERT_EQ(p.px.size(), q.px.size());
    int empty = 0;
    for (size_t i = 0; i < p.px.size(); i++) {
      if (p.px[i] == KEY) empty++;
      EXPECT_EQ(q.px[i], p.px[i] == KEY ? 12345u : p.px[i]) << i;
    }
    EXPECT_GT(empty, 1000);
    picture r = frame(v_dobjview, a + " 4 bg=12345").pic;
    for (uint32_t c : r.px) ASSERT_NE(c, KEY);
  }
}

// The same cylinder, its faces listed sides first or caps first, draws the
// same picture in mode 5 (each corner's normal its own).
TEST_F(Options, CylinderAlikeInBothFaceOrders) {
  for (const char* view : {"5 30 -30 0 1 160 120", "5 0 -60 0 1 160 120 4", "5 200 40 10 1 160 120"}) {
    cylinder(24, false);
    picture a = frame(v_dobjview, VIEW + view).pic;
    cylinder(24, true);
    picture b = frame(v_dobjview, VIEW + view).pic;
    ASSERT_EQ(a.px.size(), b.px.size());
    int differ = 0;
    for (size_t i = 0; i < a.px.size(); i++) differ += a.px[i] != b.px[i];
    EXPECT_EQ(differ, 0) << view;
  }
}

// The rule itself: a cube's corner meets three sides at 90 degrees; within
// 60 degrees only its own side's faces count (its own normal), within 100
// every face round the point (each triangle once: a side split at the
// corner counts twice), all three axes in it; angle 0 smooths nothing.
TEST_F(Options, CreaseNormalsOfACube) {
  cube();
  const meshobj& o = objtab[0];
  std::vector<vec3> n(3 * (size_t)(fcelimit(o) + 1));
  nrmcrease(o, 60, n.data());
  for (int f = 1; f <= 12; f++)
    for (int j = 0; j < 3; j++) {
      const vec3& v = n[3 * (size_t)f + (size_t)j];
      EXPECT_NEAR(std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z), 1.0, 1e-12) << f << " " << j;
    }
  nrmcrease(o, 100, n.data());
  for (int f = 1; f <= 12; f++)
    for (int j = 0; j < 3; j++) {
      const vec3& v = n[3 * (size_t)f + (size_t)j];
      EXPECT_NEAR(vecdot(v, v), 1.0, 1e-12);
      EXPECT_GT(std::fabs(v.x), 0.3);
      EXPECT_GT(std::fabs(v.y), 0.3);
      EXPECT_GT(std::fabs(v.z), 0.3);
    }
  nrmcrease(o, 0, n.data());
  for (const vec3& v : n) EXPECT_FALSE(vecnonzero(v));
}

// edges: the pixels it darkens lie at the faces' borders in the picture
// without it (never inside a face: no hidden edge, no diagonal), and every
// border between two faces or a face and the background has a dark pixel
// beside it.
TEST_F(Options, EdgesDarkenTheVisibleEdgesOnly) {
  cube();
  for (const char* view : {"4 30 -20 0 1 160 120", "5 -40 35 0 1 160 120", "4 30 -20 0 1 160 120 4"}) {
    const std::string a = VIEW + view;
    bool aa = a.size() > 2 && a.substr(a.size() - 2) == " 4";  // anti-aliased: borders two pixels wide
    picture p = frame(v_dobjview, a).pic, q = frame(v_dobjview, a + " edges=0").pic;
    ASSERT_EQ(p.px.size(), q.px.size());
    auto border = [&](int x, int y) {  // a different colour within a pixel
      for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) {
          int u = x + dx, v = y + dy;
          if (u >= 0 && v >= 0 && u < p.w && v < p.h && p.at(u, v) != p.at(x, y)) return true;
        }
      return false;
    };
    auto near = [&](int x, int y, int r) {  // a changed pixel within r
      for (int dy = -r; dy <= r; dy++)
        for (int dx = -r; dx <= r; dx++) {
          int u = x + dx, v = y + dy;
          if (u >= 0 && v >= 0 && u < p.w && v < p.h && q.at(u, v) != p.at(u, v)) return true;
        }
      return false;
    };
    int changed = 0, faces = 0;
    for (int y = 0; y < p.h; y++)
      for (int x = 0; x < p.w; x++) {
        bool b = border(x, y);
        if (q.at(x, y) != p.at(x, y)) {
          changed++;
          EXPECT_TRUE(b) << view << ": " << x << " " << y << " is inside a face";
        } else if (!b && p.at(x, y) != KEY) {
          faces++;
        }
        if (b && p.at(x, y) != KEY) {
          EXPECT_TRUE(near(x, y, aa ? 2 : 1)) << view << ": no edge at " << x << " " << y;
        }
      }
    EXPECT_GT(changed, 100) << view;
    EXPECT_GT(faces, 1000) << view << ": the faces' insides stay";
  }
}

}  // namespace
