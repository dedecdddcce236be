// 4x4 inversion: the examples, singular matrices, pivot ties, replies too
// long for data, and a differential test against a plain inverse.
#include <cmath>
#include <random>
#include <string>

#include "mathlib.h"
#include "mathrows.h"

namespace {

TEST(MathInvert, Replies) {
  const mathrow rows[] = {
      MROW(invmatrix, "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1",
           "1.000000 0.000000 0.000000 0.000000 0.000000 1.000000 0.000000 0.000000 "
           "0.000000 0.000000 1.000000 0.000000 0.000000 0.000000 0.000000 1.000000"),
      // column by column: numbers 13 to 15 are the translation
      MROW(invmatrix, "2 0 0 0 0 4 0 0 0 0 8 0 1 2 3 1",
           "0.500000 0.000000 0.000000 0.000000 0.000000 0.250000 0.000000 0.000000 "
           "0.000000 0.000000 0.125000 0.000000 -0.500000 -0.500000 -0.375000 1.000000"),
      // the negative zeros follow from the order of operations
      MROW(invmatrix, "0 1 0 0 -1 0 0 0 0 0 1 0 0 0 0 1",
           "0.000000 -1.000000 0.000000 0.000000 1.000000 -0.000000 0.000000 0.000000 "
           "0.000000 -0.000000 1.000000 0.000000 0.000000 -0.000000 0.000000 1.000000"),
      // the only nonzero of the first column is in the last row
      MROW(invmatrix, "0 0 0 1 0 0 1 0 0 1 0 0 1 0 0 0",
           "0.000000 0.000000 0.000000 1.000000 0.000000 0.000000 1.000000 0.000000 "
           "0.000000 1.000000 0.000000 0.000000 1.000000 0.000000 0.000000 0.000000"),
      // tied pivots keep the upper row: exchanging them would give 0.000000 third
      MROW(invmatrix, "1 -1 1 -1 1 -3 0.5 2 -2 2 3 -2 -3 5 -3 1",
           "6.500000 2.000000 -0.000000 2.500000 5.166667 1.666667 0.166667 2.166667 "
           "3.333333 1.333333 0.333333 1.333333 3.666667 1.666667 0.166667 1.666667"),
      // no tolerance: nearly singular is not singular
      MROW(invmatrix, "1 2 3 4 2 4 6 8.000000000000002 0 1 0 0 0 0 1 0",
           "4503599627370497.000000 -2251799813685248.000000 -2.000000 -4.000000 0.000000 -0.000000 1.000000 "
           "-0.000000 0.000000 -0.000000 0.000000 1.000000 -1125899906842624.000000 562949953421312.000000 "
           "0.000000 0.250000"),
      // singular: one token
      MROW(invmatrix, "1 2 3 4 2 4 6 8 0 1 0 0 0 0 1 0", "0"),
      MROW(invmatrix, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "0"),
      MROW(invmatrix, "0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 0", "0"),
      MROW(invmatrix, "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 0", "0"),
      MROW(invmatrix, "", "0"),
      // fifteen numbers: number 16 repeats the fifteenth, 0
      MROW(invmatrix, "2 0 0 0 0 2 0 0 0 0 2 0 0 0 0", "0"),
      // ... and the last number present when it is not 0
      MROW(invmatrix, "2 0 0 0 0 2 0 0 0 0 2 0 0 0 4",
           "0.500000 0.000000 0.000000 0.000000 0.000000 0.500000 0.000000 0.000000 "
           "0.000000 0.000000 0.500000 0.000000 0.000000 0.000000 -0.500000 0.250000"),
      MROW(invmatrix, "1e300 0 0 0 0 1e300 0 0 0 0 1e300 0 0 0 0 -1.7976931348623157e308",
           "0.000000 0.000000 0.000000 -0.000000 0.000000 0.000000 0.000000 -0.000000 "
           "0.000000 0.000000 0.000000 -0.000000 0.000000 0.000000 0.000000 -0.000000"),
      MROW(invmatrix, "1e-20 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1",
           "100000000000000000000.000000 0.000000 0.000000 0.000000 0.000000 1.000000 0.000000 0.000000 "
           "0.000000 0.000000 1.000000 0.000000 0.000000 0.000000 0.000000 1.000000"),
      MROW(invmatrix, "1e-310 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1",
           "inf 0.000000 0.000000 0.000000 nan 1.000000 0.000000 0.000000 "
           "nan 0.000000 1.000000 0.000000 nan 0.000000 0.000000 1.000000"),
      // an inverse too long for data is refused, never cut
      MROW(invmatrix, "1e-300 0 0 0 0 1e-300 0 0 0 0 1e-300 0 0 0 0 1e-300", "ERR reply too long"),
      MROW(invmatrix, "1e-300 0 0 0 0 1e-300 0 0 0 0 1e-300 0 0 0 0 1", "ERR reply too long"),
  };
  runrows(rows, sizeof rows / sizeof rows[0]);
}

// A plain inverse: cofactors over the determinant, in long double.
void plaininv(const double m[16], long double out[16]) {
  auto a = [&](int r, int c) { return (long double)m[4 * c + r]; };
  long double cof[4][4];
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) {
      long double s[3][3];
      for (int i = 0, si = 0; i < 4; i++) {
        if (i == r) continue;
        for (int j = 0, sj = 0; j < 4; j++)
          if (j != c) s[si][sj++] = a(i, j);
        si++;
      }
      long double d = s[0][0] * (s[1][1] * s[2][2] - s[1][2] * s[2][1]) -
                      s[0][1] * (s[1][0] * s[2][2] - s[1][2] * s[2][0]) +
                      s[0][2] * (s[1][0] * s[2][1] - s[1][1] * s[2][0]);
      cof[r][c] = (r + c) % 2 ? -d : d;
    }
  long double det = 0;
  for (int c = 0; c < 4; c++) det += a(0, c) * cof[0][c];
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) out[4 * c + r] = cof[c][r] / det;  // inverse = adjugate / det
}

