// povmesh: one whole mesh2 of object 0, its lines, its texture list and the
// calls that send nothing.
#include <gtest/gtest.h>

#include "normals_mesh.h"
#include "support.h"

namespace {

std::string statusnow() { return callproc(v_laststatus, "").data; }

const std::vector<std::string> tetvertices = {
    "vertex_vectors {", "4,", "<0.000000,0.000000,0.000000>,", "<2.000000,0.000000,0.000000>,",
    "<0.000000,2.000000,0.000000>,", "<0.000000,0.000000,2.000000>", "}"};
// smoothnorm2's blocks of the tetrahedron at 130 degrees (its reference example).
const std::vector<std::string> tetnormals = {
    "normal_vectors {", "4,", "<0.707107,0.707107,0.000000>,", "<-0.627963,0.459701,-0.627963>,",
    "<0.459701,-0.627963,-0.627963>,", "<0.459701,-0.627963,-0.627963>", "}"};
const std::vector<std::string> tetindices = {"4,", "<0,2,1>,", "<0,1,3>,", "<0,3,2>,", "<1,2,3>", "}"};

std::vector<std::string> cat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> r;
  for (auto& p : parts) r.insert(r.end(), p.begin(), p.end());
  return r;
}

TEST(PovMesh, Tetrahedron) {
  putmesh(tetra());
  written w = runwriter(v_povmesh, "tet.inc 130");
  EXPECT_EQ(w.code, RCONT);
  std::vector<std::string> face = {"face_indices {"}, normal = {"normal_indices {"};
  face.insert(face.end(), tetindices.begin(), tetindices.end());
  normal.insert(normal.end(), tetindices.begin(), tetindices.end());
  EXPECT_EQ(w.cmds, writes("tet.inc", cat({{"mesh2 {"}, tetvertices, tetnormals, face, normal,
                                           {"pigment { srgb <0.8,0.8,0.8> }", "}"}})));
  EXPECT_EQ(w.data, "/write tet.inc }");
  EXPECT_EQ(statusnow(), "ok wrote 4 faces");
}

// The face colours, each once and ascending, then the neutral grey for the
// faces without one; the channels as the host draws them (the low 24 bits).
TEST(PovMesh, TextureList) {
  const struct { std::vector<int> col; std::vector<std::string> list, faces; } rows[] = {
      {{255, 0, 65280, 255},
       {"3,", "texture { pigment { srgb <255,0,0>/255 } }", "texture { pigment { srgb <0,255,0>/255 } }",
        "texture { pigment { srgb <0.8,0.8,0.8> } }"},
       {"<0,2,1>,0,", "<0,1,3>,2,", "<0,3,2>,1,", "<1,2,3>,0"}},
      {{11453616, 11453616, 11453616, 11453616},
       {"1,", "texture { pigment { srgb <176,196,174>/255 } }"},
       {"<0,2,1>,0,", "<0,1,3>,0,", "<0,3,2>,0,", "<1,2,3>,0"}},
      {{16777216, 16777216 + 5, 5, -1},  // 0x1000000 draws black, -1 white
       {"3,", "texture { pigment { srgb <0,0,0>/255 } }", "texture { pigment { srgb <5,0,0>/255 } }",
        "texture { pigment { srgb <255,255,255>/255 } }"},
       {"<0,2,1>,0,", "<0,1,3>,1,", "<0,3,2>,1,", "<1,2,3>,2"}},
  };
  for (auto& r : rows) {
    putmesh(tetra());
    for (int f = 0; f < 4; f++) objtab[0].fcol[f + 1] = r.col[(size_t)f];
    written w = runwriter(v_povmesh, "tet.inc 130");
    std::vector<std::string> list = {"texture_list {"}, face = {"face_indices {", "4,"}, normal = {"normal_indices {"};
    list.insert(list.end(), r.list.begin(), r.list.end());
    list.push_back("}");
    face.insert(face.end(), r.faces.begin(), r.faces.end());
    face.push_back("}");
    normal.insert(normal.end(), tetindices.begin(), tetindices.end());
    EXPECT_EQ(w.cmds, writes("tet.inc", cat({{"mesh2 {"}, tetvertices, tetnormals, list, face, normal, {"}"}})))
        << r.list[1];
  }
}

