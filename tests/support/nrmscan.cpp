// Smoothing by the rules as they read: every face of the object is tested
// at every corner whose point has not settled.
#include <cmath>

#include "render.h"
#include "support.h"

vec3 scanvert(int v, vec3& n, double angle) {
  if (nrmsettled(v)) return nrmtab[v];
  const meshobj& o = objtab[0];
  vec3 s{0.0, 0.0, 0.0};
  int nf = fcelimit(o);
  for (int k = 1; k <= nf; k++) {
    const int* c = o.fce[k];
    if (!(v == c[0] || v == c[1] || v == c[2]) || !fceloaded(k)) continue;
    vec3 m = nrmface(k);
    double t = vecangle(n, m) * RADDEG;
    if (t < angle && t > NRMFLAT) {
      s.x = s.x + m.x;
      s.y = s.y + m.y;
      s.z = s.z + m.z;
    }
  }
  double len = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
  if (len == 0.0) len = 1.0;
  s.x = s.x / len;
  s.y = s.y / len;
  s.z = s.z / len;
  if (vecnonzero(s)) nrmtab[v] = s;
  return s;
}
