// The vector helpers of geom.h that are not inline: exact scaling by powers
// of two, unit vectors without overflow or underflow, and angles.
#include "geom.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "crmath.h"

// Built from its bits, and scaling is one multiplication, rounded once by
// the processor: the same on both builds, whatever each C library's ldexp
// does below the normal range.
double pow2(int k) {
  uint64_t b = k >= -1022 ? (uint64_t)(k + 1023) << 52 : (uint64_t)1 << (k + 1074);
  double d;
  memcpy(&d, &b, sizeof d);
  return d;
}

// Past 2^1023 upward in two steps: a product scaled up is exact while it
// does not overflow, so the two round nothing.
vec3 vecscale(const vec3& v, int k) {
  if (k > 1023) return vecscale(vecscale(v, k - 1023), 1023);
  double f = pow2(k);
  return vec3{v.x * f, v.y * f, v.z * f};
}

int vecexp(const vec3& v) {
  double m = 0;
  for (double c : {v.x, v.y, v.z}) {
    double f = std::fabs(c);
    if (f > m) m = f;  // a NaN never is
  }
  return m > 0 && m <= DBL_MAX ? std::ilogb(m) : 0;
}

// A face whose largest coordinate lies within 2^-400..2^400 in magnitude
// gives its side lengths, depth key and cross product without overflow
// (its sides stay within 2^402, the products of two within 2^804) and
// loses no digits to underflow but in parts smaller than 2^-450 of that
// coordinate: it is computed as it always was (every face of an ordinary
// frame). Any other is first scaled by the power of two that brings that
// coordinate to 1..2, which is exact: a view scaled by 2^k keys and faces
// as the view unscaled (keys 2^k times as large, the same directions), for
// every k that leaves the coordinates finite. (PLAINLO and PLAINHI: geom.h.)

// 0 for a face computed as it stands; else the exponent of its largest
// coordinate (also 0 for one of no size, or one not finite: no scale mends it).
int faceexp(const vec3& a, const vec3& b, const vec3& c) {
  double m = 0;
  for (double v : {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z}) {
    double f = std::fabs(v);
    if (f > m) m = f;  // a NaN never is
  }
  if (!(m > 0 && m <= DBL_MAX) || (m >= PLAINLO && m <= PLAINHI)) return 0;
  return std::ilogb(m);
}

// The sum of squares is exact enough wherever it lies between SUMLO and the
// largest double: a square too small to be a normal double is then below
// 2^-120 of the sum and cannot change it. Outside, where the squares
// overflow (components from about 1e154) or lose their digits, v is first
// scaled by the power of two that brings its largest component to 1..2,
// which is exact and leaves the quotients as they would be without
// rounding's limits; inside, nothing is scaled, so that ordinary vectors
// give the bits they always gave. (Zero stays zero, and a vector with an
// infinite or NaN component has no direction either way.)
constexpr double SUMLO = 0x1p-900;

void vecunit(vec3& v) {
  double s = v.x * v.x + v.y * v.y + v.z * v.z;
  if (!(s >= SUMLO && s <= DBL_MAX) && s == s) {
    v = vecscale(v, -vecexp(v));
    s = v.x * v.x + v.y * v.y + v.z * v.z;
  }
  double l = std::sqrt(s);
  if (l == 0.0) l = 1.0;
  v.x = v.x / l;
  v.y = v.y / l;
  v.z = v.z / l;
}

double dotangle(double d) { return cracos(d < -1.0 ? -1.0 : d > 1.0 ? 1.0 : d); }

double vecangle(vec3& a, vec3& b) {
  vecunit(a);
  vecunit(b);
  return dotangle(vecdot(a, b));
}

double ptangle(const vec3& p, const vec3& q, const vec3& r) {
  vec3 u{q.x - p.x, q.y - p.y, q.z - p.z};
  vec3 w{r.x - p.x, r.y - p.y, r.z - p.z};
  vecunit(u);
  vecunit(w);
  return dotangle(vecdot(u, w));
}

// The turn of dobjview and objplace: about the model's y axis by yaw, then x
// by pitch, then the view's z by roll.
void turnmatrix(double yaw, double pitch, double roll, double m[3][3]) {
  double cy = crcos(yaw), sy = crsin(yaw), cp = crcos(pitch), sp = crsin(pitch), cr = crcos(roll), sr = crsin(roll);
  double ry[3][3] = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
  double rx[3][3] = {{1, 0, 0}, {0, cp, -sp}, {0, sp, cp}};
  double rz[3][3] = {{cr, -sr, 0}, {sr, cr, 0}, {0, 0, 1}};
  double t[3][3];
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) t[i][j] = rx[i][0] * ry[0][j] + rx[i][1] * ry[1][j] + rx[i][2] * ry[2][j];
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) m[i][j] = rz[i][0] * t[0][j] + rz[i][1] * t[1][j] + rz[i][2] * t[2][j];
}
