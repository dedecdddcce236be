// The frame pipeline of dobjbuf and dobjpic: the 31 arguments read, the
// points transformed, each face's key and normal, the drawing order, the
// projection, then each face shaded and handed to a sink in drawing order,
// and the label pass.
#include <cmath>
#include <cstring>
#include <limits>

#include "host.h"
#include "numtext.h"
#include "render.h"
#include "scene.h"

void callunit(callvec& c) {
  if (c.settled) return;
  vec3 w = c.v;
  vecunit(w);
  c.settled = w.x == c.v.x && w.y == c.v.y && w.z == c.v.z;  // NaN never settles
  c.v = w;
}

double callcos(callvec& c, vec3& n) {
  callunit(c);
  vecunit(n);
  return vecdot(c.v, n);
}

// Per-call working arrays, too large for the host's stack.
static double fkey[FCECAP];  // depth key of each face
static int forder[FCECAP];   // face drawn in each slot

// ---- arguments --------------------------------------------------------------
// Tokens are read in increasing order: a missing one reads as the one before.

static const char* tok(const char* data, int n) { return tokget(data, n, ' '); }
static int tokint(const char* data, int n) { return readint(tok(data, n)); }
static double tokreal(const char* data, int n) { return readreal(tok(data, n)); }

static vec3 tokvec(const char* data, int n) {
  vec3 v;
  v.x = tokreal(data, n);
  v.y = tokreal(data, n + 1);
  v.z = tokreal(data, n + 2);
  return v;
}

// 0 when the token's real value is 0 (so "1e-400" is 0, not 1); otherwise
// its integer value, within -255..255.
static int tokoffset(const char* data, int n) {
  const char* t = tok(data, n);
  if (readreal(t) == 0.0) return 0;
  int v = readint(t);
  return v < -255 ? -255 : v > 255 ? 255 : v;
}

// A window name goes into every command as it stands: a longer one would
// have to be cut and would draw into another window (namesafe says what
// else would change the command). A token holds no space, but the one an
// empty argument repeats may: a name of two words would shift the command.
static bool tokname(const char* data, int n, char* name) {
  const char* t = tok(data, n);
  size_t len = strlen(t);
  if (len > WINCAP - 1 || !namesafe(t) || strchr(t, ' ')) return false;
  memcpy(name, t, len + 1);
  return true;
}

static bool readdrawargs(const char* data, drawargs& a) {
  if (!tokname(data, 1, a.bufwin) || !tokname(data, 2, a.tgtwin)) return false;
  a.defcol = tokint(data, 3);
  a.scale = tokreal(data, 4);
  a.cx = tokint(data, 5);
  a.cy = tokint(data, 6);
  a.obj = tokint(data, 7);
  a.mode = tokint(data, 8);
  a.flip = tokint(data, 9);
  a.labels = tokint(data, 10);
  a.focal = tokint(data, 11);
  a.xaxis = tokvec(data, 12);
  a.yaxis = tokvec(data, 15);
  a.zaxis = tokvec(data, 18);
  a.shift = tokvec(data, 21);
  a.eye = tokvec(data, 24);
  a.light = tokvec(data, 27);
  a.boost = tokoffset(data, 30);
  a.ambient = tokoffset(data, 31);
  int n = tokcount(data, ' ');
  a.angle = n >= 32 ? tokreal(data, 32) : 60.0;
  a.samples = n >= 33 && tokint(data, 33) >= 2 ? 4 : 1;
  long long e = n >= 34 ? tokint(data, 34) : -1;
  a.edge = e >= 0 && e <= 0xffffff ? e : -1;
  return true;
}

// laststatus tells why a call drew nothing; a call of fewer than 31 tokens
// still draws (a missing token repeats the one before), but its status
// tells of it.
static int ntokens;  // the call's, for its status
static int ndrawn;   // faces the frame drew: mode 1 and 2 every one, mode 3 the front ones, 4 and 5 every one in a picture

