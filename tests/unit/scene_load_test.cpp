// Inline loaders, the store query and refusals of every loader.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "support.h"
#include "harness.h"
#include "scene.h"

namespace {

// Drives the inline point and face loaders, the store query and the loaders' refusals through
// their text interface, then reads objtab directly to see what was stored. An inline argument is
// start index, object, a third field (the colour for faces) and then the records, all split by
// ':'. The object table and the tokget area are global, so both are reset before each test. Within
// a test nothing is reset unless the test does it, so most steps build on the counts and entries
// left by earlier ones.
struct Scene : ::testing::Test {
  void SetUp() override {
    objreset();
    tokreset();
  }
};

// A refusal comes back with the same RTEXT code as a success, so the code check here cannot tell
// them apart; callers have to compare the returned text, which starts with "ERR" for a refusal.
std::string call(procfn fn, const std::string& arg, hostobj* host = nullptr) {
  callres r = callproc(fn, arg, host);
  EXPECT_EQ(r.code, RTEXT) << arg;
  return r.data;
}

void samepnt(const vec3& p, double x, double y, double z, const std::string& what) {
  EXPECT_EQ(p.x, x) << what;
  EXPECT_EQ(p.y, y) << what;
  EXPECT_EQ(p.z, z) << what;
}

void sameface(const int* f, int a, int b, int c, const std::string& what) {
  EXPECT_EQ(f[0], a) << what;
  EXPECT_EQ(f[1], b) << what;
  EXPECT_EQ(f[2], c) << what;
}

struct Step {
  procfn fn;
  const char* arg;
  const char* want;
};

// Rows share one store with no reset between them, so the order matters and a wrong count in one
// row can make the following rows fail too. The array decays to a pointer here, hence the separate
// n.
void run(const Step* rows, size_t n) {
  for (size_t i = 0; i < n; i++) EXPECT_EQ(call(rows[i].fn, rows[i].arg), rows[i].want) << rows[i].arg;
}

// The number added is the count of ':' fields less three: "1:0:0" has three and gives 0, "1:0"
// gives -1, and "7:0" then takes that to -2.
TEST_F(Scene, CountRuleAcrossBatches) {
  // Rows run in order: only a batch that starts at 1 resets the count, and
  // every batch adds its number of records, even a negative one.
  const Step rows[] = {
      {v_loadpnt, "1:0:0:0 0 0:1 0 0:0 1 0", "Object 0 with 3 Points Loaded"},
      {v_loadpnt, "4:0:0:0 0 1", "Object 0 with 4 Points Loaded"},
      {v_loadpnt, "1:0:0:1 1 1:2 2 2", "Object 0 with 2 Points Loaded"},
      {v_loadpnt, "2:0:0:5 5 5", "Object 0 with 3 Points Loaded"},
      {v_loadpnt, "1:0:0:1:2:3:4:5:6:7:8:9:10", "Object 0 with 10 Points Loaded"},
      {v_loadpnt, "5:0:0:1:2:3", "Object 0 with 13 Points Loaded"},
      {v_loadpnt, "1:0", "Object 0 with -1 Points Loaded"},
      {v_loadpnt, "7:0", "Object 0 with -2 Points Loaded"},
      {v_loadpnt, "1:0:0", "Object 0 with 0 Points Loaded"},
      {v_loadfce, "1:0:255:1 2 3:1 3 4", "Object 0 with 2 Faces Loaded"},
      {v_loadfce, "3:0:0:2 3 4", "Object 0 with 3 Faces Loaded"},
      {v_loadfce, "2:0:0:4 4 4", "Object 0 with 4 Faces Loaded"},
      {v_loadfce, "1:0", "Object 0 with -1 Faces Loaded"},
  };
  run(rows, std::size(rows));
  // The batch "5:0:0:1:2:3" wrote entries 5 to 7 while the count went from 10 to 13, so the count
  // is a running sum and not the highest entry in use.
  samepnt(objtab[0].pnt[5], 1, 1, 1, "the later batch overwrote entry 5");
  samepnt(objtab[0].pnt[10], 10, 10, 10, "entry 10 is still loaded");
}

TEST_F(Scene, CountsSaturate) {
  const struct { int before; const char* arg; int after; } rows[] = {
      {INT_MAX - 1, "2:0:0:1 1 1:2 2 2:3 3 3", INT_MAX},
      {INT_MAX, "2:0:0:1 1 1", INT_MAX},
      {INT_MIN, "2:0", INT_MIN},
      {INT_MIN + 1, "2", INT_MIN},
  };
  for (auto& r : rows) {
    // Both counts are set by hand and every argument starts at 2, since a start of 1 would reset
    // them first. The bare "2" is one field, so it adds -2: INT_MIN + 1 would pass INT_MIN and is
    // held there.
    objtab[0].npnt = objtab[0].nfce = r.before;
    call(v_loadpnt, r.arg);
    call(v_loadfce, r.arg);
    EXPECT_EQ(objtab[0].npnt, r.after) << r.arg;
    EXPECT_EQ(objtab[0].nfce, r.after) << r.arg;
  }
}

TEST_F(Scene, ShortPointRecordsRepeatTheLastToken) {
  const struct { const char* rec; double x, y, z; } rows[] = {
      {"1 2 3", 1, 2, 3},  {"1 2", 1, 2, 2},      {"7", 7, 7, 7},     {"1 2 3 4", 1, 2, 3},
      {" -1.5e1  x 3 ", -15, 0, 3}, {" ", 0, 0, 0}, {"a b c", 0, 0, 0}, {"2.5x 4", 2.5, 4, 4},
  };
  for (auto& r : rows) {
    // The record under test lands in entry 2, behind a record of nines. The row of a single space
    // expects 0 0 0, which shows that a token of the record before is not carried over.
    call(v_loadpnt, std::string("1:0:0:9 9 9:") + r.rec);
    samepnt(objtab[0].pnt[2], r.x, r.y, r.z, r.rec);
  }
}

TEST_F(Scene, PointEntryZero) {
  // Start index 0 loads the reserved entry; every later point batch zeroes it.
  EXPECT_EQ(call(v_loadpnt, "0:0:0:9 8 7:1 1 1"), "Object 0 with 2 Points Loaded");
  samepnt(objtab[0].pnt[0], 9, 8, 7, "start 0");
  samepnt(objtab[0].pnt[1], 1, 1, 1, "start 0, record 2");
  call(v_loadpnt, "x:0:0:3 3 3");  // no number reads as start 0
  samepnt(objtab[0].pnt[0], 3, 3, 3, "start x");
  call(v_loadpnt, "2:0:0:5 5 5");
  samepnt(objtab[0].pnt[0], 0, 0, 0, "start 2");
  // A nonzero value is planted so that the zeroing is visible: "9:0" has no record to store, yet
  // entry 0 must still be cleared.
  objtab[0].pnt[0] = vec3{4, 4, 4};
  call(v_loadpnt, "9:0");
  samepnt(objtab[0].pnt[0], 0, 0, 0, "a batch without records");
}

// The colour field goes to the entry at the batch's start index, once, whether or not a record
// follows: 255 lands on face 1 and not on face 2, and "3:0:65280" colours face 3 while the face
// count stays at 2.
TEST_F(Scene, FaceColourOnlyOnTheFirstFace) {
  EXPECT_EQ(call(v_loadfce, "1:0:255:1 2 3:1 3 4"), "Object 0 with 2 Faces Loaded");
  sameface(objtab[0].fce[1], 1, 2, 3, "face 1");
  sameface(objtab[0].fce[2], 1, 3, 4, "face 2");
  EXPECT_EQ(objtab[0].fcol[1], 255);
  EXPECT_EQ(objtab[0].fcol[2], 0);
  EXPECT_EQ(call(v_loadfce, "3:0:65280"), "Object 0 with 2 Faces Loaded");
  EXPECT_EQ(objtab[0].fcol[3], 65280) << "a batch without records writes its colour";
  objtab[0].fce[0][1] = 5;
  EXPECT_EQ(call(v_loadfce, "1:0:7:4 5 6"), "Object 0 with 1 Faces Loaded");
  EXPECT_EQ(objtab[0].fcol[1], 7);
  EXPECT_EQ(objtab[0].fcol[3], 65280) << "a new object keeps the old colours";
  sameface(objtab[0].fce[0], 0, 0, 0, "start 1 zeroes entry 0");
  // Planted again for the contrast with points, where a batch starting at 2 does clear entry 0.
  objtab[0].fce[0][1] = 5;
  call(v_loadfce, "2:0:0:1 1 1");
  EXPECT_EQ(objtab[0].fce[0][1], 5) << "only start 1 zeroes entry 0";
  call(v_loadfce, "0:0:3:8 8 8");
  sameface(objtab[0].fce[0], 8, 8, 8, "start 0");
  EXPECT_EQ(objtab[0].fcol[0], 3);
}

TEST_F(Scene, FaceRecordWords) {
  // Face 1 starts as (7, 8, 9); point numbers without a word keep their value,
  // and a record without words still takes its entry.
  const struct { const char* recs; int a, b, c, a2, b2, c2; } rows[] = {
      {"5 6", 5, 6, 9, 0, 0, 0},          {"5", 5, 8, 9, 0, 0, 0},
      {"1 2 3 4", 1, 2, 3, 0, 0, 0},      {" ", 7, 8, 9, 0, 0, 0},
      {" :4 5 6", 7, 8, 9, 4, 5, 6},      {":4 5 6", 4, 5, 6, 0, 0, 0},  // an empty field is no record
      {"-2 x 3.9", -2, 0, 3, 0, 0, 0},
  };
  for (auto& r : rows) {
    // A load does not clear what it does not write, so without this reset entry 2 could still hold
    // the 4 5 6 of one row when the next expects zeros there.
    objreset();
    call(v_loadfce, "1:0:0:7 8 9");
    // With " :4 5 6" the blank record takes entry 1, leaving 7 8 9, and 4 5 6 goes to entry 2.
    // With ":4 5 6" the empty field takes no entry, so 4 5 6 goes to entry 1.
    call(v_loadfce, std::string("1:0:0:") + r.recs);
    sameface(objtab[0].fce[1], r.a, r.b, r.c, r.recs);
    sameface(objtab[0].fce[2], r.a2, r.b2, r.c2, r.recs);
  }
}

TEST_F(Scene, EntriesOutsideTheTables) {
  // Records are read but stored only inside the table; the counts follow the
  // records given.
  const Step rows[] = {
      {v_loadpnt, "-5:0:0:1 1 1:2 2 2:3 3 3", "Object 0 with 3 Points Loaded"},
      {v_loadpnt, "24999:0:0:4 4 4:5 5 5:6 6 6", "Object 0 with 6 Points Loaded"},
      {v_loadpnt, "2147483647:0:0:7 7 7:8 8 8", "Object 0 with 8 Points Loaded"},
      {v_loadpnt, "-1:0:0:1 1 1:2 2 2:3 3 3", "Object 0 with 11 Points Loaded"},
      {v_loadfce, "-5:0:5:1 2 3:4 5 6:7 8 9", "Object 0 with 3 Faces Loaded"},
      {v_loadfce, "49999:0:5:1 2 3:4 5 6:7 8 9", "Object 0 with 6 Faces Loaded"},
      {v_loadfce, "50000:0:9", "Object 0 with 6 Faces Loaded"},  // fcol[50000] would be nfce
      {v_loadfce, "-2147483647:0:6:1 1 1", "Object 0 with 7 Faces Loaded"},
  };
  run(rows, std::size(rows));
  const meshobj& m = objtab[0];
  // Start -1 gives its three records the indexes -1, 0 and 1: the first is dropped, and the other
  // two land here and in entry 1.
  samepnt(m.pnt[0], 2, 2, 2, "entry 0 from start -1");
  samepnt(m.pnt[1], 3, 3, 3, "entry 1 from start -1");
  samepnt(m.pnt[24999], 4, 4, 4, "the last entry");
  // The batch at 24999 had two more records, for indexes 25000 and 25001; stored without a bound
  // they would show up in these two entries.
  samepnt(m.tpnt[0], 0, 0, 0, "past the point table");
  samepnt(m.tpnt[1], 0, 0, 0, "past the point table");
  sameface(m.fce[49999], 1, 2, 3, "the last face");
  EXPECT_EQ(m.fcol[49999], 5);
  // Faces 50000 and 50001 would put six ints past the face table, so looking at ten colours covers
  // them.
  for (int i = 0; i < 10; i++) EXPECT_EQ(m.fcol[i], 0) << "past the face table, colour " << i;
  EXPECT_EQ(m.nfce, 7) << "a colour at 50000 is not stored";
}

// Each row refuses: the store, the host and the tokget area are left as found.
TEST_F(Scene, RefusalsChangeNothing) {
  // These sit on the limits: 5 + 94 characters make a record of 99, the longest taken, and one
  // more space is refused. A name of 260 is refused, and dropping its first character gives the
  // longest allowed, 259.
  const std::string rec99 = "1 2 3" + std::string(94, ' ');
  const std::string name260(260, 'n');
  const struct { procfn fn; std::string arg, want; } rows[] = {
      {v_loadpnt, "1:16:0:1 2 3", "ERR no object 16"},
      {v_loadfce, "1:-3:255:1 2 3", "ERR no object -3"},
      {v_loadpntfile, "16:1:8:cube.pnt", "ERR no object 16"},
      {v_loadfcefile, "2147483647:1:8:cube.fce", "ERR no object 2147483647"},
      {v_loadpnt, "1:0:0:1 1 1:" + std::string(500, '5'), "ERR record too long"},
      {v_loadfce, "1:0:0:1 1 1:" + rec99 + " ", "ERR record too long"},
      {v_loadpntfile, "0:1:8:cube\n.pnt", "ERR bad file name"},
      {v_loadfcefile, "0:1:8:cube.fce\r", "ERR bad file name"},
      {v_loadpntfile, "0:1:8:a\tb", "ERR bad file name"},
      {v_loadfcefile, "0:1:8:\x7f", "ERR bad file name"},
      {v_loadpntfile, "0:1:8:" + name260, "ERR bad file name"},
      {v_loadfcefile, "0:1:8:a\"b", "ERR bad file name"},
      {v_loadpntfile, "0:1:8:", "ERR bad file name"},
      {v_loadpnt, "1:0:0:" + std::string(1100, '1'), "ERR argument too long"},
      {v_loadfce, "1:0:0:" + std::string(1100, '1'), "ERR argument too long"},
      {v_loadpntfile, "0:1:8:" + std::string(1100, 'f'), "ERR argument too long"},
      {v_loadfcefile, "0:1:8:" + std::string(1100, 'f'), "ERR argument too long"},
  };
  call(v_loadpnt, "1:0:0:1 1 1:2 2 2");
  call(v_loadfce, "1:0:9:1 2 2");
  // Static keeps the copy off the stack: the point table alone is 25,000 entries of three doubles,
  // 600,000 bytes.
  static meshobj before;
  // The copy is taken with data loaded, so a partial store shows: the face row with an overlong
  // second record would, if its first were stored early, turn face 1 from 1 2 2 into 1 1 1 and its
  // colour from 9 to 0.
  before = objtab[0];
  for (auto& r : rows) {
    rechost host;
    // Has to be set anew for each row, before the call; reading "keep" back afterwards shows that
    // the refusal left the tokget area alone.
    tokget("keep", 1, ' ');
    EXPECT_EQ(call(r.fn, r.arg, &host), r.want) << r.arg;
    EXPECT_TRUE(host.log.empty()) << r.arg;
    EXPECT_STREQ(tokget("", 1, ' '), "keep") << r.arg;
    EXPECT_EQ(memcmp(&before, &objtab[0], sizeof before), 0) << r.arg;
  }
  // The longest records and names that are taken.
  EXPECT_EQ(call(v_loadfce, "1:0:0:" + rec99), "Object 0 with 1 Faces Loaded");
  rechost host;
  // Start 3 with no lines adds 0 to the two points loaded before the loop, hence the total of 2;
  // the file is opened all the same, so the name sent can be checked.
  EXPECT_EQ(call(v_loadpntfile, "0:3:0:" + name260.substr(1), &host), "0 Points Loaded. Total: 2");
  EXPECT_EQ(host.log.front(), "cmd /fopen pntfile " + name260.substr(1));
}

// The reply has a point part if the index is from 0 to npnt and a face part if it is from 0 to
// nfce; with neither, the index itself comes back. With 3 points and 2 faces, 2 gives both parts,
// 3 the point alone and 5 just "5".
TEST_F(Scene, MemaccessExample) {
  const Step rows[] = {
      {v_memaccess, "0", "0.000000 0.000000 0.000000 0 0 0"},
      {v_memaccess, "1", "1"},
      {v_loadpnt, "1:0:0:0 0 0:1 0 0:0 1 0", "Object 0 with 3 Points Loaded"},
      {v_loadfce, "1:0:255:1 2 3:1 3 4", "Object 0 with 2 Faces Loaded"},
      {v_memaccess, "2", "1.000000 0.000000 0.000000 1 3 4"},   // point and face
      {v_memaccess, "3", "0.000000 1.000000 0.000000"},         // point only
      {v_memaccess, "5", "5"},                                  // neither
      {v_memaccess, "-1", "-1"},
      {v_memaccess, "abc", "0.000000 0.000000 0.000000 0 0 0"},
      {v_loadfce, "3:0:0:2 3 4:3 4 1", "Object 0 with 4 Faces Loaded"},
      {v_memaccess, "4", "3 4 1"},                              // face only
      {v_memaccess, " 3x", "0.000000 1.000000 0.000000 2 3 4"},
      {v_loadpnt, "1:0:0:-1.25 1e-7 123456.5", "Object 0 with 1 Points Loaded"},
      {v_memaccess, "1", "-1.250000 0.000000 123456.500000 1 2 3"},
      {v_loadpnt, "1:0", "Object 0 with -1 Points Loaded"},
      {v_memaccess, "0", "0 0 0"},                              // no point 0 while npnt < 0
  };
  run(rows, std::size(rows));
}

TEST_F(Scene, MemaccessKeepsToTheTables) {
  // Counts can exceed the tables, as batches add records that were not stored, so the query must
  // also stop at the table sizes: 25000 is within npnt here but has no point entry, and only its
  // face is given.
  objtab[0].npnt = 30000;
  objtab[0].nfce = 70000;
  objtab[0].pnt[24999] = vec3{1, 2, 3};
  objtab[0].fce[49999][2] = 7;
  const struct { const char* arg, *want; } rows[] = {
      {"24999", "1.000000 2.000000 3.000000 0 0 0"}, {"25000", "0 0 0"},
      {"49999", "0 0 7"},                            {"50000", "50000"},
      {"2147483647", "2147483647"},
  };
  for (auto& r : rows) EXPECT_EQ(call(v_memaccess, r.arg), r.want) << r.arg;
}

TEST_F(Scene, MemaccessReplyTooLong) {
  // 1e300 prints as 301 digits and six decimals: three of them pass 899.
  call(v_loadpnt, "1:0:0:1e300 1e300 1:1e300 1e300 1e300");
  std::string two = call(v_memaccess, "1");
  // Each 1e300 takes 308 characters with its decimal point; two of them, two spaces and "1.000000"
  // make 626, which fits. No face is loaded, so nothing follows. Point 2 would need 3 * 308 + 2 =
  // 926.
  EXPECT_EQ(two.size(), 2 * 308 + 2 + 8u);
  EXPECT_EQ(two.substr(two.size() - 9), " 1.000000");
  tokget("keep", 1, ' ');
  EXPECT_EQ(call(v_memaccess, "2"), "ERR reply too long");
  EXPECT_STREQ(tokget("", 1, ' '), "keep");
}

}  // namespace
