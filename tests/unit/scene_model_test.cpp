// loadmodel on small files written for each case: what each reader stores
// (points joined, polygons fanned, colours), the options, and refusals that
// leave the table as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "harness.h"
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
  const std::string bad = "ERR bad option: the options are -c, -u and -s N, alone or together (-cu, -s5000, "
                          "-cus 5000), before the file's name";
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

}  // namespace
