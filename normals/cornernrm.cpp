// Smoothed corner normals for the renderer's smooth-shaded frames, by the
// crease rule (crease.cpp), kept between frames: a frame of a mesh that did
// not change does not smooth it again.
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
  nrmcrease(o, angle, cornrm);
  kept = k;
  return cornrm;
}
