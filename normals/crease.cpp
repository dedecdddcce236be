// Crease normals of mode 5: each face corner gets its own normal, the
// normalised sum of the unit normals of the faces around its point that lie
// within the smoothing angle of the corner's face. smoothnorm2's rule
// settles a point at the first face that names it, so a cylinder listed
// sides first would shade its caps with the sides' normals; this rule gives
// the same normals whatever order the faces come in.
#include <algorithm>
#include <cstring>

#include "crmath.h"
#include "normals.h"

namespace {

// The faces around each point: faces of point v are fan[at[v] .. at[v + 1]),
// sorted by their normals' values, so that every corner adds its
// neighbours' normals in one order, whatever order the faces are listed in.
int at[PNTCAP + 2];
int fan[3 * FCECAP];
vec3 fn[FCECAP];  // unit normal of each face, zero if degenerate or not readable

bool inpnt(int v, int np) { return v >= 1 && v <= np; }

bool before(int f, int g) {
  const vec3 &a = fn[f], &b = fn[g];
  if (a.x != b.x) return a.x < b.x;
  if (a.y != b.y) return a.y < b.y;
  if (a.z != b.z) return a.z < b.z;
  return false;  // equal normals add alike in either order
}

}  // namespace

void nrmcrease(const meshobj& o, double angle, vec3* out) {
  int np = pntlimit(o), nf = fcelimit(o);
  memset(at, 0, sizeof(int) * (size_t)(np + 2));
  for (int f = 1; f <= nf; f++) {
    const int* c = o.fce[f];
    out[3 * f] = out[3 * f + 1] = out[3 * f + 2] = vec3{0, 0, 0};
    fn[f] = vec3{0, 0, 0};
    if (!inpnt(c[0], np) || !inpnt(c[1], np) || !inpnt(c[2], np)) continue;
    vec3 pa = o.pnt[c[0]], pb = o.pnt[c[1]], pc = o.pnt[c[2]];
    // Scaled first, exactly, as the smoothing's face normals are.
    if (int e = faceexp(pa, pb, pc)) pa = vecscale(pa, -e), pb = vecscale(pb, -e), pc = vecscale(pc, -e);
    vec3 n = veccross(vecsub(pa, pb), vecsub(pc, pb));
    vecunit(n);
    fn[f] = n;
    if (!vecnonzero(n) || vecnan(n)) continue;
    for (int j = 0; j < 3; j++)
      if (j == 0 || (c[j] != c[0] && (j == 1 || c[j] != c[1]))) at[c[j] + 1]++;
  }
  // At angle 0 (or below) no corner is smoothed: mode 5 draws mode 4's faces.
  if (!(angle > 0)) return;
  for (int v = 1; v <= np + 1; v++) at[v] += at[v - 1];
  static int fill[PNTCAP + 1];
  memcpy(fill, at, sizeof(int) * (size_t)(np + 1));
  for (int f = 1; f <= nf; f++) {
    const int* c = o.fce[f];
    if (!vecnonzero(fn[f]) || vecnan(fn[f])) continue;
    for (int j = 0; j < 3; j++)
      if (j == 0 || (c[j] != c[0] && (j == 1 || c[j] != c[1]))) fan[fill[c[j]]++] = f;
  }
  for (int v = 1; v <= np; v++) std::sort(fan + at[v], fan + at[v + 1], before);
  // Within the angle: the cosine at least cos(angle); every face at 180.
  double lim = angle >= 180 ? -2.0 : crcos(angle * (PI / 180));
  for (int f = 1; f <= nf; f++) {
    const vec3& n = fn[f];
    if (!vecnonzero(n) || vecnan(n)) continue;
    for (int j = 0; j < 3; j++) {
      int v = o.fce[f][j];
      // A point of more than CREASEFAN faces would cost its corners as many
      // angles each: its corners keep their face's normal (a fan of that
      // many faces is a cap or a cone's tip, flat or a point).
      if (at[v + 1] - at[v] > CREASEFAN) continue;
      vec3 s{0, 0, 0};
      for (int i = at[v]; i < at[v + 1]; i++) {
        const vec3& m = fn[fan[i]];
        if (vecdot(n, m) >= lim) s = vec3{s.x + m.x, s.y + m.y, s.z + m.z};
      }
      vecunit(s);
      out[3 * f + j] = s;
    }
  }
}