bool framestart(const char* data, drawargs& a) {
  if (toolong(data)) {
    setstatus("ERR argument too long");
    return false;
  }
  ntokens = tokcount(data, ' ');
  ndrawn = 0;
  framebegin();
  if (!readdrawargs(data, a) || !objvalid(a.obj)) {
    if (strlen(tokget(data, 1, ' ')) > WINCAP - 1 || strlen(tokget(data, 2, ' ')) > WINCAP - 1)
      setstatus("ERR window name too long");
    else if (!namesafe(tokget(data, 1, ' ')) || !namesafe(tokget(data, 2, ' ')) || strchr(tokget(data, 1, ' '), ' ') ||
             strchr(tokget(data, 2, ' '), ' '))
      setstatus("ERR bad window name");
    else
      setstatusnum("ERR no object ", a.obj, "");
    tokrewind();
    return false;
  }
  return true;
}

void framestatus(const drawargs& a, int modes) {
  if (ntokens < 31) setstatusnum("ERR ", ntokens, " tokens, 31 needed");
  else drawstatus(a, ndrawn, modes);
}

// What laststatus says of a frame beyond its count: why nothing was drawn,
// or why what was drawn does not show. The faces the passes since
// framebegin read, those of them wholly at or behind the eye, and the
// picture's note.
static int nread, nbehind;
static char pnote[128];
static bool pblank;

void framebegin() {
  nread = nbehind = 0;
  pnote[0] = 0;
  pblank = false;
}

void framenote(const char* why) {
  txt t = txtopen(pnote, sizeof pnote);
  txtput(t, why);
}

void frameblank() { pblank = true; }

void drawstatus(const drawargs& a, int drawn, int modes) {
  char why[160];
  txt t = txtopen(why, sizeof why);
  const meshobj* o = objget(a.obj);
  bool draws = a.mode >= 1 && a.mode <= modes;
  if (nread == 0 && (!o || pntlimit(*o) < 1 || fcelimit(*o) < 1)) {
    txtput(t, "nothing loaded in object ");
    txtint(t, a.obj);
  } else if (nread == 0) {
    txtput(t, "no face names points that are loaded");
  } else if (!draws && modes == 3 && (a.mode == 4 || a.mode == 5)) {
    txtput(t, "dobjbuf draws modes 1 to 3; 4 and 5 only into dobjpic's picture");
  } else if (!draws) {
    txtput(t, "mode ");
    txtint(t, a.mode);
    txtput(t, modes == 3 ? " draws no faces (1 to 3 do)" : " draws no faces (1 to 5 do)");
  } else if (pnote[0]) {
    txtput(t, pnote);
  } else if (drawn == 0 && a.mode == 3) {
    txtput(t, "no face turns to the eye (mode 3 draws the front faces)");
  } else if (nbehind == nread) {
    txtput(t, "every face lies at or behind the eye");
  } else if (pblank) {
    txtput(t, "no face shows inside the drawable area");
  }
  char s[STATUSCAP];
  txt u = txtopen(s, sizeof s);
  txtput(u, "ok drawn ");
  txtint(u, drawn);
  txtput(u, " faces");
  if (why[0]) txtput(u, ": ");
  txtput(u, why);
  setstatus(s);
}

int framedrawn() { return ndrawn; }

// ---- geometry ---------------------------------------------------------------

static double dist(const vec3& p, const vec3& q) {
  vec3 d = vecsub(p, q);
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}


// Points into view space: v = M p with the axes as columns, scaled, moved by
// -eye and +shift. The eye sits at the origin looking along +z.
// With check, true if every point is ptplain: no face then needs faceexp's
// scaling (the depth pass's; the others' keys and normals find it each face).
static bool transform(meshobj& o, int np, const drawargs& a, bool check) {
  bool plain = true;
  for (int i = 1; i <= np; i++) {
    const vec3& p = o.pnt[i];
    vec3 v{p.x * a.xaxis.x + p.y * a.yaxis.x, p.x * a.xaxis.y + p.y * a.yaxis.y,
           p.x * a.xaxis.z + p.y * a.yaxis.z};
    v = vec3{v.x + p.z * a.zaxis.x, v.y + p.z * a.zaxis.y, v.z + p.z * a.zaxis.z};
    v = vec3{v.x * a.scale, v.y * a.scale, v.z * a.scale};
    v = vecsub(v, a.eye);
    o.tpnt[i] = vec3{v.x + a.shift.x, v.y + a.shift.y, v.z + a.shift.z};
    if (check) plain &= ptplain(o.tpnt[i]);
  }
  return plain;
}

