// 4x4 inversion: Gauss-Jordan on the matrix beside the identity, partial
// pivoting by exchanging row handles. Scripts compare the digits (down to
// the signs of zeros), so the order of operations below is fixed.
#include <cmath>

#include "host.h"
#include "mathlib.h"

static void swap(double*& a, double*& b) {
  double* t = a;
  a = b;
  b = t;
}

// Strictly greater: of equal magnitudes the upper row stays.
static void pivot(double*& up, double*& down, int col) {
  if (std::fabs(down[col]) > std::fabs(up[col])) swap(down, up);
}

bool inv4x4(const double m[16], double out[16]) {
  double w[4][8];
  double* r[4];
  for (int i = 0; i < 4; i++) {
    for (int j = 0; j < 4; j++) {
      w[i][j] = m[4 * j + i];
      w[i][4 + j] = i == j ? 1.0 : 0.0;
    }
    r[i] = w[i];
  }

  // first column
  pivot(r[2], r[3], 0);
  pivot(r[1], r[2], 0);
  pivot(r[0], r[1], 0);
  if (r[0][0] == 0.0) return false;
  double f1 = r[1][0] / r[0][0], f2 = r[2][0] / r[0][0], f3 = r[3][0] / r[0][0];
  for (int j = 1; j < 8; j++) {
    double s = r[0][j];
    if (j >= 4 && s == 0.0) continue;  // the identity's zeros change nothing, not even a zero's sign
    r[1][j] = r[1][j] - f1 * s;
    r[2][j] = r[2][j] - f2 * s;
    r[3][j] = r[3][j] - f3 * s;
  }

  // second column
  pivot(r[2], r[3], 1);
  pivot(r[1], r[2], 1);
  if (r[1][1] == 0.0) return false;
  f2 = r[2][1] / r[1][1];
  f3 = r[3][1] / r[1][1];
  for (int j = 2; j < 8; j++) {
    double s = r[1][j];
    if (j >= 4 && s == 0.0) continue;
    r[2][j] = r[2][j] - f2 * s;
    r[3][j] = r[3][j] - f3 * s;
  }

  // third column
  pivot(r[2], r[3], 2);
  if (r[2][2] == 0.0) return false;
  f3 = r[3][2] / r[2][2];
  for (int j = 3; j < 8; j++) r[3][j] = r[3][j] - f3 * r[2][j];

  if (r[3][3] == 0.0) return false;

  // back substitution, one row at a time over the right half
  double s = 1.0 / r[3][3];
  for (int j = 4; j < 8; j++) r[3][j] = r[3][j] * s;
  double g = r[2][3];
  s = 1.0 / r[2][2];
  for (int j = 4; j < 8; j++) r[2][j] = s * (r[2][j] - r[3][j] * g);
  g = r[1][3];
  for (int j = 4; j < 8; j++) r[1][j] = r[1][j] - r[3][j] * g;
  g = r[0][3];
  for (int j = 4; j < 8; j++) r[0][j] = r[0][j] - r[3][j] * g;
  g = r[1][2];
  s = 1.0 / r[1][1];
  for (int j = 4; j < 8; j++) r[1][j] = s * (r[1][j] - r[2][j] * g);
  g = r[0][2];
  for (int j = 4; j < 8; j++) r[0][j] = r[0][j] - r[2][j] * g;
  g = r[0][1];
  s = 1.0 / r[0][0];
  for (int j = 4; j < 8; j++) r[0][j] = s * (r[0][j] - r[1][j] * g);

  for (int i = 0; i < 4; i++)
    for (int c = 0; c < 4; c++) out[4 * c + i] = r[i][4 + c];
  return true;
}

// 16 numbers, column by column; the inverse in the same order as sixteen
// "%f" numbers, or "0" for a singular matrix. Extreme magnitudes need up to
// 5087 characters: such a reply is refused, never cut.
VPROC(invmatrix) {
  if (!data) return RHALT;
  if (toolong(data)) return refuse(data, "argument too long");
  double m[16], inv[16];
  for (int k = 0; k < 16; k++) m[k] = opreal(data, k + 1);
  char b[DATAMAX];
  txt t = txtopen(b, sizeof b);
  if (!inv4x4(m, inv)) {
    txtint(t, 0);
    return mreply(data, t);
  }
  for (int k = 0; k < 16; k++) {
    if (k) txtchr(t, ' ');
    txtfix(t, inv[k], 6);
  }
  return mreply(data, t);
}