// Well-conditioned matrices (a dominant diagonal, rows shuffled so that the
// pivoting has work to do): the fixed operation order is a true inverse.
TEST(MathInvert, MatchesAPlainInverse) {
  std::mt19937 rng(2024);
  std::uniform_real_distribution<double> noise(-1.0, 1.0), scale(0.25, 8.0);
  for (int n = 0; n < 2000; n++) {
    double a[4][4];
    for (int r = 0; r < 4; r++)
      for (int c = 0; c < 4; c++) a[r][c] = noise(rng) + (r == c ? 4.0 : 0.0);
    int perm[4] = {0, 1, 2, 3};
    std::shuffle(perm, perm + 4, rng);
    double k = scale(rng), m[16], inv[16];
    for (int r = 0; r < 4; r++)
      for (int c = 0; c < 4; c++) m[4 * c + r] = k * a[perm[r]][c];
    ASSERT_TRUE(inv4x4(m, inv));
    long double want[16];
    plaininv(m, want);
    for (int i = 0; i < 16; i++) EXPECT_NEAR(inv[i], (double)want[i], 1e-9) << "matrix " << n << " entry " << i;
    for (int r = 0; r < 4; r++)
      for (int c = 0; c < 4; c++) {
        double s = 0;
        for (int j = 0; j < 4; j++) s += m[4 * j + r] * inv[4 * c + j];
        EXPECT_NEAR(s, r == c ? 1.0 : 0.0, 1e-9) << "matrix " << n << " row " << r << " col " << c;
      }
  }
}

TEST(MathInvert, SingularLeavesOutUntouched) {
  const double m[16] = {1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 0, 0, 0, 1, 0};
  double out[16];
  for (double& v : out) v = 42.0;
  EXPECT_FALSE(inv4x4(m, out));
  for (double v : out) EXPECT_EQ(v, 42.0);
}

}  // namespace
