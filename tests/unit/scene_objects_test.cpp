// Objects 1 to 15: made by a load, given back by objclear; placements.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "harness.h"
#include "scene.h"
#include "support.h"

namespace {

// Each test starts with emptied objects and a reset tokenizer, because objtab, placetab and the
// text tokget keeps are global and outlive a test. The objects are emptied again afterwards, so
// records a test loaded do not stay for the next suite.
struct Objects : ::testing::Test {
  void SetUp() override {
    objreset();
    tokreset();
  }
  void TearDown() override { objreset(); }
};

// Runs a command with no host. The reply code must be RTEXT for refusals too: an "ERR ..." line
// comes back as ordinary text, so the tests tell success from failure by the text alone.
std::string call(procfn fn, const std::string& arg) {
  callres r = callproc(fn, arg, nullptr);
  EXPECT_EQ(r.code, RTEXT) << arg;
  return r.data;
}

// Follows objbytes through loads and clears: objects 1 to 15 cost memory only between the two,
// while object 0, always there in objtab, adds nothing to the count.
TEST_F(Objects, HeldOnlyWhileLoaded) {
  EXPECT_EQ(objbytes(), 0u);
  EXPECT_EQ(objget(3), nullptr);
  // A batch that writes nothing makes nothing.
  EXPECT_EQ(call(v_loadpnt, "1:3:0"), "Object 3 with 0 Points Loaded");
  EXPECT_EQ(objget(3), nullptr);
  // The fields are first index, object, a third value, then the entries: "1 2 3" becomes point 1
  // and "4 5 6" point 2, hence pnt[2].y is 5 below. For loadfce the third value is the colour,
  // read back as fcol[1].
  EXPECT_EQ(call(v_loadpnt, "1:3:0:1 2 3:4 5 6"), "Object 3 with 2 Points Loaded");
  EXPECT_EQ(call(v_loadfce, "1:3:255:1 2 2"), "Object 3 with 1 Faces Loaded");
  ASSERT_NE(objget(3), nullptr);
  // A record is taken whole, however few points it holds, so two points and one face already cost
  // a full meshobj.
  EXPECT_EQ(objbytes(), sizeof(meshobj));
  EXPECT_EQ(objget(3)->pnt[2].y, 5);
  EXPECT_EQ(objget(3)->fcol[1], 255);
  EXPECT_EQ(objtab[0].npnt, 0) << "object 0 untouched";
  EXPECT_EQ(objtab[0].pnt[2].y, 0);
  EXPECT_EQ(call(v_loadpnt, "1:15:0:1 1 1"), "Object 15 with 1 Points Loaded");
  EXPECT_EQ(objbytes(), 2 * sizeof(meshobj));
  EXPECT_EQ(call(v_objclear, "3"), "ok");
  EXPECT_EQ(call(v_objclear, "15"), "ok");
  EXPECT_EQ(objget(3), nullptr);
  EXPECT_EQ(objbytes(), 0u) << "every record given back";
  EXPECT_EQ(call(v_objclear, "7"), "ok") << "an empty object clears";
  // Object 0 empties as a load starting at 1 would: counts and entry 0,
  // the entries themselves kept.
  call(v_loadpnt, "1:0:0:1 2 3");
  call(v_loadfce, "1:0:9:1 1 1");
  // Entry 0 gets a value that is not zero, so that the clear's reset of it can be seen.
  objtab[0].pnt[0] = vec3{4, 4, 4};
  EXPECT_EQ(call(v_objclear, "0"), "ok");
  EXPECT_EQ(objtab[0].npnt, 0);
  EXPECT_EQ(objtab[0].nfce, 0);
  EXPECT_EQ(objtab[0].pnt[0].x, 0);
  EXPECT_EQ(objtab[0].pnt[1].z, 3);
  EXPECT_EQ(objtab[0].fcol[1], 9);
}

TEST_F(Objects, Refusals) {
  // Covers object numbers outside 0 to 15, wrong argument counts (objplace takes N alone, or N
  // with seven or eight values), number forms other than plain decimals, and scales of 0 or less.
  // The 71-digit number would fit a double and is refused all the same.
  const struct { procfn fn; std::string arg; const char* want; } rows[] = {
      {v_loadpnt, "1:16:0:1 2 3", "ERR no object 16"},
      {v_loadfce, "1:-1:0:1 2 3", "ERR no object -1"},
      {v_objclear, "16", "ERR no object 16"},
      {v_objclear, "-1", "ERR no object -1"},
      {v_objclear, "", "ERR usage: objclear N"},
      {v_objclear, "x", "ERR usage: objclear N"},
      {v_objclear, "1 2", "ERR usage: objclear N"},
      {v_objplace, "16", "ERR no object 16"},
      {v_objplace, "2.5", "ERR usage: objplace N [X Y Z YAW PITCH ROLL SCALE [SHOWN]]"},
      {v_objplace, "", "ERR usage: objplace N [X Y Z YAW PITCH ROLL SCALE [SHOWN]]"},
      {v_objplace, "1 0 0 0 0 0 0", "ERR usage: objplace N [X Y Z YAW PITCH ROLL SCALE [SHOWN]]"},
      {v_objplace, "1 0 0 0 0 0 0 1 1 1", "ERR usage: objplace N [X Y Z YAW PITCH ROLL SCALE [SHOWN]]"},
      {v_objplace, "1 1e3 0 0 0 0 0 1", "ERR not a plain decimal number"},
      {v_objplace, "1 0x10 0 0 0 0 0 1", "ERR not a plain decimal number"},
      {v_objplace, "1 inf 0 0 0 0 0 1", "ERR not a plain decimal number"},
      {v_objplace, "1 nan 0 0 0 0 0 1", "ERR not a plain decimal number"},
      {v_objplace, "1 0 0 0 $rand 0 0 1", "ERR not a plain decimal number"},
      {v_objplace, "1 0 0 0 0 0 0 1.2.3", "ERR not a plain decimal number"},
      {v_objplace, "1 0 0 0 0 0 0 .", "ERR not a plain decimal number"},
      {v_objplace, "1 0 0 0 0 0 0 0", "ERR scale must lie above 0"},
      {v_objplace, "1 0 0 0 0 0 0 -2", "ERR scale must lie above 0"},
      {v_objplace, "1 " + std::string(400, '9') + " 0 0 0 0 0 1", "ERR not a plain decimal number"},
      {v_objplace, "1 " + std::string(70, '9') + "0 0 0 0 0 0 1", "ERR not a plain decimal number"},
  };
  // Every field differs from its default, SHOWN included, so a refused command that reset or
  // partly wrote the place would show in the comparison.
  call(v_objplace, "1 1 2 3 4 5 6 7 0");
  placing before = placetab[1];
  for (auto& r : rows) {
    // Leaves a text in the tokenizer; the later call with an empty string must get it back, which
    // shows that a refused command does not disturb a script's own tokenizing.
    tokget("keep", 1, ' ');
    EXPECT_EQ(call(r.fn, r.arg), r.want) << r.arg;
    EXPECT_STREQ(tokget("", 1, ' '), "keep") << r.arg;
    EXPECT_EQ(memcmp(&before, &placetab[1], sizeof before), 0) << r.arg << ": the place kept";
    EXPECT_EQ(objbytes(), 0u) << r.arg;
  }
}

// With N alone objplace reads the place back, in the order it is set and with six decimals.
// Clearing restores the defaults, scale 1 and shown, even for an object that was never loaded.
TEST_F(Objects, Placement) {
  EXPECT_EQ(call(v_objplace, "4"), "ok 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 1.000000 1");
  // A leading sign and a bare leading point both count as plain decimals.
  EXPECT_EQ(call(v_objplace, "4 1 -2.5 .5 30 -45 +10 0.25"), "ok");
  EXPECT_EQ(call(v_objplace, "4"), "ok 1.000000 -2.500000 0.500000 30.000000 -45.000000 10.000000 0.250000 1");
  EXPECT_EQ(call(v_objplace, "4 1 -2.5 .5 30 -45 +10 0.25 0"), "ok");
  EXPECT_EQ(call(v_objplace, "4"), "ok 1.000000 -2.500000 0.500000 30.000000 -45.000000 10.000000 0.250000 0");
  EXPECT_EQ(call(v_objplace, "4 0 0 0 0 0 0 1"), "ok") << "SHOWN left out: kept";
  EXPECT_EQ(placetab[4].shown, false);
  EXPECT_EQ(call(v_objclear, "4"), "ok");
  EXPECT_EQ(call(v_objplace, "4"), "ok 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 1.000000 1");
}

// Roll about z, then pitch about x, then yaw about y, each about the
// object's own axes: (1, 0, 0) yawed 90 degrees about y is (0, 0, -1),
// pitched 90 about x (0, 1, 0), rolled 90 about z (-1, 0, 0); scaled by 2
// and moved by (1, 2, 3): (-1, 2, 3).
TEST_F(Objects, PlacementMaths) {
  // The fields run x, y, z, yaw, pitch, roll, scale, shown, with angles in degrees.
  placing p{1, 2, 3, 90, 90, 90, 2, true};
  double m[3][3];
  placematrix(p, m);
  vec3 q = placepoint(m, p, vec3{1, 0, 0});
  // The tolerance is there because the cosine of 90 degrees does not come out as exactly 0 in
  // doubles.
  EXPECT_NEAR(q.x, -1, 1e-12);
  EXPECT_NEAR(q.y, 2, 1e-12);
  EXPECT_NEAR(q.z, 3, 1e-12);
  // One turn alone: yaw 90 takes z to x.
  p = placing{0, 0, 0, 90, 0, 0, 1, true};
  // The matrix belongs to one placing and must be made again once p changes, before placepoint
  // uses the two together.
  placematrix(p, m);
  q = placepoint(m, p, vec3{0, 0, 1});
  EXPECT_NEAR(q.x, 1, 1e-12);
  EXPECT_NEAR(q.z, 0, 1e-12);
}

}  // namespace
