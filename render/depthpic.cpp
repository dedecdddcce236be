// The picture sink of dobjpic's modes 4 and 5: each face as the pipeline
// shades it (mode 3's flat colour), or shaded again at each corner from the
// mesh's smoothed normals carried into view space (nrmview); kept in view
// space and drawn at the end of the frame by the depth rasterizer (depth.cpp).
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>
#include <vector>

#include "crmath.h"

#include "depth.h"
#include "framebuf.h"
#include "normals.h"
#include "render.h"
#include "scene.h"

// The faces of the frame, kept between frames: at most a full table's,
// FCECAP x 88 bytes (4.4 MB).
static std::vector<dface> dfaces;
static const vec3* cornrm;  // mode 5: the corner normals (nrmcorners), else null
static const int* cornsame; // with them, each corner's first of the same normal (nrmsame)
static bool nomem;          // a face could not be kept
// The picture options' share (optgather): the corners' unit view-space
// normals of every kept face (spec=), and the edges to draw (edges=).
static std::vector<vec3> dnrm;
static std::vector<dseg> dsegs;

// A corner's smoothed normal is its point's (the smoothing settles a point
// once, and every later corner gets that normal), so its light angle is
// found once a frame a point: 150,000 corners of a full table need at most
// 25,000 arc cosines. Each entry keeps the normal it was found for.
struct ptlight {
  vec3 n;
  int ang;
  unsigned frame;  // the frame that found it
};
static ptlight ptl[PNTCAP];
static unsigned frameno;

// The channels of a shaded colour held to 2..255: a colour beyond 24 bits
// shades to channels a picture cannot hold (and a red below 2 could be the
// key's).
static uint32_t depthcol(const int* ch) {
  uint32_t v = 0;
  for (int k = 0; k < 3; k++) {
    int c = ch[k] < 2 ? 2 : ch[k] > 255 ? 255 : ch[k];
    v |= (uint32_t)c << (8 * k);
  }
  return v;
}

// depthcol of shadech's channels in one step: the channels of colour c as
// shadech takes them (colch), then shadecol at light angle ang (each
// channel at least 2 after its first step, so only 255 is left to hold).
static void colch(int c, int* ch) {
  int r = c % 256;
  ch[0] = r, ch[1] = ((c % 65536) - r) / 256, ch[2] = c / 65536;
}

static uint32_t shadecol(const int* ch, int ang, int boost, int ambient) {
  bool lit = boost && ang < 90;
  uint32_t v = 0;
  for (int k = 0; k < 3; k++) {
    int x = ch[k] - ang;
    x = x < 2 ? 2 : x;
    if (lit) x = x + boost < 2 ? 2 : x + boost > 255 ? 255 : x + boost;
    if (ambient) x = x + ambient < 2 ? 2 : x + ambient > 255 ? 255 : x + ambient;
    v |= (uint32_t)(x > 255 ? 255 : x) << (8 * k);
  }
  return v;
}

// The pipeline hands the faces over far to near when it takes them in
// drawing order (depthpass takes them by number), from all over the tables;
// a depth test needs no order, so each face's flat colour is noted here by
// its number, and the faces are gathered in ascending number at the end,
// reading the points, normals and colours in the order they lie in memory.
// (Two faces at exactly the same depth: the lower number shows.)
static uint32_t flatcol[FCECAP];
static unsigned flatframe[FCECAP];  // the frame that noted the face
// Mode 5 of an object with corner colours: each face's light angle as
// noted, which its corners without a smoothed normal are shaded at. Sized
// for such an object only (4 bytes a face).
static std::vector<int> fang;

// Room in fang for a.obj's faces, if it has corner colours (mode 5).
static void angroom(const drawargs& a) {
  const meshobj* o = objget(a.obj);
  if (a.mode == 5 && o && o->ccol && fang.size() < (size_t)o->nccol + 1) fang.resize((size_t)o->nccol + 1);
}

// A new frame number: no entry noted before passes for this frame's (each
// object of a scene is a frame of its own here).
static void newframe() {
  if (++frameno == 0) {  // the count wrapped: no entry may pass for this frame's
    for (ptlight& p : ptl) p.frame = 0;
    for (unsigned& f : flatframe) f = 0;
    frameno = 1;
  }
}

