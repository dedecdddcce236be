// Point rotation about an axis through the origin. Scripts compare the
// digits, so every sum runs left to right exactly as written.
#include <cmath>

#include "host.h"
#include "mathlib.h"

// P' = c·P + s·(P × u) + (1 − c)(u·P)u: the transpose of the usual
// right-hand matrix, so a positive angle turns clockwise seen from the
// axis tip. The length of (s, c) also scales the part across the axis.
void rotsincos(const double sc[2], const vec3& axis, vec3& p) {
  double s = sc[0], c = sc[1];
  double l = std::sqrt((axis.x * axis.x + axis.y * axis.y) + axis.z * axis.z);
  if (l == 0.0) l = 1.0;  // a zero axis stays zero: the result is c·P
  double ux = axis.x / l, uy = axis.y / l, uz = axis.z / l;
  double xx = ux * ux, yy = uy * uy, zz = uz * uz;
  double xy = ux * uy, yz = uy * uz, zx = uz * ux;
  double xs = ux * s, ys = uy * s, zs = uz * s;
  double t = 1.0 - c;
  double x = (t * xx + c) * p.x + (t * xy + zs) * p.y + (t * zx - ys) * p.z;
  double y = (t * xy - zs) * p.x + (t * yy + c) * p.y + (t * yz + xs) * p.z;
  double z = (t * zx + ys) * p.x + (t * yz - xs) * p.y + (t * zz + c) * p.z;
  p = vec3{x, y, z};
}

void rotangle(double angle, const vec3& axis, vec3& p) {
  double sc[2] = {crsin(angle), crcos(angle)};
  rotsincos(sc, axis, p);
}

// The point as "%f %f %f". Extreme magnitudes need up to 953 characters,
// more than data holds: such a reply is refused, never cut.
static int ptreply(char* data, const vec3& p) {
  char b[DATAMAX];
  txt t = txtopen(b, sizeof b);
  txtfix(t, p.x, 6);
  txtchr(t, ' ');
  txtfix(t, p.y, 6);
  txtchr(t, ' ');
  txtfix(t, p.z, 6);
  return mreply(data, t);
}

// Token k onwards: three coordinates.
static vec3 opvec(const char* data, int k) {
  double x = opreal(data, k), y = opreal(data, k + 1), z = opreal(data, k + 2);
  return vec3{x, y, z};
}

// "s c ax ay az px py pz"
VPROC(drotate) {
  if (!data) return RHALT;
  if (toolong(data)) return refuse(data, "argument too long");
  double sc[2];
  sc[0] = opreal(data, 1);
  sc[1] = opreal(data, 2);
  vec3 axis = opvec(data, 3), p = opvec(data, 6);
  rotsincos(sc, axis, p);
  return ptreply(data, p);
}

// "angle ax ay az px py pz"
VPROC(drotation) {
  if (!data) return RHALT;
  if (toolong(data)) return refuse(data, "argument too long");
  double angle = opreal(data, 1);
  vec3 axis = opvec(data, 2), p = opvec(data, 5);
  rotangle(angle, axis, p);
  return ptreply(data, p);
}
