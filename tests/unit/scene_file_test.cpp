// File loaders: the host opens the file and answers $fread with its lines
// (here the recording host, from its queue).
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "support.h"
#include "harness.h"
#include "scene.h"

namespace {

struct SceneFile : ::testing::Test {
  void SetUp() override {
    objreset();
    tokreset();
  }
};

// Calls fn with arg against a host whose file holds lines; the host log is
// left in host.
std::string load(procfn fn, const std::string& arg, rechost& host, std::vector<std::string> lines = {}) {
  host.log.clear();
  host.answers.assign(lines.begin(), lines.end());
  callres r = callproc(fn, arg, &host);
  EXPECT_EQ(r.code, RTEXT) << arg;
  return r.data;
}

int evals(const rechost& h) {
  int n = 0;
  for (auto& l : h.log) n += l.rfind("eval ", 0) == 0;
  return n;
}

const std::vector<std::string> cube = {"0 0 0", "1 0 0", "1 1 0", "0 1 0",
                                       "0 0 1", "1 0 1", "1 1 1", "0 1 1"};

TEST_F(SceneFile, PointFileExample) {
  rechost h;
  EXPECT_EQ(load(v_loadpntfile, "0:1:8:cube.txt", h, cube), "8 Points Loaded. Total: 8");
  std::vector<std::string> want = {"cmd /fopen pntfile cube.txt"};
  want.insert(want.end(), 8, "eval $fread(pntfile)");
  want.push_back("cmd /fclose pntfile");
  EXPECT_EQ(h.log, want);
  const vec3& p = objtab[0].pnt[7];
  EXPECT_EQ(p.x, 1);
  EXPECT_EQ(p.y, 1);
  EXPECT_EQ(p.z, 1);
  EXPECT_EQ(objtab[0].npnt, 8);
  // A batch that does not start at 1 adds to the count and keeps entry 0.
  objtab[0].pnt[0] = vec3{9, 9, 9};
  EXPECT_EQ(load(v_loadpntfile, "0:9:2:more.txt", h, {"2 2 2", "3 3 3"}), "2 Points Loaded. Total: 10");
  EXPECT_EQ(objtab[0].pnt[0].x, 9);
  EXPECT_EQ(objtab[0].pnt[10].z, 3);
  EXPECT_EQ(load(v_loadpntfile, "0:1:1:one.txt", h, {"5 5 5"}), "1 Points Loaded. Total: 1");
  EXPECT_EQ(objtab[0].pnt[0].x, 0) << "start 1 zeroes entry 0";
}

TEST_F(SceneFile, PointLineForms) {
  const struct { const char* line; double x, y, z; } rows[] = {
      {"1 2 3", 1, 2, 3},    {"v 1 2 3", 1, 2, 3},     {"p 1 2 3 9", 1, 2, 3}, {"a 5", 5, 0, 0},
      {"", 0, 0, 0},         {"  1   2  3  ", 1, 2, 3}, {"7 8", 8, 0, 0},       {"-1e2 .5 x", -100, 0.5, 0},
      {"v\t1 2 3", 0, 2, 3},  // only spaces separate words
  };
  for (auto& r : rows) {
    rechost h;
    EXPECT_EQ(load(v_loadpntfile, "0:1:1:f.pnt", h, {r.line}), "1 Points Loaded. Total: 1");
    const vec3& p = objtab[0].pnt[1];
    EXPECT_EQ(p.x, r.x) << r.line;
    EXPECT_EQ(p.y, r.y) << r.line;
    EXPECT_EQ(p.z, r.z) << r.line;
  }
}

TEST_F(SceneFile, FaceLineForms) {
  // Rows run in order with the file name "12": a missing word repeats the last
  // token found, the name for a line without words.
  const struct { const char* line; int a, b, c, col; } rows[] = {
      {"1 2 3", 1, 2, 3, 0},         {"4 5", 4, 5, 5, 0},      {"1 2 3 255", 1, 2, 3, 255},
      {"1 2 3 65280 9", 1, 2, 3, 65280}, {"1 2 3 x", 1, 2, 3, 0}, {"", 12, 12, 12, 0},
      {" 6  7 ", 6, 7, 7, 0},
  };
  for (auto& r : rows) {
    rechost h;
    objtab[0].fcol[1] = 99;
    EXPECT_EQ(load(v_loadfcefile, "0:1:1:12", h, {r.line}), "Object 0 with 1 Faces Loaded");
    const int* f = objtab[0].fce[1];
    EXPECT_EQ(f[0], r.a) << r.line;
    EXPECT_EQ(f[1], r.b) << r.line;
    EXPECT_EQ(f[2], r.c) << r.line;
    EXPECT_EQ(objtab[0].fcol[1], r.col) << r.line;
  }
}

TEST_F(SceneFile, FaceFileCountsOnlyItsLines) {
  rechost h;
  EXPECT_EQ(load(v_loadfcefile, "0:1:2:cube.fce", h, {"1 2 3", "1 3 4 255"}), "Object 0 with 2 Faces Loaded");
  EXPECT_EQ(h.log.front(), "cmd /fopen fcefile cube.fce");
  EXPECT_EQ(h.log[1], "eval $fread(fcefile)");
  EXPECT_EQ(h.log.back(), "cmd /fclose fcefile");
  EXPECT_EQ(load(v_loadfcefile, "0:3:2:more.fce", h, {"2 3 4", "3 4 1"}), "Object 0 with 2 Faces Loaded");
  EXPECT_EQ(objtab[0].nfce, 4);
  EXPECT_EQ(objtab[0].fcol[2], 255);
  EXPECT_EQ(objtab[0].fce[4][2], 1);
}

TEST_F(SceneFile, LinePastTheEndRepeatsAPointNotTheColour) {
  // One line more than the file has: the empty answer repeats the last point
  // word read, with or without colour words on the lines before it.
  const struct { std::vector<std::string> lines; int p; } rows[] = {
      {{"1 2 3 8421504", "5 6 7 8421504"}, 7},
      {{"1 2 3", "5 6 7"}, 7},
      {{"1 2 3 255", "5 6 7 255", ""}, 7},
      {{"1 2 3 255 9", "4 5 255"}, 255},  // a third word that only looks like a colour
  };
  for (auto& r : rows) {
    rechost h;
    int n = (int)r.lines.size() + 1;
    load(v_loadfcefile, "0:1:" + std::to_string(n) + ":cube.fce", h, r.lines);
    const int* f = objtab[0].fce[n];
    EXPECT_EQ(f[0], r.p) << r.lines[0];
    EXPECT_EQ(f[1], r.p);
    EXPECT_EQ(f[2], r.p);
    EXPECT_EQ(objtab[0].fcol[n], 0);
  }
}

TEST_F(SceneFile, MoreLinesThanTheFileHas) {
  // The host answers empty text past the end; each request still counts.
  rechost h;
  objtab[0].pnt[9] = vec3{4, 4, 4};
  EXPECT_EQ(load(v_loadpntfile, "0:1:10:cube.txt", h, cube), "10 Points Loaded. Total: 10");
  EXPECT_EQ(evals(h), 10);
  EXPECT_EQ(objtab[0].pnt[9].x, 0);
  EXPECT_EQ(load(v_loadfcefile, "0:1:10:cube.fce", h, {"1 2 3"}), "Object 0 with 10 Faces Loaded");
  EXPECT_EQ(objtab[0].nfce, 10);
}

TEST_F(SceneFile, LinesAskedForStopAtTheTable) {
  const std::vector<std::string> eight = {"1 1 1", "2 2 2", "3 3 3", "4 4 4",
                                          "5 5 5", "6 6 6", "7 7 7", "8 8 8"};
  const struct { procfn fn; const char* arg; int asked; const char* want; } rows[] = {
      {v_loadpntfile, "0:1:2000000000:big.pnt", 24999, "24999 Points Loaded. Total: 24999"},
      {v_loadfcefile, "0:1:2000000000:big.fce", 49999, "Object 0 with 49999 Faces Loaded"},
      {v_loadpntfile, "0:24999:3:f", 1, "1 Points Loaded. Total: 25000"},
      {v_loadfcefile, "0:49999:3:f", 1, "Object 0 with 1 Faces Loaded"},
      {v_loadpntfile, "0:25000:3:f", 0, "0 Points Loaded. Total: 25000"},
      {v_loadpntfile, "0:2147483647:3:f", 0, "0 Points Loaded. Total: 25000"},
      {v_loadpntfile, "0:-2147483648:2147483647:f", 25000, "25000 Points Loaded. Total: 50000"},
      {v_loadpntfile, "0:-5:8:f", 8, "8 Points Loaded. Total: 50008"},
      {v_loadfcefile, "0:-2:4:f", 4, "Object 0 with 4 Faces Loaded"},
      {v_loadpntfile, "0:2:-4:f", 0, "-4 Points Loaded. Total: 50004"},
      {v_loadpntfile, "0:2:0:f", 0, "0 Points Loaded. Total: 50004"},
  };
  for (auto& r : rows) {
    rechost h;
    EXPECT_EQ(load(r.fn, r.arg, h, eight), r.want) << r.arg;
    EXPECT_EQ(evals(h), r.asked) << r.arg;
    EXPECT_EQ(h.log.back().rfind("cmd /fclose ", 0), 0u) << r.arg;
  }
  // Lines for entries below 0 are read and dropped.
  const meshobj& m = objtab[0];
  EXPECT_EQ(m.pnt[0].x, 6);
  EXPECT_EQ(m.pnt[2].x, 8);
  EXPECT_EQ(m.fce[1][0], 4);
  EXPECT_EQ(m.pnt[24999].x, 1);
  EXPECT_EQ(m.fce[49999][0], 1);
  EXPECT_EQ(m.tpnt[0].x, 0) << "past the point table";
  EXPECT_EQ(m.fcol[2], 0) << "past the face table";
}

TEST_F(SceneFile, CountsSaturate) {
  rechost h;
  objtab[0].npnt = INT_MAX - 1;
  EXPECT_EQ(load(v_loadpntfile, "0:2:3:f", h), "3 Points Loaded. Total: 2147483647");
  objtab[0].npnt = INT_MIN + 1;
  EXPECT_EQ(load(v_loadpntfile, "0:2:-7:f", h), "-7 Points Loaded. Total: -2147483648");
  objtab[0].nfce = INT_MAX;
  load(v_loadfcefile, "0:2:1:f", h);
  EXPECT_EQ(objtab[0].nfce, INT_MAX);
}

TEST_F(SceneFile, LongLinesAreCountedNotStored) {
  std::string l999 = "1 2 3" + std::string(994, ' ');
  std::string l1000 = "4 5 6" + std::string(995, ' ');
  rechost h;
  objtab[0].pnt[2] = vec3{7, 7, 7};
  EXPECT_EQ(load(v_loadpntfile, "0:1:3:f", h, {l999, l1000, "8 8 8"}), "3 Points Loaded. Total: 3");
  EXPECT_EQ(objtab[0].pnt[1].z, 3);
  EXPECT_EQ(objtab[0].pnt[2].x, 7) << "a line over 999 characters keeps its entry";
  EXPECT_EQ(objtab[0].pnt[3].x, 8);
  objtab[0].fce[2][0] = 7;
  objtab[0].fcol[2] = 9;
  EXPECT_EQ(load(v_loadfcefile, "0:1:2:f", h, {l999, l1000 + "1 2 3 4"}), "Object 0 with 2 Faces Loaded");
  EXPECT_EQ(objtab[0].fce[1][2], 3);
  EXPECT_EQ(objtab[0].fce[2][0], 7);
  EXPECT_EQ(objtab[0].fcol[2], 9);
}

TEST_F(SceneFile, NameIsTheRestOfTheText) {
  // Everything after the third ':' is the name, a drive letter's ':' and
  // spaces included (sent quoted); an empty name, a '|', a control character,
  // a quote inside it or more than 259 characters are refused unsent.
  const struct { const char* arg; const char* sent; } rows[] = {
      {"0:1:0:C:\\mesh\\cube.pnt", "cmd /fopen pntfile C:\\mesh\\cube.pnt"},
      {"0::1:0:C:\\My Models\\a:b.pnt", "cmd /fopen pntfile \"C:\\My Models\\a:b.pnt\""},
      {"0:1:0:\"C:\\My Models\\cube.pnt\"", "cmd /fopen pntfile \"C:\\My Models\\cube.pnt\""},
      {"0:1:0:", nullptr}, {"0:1:8", nullptr}, {"0:1:0:a|b", nullptr}, {"0:1:0:a\tb", nullptr},
      {"0:1:0:a\"b", nullptr}, {"0:1:0:\"\"", nullptr},
  };
  for (auto& r : rows) {
    rechost h;
    std::string got = load(v_loadpntfile, r.arg, h);
    if (r.sent) {
      ASSERT_FALSE(h.log.empty()) << r.arg;
      EXPECT_EQ(h.log.front(), r.sent) << r.arg;
      EXPECT_EQ(h.opens, (std::vector<std::string>{"$fopen(pntfile)", "$fopen(pntfile).err"}));
    } else {
      EXPECT_EQ(got, "ERR bad file name") << r.arg;
      EXPECT_TRUE(h.log.empty()) << r.arg;
    }
  }
  rechost h;
  load(v_loadfcefile, "0:1:0:" + std::string(259, 'a'), h);
  EXPECT_EQ(h.log.front(), "cmd /fopen fcefile " + std::string(259, 'a'));
  EXPECT_EQ(load(v_loadfcefile, "0:1:0:" + std::string(260, 'a'), h), "ERR bad file name");
}

TEST_F(SceneFile, FileThatDoesNotOpenChangesNothing) {
  // The host kept the handle of a failed open: it is closed, no line is
  // read, and the store stays as it was.
  objtab[0].npnt = 5;
  objtab[0].nfce = 7;
  objtab[0].pnt[1] = vec3{1, 2, 3};
  objtab[0].fce[1][0] = 4;
  for (procfn fn : {v_loadpntfile, v_loadfcefile}) {
    rechost h;
    h.unopened = true;
    EXPECT_EQ(load(fn, "0:1:8:C:\\no such\\cube.pnt", h, cube), "ERR cannot open C:\\no such\\cube.pnt");
    EXPECT_EQ(evals(h), 0);
    EXPECT_EQ(h.log.back().rfind("cmd /fclose ", 0), 0u);
  }
  EXPECT_EQ(objtab[0].npnt, 5);
  EXPECT_EQ(objtab[0].nfce, 7);
  EXPECT_EQ(objtab[0].pnt[1].y, 2);
  EXPECT_EQ(objtab[0].fce[1][0], 4);
}

TEST_F(SceneFile, ChannelThatCannotOpen) {
  // Without a channel nothing can tell that the file is open: refused, as
  // for a file that did not open.
  callres r = callproc(v_loadpntfile, "0:1:2:f", nullptr);
  EXPECT_EQ(r.data, "ERR cannot open f");
  EXPECT_EQ(objtab[0].npnt, 0);
  r = callproc(v_loadfcefile, "0:1:1:f", nullptr);
  EXPECT_EQ(r.data, "ERR cannot open f");
  EXPECT_EQ(objtab[0].nfce, 0);
}

}  // namespace
