// A polygon's triangles: fanned from its first corner when it is convex (as
// the readers always fanned), otherwise clipped ear by ear so that a concave
// or non-planar polygon keeps its shape (Meisters' two ears; the ear list
// kept as Eberly's "Triangulation by Ear Clipping" keeps it).
//
// The polygon is projected onto the plane of its Newell normal, which gives
// a non-planar polygon the plane it leans on least and the polygon's own
// sense there (counter-clockwise, seen from the normal). A corner is an ear
// when it turns left and no corner that does not (reflex or straight) lies
// in its triangle; only those can lie inside an ear of a simple polygon
// without a reflex one there too. A straight corner (its neighbours on one
// line with it) is an ear of no area whatever lies about it: clipping it
// changes no part of the polygon. Corners at the same place as the
// triangle's own (a ring cut open to one polygon passes its cut twice) do
// not stop an ear.
//
// Each ear's status is decided once at the start and again only for the two
// neighbours of each clipped ear, and an ear is checked again when taken:
// at most 3n tests of n corners each. A polygon with no ear left (one that
// crosses itself) is fanned from there on.
#include <cmath>

#include "model.h"

namespace {

struct pt2 {
  double x, y;
};

// Twice the signed area of (a, b, c): positive as they turn left.
double turn(const pt2& a, const pt2& b, const pt2& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool same(const pt2& a, const pt2& b) { return a.x == b.x && a.y == b.y; }

struct ring {
  pt2 q[EARCAP];
  int prev[EARCAP], next[EARCAP];
  bool ear[EARCAP];
  bool bend[EARCAP];  // turns right or goes straight: may lie in an ear
  int left;
};

void bendof(ring& r, int b) { r.bend[b] = !(turn(r.q[r.prev[b]], r.q[b], r.q[r.next[b]]) > 0); }

// Whether corner b of the ring is an ear now.
bool isear(const ring& r, int b) {
  int a = r.prev[b], c = r.next[b];
  double t = turn(r.q[a], r.q[b], r.q[c]);
  if (t == 0) return true;
  if (!(t > 0)) return false;
  for (int k = r.next[c]; k != a; k = r.next[k]) {
    if (!r.bend[k]) continue;
    const pt2& p = r.q[k];
    if (same(p, r.q[a]) || same(p, r.q[b]) || same(p, r.q[c])) continue;
    if (turn(r.q[a], r.q[b], p) >= 0 && turn(r.q[b], r.q[c], p) >= 0 && turn(r.q[c], r.q[a], p) >= 0) return false;
  }
  return true;
}

// The fan from corner 0, the readers' triangles for a convex polygon.
int fan(int n, int* tri) {
  for (int i = 2; i < n; i++) {
    tri[3 * (i - 2)] = 0;
    tri[3 * (i - 2) + 1] = i - 1;
    tri[3 * (i - 2) + 2] = i;
  }
  return 0;
}

}  // namespace

int earclip(const vec3* p, int n, int* tri) {
  if (n < 4 || n > EARCAP) return fan(n, tri);
  // The Newell normal, about corner 0 (for the precision of far models).
  vec3 nn{0, 0, 0};
  for (int i = 0; i < n; i++) {
    vec3 a = vecsub(p[i], p[0]), b = vecsub(p[(i + 1) % n], p[0]);
    nn.x += (a.y - b.y) * (a.z + b.z);
    nn.y += (a.z - b.z) * (a.x + b.x);
    nn.z += (a.x - b.x) * (a.y + b.y);
  }
  double len = std::sqrt(vecdot(nn, nn));
  if (!(len > 0) || !std::isfinite(len)) return fan(n, tri);
  nn = vec3{nn.x / len, nn.y / len, nn.z / len};
  // u across the normal from the axis it is least along, v = n x u: u x v
  // is the normal, so the polygon's sense is counter-clockwise in (u, v).
  double ax = std::fabs(nn.x), ay = std::fabs(nn.y), az = std::fabs(nn.z);
  vec3 axis = ax <= ay && ax <= az ? vec3{1, 0, 0} : ay <= az ? vec3{0, 1, 0} : vec3{0, 0, 1};
  vec3 u = veccross(nn, axis);
  double ul = std::sqrt(vecdot(u, u));
  u = vec3{u.x / ul, u.y / ul, u.z / ul};
  vec3 v = veccross(nn, u);
  ring r;
  r.left = n;
  for (int i = 0; i < n; i++) {
    vec3 d = vecsub(p[i], p[0]);
    r.q[i] = pt2{vecdot(d, u), vecdot(d, v)};
    if (!std::isfinite(r.q[i].x) || !std::isfinite(r.q[i].y)) return fan(n, tri);
    r.prev[i] = (i + n - 1) % n;
    r.next[i] = (i + 1) % n;
  }
  // Convex (every turn one way, none back, from each edge to the next that
  // has a length): the fan. Some edge has one, as the normal is not zero.
  bool lt = false, rt = false, back = false;
  pt2 e0{0, 0};
  for (int i = n - 1; i >= 0 && e0.x == 0 && e0.y == 0; i--)
    e0 = pt2{r.q[(i + 1) % n].x - r.q[i].x, r.q[(i + 1) % n].y - r.q[i].y};
  for (int i = 0; i < n; i++) {
    pt2 e{r.q[(i + 1) % n].x - r.q[i].x, r.q[(i + 1) % n].y - r.q[i].y};
    if (e.x == 0 && e.y == 0) continue;
    double t = e0.x * e.y - e0.y * e.x;
    lt = lt || t > 0;
    rt = rt || t < 0;
    back = back || (t == 0 && e0.x * e.x + e0.y * e.y < 0);
    e0 = e;
  }
  if (!(lt && rt) && !back) return fan(n, tri);
  for (int i = 0; i < n; i++) bendof(r, i);
  for (int i = 0; i < n; i++) r.ear[i] = isear(r, i);
  int k = 0, at = 0, nt = 0;
  while (r.left > 3) {
    int seen = 0;
    while (seen < r.left && !(r.ear[at] && (r.ear[at] = isear(r, at)))) at = r.next[at], seen++;
    if (seen == r.left) break;
    int a = r.prev[at], c = r.next[at];
    tri[3 * nt] = a;
    tri[3 * nt + 1] = at;
    tri[3 * nt + 2] = c;
    nt++;
    r.next[a] = c;
    r.prev[c] = a;
    r.left--;
    bendof(r, a);
    bendof(r, c);
    r.ear[a] = isear(r, a);
    r.ear[c] = isear(r, c);
    at = c;
    k++;
  }
  // The last triangle, or the fan of what is left of a polygon that
  // crosses itself.
  for (int b = r.next[at], i = 2; i < r.left; i++, b = r.next[b]) {
    tri[3 * nt] = at;
    tri[3 * nt + 1] = b;
    tri[3 * nt + 2] = r.next[b];
    nt++;
  }
  return k;
}
// ---- the readers' polygons, a corner at a time -------------------------------------

// Point p as given, joined or waiting for the join.
static const vec3& givenpos(const meshbuild& m, int p) {
  return (size_t)p < m.ids.size() ? m.pnt[(size_t)m.ids[(size_t)p]] : m.wait[(size_t)p - m.ids.size()];
}

bool fanadd(meshbuild& m, polyfan& f, int p, int col) {
  f.n++;
  if (f.n == 1) f.first = p;
  bool ok = true;
  if (f.n <= EARCAP) {
    f.c[f.n - 1] = p;
  } else {
    // Past the bound: the corners held fanned, the rest as they come.
    for (int i = 2; ok && f.n == EARCAP + 1 && i < EARCAP; i++) ok = addtri(m, f.first, f.c[i - 1], f.c[i], col);
    ok = ok && addtri(m, f.first, f.prev, p, col);
  }
  f.prev = p;
  return ok;
}

bool fanend(meshbuild& m, polyfan& f, int col) {
  int n = f.n;
  f.n = 0;
  if (n < 3 || n > EARCAP) return true;
  if (n == 3) return addtri(m, f.c[0], f.c[1], f.c[2], col);  // as earclip would fan it
  vec3 p[EARCAP];
  int tri[3 * (EARCAP - 2)];
  for (int i = 0; i < n; i++) p[i] = givenpos(m, f.c[i]);
  if ((long long)n * n > m.clipleft)
    fan(n, tri);  // the file's clipping budget spent
  else if (earclip(p, n, tri) > 0)
    m.clipleft -= (long long)n * n;
  for (int i = 0; i < 3 * (n - 2); i += 3)
    if (!addtri(m, f.c[tri[i]], f.c[tri[i + 1]], f.c[tri[i + 2]], col)) return false;
  return true;
}
