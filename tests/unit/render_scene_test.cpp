// dobjscene's depth buffer between objects, and dobjpick on a known pixel.
#include <gtest/gtest.h>

#include <cmath>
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

std::string call(procfn fn, const std::string& arg, hostobj* host = nullptr) {
  callres r = callproc(fn, arg, host);
  EXPECT_EQ(r.code, RTEXT) << arg;
  return r.data;
}

// A square of side 2 in the plane z = 0, two faces.
void square(int obj) {
  std::string o = std::to_string(obj);
  call(v_loadpnt, "1:" + o + ":0:-1 -1 0:1 -1 0:1 1 0:-1 1 0");
  call(v_loadfce, "1:" + o + ":255:1 2 3:1 3 4");
}

struct Scenes : ::testing::Test {
  void SetUp() override {
    objreset();
    tokreset();
  }
  void TearDown() override { objreset(); }
};

// A small square (object 7) in front of a large one (object 3), both facing
// the eye: the centre pixel shows the near one, a pixel near the edge the
// far one, whatever order the objects are drawn in. The hit is in each
// object's own coordinates: the large square's corner region lies at x
// about -1 (its own scale), the small one's centre at (0, 0, 0).
TEST_F(Scenes, DepthBetweenObjectsAndPick) {
  square(3);
  square(7);
  call(v_objplace, "3 0 0 1 0 0 0 4");
  call(v_objplace, "7 0 0 -1 0 0 0 1");
  for (const char* mode : {"4", "5"}) {
    rechost h;
    EXPECT_EQ(call(v_dobjscene, std::string("@b @t ") + mode + " 0 0 0 1 200 200", &h), "ok 4") << mode;
    std::string c = call(v_dobjpick, "@t 100 100");
    EXPECT_EQ(c.substr(0, 7), "ok 7 1 ") << c;
    EXPECT_EQ(call(v_dobjpick, "@t 100 100").substr(c.size() - 8), "0.000000");
    std::string e = call(v_dobjpick, "@t 30 100");
    EXPECT_EQ(e.substr(0, 5), "ok 3 ") << e;
    EXPECT_EQ(call(v_dobjpick, "@t 0 0"), "ok none");
    EXPECT_EQ(call(v_dobjpick, "@t 200 5"), "ok none");
  }
  // Hidden, the near square leaves the far one at the centre.
  call(v_objplace, "7 0 0 -1 0 0 0 1 0");
  rechost h;
  EXPECT_EQ(call(v_dobjscene, "@b @t 4 0 0 0 1 200 200", &h), "ok 2");
  EXPECT_EQ(call(v_dobjpick, "@t 100 100").substr(0, 5), "ok 3 ");
  EXPECT_EQ(call(v_dobjpick, "@T 100 100").substr(0, 5), "ok 3 ") << "names as the host's, any case";
}

// Ids are kept for four windows; the fifth frame drops the oldest.
TEST_F(Scenes, FourWindowsOfIds) {
  square(0);
  const char* wins[] = {"@a", "@b", "@c", "@d", "@e"};
  for (const char* w : wins) {
    rechost h;
    call(v_dobjview, std::string("@x ") + w + " 4 0 0 0 1 100 100", &h);
  }
  EXPECT_EQ(call(v_dobjpick, "@a 50 50"), "ERR no depth frame for @a");
  for (int i = 1; i < 5; i++) EXPECT_EQ(call(v_dobjpick, std::string(wins[i]) + " 50 50").substr(0, 5), "ok 0 ");
  EXPECT_LE(pickheld(), 4u * 100 * 100 * 4);
}

// A UV sphere of radius 1 at the origin into object n (made if not held),
// faces wound outward, as a loader leaves it.
void sphere(int n, int lat, int lon) {
  meshobj& o = *objmake(n);
  int np = 0;
  auto put = [&](double x, double y, double z) { o.pnt[++np] = vec3{x, y, z}; };
  put(0, 1, 0);
  for (int i = 1; i < lat; i++)
    for (int j = 0; j < lon; j++) {
      double t = M_PI * i / lat, p = 2 * M_PI * j / lon;
      put(std::sin(t) * std::cos(p), std::cos(t), std::sin(t) * std::sin(p));
    }
  put(0, -1, 0);
  auto at = [&](int i, int j) { return i == 0 ? 1 : i == lat ? np : 2 + (i - 1) * lon + j % lon; };
  int f = 0;
  for (int i = 0; i < lat; i++)
    for (int j = 0; j < lon; j++) {
      int a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      if (i > 0) o.fce[++f][0] = a, o.fce[f][1] = d, o.fce[f][2] = b;
      if (i < lat - 1) o.fce[++f][0] = b, o.fce[f][1] = d, o.fce[f][2] = c;
    }
  o.npnt = np;
  o.nfce = f;
  meshchanged(o);
}

