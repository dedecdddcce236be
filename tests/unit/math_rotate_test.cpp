// Point rotation: direction, axis scaling, sine and cosine as given, and
// replies too long for data.
#include <cmath>
#include <string>

#include "support.h"
#include "mathlib.h"
#include "mathrows.h"

namespace {

TEST(MathRotate, Replies) {
  const std::string M = "-1.7976931348623157e308";
  const mathrow rows[] = {
      MROW(drotation, "1.5707963267948966 0 0 1 1 0 0", "0.000000 -1.000000 0.000000"),
      MROW(drotate, "1 0 0 0 1 1 0 0", "0.000000 -1.000000 0.000000"),
      MROW(drotation, "2.0943951023931953 1 1 1 1 0 0", "0.000000 0.000000 1.000000"),
      MROW(drotation, "3.141592653589793 0 1 0 1 2 3", "-1.000000 2.000000 -3.000000"),
      MROW(drotate, "0.5 0.8660254037844387 0 0 2 2 0 0", "1.732051 -1.000000 0.000000"),
      MROW(drotation, "0.5 0 0 0 1 2 3", "0.877583 1.755165 2.632748"),
      MROW(drotate, "0 2 0 0 5 1 2 3", "2.000000 4.000000 3.000000"),
      MROW(drotate, "-1 0 0 0 -1 1 0 0", "0.000000 -1.000000 0.000000"),  // both reversed: the same turn
      MROW(drotate, "1 0 1 0 0 0 1 0", "0.000000 0.000000 -1.000000"),
      MROW(drotate, "0 -1 0 0 0 1 2 3", "-1.000000 -2.000000 -3.000000"),  // zero axis: c·P
      // missing tokens repeat the last one found: the point is 7 7 7
      MROW(drotate, "0 1 0 0 1 7", "7.000000 7.000000 7.000000"),
      MROW(drotation, "", "7.000000 7.000000 7.000000"),
      MROW(drotate, "0 1 0 0 1 -0.0000001 2.5 1e-7", "-0.000000 2.500000 0.000000"),
      MROW(drotate, "0 1 0 0 1 1e20 -1e20 0.5", "100000000000000000000.000000 -100000000000000000000.000000 0.500000"),
      MROW(drotate, "0 1 0 0 1 1e300 0 0", E300DIGITS + std::string(".000000 0.000000 0.000000")),
      MROW(drotate, "0 1 0 0 1 1e400 0 0", "inf nan nan"),
      // replies over 899 characters are refused, never cut
      MROW(drotate, "0 1 0 0 1 1e300 1e300 1e300", "ERR reply too long"),
      MROW(drotate, "0 1 0 0 1 " + M + " " + M + " " + M, "ERR reply too long"),
      MROW(drotate, "0 1 0 0 1 1e300 1e300 2e274", "ERR reply too long"),  // 900 characters
      MROW(drotation, "0 0 0 1 1e300 1e300 1e300", "ERR reply too long"),
  };
  runrows(rows, sizeof rows / sizeof rows[0]);
}

TEST(MathRotate, LongestReplyThatFits) {
  callres r = callproc(v_drotate, "0 1 0 0 1 1e300 1e300 2e273");  // 308 + 308 + 281 and two spaces
  EXPECT_EQ(r.code, RTEXT);
  EXPECT_EQ(r.data.size(), 899u);
  EXPECT_EQ(r.data.substr(0, 301), E300DIGITS);
  EXPECT_EQ(r.data.substr(r.data.size() - 7), ".000000");
}

// A refused reply leaves the carried-over token as the call found it.
TEST(MathRotate, RefusalKeepsTheToken) {
  tokreset();
  tokget("x 9", 2, ' ');
  EXPECT_EQ(callproc(v_drotate, "0 1 0 0 1 1e300 1e300 1e300").data, "ERR reply too long");
  EXPECT_STREQ(tokget("", 1, ' '), "9");
}

// rotsincos and rotangle agree with the formula c·P + s·(P × u) + (1 − c)(u·P)u.
TEST(MathRotate, VectorForm) {
  const vec3 axes[] = {{0, 0, 1}, {1, 2, 3}, {-0.5, 4, 0.25}, {3, 0, -7}};
  const vec3 pts[] = {{1, 0, 0}, {0.3, -2, 5}, {-4, 1, 1}};
  for (double ang : {0.1, 1.0, -2.5, 3.0})
    for (const vec3& a : axes)
      for (const vec3& p : pts) {
        double l = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
        vec3 u{a.x / l, a.y / l, a.z / l};
        double s = std::sin(ang), c = std::cos(ang), d = u.x * p.x + u.y * p.y + u.z * p.z;
        vec3 x = veccross(p, u);
        vec3 want{c * p.x + s * x.x + (1 - c) * d * u.x, c * p.y + s * x.y + (1 - c) * d * u.y,
                  c * p.z + s * x.z + (1 - c) * d * u.z};
        vec3 got = p;
        rotangle(ang, a, got);
        EXPECT_NEAR(got.x, want.x, 1e-12);
        EXPECT_NEAR(got.y, want.y, 1e-12);
        EXPECT_NEAR(got.z, want.z, 1e-12);
      }
}

}  // namespace
