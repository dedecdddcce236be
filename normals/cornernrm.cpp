// Smoothed corner normals for the renderer's smooth-shaded frames, through
// the same smoothing as the scene-text writers, kept between frames: a
// frame of a mesh that did not change does not smooth it again.
#include <cstring>

#include "normals.h"

static vec3 cornrm[3 * FCECAP];

// What the kept normals were computed for.
struct cornkey {
  unsigned gen;
  double angle;
  int np, nf;
  bool have;
};
static cornkey kept;

const vec3* nrmcorners(double angle) {
  const meshobj& o = objtab[0];
  cornkey k{meshgen, angle, pntlimit(o), fcelimit(o), true};
  if (kept.have && kept.gen == k.gen && kept.np == k.np && kept.nf == k.nf &&
      memcmp(&kept.angle, &k.angle, sizeof angle) == 0)
    return cornrm;
  nrmprep(false);
  for (int f = 1; f <= k.nf; f++) {
    vec3* c = &cornrm[3 * f];
    if (!fceloaded(f)) {
      c[0] = c[1] = c[2] = vec3{0, 0, 0};
      continue;
    }
    vec3 n = nrmface(f);
    for (int j = 0; j < 3; j++) c[j] = nrmvert(o.fce[f][j], n, angle);
  }
  kept = k;
  return cornrm;
}