// The normals are smoothnorm2's, line for line; the scale moves the points
// only; ANGLE and SCALE default to 60 and 1.
TEST(PovMesh, NormalsScaleAndDefaults) {
  putmesh(sphere(6, 8));
  written two = runwriter(v_smoothnorm2, "60 0 s.inc");
  written w = runwriter(v_povmesh, "s.inc");
  const meshobj& o = objtab[0];
  size_t np = (size_t)o.npnt, nf = (size_t)o.nfce;
  ASSERT_EQ(w.cmds.size(), 1 + (np + 3) + (np + 3) + 2 * (nf + 3) + 2);
  std::vector<std::string> nrm(w.cmds.begin() + (long)np + 4, w.cmds.begin() + (long)(2 * np + 7));
  EXPECT_EQ(nrm, std::vector<std::string>(two.cmds.begin(), two.cmds.begin() + (long)np + 3));
  std::vector<std::string> idx(w.cmds.end() - (long)nf - 5, w.cmds.end() - 2);
  EXPECT_EQ(idx, std::vector<std::string>(two.cmds.end() - (long)nf - 3, two.cmds.end()));
  EXPECT_EQ(runwriter(v_povmesh, "s.inc 60 1").cmds, w.cmds);
  EXPECT_NE(runwriter(v_povmesh, "s.inc 20").cmds, w.cmds);
  written big = runwriter(v_povmesh, "s.inc 60 -2.5");
  EXPECT_EQ(big.cmds[3], "/write s.inc <-0.000000,-0.000000,-2.500000>,");  // point 1, (0,0,1)
  big.cmds.erase(big.cmds.begin() + 3, big.cmds.begin() + (long)np + 3);
  w.cmds.erase(w.cmds.begin() + 3, w.cmds.begin() + (long)np + 3);
  EXPECT_EQ(big.cmds, w.cmds);  // nothing else changes
}

// Refused calls send nothing, leave data and the carried token as they
// were, and say why.
TEST(PovMesh, Refusals) {
  const std::string n99(99, 'f');
  const struct { meshdef m; std::string arg, why; } rows[] = {
      {tetra(), "", "ERR no file name: povmesh FILE [ANGLE [SCALE]]"},
      {tetra(), "   ", "ERR no file name: povmesh FILE [ANGLE [SCALE]]"},
      {tetra(), "-c", "ERR bad file name"},
      {tetra(), "t.inc 60 1 2", "ERR more than FILE [ANGLE [SCALE]]"},
      {tetra(), "t.inc 60 x", "ERR not a number after the file name (quote a name with spaces)"},
      {tetra(), "t.inc 60 0", "ERR the scale must be a number other than 0"},
      {tetra(), "t.inc 60 1e999", "ERR the scale must be a number other than 0"},
      {{}, "t.inc", "ERR nothing loaded"},
      {{{{0, 0, 0}, {1, 0, 0}}, {{1, 2, 3}}}, "t.inc", "ERR a face names a point that is not loaded"},
      // "/write ", 99, " <", three of 304 characters ("-", 296 digits, ".000000"),
      // two commas and ">,": 1024 characters, one more than a command carries.
      {{{{-2e295, -2e295, -2e295}, {1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}}}, n99, "ERR a point too large to write"},
      {{{{1e300, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}}}, "t.inc 60 1e10", "ERR a point too large to write"},
      {tetra(), std::string(1100, 'a'), "ERR argument too long"},
  };
  for (auto& r : rows) {
    putmesh(r.m);
    tokreset();
    tokget("kept", 1, ' ');
    written w = runwriter(v_povmesh, r.arg);
    EXPECT_EQ(w.code, RCONT);
    EXPECT_TRUE(w.cmds.empty()) << r.arg.substr(0, 40);
    EXPECT_EQ(w.data, r.arg.size() < DATAMAX ? r.arg : w.data);
    EXPECT_EQ(statusnow(), r.why) << r.arg.substr(0, 40);
    EXPECT_STREQ(tokget("", 1, ' '), "kept");
  }
  // A digit fewer each (the double nearest 1e295 lies below it): 1021 characters.
  putmesh({{{-1e295, -1e295, -1e295}, {1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}}});
  written w = runwriter(v_povmesh, n99);
  ASSERT_GT(w.cmds.size(), 3u);
  EXPECT_EQ(w.cmds[3].size(), 1021u);
}

}  // namespace
