// A read model's box, bounding sphere and range, and loadmodel's -c and -u.
#include <algorithm>
#include <cmath>

#include "model.h"

void bounds(const vec3* p, size_t n, vec3& lo, vec3& hi) {
  lo = hi = n ? p[0] : vec3{0, 0, 0};
  for (size_t i = 1; i < n; i++) {
    lo = vec3{std::min(lo.x, p[i].x), std::min(lo.y, p[i].y), std::min(lo.z, p[i].z)};
    hi = vec3{std::max(hi.x, p[i].x), std::max(hi.y, p[i].y), std::max(hi.z, p[i].z)};
  }
}

// The bounding sphere about the box's centre.
double radius(const vec3* p, size_t n, const vec3& lo, const vec3& hi) {
  vec3 c{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
  double r2 = 0;
  for (size_t i = 0; i < n; i++) {
    vec3 d{p[i].x - c.x, p[i].y - c.y, p[i].z - c.z};
    r2 = std::max(r2, vecdot(d, d));
  }
  return std::sqrt(r2);
}

static bool finite(const vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Whether the model is within the double range as the library computes
// with it: every point, the box's sides, its centre and the bounding sphere
// finite (the sphere's squares overflow from differences of about 1.3e154).
bool inrange(const meshbuild& m) {
  for (const vec3& p : m.pnt)
    if (!finite(p)) return false;
  vec3 lo, hi;
  bounds(m.pnt.data(), m.pnt.size(), lo, hi);
  return finite(vec3{hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}) &&
         finite(vec3{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2}) &&
         std::isfinite(radius(m.pnt.data(), m.pnt.size(), lo, hi));
}

// -c moves the box's centre to the origin, -u scales its largest side to 1.
void place(meshbuild& m, const modelopts& o) {
  vec3 lo, hi;
  bounds(m.pnt.data(), m.pnt.size(), lo, hi);
  vec3 c{0, 0, 0};
  if (o.centre) c = vec3{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
  double side = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}), s = 1;
  if (o.unit && side > 0) s = 1 / side;
  if (!std::isfinite(s)) {  // a side below 2^-1024: divided by instead
    for (vec3& p : m.pnt) p = vec3{(p.x - c.x) / side, (p.y - c.y) / side, (p.z - c.z) / side};
    return;
  }
  for (vec3& p : m.pnt) p = vec3{(p.x - c.x) * s, (p.y - c.y) * s, (p.z - c.z) * s};
}