// Depth key of a face, the z of the centre of its inscribed circle (each
// corner weighted by the side opposite it), and its normal as a cross
// product.
static double keyof(const vec3& p1, const vec3& p2, const vec3& p3) {
  double la = dist(p2, p3), lb = dist(p3, p1), lc = dist(p1, p2);
  return (la * p1.z + lb * p2.z + lc * p3.z) / (la + lb + lc);
}


// Face f's key as keys gives it.
static double facekey(const meshobj& o, int np, int f) {
  const int* v = o.fce[f];
  if (!fcereadable(v, np)) return std::numeric_limits<double>::quiet_NaN();
  const vec3 &p1 = o.tpnt[v[0]], &p2 = o.tpnt[v[1]], &p3 = o.tpnt[v[2]];
  int e = faceexp(p1, p2, p3);
  return e == 0 ? keyof(p1, p2, p3) : keyof(vecscale(p1, -e), vecscale(p2, -e), vecscale(p3, -e)) * pow2(e);
}

// The keys, and with nrm the normals.
static void keys(meshobj& o, int np, int nf, int flip, bool nrm) {
  for (int f = 1; f <= nf; f++) {
    const int* v = o.fce[f];
    if (!fcereadable(v, np)) {
      fkey[f] = std::numeric_limits<double>::quiet_NaN();
      continue;
    }
    const vec3 &p1 = o.tpnt[v[0]], &p2 = o.tpnt[v[1]], &p3 = o.tpnt[v[2]];
    int e = faceexp(p1, p2, p3);  // 0 but in extreme views
    if (e == 0) {
      fkey[f] = keyof(p1, p2, p3);
      if (nrm) o.fvec[f] = normalof(p1, p2, p3, flip);
    } else {
      // The normal's length is never used: only its direction.
      vec3 q1 = vecscale(p1, -e), q2 = vecscale(p2, -e), q3 = vecscale(p3, -e);
      fkey[f] = keyof(q1, q2, q3) * pow2(e);
      if (nrm) o.fvec[f] = normalof(q1, q2, q3, flip);
    }
  }
}

static const vec3 zdir{0, 0, 1};

int faceang(double d, const vec3& eye, const vec3& p1) { return floorint((dotangle(d) - ptangle(eye, zdir, p1)) * RADDEG); }

// A cosine above 0.01 puts the first angle below 89.5 degrees, far from any
// rounding of the arc cosine, and the second angle, at least 0 (or not a
// number), can only lower the difference: the face is front-facing.
bool facefront(double d, const vec3& eye, const vec3& p1) { return d > 0.01 || faceang(d, eye, p1) < 90; }

// Perspective projection of every point (point 0 included: faces may name
// it) once a call, since faces share their corners; nothing is clipped, and
// z = 0 gives FLOORBAD.
struct scrpt {
  int x, y;
};
static scrpt scr[PNTCAP];

static void project(const drawargs& a, const meshobj& o, int np) {
  double focal = (double)a.focal, cx = (double)a.cx, cy = (double)a.cy;
  for (int i = 0; i <= np; i++) {
    const vec3& p = o.tpnt[i];
    double f = focal / p.z;
    scr[i] = scrpt{floorint(f * p.x + cx), floorint(f * p.y + cy)};
  }
}

double framekey(int k) { return fkey[k]; }

// The keys, the drawing order and the corners on screen of the last frame
// are there (frameview). A depth frame's pass finds none of them (depthpass):
// the label pass finds them after it, from the same view space.
static bool ordered;

