// Vector helpers shared by the renderer and the normal export.
#include <cmath>

#include "mathlib.h"
#include "render.h"

void vecunit(vec3& v) {
  double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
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
