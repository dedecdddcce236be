// The picture sink of dobjpic's modes 4 and 5: each face as the pipeline
// shades it (mode 3's flat colour), or shaded again at each corner from the
// mesh's smoothed normals carried into view space (nrmview); kept in view
// space and drawn at the end of the frame by the depth rasterizer (depth.cpp).
#include <new>
#include <vector>

#include "depth.h"
#include "framebuf.h"
#include "normals.h"
#include "render.h"
#include "scene.h"

// The faces of the frame, kept between frames: at most a full table's,
// FCECAP x 88 bytes (4.4 MB).
static std::vector<dface> dfaces;
static const vec3* cornrm;  // mode 5: the corner normals (nrmcorners), else null
static bool nomem;          // a face could not be kept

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

// The pipeline hands the faces over far to near, from all over the tables;
// a depth test needs no order, so each face's flat colour is noted here by
// its number, and the faces are gathered in ascending number at the end,
// reading the points, normals and colours in the order they lie in memory.
// (Two faces at exactly the same depth: the lower number shows.)
static uint32_t flatcol[FCECAP];
static unsigned flatframe[FCECAP];  // the frame that noted the face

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
  try {
    if (const meshobj* o = objget(a.obj)) dfaces.reserve((size_t)fcelimit(*o));
  } catch (const std::bad_alloc&) {
    nomem = true;
  }
  cornrm = a.mode == 5 ? nrmcorners(a.obj, a.angle) : nullptr;
  newframe();
  pickbegin(a);
}

void depthnext(const drawargs& a) {
  try {
    if (const meshobj* o = objget(a.obj)) dfaces.reserve(dfaces.size() + (size_t)fcelimit(*o));
  } catch (const std::bad_alloc&) {
    nomem = true;
  }
  cornrm = a.mode == 5 ? nrmcorners(a.obj, a.angle) : nullptr;
  newframe();
}

static bool samevec(const vec3& a, const vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

vec3 nrmview(const vec3& n, const vec3& xa0, const vec3& ya0, const vec3& za0, bool flip) {
  // Only the direction counts: axes beyond ordinary sizes (a view scaled
  // through them) are scaled first by a power of two, exactly, as a face
  // is, so that their products neither overflow nor vanish.
  int e = faceexp(xa0, ya0, za0);
  vec3 xa = e ? vecscale(xa0, -e) : xa0, ya = e ? vecscale(ya0, -e) : ya0, za = e ? vecscale(za0, -e) : za0;
  vec3 a = veccross(ya, za), b = veccross(za, xa), c = veccross(xa, ya);
  double s = flip ? 1.0 : -1.0;
  return vec3{s * (n.x * a.x + n.y * b.x + n.z * c.x), s * (n.x * a.y + n.y * b.y + n.z * c.y),
              s * (n.x * a.z + n.y * b.z + n.z * c.z)};
}

// The light angle of point v's smoothed normal n in view space.
static int cornerlight(framevecs& fv, const drawargs& a, int v, const vec3& n) {
  ptlight& p = ptl[v];
  if (p.frame == frameno && samevec(p.n, n)) return p.ang;
  vec3 m = nrmview(n, a.xaxis, a.yaxis, a.zaxis, a.flip != 0);
  int ang = floorint(dotangle(callcos(fv.light, m)) * RADDEG);
  p = ptlight{n, ang == FLOORBAD ? 90 : ang, frameno};
  return p.ang;
}

void depthface(void*, const drawargs& a, const faceout& f) {
  const meshobj& o = *objget(a.obj);  // held: it has face f.k
  int c = o.fcol[f.k] ? o.fcol[f.k] : a.defcol;
  int ch[3];
  shadech(c, f.lightang, a.boost, a.ambient, ch);
  flatcol[f.k] = depthcol(ch);
  flatframe[f.k] = frameno;
}

void depthgather(const drawargs& a, framevecs& fv) {
  if (nomem) return;
  const meshobj* op = objget(a.obj);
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

bool depthfinish(const drawargs& a, framebuf& p) {
  if (nomem) {
    pickend(false);
    return false;
  }
  dopts d{p.w, p.h, (double)a.focal, (double)a.cx, (double)a.cy, a.samples, a.edge, (uint32_t)KEYCOL, pickids(p.w, p.h)};
  bool ok = depthdraw(p.px.data(), d, dfaces.data(), (int)dfaces.size());
  pickend(ok);
  return ok;
}

bool depthend(const drawargs& a, framevecs& fv, framebuf& p) {
  depthgather(a, fv);
  return depthfinish(a, p);
}