void frameview(const drawargs& a) {
  ordered = false;
  if (!objget(a.obj)) return;  // an object not held: no points, no faces
  meshobj& o = *objget(a.obj);
  int np = pntlimit(o), nf = fcelimit(o);
  transform(o, np, a, false);
  keys(o, np, nf, a.flip, true);
  faceorder(fkey, nf, forder);
  project(a, o, np);
  ordered = true;
}

// The order and the corners on screen of the view in tpnt, its normals as
// they stand.
static void frameorder(const drawargs& a) {
  if (ordered || !objget(a.obj)) return;
  meshobj& o = *objget(a.obj);
  int np = pntlimit(o), nf = fcelimit(o);
  keys(o, np, nf, a.flip, false);
  faceorder(fkey, nf, forder);
  project(a, o, np);
  ordered = true;
}

// ---- shading ----------------------------------------------------------------

static int offset(int ch, int d) {
  ch += d;
  return ch < 2 ? 2 : ch > 255 ? 255 : ch;
}

void shadech(int c, int lightang, int boost, int ambient, int* ch) {
  int r = c % 256;  // truncating, as the colour's bytes for c in 0..16777215
  ch[0] = r, ch[1] = ((c % 65536) - r) / 256, ch[2] = c / 65536;
  for (int k = 0; k < 3; k++) {
    int x = ch[k] - lightang;
    if (x < 2) x = 2;
    if (boost && lightang < 90) x = offset(x, boost);
    if (ambient) x = offset(x, ambient);
    ch[k] = x;
  }
}

// fillcol from colour c darkened by the light angle, every channel at least
// 2; edgecol is fillcol with blue one step lower. Channels stay within
// 2..32767 (blue of c is at most 32767), so both fit 32 bits.
static void shade(const drawargs& a, int c, int lightang, int& fill, int& edge) {
  int ch[3];
  shadech(c, lightang, a.boost, a.ambient, ch);
  fill = ch[0] + 256 * ch[1] + 65536 * ch[2];
  edge = fill - 65536;
}

static corners cornersof(const int* v) {
  return corners{{scr[v[0]].x, scr[v[1]].x, scr[v[2]].x}, {scr[v[0]].y, scr[v[1]].y, scr[v[2]].y}};
}

// The call's light and eye become unit vectors at the first face and stay
// so; the face normal too.
void frameshade(const drawargs& a, framevecs& fv, int k, faceout& f) {
  meshobj& o = *objget(a.obj);  // held: it has face k
  const int* v = o.fce[k];
  vec3& n = o.fvec[k];
  int c = o.fcol[k] ? o.fcol[k] : a.defcol;
  int lightang = lightdeg(callcos(fv.light, n));
  // The facing test matters to mode 3 alone; elsewhere only its effect of
  // making eye and the normal unit vectors remains.
  f.front = false;
  if (a.mode == 3) {
    f.front = facefront(callcos(fv.eye, n), fv.eye.v, o.tpnt[v[0]]);
  } else {
    callunit(fv.eye);
    vecunit(n);
  }
  f.k = k;
  f.lightang = lightang;
  shade(a, c, lightang, f.fill, f.edge);
  f.c = cornersof(v);
}

#if defined(__GNUC__)
#define PREFETCH(p) __builtin_prefetch(p)
#else
#define PREFETCH(p) ((void)(p))
#endif

// The face of slot i. Faces come in drawing order, from all over the
// tables: what a face reads is fetched a few slots ahead, its record first,
// then its corners. (A function that only fetched would count as pure, and
// its calls would be left out.)
static int slotface(const meshobj& o, int np, int i, int nf) {
  if (i + 16 <= nf) {
    int k = forder[i + 16];
    PREFETCH(o.fce[k]);
    PREFETCH(&o.fvec[k]);
    PREFETCH(&o.fcol[k]);
  }
  if (i + 6 <= nf) {
    const int* v = o.fce[forder[i + 6]];
    if (fcereadable(v, np)) {
      PREFETCH(&o.tpnt[v[0]]);
      for (int j = 0; j < 3; j++) PREFETCH(&scr[v[j]]);
    }
  }
  return forder[i];
}

