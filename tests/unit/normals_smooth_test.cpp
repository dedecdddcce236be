// Vertex normal smoothing: which neighbours count, when a point settles, and
// against which face its neighbours are measured.
#include <gtest/gtest.h>

#include "normals_mesh.h"

namespace {

const std::string Z = "0.000000,0.000000,0.000000";

// Runs the writers' calling order (faces ascending, corners a b c) and
// returns what nrmvert gave at each corner, six decimals.
std::vector<std::string> corners(double angle) {
  std::vector<std::string> r;
  nrmprep(false);
  const meshobj& o = objtab[0];
  for (int f = 1; f <= o.nfce; f++) {
    vec3 n = nrmface(f);
    for (int j = 0; j < 3; j++) r.push_back(fmt6(nrmvert(o.fce[f][j], n, angle)));
  }
  return r;
}

struct smoothrow {
  const char* what;
  meshdef mesh;
  double angle;
  std::vector<std::string> want;  // per corner, in calling order
};

TEST(NormalSmooth, CornersInCallingOrder) {
  const std::string Y = "0.000000,1.000000,0.000000";
  const std::string p1 = "0.707107,0.707107,0.000000", p2 = "-0.627963,0.459701,-0.627963",
                    p34 = "0.459701,-0.627963,-0.627963";
  meshdef fan{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}},
              {{1, 2, 3}, {1, 3, 4}, {1, 4, 5}, {1, 5, 6}, {1, 6, 2}}};
  const std::vector<smoothrow> rows = {
      // A face never counts for its own corners: a lone triangle settles nothing.
      {"one triangle", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}}}, 100, {Z, Z, Z}},
      {"one triangle, 180", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}}}, 180, {Z, Z, Z}},
      // The shared points settle at face 1 to face 2's normal alone, and face 2
      // finds them settled; the lone corners never settle.
      {"perpendicular, 100", perpendicular(), 100, {Y, Y, Z, Y, Y, Z}},
      // pi/2 * RADDEG is 90.00000000000009: not below 90.
      {"perpendicular, 90", perpendicular(), 90, {Z, Z, Z, Z, Z, Z}},
      {"perpendicular, 90.0000000000001", perpendicular(), 90.0000000000001, {Y, Y, Z, Y, Y, Z}},
      {"perpendicular, 0.1", perpendicular(), 0.1, {Z, Z, Z, Z, Z, Z}},
      {"perpendicular, 0.05", perpendicular(), 0.05, {Z, Z, Z, Z, Z, Z}},
      // Every neighbour in a flat fan lies at 0 degrees: nothing settles.
      {"coplanar fan", fan, 100, std::vector<std::string>(15, Z)},
      // Point 1 and 3 settle at face 1, then point 2; point 4 at face 2.
      {"tetrahedron, 130", tetra(), 130, {p1, p34, p2, p1, p2, p34, p1, p34, p34, p2, p34, p34}},
  };
  for (const smoothrow& r : rows) {
    putmesh(r.mesh);
    EXPECT_EQ(corners(r.angle), r.want) << r.what;
  }
}

TEST(NormalSmooth, TetrahedronFaceNormals) {
  putmesh(tetra());
  nrmprep(false);
  const char* want[] = {"0.000000,0.000000,1.000000", "0.000000,1.000000,0.000000",
                        "1.000000,0.000000,0.000000", "-0.577350,-0.577350,-0.577350"};
  for (int f = 1; f <= 4; f++) EXPECT_EQ(fmt6(nrmface(f)), want[f - 1]) << "face " << f;
}

TEST(NormalSmooth, SettledPointIgnoresLaterFaces) {
  // Point 1 settles at face 1 against face 2 (angle 100); face 3, at 180
  // degrees from face 1, later gets that same normal back.
  putmesh({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, -1, 0}},
           {{1, 2, 3}, {1, 2, 4}, {1, 2, 5}}});
  nrmprep(false);
  vec3 n1 = nrmface(1);
  EXPECT_EQ(fmt6(nrmvert(1, n1, 100)), "0.000000,1.000000,0.000000");
  EXPECT_TRUE(nrmsettled(1));
  vec3 n3 = nrmface(3);
  EXPECT_EQ(fmt6(n3), "0.000000,0.000000,1.000000");
  EXPECT_EQ(fmt6(nrmvert(1, n3, 1)), "0.000000,1.000000,0.000000");
}

TEST(NormalSmooth, UnsetMarkerAndFlip) {
  putmesh(tetra());
  objtab[0].pnt[3].y = 5;
  nrmprep(true);
  EXPECT_EQ(fmt6(objtab[0].tpnt[3]), "0.000000,-5.000000,0.000000");
  EXPECT_EQ(fmt6(nrmtab[4]), "0.100000,0.100000,0.100000");
  EXPECT_FALSE(nrmsettled(4));
  nrmprep(false);
  EXPECT_EQ(fmt6(objtab[0].tpnt[3]), "0.000000,5.000000,0.000000");
}

TEST(NormalSmooth, DegenerateFaceNamingAPointTwice) {
  // Face 1 names point 1 twice: its normal is zero, so every neighbour lies at
  // pi/2 * RADDEG = 90.00000000000009 degrees from it and counts exactly when the
  // angle is above that. Face 1 itself adds its zero normal once.
  meshdef m{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{1, 1, 2}, {1, 2, 3}, {1, 4, 2}}};
  const struct { double angle; const char* want; } rows[] = {
      {90.00000000000009, "0.000000,0.000000,0.000000"},
      {90.0000000000001, "0.000000,-0.707107,-0.707107"},
  };
  for (auto& r : rows) {
    putmesh(m);
    nrmprep(false);
    vec3 n = nrmface(1);
    EXPECT_EQ(fmt6(n), Z);
    EXPECT_EQ(fmt6(nrmvert(1, n, r.angle)), r.want) << r.angle;
  }
}

TEST(NormalSmooth, FirstFaceWithANormal) {
  // Point 1: face 1 is degenerate, face 2 is the first with a normal.
  // Point 5 is named by no face.
  putmesh({{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {9, 9, 9}}, {{1, 2, 3}, {1, 2, 4}, {1, 4, 2}}});
  nrmprep(false);
  EXPECT_EQ(fmt6(nrmfirst(1)), "0.000000,0.000000,-1.000000");
  EXPECT_EQ(fmt6(nrmfirst(3)), Z);
  EXPECT_EQ(fmt6(nrmfirst(5)), Z);
}

}  // namespace
