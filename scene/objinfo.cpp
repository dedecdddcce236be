// objinfo: what the object table holds; objsphere, its box and sphere,
// which dobjview frames.
#include <algorithm>
#include <cstring>

#include "host.h"
#include "model.h"
#include "numtext.h"
#include "scene.h"

int clampint(long long v) { return (int)std::max(std::min(v, 2147483647LL), -2147483647LL - 1); }

double objsphere(const meshobj& o, vec3& lo, vec3& hi) {
  size_t np = (size_t)pntlimit(o);
  bounds(o.pnt + 1, np, lo, hi);
  return radius(o.pnt + 1, np, lo, hi);
}

// "VERSION POINTS FACES XMIN YMIN ZMIN XMAX YMAX ZMAX RADIUS" of the points
// and faces object N holds (counts as stored, the box over the points that
// exist), and " colours" after it for an object with corner colours (a word
// more, so that a script reading the first ten words reads them still): N
// the argument's first word when it is an integer, else object 0, whatever
// the argument (as before there were objects 1 to 15). An object not held
// answers as an empty one.
VPROC(objinfo) {
  const char* p = data;
  while (*p == ' ') p++;
  size_t n = strcspn(p, " ");
  long long on = 0;
  if (n && wordint(p, (int)n, &on) && !objvalid(on)) return noobject(data, clampint(on));
  const meshobj* op = objget((int)on);
  vec3 lo{0, 0, 0}, hi{0, 0, 0};
  double r = op ? objsphere(*op, lo, hi) : 0;
  const int np = op ? op->npnt : 0, nf = op ? op->nfce : 0;
  char out[DATAMAX];
  txt w = txtopen(out, sizeof out);
  txtput(w, VT_VERSION);
  txtchr(w, ' ');
  txtint(w, np);
  txtchr(w, ' ');
  txtint(w, nf);
  double v[7] = {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z, r};
  for (double x : v) {
    txtchr(w, ' ');
    txtfix(w, x, 6);
  }
  if (op && op->ccol) txtput(w, " colours");
  if (!txtok(w)) return refuse(data, "reply too long");
  return reply(data, out);
}