// ---- the depth modes' pass ------------------------------------------------------
// A depth buffer needs neither the keys nor the drawing order, nor the
// corners on screen (the rasterizer projects them): the depth sink takes
// the faces by number (depthpass), with what frameshade would give them
// in modes 4 and 5 and the call's light and eye as the faces' pass would
// leave them. The light is divided by its length at each face until that
// leaves it as it is, mostly from the first or the second face on: the
// faces before take its earlier values, found after the pass (framefirst).
// A light that does not settle within LIGHTMAX is shaded in drawing order,
// as are all when depthinorder is set.

static bool inorder;

void depthinorder(bool on) { inorder = on; }

int framelight(const vec3& l, vec3* lit) {
  vec3 w = l;
  for (int k = 0; k <= LIGHTMAX; k++) {
    vecunit(w);
    if (k > 0 && w.x == lit[k - 1].x && w.y == lit[k - 1].y && w.z == lit[k - 1].z) return k;  // NaN never is
    if (k < LIGHTMAX) lit[k] = w;
  }
  return 0;
}

// The first m faces of the drawing order: those of the greatest keys
// (equal keys by number), else the first without a key. Each key lies
// within a few units in the last place of its greatest z in magnitude (Z)
// from its corners' z, so only a face whose corners reach within 2 d (d =
// Z 2^-40) of the m-th greatest least corner z (t) can be among them, as
// long as the m faces of those least z have keys (at t - d and more); the
// others' keys are found only when they do not.
static double zhi[FCECAP];  // the greatest corner z of each readable face

// Face f's key into fkey, and into first (n of m) if among the greatest.
static void keytop(const meshobj& o, int np, int f, int m, int* first, int& n) {
  double k = fkey[f] = facekey(o, np, f);
  if (!(k > KEYFLOOR) || (n == m && !(k > fkey[first[m - 1]]))) return;
  int i = n < m ? n++ : m - 1;
  for (; i > 0 && k > fkey[first[i - 1]]; i--) first[i] = first[i - 1];
  first[i] = f;
}

int framefirst(const drawargs& a, int m, int* first) {
  if (m <= 0 || !objget(a.obj)) return 0;
  const meshobj& o = *objget(a.obj);
  int np = pntlimit(o), nf = fcelimit(o);
  if (m > LIGHTMAX) m = LIGHTMAX;
  double lo[LIGHTMAX], t = -HUGE_VAL;  // the m greatest least z (decreasing), the m-th of them
  int nlo = 0;
  for (int f = 1; f <= nf; f++) {
    const int* v = o.fce[f];
    if (!fcereadable(v, np)) continue;
    double z1 = o.tpnt[v[0]].z, z2 = o.tpnt[v[1]].z, z3 = o.tpnt[v[2]].z;
    double l = z1 < z2 ? z1 : z2, h = z1 < z2 ? z2 : z1;
    zhi[f] = z3 > h ? z3 : h;  // (a corner not a number: no key, and every key is found if it counts)
    l = z3 < l ? z3 : l;
    if (!(l > t)) continue;
    int i = nlo < m ? nlo++ : m - 1;
    for (; i > 0 && l > lo[i - 1]; i--) lo[i] = lo[i - 1];
    lo[i] = l;
    if (nlo == m) t = lo[m - 1];
  }
  double zmax = 0;  // Z of every face: of the points (a NaN ignored: its faces have no key)
  for (int i = 0; i <= np; i++) {
    double z = o.tpnt[i].z < 0 ? -o.tpnt[i].z : o.tpnt[i].z;
    zmax = z > zmax ? z : zmax;
  }
  double d = zmax * 0x1p-40 + 0x1p-1000;
  bool sure = nlo == m && zmax < HUGE_VAL && t - 2 * d > KEYFLOOR;
  int n = 0, atleast = 0;  // keys among the greatest, keys at t - d or more
  if (sure)
    for (int f = 1; f <= nf; f++)
      if (zhi[f] >= t - 2 * d && fcereadable(o.fce[f], np)) {  // (zhi: readable faces' only)
        keytop(o, np, f, m, first, n);
        atleast += fkey[f] >= t - d;
      }
  if (!sure || atleast < m) {  // a face of those least z has no key: every face's key
    n = 0;
    for (int f = 1; f <= nf; f++) keytop(o, np, f, m, first, n);
  }
  // then the readable faces without a key, by number
  for (int f = 1; f <= nf && n < m; f++)
    if (fcereadable(o.fce[f], np) && !(facekey(o, np, f) > KEYFLOOR)) first[n++] = f;
  return n;
}

