// Vertex normal smoothing. The digits of the scene text depend on the exact
// order of the arithmetic below: the sums run in ascending face order, and
// every angle goes through vecangle, which renormalises both of its
// arguments in place (the reference normal included, corner after corner).
#include <cmath>
#include <cstring>

#include "crmath.h"
#include "geom.h"
#include "normals.h"

vec3 nrmtab[NRMCAP];

// The object smoothed: object 0 but while nrmcorners smooths another.
static meshobj* src = &objtab[0];
void nrmsource(meshobj* o) { src = o ? o : &objtab[0]; }

// The faces around each point, in ascending face number: faces of point v
// are adjfce[adjat[v] .. adjat[v + 1]). A face naming a point twice is
// listed once for it; faces naming a point outside 1..npnt are left out.
static int adjat[PNTCAP + 1];
static int adjfce[3 * FCECAP];
// nrmface of every usable face, computed once per call: a face is met again
// at each corner around each of its points.
static vec3 fcenrm[FCECAP];
static_assert(PNTCAP == NRMCAP, "one normal per point number");

// A point that does not settle at a corner is searched again at its next
// one, against another face's normal: around a point of a flat fan of
// 50,000 faces, that search of every face around it at every corner would
// take 2.5 billion angles. So the normals around a point of many faces are
// gathered into a few caps (a centre and the largest angle from it) when its
// first search fails; a later search is skipped, with the same result, when
// every cap lies wholly within NRMFLAT degrees of the reference normal or
// wholly beyond the smoothing angle, by more than any rounding of the angle
// could move it.
struct nrmcap {
  vec3 c;    // a unit normal of the cap
  double r;  // degrees from c to the farthest member
};
constexpr int CAPMIN = 32;         // fewer faces around a point: searched every time
constexpr int CAPMAX = 8;          // caps a point may have; more: searched every time
constexpr double CAPWIDE = 0.02;   // degrees from a cap's centre to a member
constexpr double CAPSLACK = 1e-4;  // degrees; an angle through acos is within 3e-6 of the true one
constexpr int CAPNONE = -1, CAPUNSET = -2;
static int capat[PNTCAP];                 // first cap of each point, or CAPNONE / CAPUNSET
static unsigned char capcount[PNTCAP];
static nrmcap caps[3 * FCECAP / CAPMIN * CAPMAX + CAPMAX];  // every point of CAPMIN faces or more, in full
static int ncaps;
static double zeroangle;                  // the angle the search gives against a zero normal, in degrees

static bool inpnt(int v, int np) { return v >= 1 && v <= np; }

bool fceloaded(int f) {
  const meshobj& o = *src;
  int np = pntlimit(o);
  const int* c = o.fce[f];
  return inpnt(c[0], np) && inpnt(c[1], np) && inpnt(c[2], np);
}

static void nrmindex() {
  const meshobj& o = *src;
  int np = pntlimit(o), nf = fcelimit(o);
  memset(adjat, 0, sizeof(int) * (size_t)(np + 2));
  for (int f = 1; f <= nf; f++) {
    if (!fceloaded(f)) continue;
    const int* c = o.fce[f];
    adjat[c[0]]++;
    if (c[1] != c[0]) adjat[c[1]]++;
    if (c[2] != c[0] && c[2] != c[1]) adjat[c[2]]++;
  }
  for (int v = 1; v <= np + 1; v++) adjat[v] += adjat[v - 1];  // adjat[v]: end of v's list
  // Filled from the last face down, so that each list ends up ascending and
  // adjat[v] moves back to the start of v's list.
  for (int f = nf; f >= 1; f--) {
    if (!fceloaded(f)) continue;
    const int* c = o.fce[f];
    adjfce[--adjat[c[0]]] = f;
    if (c[1] != c[0]) adjfce[--adjat[c[1]]] = f;
    if (c[2] != c[0] && c[2] != c[1]) adjfce[--adjat[c[2]]] = f;
  }
}

void nrmprep(bool flipy) {
  meshobj& o = *src;
  int np = pntlimit(o);
  for (int i = 1; i <= np; i++) {
    o.tpnt[i] = o.pnt[i];
    if (flipy) o.tpnt[i].y = o.tpnt[i].y * -1.0;
    nrmtab[i] = vec3{NRMUNSET, NRMUNSET, NRMUNSET};
  }
  nrmindex();
  int nf = fcelimit(o);
  for (int f = 1; f <= nf; f++)
    if (fceloaded(f)) fcenrm[f] = nrmface(f);
  for (int i = 1; i <= np; i++) capat[i] = CAPUNSET;
  ncaps = 0;
  zeroangle = dotangle(0.0) * RADDEG;
}

