// Vertex normal smoothing. The digits of the scene text depend on the exact
// order of the arithmetic below: the sums run in ascending face order, and
// every angle goes through vecangle, which renormalises both of its
// arguments in place (the reference normal included, corner after corner).
#include <cmath>
#include <cstring>

#include "normals.h"
#include "render.h"

vec3 nrmtab[NRMCAP];

// The faces around each point, in ascending face number: faces of point v
// are adjfce[adjat[v] .. adjat[v + 1]). A face naming a point twice is
// listed once for it; faces naming a point outside 1..npnt are left out.
static int adjat[PNTCAP + 1];
static int adjfce[3 * FCECAP];
// nrmface of every usable face, computed once per call: a face is met again
// at each corner around each of its points.
static vec3 fcenrm[FCECAP];
static_assert(PNTCAP == NRMCAP, "one normal per point number");

static bool fullscan;

void nrmfull(bool on) { fullscan = on; }

static bool inpnt(int v, int np) { return v >= 1 && v <= np; }

bool fceok(int f) {
  const meshobj& o = objtab[0];
  int np = pntlimit(o);
  const int* c = o.fce[f];
  return inpnt(c[0], np) && inpnt(c[1], np) && inpnt(c[2], np);
}

static void nrmindex() {
  const meshobj& o = objtab[0];
  int np = pntlimit(o), nf = fcelimit(o);
  memset(adjat, 0, sizeof(int) * (size_t)(np + 2));
  for (int f = 1; f <= nf; f++) {
    if (!fceok(f)) continue;
    const int* c = o.fce[f];
    adjat[c[0]]++;
    if (c[1] != c[0]) adjat[c[1]]++;
    if (c[2] != c[0] && c[2] != c[1]) adjat[c[2]]++;
  }
  for (int v = 1; v <= np + 1; v++) adjat[v] += adjat[v - 1];  // adjat[v]: end of v's list
  // Filled from the last face down, so that each list ends up ascending and
  // adjat[v] moves back to the start of v's list.
  for (int f = nf; f >= 1; f--) {
    if (!fceok(f)) continue;
    const int* c = o.fce[f];
    adjfce[--adjat[c[0]]] = f;
    if (c[1] != c[0]) adjfce[--adjat[c[1]]] = f;
    if (c[2] != c[0] && c[2] != c[1]) adjfce[--adjat[c[2]]] = f;
  }
}

void nrmprep(bool flipy) {
  meshobj& o = objtab[0];
  int np = pntlimit(o);
  for (int i = 1; i <= np; i++) {
    o.tpnt[i] = o.pnt[i];
    if (flipy) o.tpnt[i].y = o.tpnt[i].y * -1.0;
    nrmtab[i] = vec3{NRMUNSET, NRMUNSET, NRMUNSET};
  }
  if (fullscan) return;
  nrmindex();
  int nf = fcelimit(o);
  for (int f = 1; f <= nf; f++)
    if (fceok(f)) fcenrm[f] = nrmface(f);
}

vec3 nrmface(int f) {
  const meshobj& o = objtab[0];
  const int* c = o.fce[f];
  const vec3& pa = o.tpnt[c[0]];
  const vec3& pb = o.tpnt[c[1]];
  const vec3& pc = o.tpnt[c[2]];
  vec3 u{pa.x - pb.x, pa.y - pb.y, pa.z - pb.z};
  vec3 w{pc.x - pb.x, pc.y - pb.y, pc.z - pb.z};
  vec3 n{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
  double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  if (len == 0.0) len = 1.0;
  n.x = n.x / len;
  n.y = n.y / len;
  n.z = n.z / len;
  return n;
}

static bool nonzero(const vec3& v) { return v.x != 0.0 || v.y != 0.0 || v.z != 0.0; }

bool nrmsettled(int v) {
  const vec3& e = nrmtab[v];
  return std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z) > NRMSET;
}

static bool names(int f, int v) {
  const int* c = objtab[0].fce[f];
  return v == c[0] || v == c[1] || v == c[2];
}

// Calls each(normal of k) for every usable face k naming point v, in
// ascending k, until each returns false. The index and the scan visit the
// same faces with the same normals.
template <class F>
static void around(int v, F each) {
  if (fullscan) {
    int nf = fcelimit(objtab[0]);
    for (int k = 1; k <= nf; k++)
      if (names(k, v) && fceok(k) && !each(nrmface(k))) return;
  } else {
    for (int i = adjat[v]; i < adjat[v + 1]; i++)
      if (!each(fcenrm[adjfce[i]])) return;
  }
}

vec3 nrmvert(int v, vec3& n, double angle) {
  if (nrmsettled(v)) return nrmtab[v];
  vec3 s{0.0, 0.0, 0.0};
  around(v, [&](vec3 m) {
    double t = vecangle(n, m) * K;
    if (t < angle && t > NRMFLAT) {
      s.x = s.x + m.x;
      s.y = s.y + m.y;
      s.z = s.z + m.z;
    }
    return true;
  });
  double len = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
  if (len == 0.0) len = 1.0;
  s.x = s.x / len;
  s.y = s.y / len;
  s.z = s.z / len;
  if (nonzero(s)) nrmtab[v] = s;
  return s;
}

vec3 nrmfirst(int v) {
  vec3 r{0.0, 0.0, 0.0};
  around(v, [&](const vec3& m) {
    if (!nonzero(m)) return true;
    r = m;
    return false;
  });
  return r;
}