// At least m faces are readable.
static bool readable(const meshobj& o, int np, int nf, int m) {
  for (int f = 1; f <= nf && m > 0; f++) m -= fcereadable(o.fce[f], np);
  return m <= 0;
}

void framecount(framevecs& fv, int read, int behind) {
  nread += read;
  nbehind += behind;
  ndrawn = read;  // the depth modes draw every face
  // read faces' callunit of each: a settled vector stays as it is.
  for (int i = 0; i < read && !fv.light.settled; i++) callunit(fv.light);
  for (int i = 0; i < read && !fv.eye.settled; i++) callunit(fv.eye);
}

// The faces of the frame, far to near; the call's light and eye start anew.
void framefaces(const drawargs& a, framevecs& fv, facesink sink, void* to) {
  fv.light = callvec{a.light, false};
  fv.eye = callvec{a.eye, false};
  fv.bynumber = false;
  ndrawn = 0;
  ordered = false;
  if (!objget(a.obj)) return;
  meshobj& o = *objget(a.obj);
  int np = pntlimit(o), nf = fcelimit(o);
  vec3 lit[LIGHTMAX];
  int nlit = sink == depthface && !inorder ? framelight(a.light, lit) : 0;
  // (the smoothed normals' angles take the light that every face after
  // those first ones takes: there must be as many)
  fv.bynumber = nlit > 0 && (nlit == 1 || readable(o, np, nf, nlit - 1));
  if (fv.bynumber) {
    depthpass(a, fv, transform(o, np, a, true), lit, nlit);
    return;
  }
  frameview(a);
  faceout f;
  for (int i = 1; i <= nf; i++) {
    int k = slotface(o, np, i, nf);
    if (!fcereadable(o.fce[k], np)) continue;
    frameshade(a, fv, k, f);
    sink(to, a, f);
    const int* v = o.fce[k];
    nread++;
    nbehind += o.tpnt[v[0]].z <= 0 && o.tpnt[v[1]].z <= 0 && o.tpnt[v[2]].z <= 0;
    // the depth modes draw every face (no facing test), but only into a picture
    ndrawn += a.mode == 1 || a.mode == 2 || (a.mode == 3 && f.front) || sink == depthface;
  }
}

// The labels, with the eye the faces' pass left: the corner numbers of the
// faces the labels argument chooses.
void framelabels(const drawargs& a, framevecs& fv, labelsink sink, void* to) {
  if (!a.labels || !objget(a.obj)) return;
  frameorder(a);
  meshobj& o = *objget(a.obj);
  int np = pntlimit(o), nf = fcelimit(o);
  for (int i = 1; i <= nf; i++) {
    int k = slotface(o, np, i, nf);
    const int* v = o.fce[k];
    if (!fcereadable(v, np)) continue;
    bool front = facefront(callcos(fv.eye, o.fvec[k]), fv.eye.v, o.tpnt[v[0]]);
    if (!(((a.labels == 1 || a.labels == 3) && front) || (a.labels >= 2 && !front))) continue;
    for (int j = 0; j < 3; j++) sink(to, a, scr[v[j]].x, scr[v[j]].y, v[j]);
  }
}
