// Vector helpers shared by the renderer and the normal export.
#include <cmath>

#include "mathlib.h"
#include "render.h"

static double clampcos(double d) { return d < -1.0 ? -1.0 : d > 1.0 ? 1.0 : d; }

static void unit(vec3& v) {
  double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (l == 0.0) l = 1.0;
  v.x = v.x / l;
  v.y = v.y / l;
  v.z = v.z / l;
}

double vecangle(vec3& a, vec3& b) {
  unit(a);
  unit(b);
  return macos(clampcos(a.x * b.x + a.y * b.y + a.z * b.z));
}

double ptangle(const vec3& p, const vec3& q, const vec3& r) {
  vec3 u{q.x - p.x, q.y - p.y, q.z - p.z};
  vec3 w{r.x - p.x, r.y - p.y, r.z - p.z};
  unit(u);
  unit(w);
  return macos(clampcos(u.x * w.x + u.y * w.y + u.z * w.z));
}

int floorint(double v) {
  double f = std::floor(v);
  return f >= -2147483648.0 && f <= 2147483647.0 ? (int)f : FLOORBAD;  // NaN fails both
}