vec3 nrmface(int f) {
  const meshobj& o = *src;
  const int* c = o.fce[f];
  vec3 pa = o.tpnt[c[0]], pb = o.tpnt[c[1]], pc = o.tpnt[c[2]];
  // A face far beyond ordinary sizes is scaled first, exactly, as the
  // renderer's faces are: its cross product neither overflows nor vanishes.
  if (int e = faceexp(pa, pb, pc)) pa = vecscale(pa, -e), pb = vecscale(pb, -e), pc = vecscale(pc, -e);
  vec3 n = veccross(vecsub(pa, pb), vecsub(pc, pb));
  vecunit(n);
  return n;
}

bool nrmsettled(int v) {
  const vec3& e = nrmtab[v];
  return std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z) > NRMSET;
}

// Calls each(normal of k) for every usable face k naming point v, in
// ascending k, until each returns false.
template <class F>
static void around(int v, F each) {
  for (int i = adjat[v]; i < adjat[v + 1]; i++)
    if (!each(fcenrm[adjfce[i]])) return;
}

static bool unitish(const vec3& v) {
  double l = v.x * v.x + v.y * v.y + v.z * v.z;
  return l > 1 - 1e-12 && l < 1 + 1e-12;
}

// True angle between unit vectors, in degrees (accurate near 0 and 180).
static double degrees(const vec3& a, const vec3& b) {
  vec3 x = veccross(a, b);
  return cratan2(std::sqrt(x.x * x.x + x.y * x.y + x.z * x.z), vecdot(a, b)) * (180 / PI);
}

// The caps of point v, built once a call. Members that never add to a sum
// (a zero normal adds nothing; a NaN one never passes the test) are left
// out; a normal that is not of unit length, or too many caps, leave the
// point without (CAPNONE).
static void capbuild(int v) {
  capat[v] = CAPNONE;
  if (adjat[v + 1] - adjat[v] < CAPMIN) return;
  int first = ncaps, n = 0;
  bool ok = true;
  around(v, [&](vec3 m) {
    vecunit(m);
    if (vecnan(m) || !vecnonzero(m)) return true;
    if (!unitish(m)) return ok = false;
    for (int i = first; i < first + n; i++) {
      double t = degrees(caps[i].c, m);
      if (t <= CAPWIDE) {
        if (t > caps[i].r) caps[i].r = t;
        return true;
      }
    }
    if (n == CAPMAX) return ok = false;
    caps[first + n++] = nrmcap{m, 0.0};
    return true;
  });
  if (!ok) return;
  capat[v] = first;
  capcount[v] = (unsigned char)n;
  ncaps += n;
}

// No face around v can pass the angle test against reference normal n.
static bool capclear(int v, const vec3& n, double angle) {
  if (!(angle > NRMFLAT)) return true;  // no angle lies strictly between
  if (vecnan(n)) return true;
  if (!vecnonzero(n)) return !(zeroangle < angle && zeroangle > NRMFLAT);
  if (capat[v] < 0 || !unitish(n)) return false;
  for (int i = capat[v]; i < capat[v] + capcount[v]; i++) {
    double t = degrees(n, caps[i].c), r = caps[i].r;
    if (!(t + r + CAPSLACK <= NRMFLAT || t - r - CAPSLACK >= angle)) return false;
  }
  return true;
}

static bool samebits(const vec3& a, const vec3& b) { return memcmp(&a, &b, sizeof a) == 0; }

// n as times renormalisations leave it, as the search's vecangle calls do.
// A vector that one leaves unchanged stays so; one that alternates between
// two keeps alternating.
static void renorm(vec3& n, int times) {
  vec3 a = n, prev = n;
  for (int i = 0; i < times; i++) {
    vec3 b = a;
    vecunit(b);
    if (samebits(b, a)) break;
    if (i > 0 && samebits(b, prev)) {
      if ((times - i - 1) % 2 == 0) a = b;
      break;
    }
    prev = a;
    a = b;
  }
  n = a;
}

vec3 nrmvert(int v, vec3& n, double angle) {
  if (nrmsettled(v)) return nrmtab[v];
  if (capat[v] != CAPUNSET && capclear(v, n, angle)) {
    renorm(n, adjat[v + 1] - adjat[v]);
    return vec3{0.0, 0.0, 0.0};
  }
  vec3 s{0.0, 0.0, 0.0};
  around(v, [&](vec3 m) {
    double t = vecangle(n, m) * RADDEG;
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
  if (vecnonzero(s)) nrmtab[v] = s;
  else if (capat[v] == CAPUNSET) capbuild(v);
  return s;
}

vec3 nrmfirst(int v) {
  vec3 r{0.0, 0.0, 0.0};
  around(v, [&](const vec3& m) {
    if (!vecnonzero(m)) return true;
    r = m;
    return false;
  });
  return r;
}