// The picture a call drew into @t (its one /drawpic), row by row.
std::vector<uint32_t> picture(procfn fn, const std::string& arg) {
  rechost h;
  call(fn, arg, &h);
  const std::string head = "cmd /drawpic -nt @t 65793 0 0 ";
  for (const std::string& l : h.log) {
    if (l.compare(0, head.size(), head) != 0) continue;
    std::ifstream f(l.substr(head.size()), std::ios::binary);
    std::string d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t i) { return (uint32_t)(unsigned char)d[i] | (uint32_t)(unsigned char)d[i + 1] << 8 |
                                      (uint32_t)(unsigned char)d[i + 2] << 16 | (uint32_t)(unsigned char)d[i + 3] << 24; };
    int w = (int)u32(18), ht = (int)u32(22);
    size_t row = ((size_t)w * 3 + 3) & ~(size_t)3;
    std::vector<uint32_t> px((size_t)w * (size_t)ht);
    for (int y = 0; y < ht; y++)
      for (int x = 0; x < w; x++) {
        const unsigned char* q = (const unsigned char*)d.data() + 54 + row * (size_t)(ht - 1 - y) + 3 * (size_t)x;
        px[(size_t)y * (size_t)w + (size_t)x] = (uint32_t)q[2] | (uint32_t)q[1] << 8 | (uint32_t)q[0] << 16;
      }
    return px;
  }
  ADD_FAILURE() << "no picture for " << arg;
  return {};
}

// Mode 5 smooths every object: a sphere in object 3, with a small cube
// inside it (object 9, so that the scene is framed as the sphere alone),
// draws the pixels of the same sphere drawn as object 0 alone wherever it
// shows, with one sample and with four. Before, objects 1 to 15 were drawn
// flat in mode 5.
TEST_F(Scenes, SmoothObjectsAsObjectZero) {
  sphere(0, 12, 24);
  std::vector<uint32_t> one[2] = {picture(v_dobjview, "@b @t 5 30 -20 0 1 200 150 1"),
                                  picture(v_dobjview, "@b @t 5 30 -20 0 1 200 150 4")};
  std::vector<uint32_t> flat = picture(v_dobjview, "@b @t 4 30 -20 0 1 200 150 1");
  objreset();
  sphere(3, 12, 24);
  call(v_loadpnt, "1:9:0:-0.1 -0.1 -0.1:0.1 -0.1 -0.1:0.1 0.1 -0.1:-0.1 0.1 -0.1:-0.1 -0.1 0.1:0.1 -0.1 0.1:0.1 0.1 0.1:-0.1 0.1 0.1");
  call(v_loadfce, "1:9:255:1 3 2:1 4 3:5 6 7:5 7 8:1 2 6:1 6 5:2 3 7:2 7 6:3 4 8:3 8 7:4 1 5:4 5 8");
  for (int s = 0; s < 2; s++) {
    std::vector<uint32_t> scene = picture(v_dobjscene, std::string("@b @t 5 30 -20 0 1 200 150 ") + (s ? "4" : "1"));
    ASSERT_EQ(scene.size(), one[s].size());
    int shown = 0, differ = 0, flatter = 0;
    for (int y = 0; y < 150; y++)
      for (int x = 0; x < 200; x++) {
        size_t i = (size_t)y * 200 + (size_t)x;
        std::string c = call(v_dobjpick, "@t " + std::to_string(x) + " " + std::to_string(y));
        if (c.compare(0, 5, "ok 3 ") != 0) continue;
        shown++;
        differ += scene[i] != one[s][i];
        flatter += s == 0 && scene[i] != flat[i];
      }
    EXPECT_GT(shown, 5000) << s;
    EXPECT_EQ(differ, 0) << "samples " << (s ? 4 : 1);
    if (s == 0) {
      EXPECT_GT(flatter, shown / 2) << "mode 5 is not mode 4";
    }
  }
  // Kept while the mesh is unchanged: a point moved behind the loaders'
  // back changes nothing; object 0's stay when object 3 changes.
  sphere(0, 12, 24);
  auto copy = [](const vec3* c, int obj) {
    return std::vector<double>(&c->x, &c->x + 9 * (size_t)(fcelimit(*objget(obj)) + 1));
  };
  std::vector<double> k0 = copy(nrmcorners(0, 60), 0);
  meshobj& o3 = *objget(3);
  ASSERT_NE(nrmcorners(3, 60), nullptr);
  std::vector<double> k3 = copy(nrmcorners(3, 60), 3);
  o3.pnt[2] = objtab[0].pnt[2] = vec3{0.2, 0.9, 0.1};
  EXPECT_EQ(copy(nrmcorners(3, 60), 3), k3);
  call(v_loadpnt, "200:3:0:0 0 0");
  EXPECT_NE(copy(nrmcorners(3, 60), 3), k3) << "object 3 changed: smoothed again";
  EXPECT_EQ(copy(nrmcorners(0, 60), 0), k0) << "object 0 did not change";
  // Memory only while the record is held.
  EXPECT_GT(nrmheld(), 0u);
  call(v_objclear, "3");
  call(v_objclear, "9");
  EXPECT_EQ(nrmheld(), 0u);
  EXPECT_EQ(objbytes(), 0u);
}

}  // namespace
