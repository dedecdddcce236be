// dobjscene's depth buffer between objects, and dobjpick on a known pixel.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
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

}  // namespace
