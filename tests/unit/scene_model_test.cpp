// loadmodel on small files written for each case: what each reader stores
// (points joined, polygons fanned, colours), the options, and refusals that
// leave the table as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "modelgen.h"
#include "harness.h"
#include "model.h"
#include "scene.h"
#include "support.h"

namespace {

struct SceneModel : ::testing::Test {
  std::string dir;
  void SetUp() override {
    objreset();
    tokreset();
    char t[] = "/tmp/vertigon-model-XXXXXX";
    ASSERT_NE(mkdtemp(t), nullptr);
    dir = t;
  }
  void TearDown() override {
    std::string cmd = "rm -rf '" + dir + "'";
    ASSERT_EQ(system(cmd.c_str()), 0);
  }
  std::string put(const std::string& name, const std::string& text) {
    std::string p = dir + "/" + name;
    FILE* f = fopen(p.c_str(), "wb");
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
    return p;
  }
  std::string load(const std::string& arg) { return callproc(v_loadmodel, arg).data; }
};

const char* const SQUARE_OBJ =
    "mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 0\nusemtl red\nf 1 2 3 4\nusemtl none\nf -1 -3 -2\n";

TEST_F(SceneModel, EachReaderStoresTheSameSquare) {
  put("m.mtl", "newmtl red\nKd 1 0 0\n");
  std::string stlbin(80, '\0');
  stlbin += std::string("\x02\x00\x00\x00", 4);
  auto tri = [&](float a[9]) {
    stlbin += std::string(12, '\0');
    stlbin.append((const char*)a, 36);
    stlbin += std::string(2, '\0');
  };
  float t1[9] = {0, 0, 0, 1, 0, 0, 1, 1, 0}, t2[9] = {0, 0, 0, 1, 1, 0, 0, 1, 0};
  tri(t1);
  tri(t2);
  const struct { const char* name; std::string text; int faces; int col1; } rows[] = {
      {"a.obj", SQUARE_OBJ, 3, 255},  // the quad fanned in two, the triangle naming points from the end
      {"a.stl", stlbin, 2, 0},
      {"b.stl", "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 1 1 0\nvertex 0 1 0\n"
                "endloop\nendfacet\nendsolid\n", 2, 0},
      {"a.ply", "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\nproperty float z\n"
                "element face 1\nproperty list uchar int vertex_indices\nproperty uchar red\nproperty uchar green\n"
                "property uchar blue\nend_header\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n4 0 1 2 3 0 0 255\n", 2, 16711680},
      {"a.off", "OFF\n# a square\n4 1 0\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n4 0 1 2 3 0.0 1.0 0.0\n", 2, 65280},
  };
  for (auto& r : rows) {
    objreset();
    std::string p = put(r.name, r.text);
    EXPECT_EQ(load(p), "ok 4 " + std::to_string(r.faces) + " 0.707107") << r.name;
    const meshobj& m = objtab[0];
    EXPECT_EQ(m.npnt, 4) << r.name;
    EXPECT_EQ(m.nfce, r.faces) << r.name;
    EXPECT_EQ(m.fcol[1], r.col1) << r.name;
    EXPECT_EQ(m.pnt[3].x, 1) << r.name;
    EXPECT_EQ(m.pnt[3].y, 1) << r.name;
    for (int f = 1; f <= m.nfce; f++)
      for (int k = 0; k < 3; k++) EXPECT_TRUE(m.fce[f][k] >= 1 && m.fce[f][k] <= 4) << r.name;
  }
}

TEST_F(SceneModel, OptionsCentreUnitAndSimplify) {
  std::string p = put("far.off", "OFF\n4 2 0\n100 200 300\n104 200 300\n104 202 300\n100 202 300\n3 0 1 2\n3 0 2 3\n");
  EXPECT_EQ(load("-c -u " + p), "ok 4 2 0.559017");
  EXPECT_EQ(objtab[0].pnt[1].x, -0.5);
  EXPECT_EQ(objtab[0].pnt[1].y, -0.25);
  EXPECT_EQ(load("-c \"" + p + "\""), "ok 4 2 2.236068");
  EXPECT_EQ(objtab[0].pnt[3].x, 2);
  // -s: at most N faces.
  EXPECT_EQ(load("-s 1 " + p).substr(0, 3), "ok ");
  EXPECT_LE(objtab[0].nfce, 1);
  // Flags together in one word, -s's count in its word or the next, as
  // getopt reads them; anything else is refused with the forms it takes.
  const std::string bad = "ERR bad option: the options are -c, -u, -k, -s N and -o N, alone or together (-cu, "
                          "-s5000, -cus 5000, -ko3), before the file's name";
  const std::string count = "ERR bad option -s: a face count from 1";
  const struct { std::string arg, want; int faces; } rows[] = {
      {"-cu " + p, "ok 4 2 0.559017", 2},
      {"-uc " + p, "ok 4 2 0.559017", 2},
      {"-u -c " + p, "ok 4 2 0.559017", 2},
      {"-cuc " + p, "ok 4 2 0.559017", 2},
      {"-s5000 " + p, "ok 4 2 2.236068", 2},
      {"-s 5000 " + p, "ok 4 2 2.236068", 2},
      {"-cs 5000 -u " + p, "ok 4 2 0.559017", 2},
      {"-cus5000 " + p, "ok 4 2 0.559017", 2},
      {"-cus   5000   " + p, "ok 4 2 0.559017", 2},
      {"-ck " + p, "ok 4 2 2.236068", 2},  // -k: vertex colours ignored (the file has none)
      {"-kuc " + p, "ok 4 2 0.559017", 2},
      {"-k -s5000 " + p, "ok 4 2 2.236068", 2},
      {"-kuo0 " + p, "ok 4 2 0.559017", 2},
      {"-x " + p, bad, 0},
      {"-cx " + p, bad, 0},
      {"- " + p, bad, 0},
      {"-c- " + p, bad, 0},
      {"-C " + p, bad, 0},
      {"-s0 " + p, count, 0},
      {"-s " + p, count, 0},
      {"-sc " + p, count, 0},
      {"-s5000x " + p, count, 0},
      {"-cs", count, 0},
      {"-s 1234567890123456789 " + p, count, 0},
  };
  for (const auto& r : rows) {
    objreset();
    EXPECT_EQ(load(r.arg), r.want) << r.arg;
    EXPECT_EQ(objtab[0].nfce, r.faces) << r.arg;
  }
}

TEST_F(SceneModel, MaterialLibrariesOnlyBesideTheModel) {
  // A library named with a folder is looked for by its plain name beside
  // the model; one only elsewhere is not read.
  ASSERT_EQ(mkdir((dir + "/sub").c_str(), 0755), 0);
  put("up.mtl", "newmtl red\nKd 1 0 0\n");
  put("sub/m.mtl", "newmtl red\nKd 0 1 0\n");
  std::string a = put("sub/a.obj", "mtllib ../up.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl red\nf 1 2 3\n");
  EXPECT_EQ(load(a), "ok 3 1 0.707107");
  EXPECT_EQ(objtab[0].fcol[1], 0);
  std::string b = put("sub/b.obj", "mtllib /elsewhere/m.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl red\nf 1 2 3\n");
  EXPECT_EQ(load(b), "ok 3 1 0.707107");
  EXPECT_EQ(objtab[0].fcol[1], 65280);
  // A library without a material is none: the model still loads.
  put("sub/empty.mtl", "# nothing\n");
  std::string c = put("sub/c.obj", "mtllib empty.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl red\nf 1 2 3\n");
  EXPECT_EQ(load(c), "ok 3 1 0.707107");
  EXPECT_EQ(objtab[0].fcol[1], 0);
}

TEST_F(SceneModel, RefusalsLeaveTheTable) {
  std::string ok = put("ok.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
  ASSERT_EQ(load(ok), "ok 3 1 0.707107");
  const struct { const char* name; const char* text; const char* want; } rows[] = {
      {"nan.obj", "v 0 0 0\nv nan 0 0\nv 0 1 0\nf 1 2 3\n", "ERR format: a coordinate that is not a finite number (line 2)"},
      {"inf.stl", "solid\nvertex 0 0 0\nvertex 1e400 0 0\nvertex 0 1 0\n", "ERR format: a coordinate that is not a finite number (line 3)"},
      {"idx.obj", "v 0 0 0\nf 1 2 3\n", "ERR format: face 1 names a point the file does not have"},
      {"zero.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", "ERR format: face 1 names a point the file does not have"},
      {"cut.ply", "ply\nformat binary_little_endian 1.0\nelement vertex 99\nproperty float x\nproperty float y\n"
                  "property float z\nend_header\n\x01\x02", "ERR format: the file ends inside an element"},
      {"open.stl", "solid x\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\n",
       "ERR format: the file ends inside the facet of line 2"},
      {"noend.stl", "solid x\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\n",
       "ERR format: the file ends without endsolid (line 8)"},
      {"big.off", "OFF\n99999999999 1 0\n0 0 0\n", "ERR format: the file ends after 1 of its 99999999999 points"},
      {"neg.off", "OFF\n-1 1 0\n", "ERR format: a negative count (line 2)"},
      {"bad.ply", "ply\nformat ascii 2.0 x\n", "ERR format: the header does not end"},
      {"none.obj", "v 0 0 0\n", "ERR no faces in "},
  };
  static meshobj before;
  memcpy(&before, &objtab[0], sizeof before);
  for (auto& r : rows) {
    std::string p = put(r.name, r.text);
    std::string got = load(p);
    EXPECT_EQ(got.substr(0, strlen(r.want)), r.want) << r.name;
    EXPECT_EQ(memcmp(&before, &objtab[0], sizeof before), 0) << r.name;
  }
  // A folder cannot be read, whatever its name; a file that is not there
  // and has no model's extension is of an unknown type.
  EXPECT_EQ(load(dir), "ERR cannot read " + dir);
  EXPECT_EQ(load(dir + "/"), "ERR cannot read " + dir + "/");
  EXPECT_EQ(load(dir + "/nosuch.obj"), "ERR no such file " + dir + "/nosuch.obj");
  EXPECT_EQ(load(dir + "/nosuch"), "ERR unknown model type " + dir + "/nosuch (.obj, .stl, .ply or .off)");
  ASSERT_EQ(mkdir((dir + "/d.obj").c_str(), 0755), 0);
  EXPECT_EQ(load(dir + "/d.obj"), "ERR cannot read " + dir + "/d.obj");
  ASSERT_EQ(mkdir((dir + "/d.txt").c_str(), 0755), 0);
  EXPECT_EQ(load(dir + "/d.txt"), "ERR cannot read " + dir + "/d.txt");
  put("notes.txt", "v 0 0 0\n");
  EXPECT_EQ(load(dir + "/notes.txt"), "ERR unknown model type " + dir + "/notes.txt (.obj, .stl, .ply or .off)");
  EXPECT_EQ(memcmp(&before, &objtab[0], sizeof before), 0);
}

// A relative name is put after the host's $mircdir, and the separator
// between them added: a folder as long as an evaluation's result (1023
// characters) leaves no room for either, and nothing is written past the
// path's buffer.
TEST_F(SceneModel, RelativeNamesAfterTheHostsFolder) {
  std::string ok = put("ok.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
  const struct { std::string mircdir, name, want; } rows[] = {
      {dir, "ok.obj", "ok 3 1 0.707107"},
      {dir + "/", "ok.obj", "ok 3 1 0.707107"},
      {dir, "nosuch.obj", "ERR no such file nosuch.obj"},
      {dir, ".", "ERR cannot read ."},
      {dir + "/" + std::string(258 - dir.size() - 1, 'd'), "x.obj", "ERR file name too long (at most 259 characters)"},
      {std::string(1023, 'd'), "x.obj", "ERR file name too long (at most 259 characters)"},
      {std::string(1023, 'd'), "x", "ERR unknown model type x (.obj, .stl, .ply or .off)"},
      {std::string(1022, 'd') + "/", "x.obj", "ERR file name too long (at most 259 characters)"},
  };
  for (const auto& r : rows) {
    rechost h;
    h.answers.push_back(r.mircdir);
    EXPECT_EQ(callproc(v_loadmodel, r.name, &h).data, r.want) << r.mircdir.size() << " " << r.name;
    EXPECT_EQ(h.log, std::vector<std::string>{"eval $mircdir"}) << r.name;
  }
}

// ---- the point join --------------------------------------------------------------

// A sequence of points, joined by the sort and by the hash table the readers
// had before it (tests/support/modelgen.h): the same joined points, bit for
// bit (the first of a position kept, -0 or 0 as it came), numbered alike,
// and the same point refused past the bound, named by its line.
struct joincase {
  const char* name;
  std::vector<double> xyz;
  int cap;
};

void samejoin(const joincase& c) {
  SCOPED_TRACE(c.name);
  size_t n = c.xyz.size() / 3;
  modelgen::oldjoin old(c.cap);
  std::vector<int> want;
  long long refused = -1;
  for (size_t i = 0; i < n && refused < 0; i++) {
    int k = old.add(c.xyz[3 * i], c.xyz[3 * i + 1], c.xyz[3 * i + 2]);
    if (k < 0) refused = (long long)i;
    want.push_back(k);
  }
  meshbuild m;
  m.pntcap = c.cap;
  bool ok = true;
  for (size_t i = 0; i < n && ok; i++) ok = addpoint(m, c.xyz[3 * i], c.xyz[3 * i + 1], c.xyz[3 * i + 2], (long long)i + 1) >= 0;
  // A triangle of every three points given, to read the numbers back.
  for (long long i = 0; ok && i < m.given(); i += 3)
    ok = addtri(m, (int)i, (int)std::min(i + 1, m.given() - 1), (int)std::min(i + 2, m.given() - 1), 0);
  ok = joinend(m, ok);
  if (refused >= 0) {
    EXPECT_FALSE(ok);
    EXPECT_EQ(m.err, "too large: more than " + std::to_string(c.cap) + " points (line " + std::to_string(refused + 1) + ")");
    return;
  }
  ASSERT_TRUE(ok) << m.err;
  ASSERT_EQ(m.pnt.size(), old.n());
  EXPECT_EQ(memcmp(m.pnt.data(), old.p.data(), old.p.size() * sizeof(double)), 0);
  for (size_t i = 0; i < n; i++)
    if (m.tri[i] != want[i]) {
      ADD_FAILURE() << "point " << i << " joined as " << m.tri[i] << ", was " << want[i];
      break;
    }
}

TEST(ModelJoin, SameAsTheHashJoin) {
  std::mt19937_64 r(33);
  auto pick = [&](int k) { return (int)(r() % (unsigned)k); };
  std::vector<joincase> cases;
  // Points of a small grid (many repeats), with -0 and 0 and both orders of
  // them; batches of fewer points than joined and of more.
  for (int size : {10, 1000, 70000, 300000}) {
    joincase c{"grid", {}, MODELPNTCAP};
    for (int i = 0; i < size; i++)
      for (int k = 0; k < 3; k++) {
        int v = pick(40) - 20;
        c.xyz.push_back(v == 0 && pick(2) ? -0.0 : v / 4.0);
      }
    cases.push_back(c);
  }
  joincase distinct{"distinct", {}, MODELPNTCAP}, slot{"one slot of the hash", {}, MODELPNTCAP};
  for (int i = 0; i < 200000; i++) {
    double v[3];
    modelgen::randompoint(i % 150000, v);  // the last 50,000 again
    distinct.xyz.insert(distinct.xyz.end(), v, v + 3);
  }
  for (int i = 0; i < 3000; i++) {
    double v[3];
    modelgen::slotpoint(i % 2000, v);
    slot.xyz.insert(slot.xyz.end(), v, v + 3);
  }
  cases.push_back(distinct);
  cases.push_back(slot);
  // Points of one mix (the join's first key), aimed at it: one run of the
  // whole batch, sorted by the bits, with repeats within and across batches.
  joincase onemix{"one mix", {}, MODELPNTCAP};
  for (int i = 0; i < 90000; i++) {
    double v[3];
    modelgen::mixslotpoint(i % 3 ? i % 70001 : (i * 7) % 5003, v, posmix);
    uint64_t k[3];
    memcpy(k, v, sizeof k);
    if (i < 10) {
      EXPECT_EQ(posmix(k), 0x5eed5eedu) << i;
    }
    onemix.xyz.insert(onemix.xyz.end(), v, v + 3);
  }
  cases.push_back(onemix);
  // A batch's bounds (it is joined at JOINBATCH points, 65,536, and later
  // at as many as joined): points at random, the first ones again at its
  // last place and the next one's first, and the last before it again at
  // the end, far from it in the file.
  for (int size : {65535, 65536, 65537, 131071, 131072, 131073, 262145}) {
    joincase c{"batch bounds", {}, MODELPNTCAP};
    for (int i = 0; i < size; i++) {
      double v[3];
      int at = i == 65535 || i == 131071 ? 0 : i == 65536 || i == 131072 ? 1 : i == size - 1 ? 65534 : i;
      modelgen::randompoint(at, v);
      c.xyz.insert(c.xyz.end(), v, v + 3);
    }
    cases.push_back(c);
  }
  joincase zeros{"signed zeros", {0.0, -0.0, 0.0, -0.0, 0.0, -0.0, 0.0, 0.0, -0.0, -0.0, -0.0, -0.0, 1, -0.0, 0}, MODELPNTCAP};
  cases.push_back(zeros);
  // Past the bound: at the first point of a new position beyond it, within
  // a batch, in a later batch, and with repeats after the bound is reached.
  for (int cap : {1, 5, 65536, 100000}) {
    joincase c{"past the bound", {}, cap};
    for (int i = 0; i < cap + 70000; i++) {
      double v[3];
      modelgen::randompoint(i < cap ? i : i % (cap + 3), v);
      c.xyz.insert(c.xyz.end(), v, v + 3);
    }
    cases.push_back(c);
  }
  joincase exact{"at the bound", {}, 3};
  for (int i = 0; i < 30; i++) exact.xyz.insert(exact.xyz.end(), {(double)(i % 3), 0, 0});
  cases.push_back(exact);
  for (const joincase& c : cases) samejoin(c);
}

// A point past the bound comes before any later fault of the file: that is
// the reply, with its line, as when the join refused it at once.
TEST(ModelJoin, TheBoundBeforeLaterFaults) {
  const struct {
    bool (*read)(const char*, long long, meshbuild&);
    std::string text;
    const char* want;
  } rows[] = {
      {readoff, "OFF\n4 1 0\n0 0 0\n1 0 0\n0 0 0\n0 1 0\n3 0 1 9\n", "too large: more than 2 points (line 6)"},
      {readoff, "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n", "too large: more than 2 points (line 5)"},
      {readoff, "OFF\n4 0 0\n0 0 0\n1 0 0\n0 1 0\nnan 0 0\n", "too large: more than 2 points (line 5)"},
      {readoff, "OFF\n3 0 0\n0 0 0\n0 0 0\nnan 0 0\n", "format: a coordinate that is not a finite number (line 5)"},
      {readstl, "solid\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nvertex 1e999 0 0\n", "too large: more than 2 points (line 4)"},
      {readply, "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
                "end_header\n0 0 0\n1 0 0\n0 1 0\n", "too large: more than 2 points (line 10)"},
  };
  for (auto& r : rows) {
    meshbuild m;
    m.pntcap = 2;
    EXPECT_FALSE(joinend(m, r.read(r.text.data(), (long long)r.text.size(), m))) << r.text;
    EXPECT_EQ(m.err, r.want) << r.text;
  }
}

// ---- PLY values ------------------------------------------------------------------

// Text PLY's whole numbers are read without the decimal conversion: each
// word's value, bit for bit, is the number reader's (-0 kept, 15 digits and
// more, signs, leading zeros, words that are not whole numbers).
TEST(PlyValues, TextAsTheNumberReaderReadsThem) {
  const char* words[] = {"0",        "-0",        "+0",         "7",          "-7",       "+7",
                         "007",      "-007",      "123456789",  "1234567890", "-99999999", "999999999999999",
                         "-999999999999999",      "1000000000000000",        "12345678901234567", "0.5",
                         "-0.0",     "1e3",       "4294967295", "4294967296", "0012345678912"};
  std::string t = "ply\nformat ascii 1.0\nelement vertex " + std::to_string(sizeof words / sizeof words[0]) +
                  "\nproperty float x\nproperty float y\nproperty float z\nend_header\n";
  int i = 0;
  for (const char* w : words) t += std::string(w) + " " + std::to_string(i++) + " 0\n";
  meshbuild m;
  ASSERT_TRUE(joinend(m, readply(t.data(), (long long)t.size(), m))) << m.err;
  ASSERT_EQ(m.pnt.size(), sizeof words / sizeof words[0]);
  for (size_t k = 0; k < m.pnt.size(); k++) {
    double want;
    bool finite;
    ASSERT_TRUE(wordreal(words[k], (int)strlen(words[k]), &want, &finite));
    EXPECT_EQ(memcmp(&m.pnt[k].x, &want, sizeof want), 0) << words[k] << ": " << m.pnt[k].x;
  }
}

// A list of corners in the points' own records names the points before
// it (the point count grows within the element), in both formats.
TEST(PlyValues, CornersInThePointsRecords) {
  const std::string head = "element vertex 4\nproperty float x\nproperty float y\nproperty float z\n"
                           "property list uchar int vertex_indices\nend_header\n";
  std::string text = "ply\nformat ascii 1.0\n" + head + "0 0 0 0\n1 0 0 0\n0 1 0 0\n1 1 0 3 0 1 2\n";
  std::string bin = "ply\nformat binary_little_endian 1.0\n" + head;
  const float xyz[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  for (int i = 0; i < 4; i++) {
    bin.append((const char*)xyz[i], sizeof xyz[i]);
    int c[3] = {0, 1, 2};
    bin += (char)(i == 3 ? 3 : 0);
    if (i == 3) bin.append((const char*)c, sizeof c);
  }
  for (const std::string& t : {text, bin}) {
    meshbuild m;
    ASSERT_TRUE(joinend(m, readply(t.data(), (long long)t.size(), m))) << m.err;
    ASSERT_EQ(m.col.size(), 1u);
    EXPECT_EQ(m.tri, (std::vector<int>{0, 1, 2}));
  }
}

// Binary values of each type in both byte orders, read at once: as the
// bytes of each, assembled one by one, give them.
TEST(PlyValues, BinaryOfEachTypeAndOrder) {
  const struct {
    const char* type;
    int size;
    uint64_t bits;  // the value's bytes, little end first
    double want;
  } rows[] = {
      {"char", 1, 0xfe, -2},          {"uchar", 1, 0xfe, 254},         {"short", 2, 0xfffe, -2},
      {"ushort", 2, 0xfffe, 65534},   {"int", 4, 0xfffffffe, -2},      {"uint", 4, 0xfffffffe, 4294967294.0},
      {"float", 4, 0x3fc00000, 1.5},  {"double", 8, 0xc004000000000000ull, -2.5},
      {"int16", 2, 0x8001, -32767},   {"uint32", 4, 0x80000001u, 2147483649.0},
  };
  for (bool big : {false, true})
    for (auto& r : rows) {
      std::string t = std::string("ply\nformat binary_") + (big ? "big" : "little") + "_endian 1.0\nelement vertex 1\n" +
                      "property " + r.type + " x\nproperty uchar y\nproperty uchar z\nend_header\n";
      for (int k = 0; k < r.size; k++) t += (char)(r.bits >> (8 * (big ? r.size - 1 - k : k)));
      t += std::string("\x03\x04", 2);
      meshbuild m;
      ASSERT_TRUE(joinend(m, readply(t.data(), (long long)t.size(), m))) << r.type << " " << m.err;
      EXPECT_EQ(m.pnt[0].x, r.want) << r.type << (big ? " big" : " little");
      EXPECT_EQ(m.pnt[0].y, 3) << r.type;
      EXPECT_EQ(m.pnt[0].z, 4) << r.type;
      // One byte short: the record's end is past the file's.
      t.pop_back();
      meshbuild cut;
      EXPECT_FALSE(readply(t.data(), (long long)t.size(), cut));
      EXPECT_EQ(cut.err, "format: the file ends inside an element") << r.type;
    }
}

// ---- bounds and numbers ------------------------------------------------------------

std::string repeat(const std::string& s, long long n) {
  std::string r;
  r.reserve(s.size() * (size_t)n);
  for (long long i = 0; i < n; i++) r += s;
  return r;
}

// Each bound of what a reader holds, at it and one past it: refused before
// the reader allocates, with the line, whatever the file's size.
TEST_F(SceneModel, ReadersBoundWhatTheyHold) {
  const std::string tri = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
  const std::string ply = "ply\nformat ascii 1.0\n";
  const std::string plyhead = "element vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
                              "element face 1\nproperty list uchar int vertex_indices\nend_header\n";
  const std::string plydata = "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", plyend = plyhead + plydata;
  const struct {
    const char* name;
    std::string text;
    std::string want;
  } rows[] = {
      {"g256.obj", tri + "g" + repeat(" a", 256) + "\n", "ok 3 1 0.707107"},
      {"g257.obj", tri + "g" + repeat(" a", 257) + "\n", "ERR too large: a line of more than 256 names (line 5)"},
      {"lib257.obj", tri + "mtllib" + repeat(" a", 257) + "\r\n", "ERR too large: a line of more than 256 names (line 5)"},
      {"line.obj", tri + "usemtl " + std::string(OBJLINECAP - 7, 'a') + "\n", "ok 3 1 0.707107"},
      {"line1.obj", tri + "o " + std::string(OBJLINECAP - 1, 'a') + "\n",
       "ERR too large: a line of more than 16777216 bytes (line 5)"},
      {"cr.obj", "v 0 0 0\r" + std::string(OBJLINECAP + 1, ' ') + "\r" + tri,
       "ERR too large: a line of more than 16777216 bytes (line 2)"},
      {"face1.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3" + repeat(" 1/1/1 2//2 3/3", (OBJFACECAP - 3) / 3) + " 1 2 3\n",
       "ERR too large: a face of more than 2000000 corners (line 4)"},
      // "1/1/1/1" is two corners to the reader (the second naming no point).
      {"slashes.obj", tri + "f" + repeat(" 1/1/1/1", OBJFACECAP / 2 + 1) + "\n",
       "ERR too large: a face of more than 2000000 corners (line 5)"},
      {"slashes1.obj", tri + "f 1/1/1/1 2 3\n", "ERR format: face 2 names a point the file does not have"},
      {"e64.ply", ply + repeat("element a 0\n", 62) + plyend, "ok 3 1 0.707107"},
      {"e65.ply", ply + repeat("element a 0\n", 63) + plyend, "ERR too large: more than 64 elements (line 70)"},
      {"p256.ply", ply + "element a 1\n" + repeat("property uchar a\n", 256) + plyhead + repeat("0 ", 256) + "\n" + plydata,
       "ok 3 1 0.707107"},
      {"p257.ply", ply + "element a 1\n" + repeat("property uchar a\n", 257) + plyend,
       "ERR too large: more than 256 properties in an element (line 260)"},
      {"c4096.ply", ply + "comment " + std::string(4088, 'a') + "\n" + plyend, "ok 3 1 0.707107"},
      {"c4097.ply", ply + "comment " + std::string(4089, 'a') + "\n" + plyend,
       "ERR too large: a header line of more than 4096 bytes (line 3)"},
      {"long.ply", std::string(5000, 'p') + "\n", "ERR format: no \"ply\" line at the start"},
  };
  for (auto& r : rows) {
    std::string p = put(r.name, r.text);
    EXPECT_EQ(load(p), r.want) << r.name;
  }
}

// A colour channel that is not a number (a material's Kd 0e999, read as
// NaN; a PLY face's nan) reads as 0, the others are clamped to 0..255.
TEST_F(SceneModel, ColoursThatAreNotNumbers) {
  put("nan.mtl", "newmtl a\nKd 0e999 1 0.5\nnewmtl b\nKd -1e999 1e999 nan\n");
  std::string ply = "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
                    "element face 2\nproperty list uchar int vertex_indices\nproperty double red\nproperty double green\n"
                    "property double blue\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2 nan 300 -5\n3 0 2 1 inf -inf 1e999\n";
  std::string bin = "ply\nformat binary_little_endian 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                    "property float z\nelement face 1\nproperty list uchar int vertex_indices\nproperty double red\n"
                    "property double green\nproperty double blue\nend_header\n";
  float pts[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  bin.append((const char*)pts, sizeof pts);
  int idx[3] = {0, 1, 2};
  bin += '\x03';
  bin.append((const char*)idx, sizeof idx);
  double rgb[3] = {NAN, 1e300, 7};
  bin.append((const char*)rgb, sizeof rgb);
  const struct {
    const char* name;
    std::string text;
    int col1, col2;
  } rows[] = {
      {"nan.obj", "mtllib nan.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl a\nf 1 2 3\nusemtl b\nf 1 3 2\n", 255 * 256 + 128 * 65536, 255 * 256},
      {"nan.ply", ply, 255 * 256, 1},
      {"nanbin.ply", bin, 255 * 256 + 7 * 65536, 0},
  };
  for (auto& r : rows) {
    EXPECT_EQ(load(put(r.name, r.text)).substr(0, 5), "ok 3 ") << r.name;
    EXPECT_EQ(objtab[0].fcol[1], r.col1) << r.name;
    if (r.col2) {
      EXPECT_EQ(objtab[0].fcol[2], r.col2) << r.name;
    }
  }
}

// Line ends of a carriage return alone are lines as the OBJ reader splits
// them: the same points checked, the same lines named, as with line feeds.
TEST_F(SceneModel, ObjLineEndsAlike) {
  const std::string lines[] = {"v 0 0 0", "v inf nan 1.#INF", "v 0 1 0", "f 1 2 3"};
  const std::string good[] = {"v 0 0 0", "v 1 0 0", "v 0 1 0", "f 1 2 3"};
  for (const char* end : {"\n", "\r\n", "\r"}) {
    std::string bad, ok;
    for (auto& l : lines) bad += l + end;
    for (auto& l : good) ok += l + end;
    EXPECT_EQ(load(put("bad.obj", bad)), "ERR format: a coordinate that is not a finite number (line 2)") << end[0] << end[1];
    EXPECT_EQ(load(put("ok.obj", ok)), "ok 3 1 0.707107");
  }
}

// Coordinates whose box, centre or bounding sphere overflow a double, as
// read or once placed by -c and -u, are refused; nothing infinite reaches
// the table. A side too small for 1 / side is divided by.
TEST_F(SceneModel, CoordinatesPastTheRange) {
  std::string ok = put("ok.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
  ASSERT_EQ(load(ok), "ok 3 1 0.707107");
  static meshobj before;
  memcpy(&before, &objtab[0], sizeof before);
  const struct {
    const char* opts;
    const char* text;
  } rows[] = {
      {"", "v 1.7e308 0 0\nv -1.7e308 0 0\nv 0 1 0\nf 1 2 3\n"},     // the box's side
      {"-c ", "v 1.7e308 0 0\nv 1.7e308 1 0\nv 1.7e308 0 1\nf 1 2 3\n"},  // its centre
      {"", "v 1e200 0 0\nv 0 1e200 0\nv 0 0 1e200\nf 1 2 3\n"},       // the sphere
      {"-u ", "v 1e300 0 0\nv 1e300 1e-300 0\nv 1e300 0 1e-300\nf 1 2 3\n"},  // scaled by -u
  };
  for (auto& r : rows) {
    EXPECT_EQ(load(r.opts + put("far.obj", r.text)), "ERR coordinates too large") << r.text;
    EXPECT_EQ(memcmp(&before, &objtab[0], sizeof before), 0) << r.text;
  }
  std::string tiny = put("tiny.obj", "v 0 0 0\nv 1e-310 0 0\nv 0 1e-310 0\nf 1 2 3\n");
  EXPECT_EQ(load("-u " + tiny), "ok 3 1 0.707107");
  EXPECT_EQ(objtab[0].pnt[2].x, 1);
  EXPECT_EQ(load("-c -u " + tiny), "ok 3 1 0.707107");
  EXPECT_NEAR(objtab[0].pnt[2].x, 0.5, 1e-9);
  EXPECT_EQ(load(put("edge.obj", "v 1e154 0 0\nv 0 1e154 0\nv 0 0 1e154\nf 1 2 3\n")).substr(0, 5), "ok 3 ");
  for (int i = 1; i <= 3; i++) EXPECT_TRUE(std::isfinite(objtab[0].pnt[i].x + objtab[0].pnt[i].y + objtab[0].pnt[i].z));
}

}  // namespace

namespace {

// A PLY of one triangle whose points carry red, green and blue as TYPE
// (full channels: 255 for an integer type, 1 for a float one), in FORMAT
// (ascii, binary_little_endian, binary_big_endian).
std::string rgbply(const std::string& format, const std::string& type) {
  bool real = type == "float" || type == "double";
  std::string t = "ply\nformat " + format + " 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                  "property float z\nproperty " + type + " red\nproperty " + type + " green\nproperty " + type +
                  " blue\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n";
  const float pts[3][3] = {{-2, 2, 0}, {2, 2, 0}, {0, -2, 0}};
  bool big = format == "binary_big_endian";
  auto bytes = [&](const void* v, size_t n) {
    const char* c = (const char*)v;
    for (size_t i = 0; i < n; i++) t += c[big ? n - 1 - i : i];
  };
  for (int k = 0; k < 3; k++) {
    if (format == "ascii") {
      t += std::to_string((int)pts[k][0]) + " " + std::to_string((int)pts[k][1]) + " 0";
      for (int j = 0; j < 3; j++) t += j == k ? (real ? " 1.0" : " 255") : " 0";
      t += "\n";
      continue;
    }
    for (float v : pts[k]) bytes(&v, 4);
    for (int j = 0; j < 3; j++) {
      if (type == "uchar") {
        t += (char)(j == k ? 255 : 0);
      } else if (type == "float") {
        float v = j == k ? 1.0f : 0.0f;
        bytes(&v, 4);
      } else {
        double v = j == k ? 1.0 : 0.0;
        bytes(&v, 8);
      }
    }
  }
  if (format == "ascii") return t + "3 0 1 2\n";
  t += '\x03';
  for (int i : {0, 1, 2}) bytes(&i, 4);
  return t;
}

constexpr int RED = 255, GREEN = 255 << 8, BLUE = 255 << 16, MEAN = 85 | 85 << 8 | 85 << 16;

}  // namespace

// Vertex colours, PLY (uchar, float, double; text and both byte orders) and
// OBJ ("v x y z r g b"): each corner the colour of its point, the face's
// colour their mean, which objinfo says.
TEST_F(SceneModel, VertexColoursEachForm) {
  const struct { const char* name; std::string text; } rows[] = {
      {"a.ply", rgbply("ascii", "uchar")},
      {"b.ply", rgbply("ascii", "float")},
      {"c.ply", rgbply("binary_little_endian", "uchar")},
      {"d.ply", rgbply("binary_little_endian", "float")},
      {"e.ply", rgbply("binary_big_endian", "double")},
      {"f.ply", rgbply("binary_big_endian", "uchar")},
      {"a.obj", "v -2 2 0 1 0 0\nv 2 2 0 0 1 0\nv 0 -2 0 0 0 1\nf 1 2 3\n"},
  };
  for (const auto& r : rows) {
    objreset();
    std::string p = put(r.name, r.text);
    EXPECT_EQ(load(p), "ok 3 1 2.828427") << r.name;
    const meshobj& m = objtab[0];
    ASSERT_NE(m.ccol, nullptr) << r.name;
    EXPECT_EQ(m.nccol, 1) << r.name;
    const int* c = cornercols(m, 1);
    ASSERT_NE(c, nullptr) << r.name;
    EXPECT_EQ(c[0], RED) << r.name;
    EXPECT_EQ(c[1], GREEN) << r.name;
    EXPECT_EQ(c[2], BLUE) << r.name;
    EXPECT_EQ(m.fcol[1], MEAN) << r.name;
    EXPECT_EQ(colbytes(), 3 * 2 * sizeof(int)) << r.name;
    std::string info = callproc(v_objinfo, "0").data;
    EXPECT_EQ(info.substr(info.size() - 17), " 2.828427 colours") << info;
    // -k: the model as it loads without its colours.
    EXPECT_EQ(load("-k " + p), "ok 3 1 2.828427") << r.name;
    EXPECT_EQ(m.ccol, nullptr) << r.name;
    EXPECT_EQ(m.fcol[1], 0) << r.name;
    EXPECT_EQ(colbytes(), 0u) << r.name;
    info = callproc(v_objinfo, "0").data;
    EXPECT_EQ(info.substr(info.size() - 9), " 2.828427") << info;
  }
}

// Channels as each type gives them: integers levels of 0..255 held there,
// floats 0..1 rounded; NaN is 0. Points without all of red, green and blue
// (a list of that name, a property missing, an OBJ line of four or five
// numbers, or words that are no numbers) have no colour, and a face with a
// corner without one keeps its face colour.
TEST_F(SceneModel, VertexColoursOddForms) {
  auto ply = [](const std::string& props, const std::string& rows) {
    return "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n" + props +
           "element face 1\nproperty list uchar int vertex_indices\nend_header\n" + rows + "3 0 1 2\n";
  };
  const std::string u3 = "property ushort red\nproperty short green\nproperty int blue\n";
  const std::string f3 = "property float red\nproperty float green\nproperty float blue\n";
  const struct { const char* name; std::string text; int c0, c1, c2, fcol1; } rows[] = {
      {"types.ply", ply(u3, "0 0 0 300 -5 128\n1 0 0 1 2 3\n0 1 0 0 0 0\n"), 255 | 128 << 16, 1 | 2 << 8 | 3 << 16, 0, 85 | 1 << 8 | 44 << 16},
      {"floats.ply", ply(f3, "0 0 0 nan 2.0 -1\n1 0 0 0.5 0.002 0.001\n0 1 0 inf -inf 0\n"),
       255 << 8, 128 | 1 << 8, 0, 43 | 85 << 8},  // (a text's inf is as its nan)
      {"black.ply", ply(f3, "0 0 0 0 0 0\n1 0 0 0 0 0\n0 1 0 0 0 0\n"), 0, 0, 0, 1},
      {"list.ply", ply("property list uchar uchar red\nproperty uchar green\nproperty uchar blue\n",
                       "0 0 0 1 9 9 9\n1 0 0 1 9 9 9\n0 1 0 1 9 9 9\n"), -1, -1, -1, 0},
      {"nogreen.ply", ply("property uchar red\nproperty uchar blue\n", "0 0 0 9 9\n1 0 0 9 9\n0 1 0 9 9\n"), -1, -1, -1, 0},
      {"four.obj", "v 0 0 0 1\nv 1 0 0 1 0\nv 0 1 0 1 0 0\nf 1 2 3\n", -1, -1, -1, 0},
      {"words.obj", "v 0 0 0 nan 0 0\nv 1 0 0 1 0 0\nv 0 1 0 1 0 0\nf 1 2 3\n", -1, -1, -1, 0},
      {"nan.obj", "v 0 0 0 0e999 0.5 1e999\nv 1 0 0 1 0 0\nv 0 1 0 1 0 0\nf 1 2 3\n", 128 << 8 | 255 << 16, RED, RED,
       170 | 43 << 8 | 85 << 16},
  };
  for (const auto& r : rows) {
    objreset();
    EXPECT_EQ(load(put(r.name, r.text)).substr(0, 7), "ok 3 1 ") << r.name;
    const meshobj& m = objtab[0];
    const int* c = cornercols(m, 1);
    if (r.c0 < 0) {
      EXPECT_EQ(c, nullptr) << r.name;
      EXPECT_EQ(m.ccol, nullptr) << r.name;
    } else {
      ASSERT_NE(c, nullptr) << r.name;
      EXPECT_EQ(c[0], r.c0) << r.name;
      EXPECT_EQ(c[1], r.c1) << r.name;
      EXPECT_EQ(c[2], r.c2) << r.name;
    }
    EXPECT_EQ(m.fcol[1], r.fcol1) << r.name;
  }
  // Points coloured and not in one file: only the face whose corners all
  // have colours takes them; the other keeps its material's.
  objreset();
  put("m.mtl", "newmtl grey\nKd 0.5 0.5 0.5\n");
  EXPECT_EQ(load(put("mixed.obj", "mtllib m.mtl\nusemtl grey\nv 0 0 0 1 0 0\nv 1 0 0 0 1 0\nv 0 1 0 0 0 1\nv 1 1 0\n"
                                  "f 1 2 3\nf 2 4 3\n")).substr(0, 7), "ok 4 2 ");
  const meshobj& m = objtab[0];
  ASSERT_NE(cornercols(m, 1), nullptr);
  EXPECT_EQ(cornercols(m, 2), nullptr);
  EXPECT_EQ(m.fcol[1], MEAN);
  EXPECT_EQ(m.fcol[2], 128 | 128 << 8 | 128 << 16);
}

// Points of one position are joined, each corner keeping the colour the
// file gives its point: two triangles meeting at an edge of red points on
// one side and blue on the other.
TEST_F(SceneModel, JoinedPointsKeepTheirCornersColours) {
  std::string p = put("two.obj", "v 0 0 0 1 0 0\nv 1 0 0 1 0 0\nv 0 1 0 1 0 0\n"
                                 "v 1 0 0 0 0 1\nv 0 1 0 0 0 1\nv 1 1 0 0 0 1\nf 1 2 3\nf 4 6 5\n");
  EXPECT_EQ(load(p).substr(0, 7), "ok 4 2 ");
  const meshobj& m = objtab[0];
  ASSERT_NE(m.ccol, nullptr);
  for (int k = 1; k <= 2; k++) {
    const int* c = cornercols(m, k);
    ASSERT_NE(c, nullptr);
    for (int j = 0; j < 3; j++) EXPECT_EQ(c[j], k == 1 ? RED : BLUE) << k << " " << j;
  }
  EXPECT_EQ(m.fce[1][1], m.fce[2][0]);  // the point at 1 0 0: one point, two colours
  EXPECT_EQ(m.fce[1][2], m.fce[2][2]);
  EXPECT_EQ(m.fcol[1], RED);
  EXPECT_EQ(m.fcol[2], BLUE);
}

// The simplifier keeps points: each kept corner takes the colour of the
// file's first corner at its point, here a colour made of the position.
TEST_F(SceneModel, SimplifiedCornersKeepTheirPointsColours) {
  const int n = 20;
  std::string t;
  auto colof = [](double x, double y) { return (int)(x * 10) | (int)(y * 10) << 8 | 77 << 16; };
  for (int i = 0; i <= n; i++)
    for (int j = 0; j <= n; j++) {
      double x = i, y = j, z = 0.05 * std::sin(i * 0.7) * std::cos(j * 0.9);
      int c = colof(x, y);
      char line[160];
      snprintf(line, sizeof line, "v %g %g %.17g %.17g %.17g %.17g\n", x, y, z, (c & 255) / 255.0,
               (c >> 8 & 255) / 255.0, (c >> 16) / 255.0);
      t += line;
    }
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) {
      int a = i * (n + 1) + j + 1, b = a + n + 1;
      t += "f " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(b + 1) + "\n";
      t += "f " + std::to_string(a) + " " + std::to_string(b + 1) + " " + std::to_string(a + 1) + "\n";
    }
  std::string r = load("-s 100 " + put("grid.obj", t));
  ASSERT_EQ(r.substr(0, 3), "ok ") << r;
  const meshobj& m = objtab[0];
  ASSERT_LE(m.nfce, 100);
  ASSERT_GT(m.nfce, 0);
  ASSERT_EQ(m.nccol, m.nfce);
  for (int k = 1; k <= m.nfce; k++) {
    const int* c = cornercols(m, k);
    ASSERT_NE(c, nullptr) << k;
    for (int j = 0; j < 3; j++) {
      const vec3& q = m.pnt[m.fce[k][j]];
      EXPECT_EQ(c[j], colof(q.x, q.y)) << k << " " << j;
    }
  }
}

// The colours' room: held by the objects with them only, given back by
// objclear, by a load without colours and by the other face loaders
// (which write faces the colours were not read for).
TEST_F(SceneModel, CornerColoursMemory) {
  std::string rgb = put("rgb.ply", rgbply("ascii", "uchar"));
  std::string plain = put("plain.off", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n");
  const size_t one = 3 * 2 * sizeof(int);
  EXPECT_EQ(colbytes(), 0u);
  EXPECT_EQ(load(rgb).substr(0, 3), "ok ");
  EXPECT_EQ(load("-o 3 " + rgb).substr(0, 3), "ok ");
  EXPECT_EQ(load("-o 3 " + rgb).substr(0, 3), "ok ");  // loaded again: the old room goes back
  EXPECT_EQ(colbytes(), 2 * one);
  EXPECT_EQ(callproc(v_objclear, "3").data, "ok");
  EXPECT_EQ(colbytes(), one);
  EXPECT_EQ(load(plain).substr(0, 3), "ok ");
  EXPECT_EQ(colbytes(), 0u);
  EXPECT_EQ(objtab[0].ccol, nullptr);
  std::string info = callproc(v_objinfo, "0").data;
  EXPECT_EQ(info.find("colours"), std::string::npos) << info;
  const struct { procfn fn; std::string arg; } after[] = {
      {v_objclear, "0"},
      {v_loadfce, "2:0:0:1 2 3"},
      {v_loadfce, "1:0:0"},
  };
  for (const auto& a : after) {
    EXPECT_EQ(load(rgb).substr(0, 3), "ok ");
    EXPECT_EQ(colbytes(), one);
    callproc(a.fn, a.arg);
    EXPECT_EQ(colbytes(), 0u) << a.arg;
    EXPECT_EQ(objtab[0].ccol, nullptr) << a.arg;
  }
  // Points alone keep them: the corners are the same.
  EXPECT_EQ(load(rgb).substr(0, 3), "ok ");
  callproc(v_loadpnt, "1:0:0:0 0 0:1 0 0:0 1 0");
  EXPECT_EQ(colbytes(), one);
}