void depthstart(const drawargs& a) {
  nomem = false;
  dfaces.clear();
  dnrm.clear();
  dsegs.clear();
  try {
    if (const meshobj* o = objget(a.obj)) dfaces.reserve((size_t)fcelimit(*o));
    angroom(a);
  } catch (const std::bad_alloc&) {
    nomem = true;
  }
  cornrm = a.mode == 5 ? nrmcorners(a.obj, a.angle) : nullptr;
  cornsame = cornrm ? nrmsame(a.obj) : nullptr;
  newframe();
  pickbegin(a);
}

void depthnext(const drawargs& a) {
  try {
    if (const meshobj* o = objget(a.obj)) dfaces.reserve(dfaces.size() + (size_t)fcelimit(*o));
    angroom(a);
  } catch (const std::bad_alloc&) {
    nomem = true;
  }
  cornrm = a.mode == 5 ? nrmcorners(a.obj, a.angle) : nullptr;
  cornsame = cornrm ? nrmsame(a.obj) : nullptr;
  newframe();
}

static bool samevec(const vec3& a, const vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The cofactor matrix's columns a, b, c of the axes.
static void cofactors(const vec3& xa0, const vec3& ya0, const vec3& za0, vec3* m) {
  // Only the direction counts: axes beyond ordinary sizes (a view scaled
  // through them) are scaled first by a power of two, exactly, as a face
  // is, so that their products neither overflow nor vanish.
  int e = faceexp(xa0, ya0, za0);
  vec3 xa = e ? vecscale(xa0, -e) : xa0, ya = e ? vecscale(ya0, -e) : ya0, za = e ? vecscale(za0, -e) : za0;
  m[0] = veccross(ya, za), m[1] = veccross(za, xa), m[2] = veccross(xa, ya);
}

vec3 nrmview(const vec3& n, const vec3& xa0, const vec3& ya0, const vec3& za0, bool flip) {
  vec3 m[3];
  cofactors(xa0, ya0, za0, m);
  const vec3 &a = m[0], &b = m[1], &c = m[2];
  double s = flip ? 1.0 : -1.0;
  return vec3{s * (n.x * a.x + n.y * b.x + n.z * c.x), s * (n.x * a.y + n.y * b.y + n.z * c.y),
              s * (n.x * a.z + n.y * b.z + n.z * c.z)};
}

// nrmview's matrix with its sign in it, once a frame: n.x m[0] + n.y m[1] +
// n.z m[2] is nrmview's normal but for the signs of zeros (s (p + q) and s p
// + s q differ only where p + q is 0), which change no light angle.
static void nrmmatrix(const drawargs& a, vec3* m) {
  cofactors(a.xaxis, a.yaxis, a.zaxis, m);
  double s = a.flip ? 1.0 : -1.0;
  for (int j = 0; j < 3; j++) m[j] = vec3{s * m[j].x, s * m[j].y, s * m[j].z};
}

// The light angle of point v's smoothed normal n in view space.
static int cornerlight(framevecs& fv, const drawargs& a, int v, const vec3& n) {
  ptlight& p = ptl[v];
  if (p.frame == frameno && samevec(p.n, n)) return p.ang;
  vec3 m = nrmview(n, a.xaxis, a.yaxis, a.zaxis, a.flip != 0);
  p = ptlight{n, lightdeg(callcos(fv.light, m)), frameno};
  return p.ang;
}

void depthface(void*, const drawargs& a, const faceout& f) {
  const meshobj& o = *objget(a.obj);  // held: it has face f.k
  int c = o.fcol[f.k] ? o.fcol[f.k] : a.defcol;
  int ch[3];
  shadech(c, f.lightang, a.boost, a.ambient, ch);
  flatcol[f.k] = depthcol(ch);
  flatframe[f.k] = frameno;
  if (o.ccol && (size_t)f.k < fang.size()) fang[f.k] = f.lightang;
}

static void optgather(const drawargs& a, framevecs& fv);

// depthgather for an object with corner colours in mode 5: each corner of a
// face that has them takes its own colour, shaded at its light angle (its
// smoothed normal's, or the face's), and the rasterizer mixes them across
// the face; the other faces as depthgather draws them.
static void colgather(const drawargs& a, framevecs& fv, const meshobj& o) {
  int nf = fcelimit(o);
  for (int k = 1; k <= nf; k++) {
    if (flatframe[k] != frameno) continue;
    const int* v = o.fce[k];
    const int* cc = cornercols(o, k);
    dface d;
    for (int j = 0; j < 3; j++) {
      d.p[j] = o.tpnt[v[j]];
      d.col[j] = flatcol[k];
      bool own = !cornrm || !vecnonzero(cornrm[3 * k + j]);
      if (own && !cc) continue;
      int c = cc ? cc[j] : o.fcol[k] ? o.fcol[k] : a.defcol, ch[3];
      shadech(c, own ? fang[(size_t)k] : cornerlight(fv, a, v[j], cornrm[3 * k + j]), a.boost, a.ambient, ch);
      d.col[j] = depthcol(ch);
    }
    d.id = pickid(a.obj, k);
    dfaces.push_back(d);  // reserved for every face
  }
  pickview(a);
}

// ---- the faces by number (depthpass) -------------------------------------------

// Mode 5: the light angle of each corner's smoothed normal this frame,
// found once for the corners that share it (nrmsame).
static unsigned char cang[3 * FCECAP];

// vecunit, its steps here for the vectors it does not scale (the sum of
// squares within 0x1p-900..DBL_MAX: every normal of an ordinary view), a
// call a face fewer; the others through vecunit.
static inline void unitnear(vec3& v) {
  double s = v.x * v.x + v.y * v.y + v.z * v.z;
  if (!(s >= 0x1p-900 && s <= DBL_MAX)) return vecunit(v);
  double l = std::sqrt(s);
  if (l == 0.0) l = 1.0;
  v.x = v.x / l;
  v.y = v.y / l;
  v.z = v.z / l;
}

// The light angle of a smoothed normal q through that matrix, against the
// unit light l that stays so: cornerlight's, found without the cache.
static int nrmangle(const vec3& l, const vec3* m, const vec3& q) {
  vec3 w{q.x * m[0].x + q.y * m[1].x + q.z * m[2].x, q.x * m[0].y + q.y * m[1].y + q.z * m[2].y,
         q.x * m[0].z + q.y * m[1].z + q.z * m[2].z};
  unitnear(w);
  return lightdeg(vecdot(l, w));
}

// vecunit of a vector vecunit has just made: its length squared often
// rounds to 1 or 1 + 2^-52, the two whose square root is 1, and dividing by
// 1 would leave it as it is.
static void unitagain(vec3& v) {
  double s = v.x * v.x + v.y * v.y + v.z * v.z;
  if (s != 1.0 && s != 1.0 + 0x1p-52) vecunit(v);
}

// Face k's normal as depthpass finds it before its light angle.
static vec3 unitnormal(const meshobj& o, int k, int flip, bool plain) {
  const int* v = o.fce[k];
  const vec3 &p1 = o.tpnt[v[0]], &p2 = o.tpnt[v[1]], &p3 = o.tpnt[v[2]];
  int e = plain ? 0 : faceexp(p1, p2, p3);
  vec3 nv = e == 0 ? normalof(p1, p2, p3, flip) : normalof(vecscale(p1, -e), vecscale(p2, -e), vecscale(p3, -e), flip);
  unitnear(nv);
  return nv;
}

// A face's corners in their own colours (mode 5's corner colours): each
// shaded at its smoothed normal's light angle (found once for the corners
// that share it) or, without one, at the face's, as colgather shades them.
static void colcorners(dface& d, const int* cc, const vec3* cn, int k, int ang, const vec3& l, const vec3* m,
                       int boost, int ambient) {
  for (int j = 0; j < 3; j++) {
    int i = 3 * k + j, g = ang, ch[3];
    if (cn && vecnonzero(cn[i])) {
      int s = cornsame[i];
      if (s == i) cang[i] = (unsigned char)nrmangle(l, m, cn[i]);
      g = cang[s];
    }
    colch(cc[j], ch);
    d.col[j] = shadecol(ch, g, boost, ambient);
  }
}

// The first faces in drawing order (framefirst) shaded again by the light
// as it was at them, lit[s] at the face of slot s + 1: their flat colour,
// noted or in their kept record (from kept on, in increasing face number).
static void firstfaces(const drawargs& a, const meshobj& o, bool plain, const vec3* lit, int nlit, size_t kept,
                       bool keep) {
  int first[LIGHTMAX], m = framefirst(a, nlit - 1, first);
  for (int s = 0; s < m; s++) {
    int k = first[s];
    vec3 nv = unitnormal(o, k, a.flip, plain);
    int ang = lightdeg(vecdot(lit[s], nv));
    if (ang == lightdeg(vecdot(lit[nlit - 1], nv))) continue;
    int c = o.fcol[k] ? o.fcol[k] : a.defcol, ch[3];
    colch(c, ch);
    uint32_t flat = shadecol(ch, ang, a.boost, a.ambient);
    const int* cc = a.mode == 5 ? cornercols(o, k) : nullptr;
    if (cc && (size_t)k < fang.size()) fang[k] = ang;
    if (!keep) {
      flatcol[k] = flat;
      continue;
    }
    dface* d = std::lower_bound(dfaces.data() + kept, dfaces.data() + dfaces.size(), pickid(a.obj, k),
                                [](const dface& f, uint32_t id) { return f.id < id; });
    if (d == dfaces.data() + dfaces.size() || d->id != pickid(a.obj, k)) continue;  // (kept: it is readable)
    for (int j = 0; j < 3; j++) {
      if (cornrm && cornsame && vecnonzero(cornrm[3 * k + j])) continue;  // its own normal's angle
      if (!cc) {
        d->col[j] = flat;
        continue;
      }
      int cj[3];
      colch(cc[j], cj);
      d->col[j] = shadecol(cj, ang, a.boost, a.ambient);
    }
  }
}

// One loop over the faces: frameshade's light angle and normal, depthface's
// flat colour, depthgather's record and corners, without the cache of
// cornerlight (the light stays as it is: each normal's angle is the same
// whenever it is found).
void depthpass(const drawargs& a, framevecs& fv, bool plain, const vec3* lit, int nlit) {
  meshobj& o = *objget(a.obj);  // held: framefaces found it
  int np = pntlimit(o), nf = fcelimit(o);
  const vec3 l = lit[nlit - 1];  // the light of every face after the first nlit - 1, and of every corner
  // (held here: the stores below could otherwise be taken to change them)
  const int flip = a.flip, defcol = a.defcol, boost = a.boost, ambient = a.ambient;
  const uint32_t id0 = pickid(a.obj, 0);
  // The options' gathering takes the flat colours noted (and the normals);
  // the labels, and the options, the normals as frameshade's second
  // division leaves them: nothing else reads them.
  bool opts = a.opt && a.opt->depthpath(), again = opts || a.labels, keep = !nomem && !opts;
  vec3 m[3];
  nrmmatrix(a, m);
  const vec3* cn = cornsame ? cornrm : nullptr;
  const bool bycorner = a.mode == 5 && o.ccol;  // corner colours (cornercols), drawn in mode 5
  int n = 0, behind = 0;
  size_t kept = dfaces.size();
  for (int k = 1; k <= nf; k++) {
    const int* v = o.fce[k];
    if (!fcereadable(v, np)) continue;
    const vec3 &p1 = o.tpnt[v[0]], &p2 = o.tpnt[v[1]], &p3 = o.tpnt[v[2]];
    int e = plain ? 0 : faceexp(p1, p2, p3);
    vec3 nv = e == 0 ? normalof(p1, p2, p3, flip)
                     : normalof(vecscale(p1, -e), vecscale(p2, -e), vecscale(p3, -e), flip);
    unitnear(nv);
    int ang = lightdeg(vecdot(l, nv));
    if (again) unitagain(nv);
    o.fvec[k] = nv;
    n++;
    behind += p1.z <= 0 && p2.z <= 0 && p3.z <= 0;
    int c = o.fcol[k] ? o.fcol[k] : defcol, ch[3];
    colch(c, ch);
    uint32_t flat = shadecol(ch, ang, boost, ambient);
    const int* cc = bycorner ? cornercols(o, k) : nullptr;
    if (cc && (size_t)k < fang.size()) fang[k] = ang;  // the options' gathering shades its corners by it
    if (!keep) {
      flatcol[k] = flat;
      flatframe[k] = frameno;
      continue;
    }
    dface d;
    d.p[0] = p1, d.p[1] = p2, d.p[2] = p3;
    d.col[0] = d.col[1] = d.col[2] = flat;
    d.id = id0 | (uint32_t)k;
    if (cc)
      colcorners(d, cc, cn, k, ang, l, m, boost, ambient);
    else if (cn)
      for (int j = 0; j < 3; j++) {
        int i = 3 * k + j;
        // A corner without a smoothed normal keeps the face's own: at angle
        // 0 mode 5 draws mode 4's pixels.
        if (!vecnonzero(cn[i])) continue;
        int s = cornsame[i];
        if (s == i) cang[i] = (unsigned char)nrmangle(l, m, cn[i]);
        d.col[j] = shadecol(ch, cang[s], boost, ambient);
      }
    dfaces.push_back(d);  // reserved for every face
  }
  if (nlit > 1) firstfaces(a, o, plain, lit, nlit, kept, keep);
  framecount(fv, n, behind);
}

void depthgather(const drawargs& a, framevecs& fv) {
  if (nomem) return;
  if (a.opt && a.opt->depthpath()) return optgather(a, fv);
  if (fv.bynumber) {  // depthpass kept them
    pickview(a);
    return;
  }
  const meshobj* op = objget(a.obj);
  if (a.mode == 5 && op && op->ccol) return colgather(a, fv, *op);
  int nf = op ? fcelimit(*op) : 0;
  for (int k = 1; k <= nf; k++) {
    if (flatframe[k] != frameno) continue;
    const meshobj& o = *op;
    const int* v = o.fce[k];
    dface d;
    for (int j = 0; j < 3; j++) {
      d.p[j] = o.tpnt[v[j]];
      d.col[j] = flatcol[k];
      // A corner without a smoothed normal keeps the face's own: at angle 0
      // mode 5 draws mode 4's pixels.
      if (!cornrm || !vecnonzero(cornrm[3 * k + j])) continue;
      int c = o.fcol[k] ? o.fcol[k] : a.defcol, ch[3];
      shadech(c, cornerlight(fv, a, v[j], cornrm[3 * k + j]), a.boost, a.ambient, ch);
      d.col[j] = depthcol(ch);
    }
    d.id = pickid(a.obj, k);
    dfaces.push_back(d);  // reserved for every face
  }
  pickview(a);
}

const dface* depthkept(int* n) {
  *n = (int)dfaces.size();
  return dfaces.data();
}

bool depthfinish(const drawargs& a, framebuf& p) {
  if (nomem) {
    pickend(false);
    return false;
  }
  dopts d{p.w, p.h, (double)a.focal, (double)a.cx, (double)a.cy, a.samples, a.edge, (uint32_t)KEYCOL, pickids(p.w, p.h)};
  dlit lit;
  if (const viewopts* v = a.opt) {
    // bg: the frame's background drawn into the picture, and the colour
    // that four samples' silhouettes blend against.
    if (v->bg >= 0) {
      uint32_t bg = (uint32_t)v->bg == (uint32_t)KEYCOL ? (uint32_t)KEYCOL + 1 : (uint32_t)v->bg;
      std::fill(p.px.begin(), p.px.end(), bg);
      d.edge = v->bg;
    }
    if (v->depthpath()) {
      vec3 l = a.light, h;
      vecunit(l);
      h = vec3{l.x, l.y, l.z - 1.0};  // towards the light and towards the eye, far away on -z
      vecunit(h);
      if (v->spec > 0 && dnrm.size() == 3 * dfaces.size()) lit.nrm = dnrm.data();
      lit.half = h;
      lit.spec = v->spec;
      lit.shine = v->shine;
      lit.fog = v->fog;
      lit.fognear = v->fognear, lit.fogfar = v->fogfar;
      for (int j = 0; j < 3; j++) lit.fogcol[j] = (double)(v->fogcol >> (8 * j) & 255);
      lit.segs = dsegs.data();
      lit.nsegs = (int)dsegs.size();
      lit.edgecol = (uint32_t)(v->edges < 0 ? 0 : v->edges);
      d.lit = &lit;
    }
  }
  bool ok = depthdraw(p.px.data(), d, dfaces.data(), (int)dfaces.size());
  pickend(ok);
  return ok;
}

bool depthend(const drawargs& a, framevecs& fv, framebuf& p) {
  depthgather(a, fv);
  return depthfinish(a, p);
}

// ---- the picture options' path ------------------------------------------------

// A face's colour by the options' rule at unit normal n against unit light l:
// shade=cos, colour x (ambient + diffuse max(0, n.l)) / 255, or the angle
// rule at n's light angle.
static uint32_t optcol(const viewopts& v, const drawargs& a, int c, const vec3& n, const vec3& l) {
  int ch[3];
  if (v.cosine) {
    int r = c % 256;
    int b[3] = {r, ((c % 65536) - r) / 256, c / 65536};
    double d = vecdot(n, l), k = ((double)v.ambient + (double)v.diffuse * (d > 0 ? d : 0)) / 255;
    for (int j = 0; j < 3; j++) ch[j] = (int)std::floor((double)b[j] * k + 0.5);
  } else {
    shadech(c, lightdeg(vecdot(n, l)), a.boost, a.ambient, ch);
  }
  return depthcol(ch);
}

// An edge of a face, its points in order, for finding the face across it.
struct fedge {
  int lo, hi, f;
};
static std::vector<fedge> fedges;
// The edges of one object's mesh, each once: its faces f and g (g 0: an
// open border, -1: three faces and more). Kept for the mesh (its gen and
// counts): the faces across each edge are found by sorting, no hashing,
// once a mesh.
struct mpair {
  int lo, hi, f, g;
};
static std::vector<mpair> mpairs;
struct pairkey {
  int obj;
  unsigned gen;
  int np, nf;
};
static pairkey pairsfor{-1, 0, 0, 0};
static std::vector<unsigned char> fdrawn;  // face k: 1 drawn, 2 drawn and front-facing (this object's)

static bool edgebefore(const fedge& p, const fedge& q) {
  if (p.lo != q.lo) return p.lo < q.lo;
  if (p.hi != q.hi) return p.hi < q.hi;
  return p.f < q.f;
}

static void meshpairs(int obj, const meshobj& o, int nf) {
  pairkey k{obj, o.gen, pntlimit(o), nf};
  if (pairsfor.obj == k.obj && pairsfor.gen == k.gen && pairsfor.np == k.np && pairsfor.nf == k.nf) return;
  pairsfor.obj = -1;
  int np = k.np;
  fedges.clear();
  mpairs.clear();
  for (int f = 1; f <= nf; f++) {
    const int* v = o.fce[f];
    if (v[0] < 0 || v[0] > np || v[1] < 0 || v[1] > np || v[2] < 0 || v[2] > np) continue;
    for (int j = 0; j < 3; j++) {
      int p = v[j], q = v[(j + 1) % 3];
      if (p != q) fedges.push_back(fedge{p < q ? p : q, p < q ? q : p, f});
    }
  }
  std::sort(fedges.begin(), fedges.end(), edgebefore);
  size_t n = fedges.size();
  for (size_t i = 0; i < n;) {
    size_t j = i + 1;
    while (j < n && fedges[j].lo == fedges[i].lo && fedges[j].hi == fedges[i].hi) j++;
    mpairs.push_back(mpair{fedges[i].lo, fedges[i].hi, fedges[i].f, j - i == 1 ? 0 : j - i == 2 ? fedges[i + 1].f : -1});
    i = j;
  }
  std::vector<fedge>().swap(fedges);
  pairsfor = k;
}

// The edges= outlines of a.obj: every edge of a drawn face that is an open
// border (one face, or its other culled), a silhouette (a front and a back
// face), or a crease (faces beyond the smoothing angle; the diagonals
// splitting a flat polygon lie at 0 and are never drawn); an edge of three
// faces and more is drawn.
static void optedges(const drawargs& a, const meshobj& o, int nf) {
  meshpairs(a.obj, o, nf);
  double lim = a.angle >= 180 ? -2.0 : a.angle <= 0 ? 2.0 : crcos(a.angle * (PI / 180));
  for (const mpair& e : mpairs) {
    int f = e.f, g = e.g;
    bool df = fdrawn[f] != 0, dg = g > 0 && fdrawn[g] != 0;
    if (!df && !dg) continue;
    bool draw = g <= 0 || !df || !dg || (fdrawn[f] == 2) != (fdrawn[g] == 2) ||
                !(vecdot(o.fvec[f], o.fvec[g]) >= lim);
    if (draw) dsegs.push_back(dseg{o.tpnt[e.lo], o.tpnt[e.hi]});
  }
}

// depthgather by the options: back faces culled or lit from both sides,
// shade=cos, the corners' normals kept for the highlights, the edges found.
static void optgather(const drawargs& a, framevecs& fv) {
  const viewopts& v = *a.opt;
  const meshobj* op = objget(a.obj);
  int nf = op ? fcelimit(*op) : 0;
  vec3 l = fv.light.v;
  vecunit(l);
  bool spec = v.spec > 0, edges = v.edges >= 0;
  // nrmview is linear in the normal: its images of the axes, once a frame.
  vec3 bx = nrmview(vec3{1, 0, 0}, a.xaxis, a.yaxis, a.zaxis, a.flip != 0);
  vec3 by = nrmview(vec3{0, 1, 0}, a.xaxis, a.yaxis, a.zaxis, a.flip != 0);
  vec3 bz = nrmview(vec3{0, 0, 1}, a.xaxis, a.yaxis, a.zaxis, a.flip != 0);
  try {
    if (edges) fdrawn.assign((size_t)nf + 1, 0);
    for (int k = 1; k <= nf; k++) {
      if (flatframe[k] != frameno) continue;
      const meshobj& o = *op;
      const int* c = o.fce[k];
      const vec3& fn = o.fvec[k];  // unit: frameshade made it so
      // Back-facing: the normal turned from the eye at the origin.
      bool back = vecdot(fn, o.tpnt[c[0]]) > 0;
      if (v.cull == 1 && back) continue;
      double s = v.cull == 2 && back ? -1.0 : 1.0;  // cull=none: the back lit as a front
      int col = o.fcol[k] ? o.fcol[k] : a.defcol;
      const int* cc = a.mode == 5 ? cornercols(o, k) : nullptr;  // corner colours, drawn in mode 5
      dface d;
      vec3 nv[3];
      bool plain = !v.cosine && s > 0;  // the default path's colours
      for (int j = 0; j < 3; j++) {
        d.p[j] = o.tpnt[c[j]];
        bool own = !cornrm || !vecnonzero(cornrm[3 * k + j]);
        vec3 n = fn;
        if (!own && (spec || !plain)) {
          const vec3& m = cornrm[3 * k + j];
          n = vec3{m.x * bx.x + m.y * by.x + m.z * bz.x, m.x * bx.y + m.y * by.y + m.z * bz.y,
                   m.x * bx.z + m.y * by.z + m.z * bz.z};
          // m is unit and the axes ordinary (a view's, never scaled to the
          // extremes vecunit guards against): a plain division suffices.
          double len = std::sqrt(vecdot(n, n));
          if (len > 0 && len < HUGE_VAL) n = vec3{n.x / len, n.y / len, n.z / len};
        }
        n = vec3{s * n.x, s * n.y, s * n.z};
        nv[j] = n;
        int cj = cc ? cc[j] : col;
        if (plain) {  // the angle rule facing the eye: the default path's colours
          int ch[3];
          if (!own) shadech(cj, cornerlight(fv, a, c[j], cornrm[3 * k + j]), a.boost, a.ambient, ch);
          else if (cc) shadech(cj, fang[(size_t)k], a.boost, a.ambient, ch);
          d.col[j] = own && !cc ? flatcol[k] : depthcol(ch);
        } else {
          d.col[j] = optcol(v, a, cj, n, l);
        }
      }
      d.id = pickid(a.obj, k);
      dfaces.push_back(d);  // reserved for every face
      if (spec) dnrm.insert(dnrm.end(), nv, nv + 3);
      if (edges) fdrawn[k] = back ? 1 : 2;
    }
    if (edges && op) optedges(a, *op, nf);
    if (edges && fdrawn.capacity() > DEPTHKEEP) std::vector<unsigned char>().swap(fdrawn);
  } catch (const std::bad_alloc&) {
    nomem = true;
  }
  pickview(a);
}
