// objinfo: what the object table holds; objsphere, its box and sphere,
// which dobjview frames.
#include "host.h"
#include "model.h"
#include "numtext.h"
#include "scene.h"

double objsphere(const meshobj& o, vec3& lo, vec3& hi) {
  size_t np = (size_t)pntlimit(o);
  bounds(o.pnt + 1, np, lo, hi);
  return radius(o.pnt + 1, np, lo, hi);
}

// "VERSION POINTS FACES XMIN YMIN ZMIN XMAX YMAX ZMAX RADIUS" of the points
// and faces the table holds (counts as stored, the box over the points that
// exist), whatever the argument.
VPROC(objinfo) {
  const meshobj& t = objtab[0];
  vec3 lo, hi;
  double r = objsphere(t, lo, hi);
  char out[DATAMAX];
  txt w = txtopen(out, sizeof out);
  txtput(w, VT_VERSION);
  txtchr(w, ' ');
  txtint(w, t.npnt);
  txtchr(w, ' ');
  txtint(w, t.nfce);
  double v[7] = {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z, r};
  for (double x : v) {
    txtchr(w, ' ');
    txtfix(w, x, 6);
  }
  if (!txtok(w)) return refuse(data, "reply too long");
  return reply(data, out);
}
