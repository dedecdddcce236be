// dobjview: one line for a good view of the loaded object. It centres the
// object's bounding sphere in the target, puts the eye three radii from its
// centre, fits the focal length to the view's extent of the object in the
// target's size, and draws through dobjpic's pipeline (every mode dobjpic
// draws), with the light and shading of vmesh's previews.
#include <cmath>
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "crmath.h"
#include "host.h"
#include "numtext.h"
#include "render.h"
#include "scene.h"

namespace {

constexpr double EYEDIST = 3;   // the eye three bounding radii from the centre: outside the object in every view
// The focal length puts the point the view shows farthest from its centre at
// 0.8 of the half of the smaller side: the object fills about 80% of it,
// whether it is seen along its long side or end on (a frame by the sphere
// alone would leave a long object seen end on at a third).
constexpr double FILL = 0.8;
constexpr int DEFCOL = 176 + 256 * 196 + 65536 * 222;  // light steel blue, as vmesh's previews
constexpr double DEG = 3.14159265358979323846 / 180;
constexpr int SIDECAP = 8192;   // a picture window's bitmap goes no larger

const char* const USAGE = "usage: dobjview BUF TGT MODE YAW PITCH ROLL ZOOM [W H [SAMPLES]] [NAME=VALUE ...]";

// $window(TGT).dw or .dh, as the host answers it; 0 if it does not. TGT is
// a winname: nothing in it means anything to the evaluator.
int asksize(void* mWnd, const char* win, const char* prop) {
  char q[TEXTCAP];
  txt t = txtopen(q, sizeof q);
  txtput(t, "$window(");
  txtput(t, win);
  txtput(t, ").");
  txtput(t, prop);
  hosteval(mWnd, q);
  for (const char* c = q; *c; c++)
    if (*c < '0' || *c > '9') return 0;
  return readint(q);
}

}  // namespace

// The most NAME=VALUE words a call takes: one of each option and as many
// again (a later word of a name overrides an earlier one).
constexpr int OPTWORDS = 20;

// The arguments dobjview and dobjscene share, BUF TGT MODE YAW PITCH ROLL
// ZOOM [W H [SAMPLES]] [NAME=VALUE ...], into a (windows, mode, samples),
// the options into v and the turn in radians; the size given or asked of
// the host. False: refused into data.
static bool viewread(void* mWnd, char* data, const char* usage, drawargs& a, viewopts& v, double& yaw,
                     double& pitch, double& roll, double& zoom, int& wd, int& ht) {
  if (toolong(data)) return refuse(data, "argument too long"), false;
  char w[10][64];
  int n = 0;
  // The fixed words: up to the first that holds '='.
  char wt[TEXTCAP];
  while (n < 10 && runword(data, n + 1, wt, sizeof wt) && !strchr(wt, '=')) {
    if (strlen(wt) > sizeof w[n] - 1) return refuse(data, usage), false;
    memcpy(w[n], wt, strlen(wt) + 1);
    n++;
  }
  if (n < 7 || n == 8) return refuse(data, usage), false;
  int nopt = 0;
  while (runword(data, n + nopt + 1, wt, sizeof wt)) {
    if (!strchr(wt, '=') || ++nopt > OPTWORDS) return refuse(data, usage), false;
  }
  bool given = n >= 9 && (readint(w[7]) != 0 || readint(w[8]) != 0);
  for (int k = 0; k < 2; k++) {
    char* win = k ? a.tgtwin : a.bufwin;
    if (strlen(w[k]) > WINCAP - 1) return refuse(data, "window name too long"), false;
    if (!namesafe(w[k])) return refuse(data, "bad window name"), false;
    // Without W H the target's name goes into the evaluations of its size,
    // where the host evaluates every character: it must be a picture
    // window's name and nothing more.
    if (k == 1 && !given && !winname(w[k])) return refuse(data, "bad window name"), false;
    memcpy(win, w[k], strlen(w[k]) + 1);
  }
  a.mode = readint(w[2]);
  if (a.mode < 1 || a.mode > 5) {  // a frame of no faces would answer ok 0 and say nothing
    char why[96];
    txt t = txtopen(why, sizeof why);
    txtput(t, "bad mode ");
    txtput(t, w[2]);
    txtput(t, ": 1 to 5");
    return refuse(data, why), false;
  }
  yaw = readreal(w[3]) * DEG;
  pitch = readreal(w[4]) * DEG, roll = readreal(w[5]) * DEG;
  zoom = readreal(w[6]);
  if (!(zoom > 0 && zoom <= 1000)) return refuse(data, "zoom must lie above 0, up to 1000"), false;
  if (!std::isfinite(yaw) || !std::isfinite(pitch) || !std::isfinite(roll) || std::fabs(yaw) > 1e9 ||
      std::fabs(pitch) > 1e9 || std::fabs(roll) > 1e9)
    return refuse(data, "bad angle"), false;
  for (int k = 1; k <= nopt; k++) {
    char why[160];
    runword(data, n + k, wt, sizeof wt);
    if (!optread(wt, a.mode, v, why, sizeof why)) return refuse(data, why), false;
  }
  wd = given ? readint(w[7]) : asksize(mWnd, a.tgtwin, "dw");
  ht = given ? readint(w[8]) : asksize(mWnd, a.tgtwin, "dh");
  if (n == 10) a.samples = readint(w[9]) >= 2 ? 4 : 1;
  if (!given) chanclose();  // the frame is drawn before the next exchange: no client waits on it meanwhile
  // A size given, or one the host answered, is told with what is wrong with
  // it; a host that answers none does not know the window.
  if (wd < 2 || ht < 2 || wd > SIDECAP || ht > SIDECAP) {
    char why[128];
    txt o = txtopen(why, sizeof why);
    if (given || (wd && ht)) {
      txtput(o, "bad size ");
      txtint(o, wd);
      txtput(o, " x ");
      txtint(o, ht);
      if (!given) txtput(o, " of ");
      if (!given) txtput(o, a.tgtwin);
      txtput(o, given ? ": W and H from 2 to " : ": from 2 to ");
      txtint(o, SIDECAP);
      txtput(o, given ? ", or 0 0 to ask the host" : " a side");
    } else {
      txtput(o, "no size for ");
      txtput(o, a.tgtwin);
    }
    return refuse(data, why), false;
  }
  // dobjpic draws the depth modes only into its picture: a larger frame
  // would go as commands and show no face.
  if ((a.mode == 4 || a.mode == 5) && (wd > FRAMESIDE || ht > FRAMESIDE)) {
    char why[128];
    txt t = txtopen(why, sizeof why);
    txtput(t, "bad size ");
    txtint(t, wd);
    txtput(t, " x ");
    txtint(t, ht);
    txtput(t, ": modes 4 and 5 draw up to ");
    txtint(t, FRAMESIDE);
    txtput(t, " a side");
    return refuse(data, why), false;
  }
  return true;
}

// The options that change the arguments: the light, and flip (1 turns the
// faces against the order the view's mirrored y gives them); the others
// reach the depth sink through a.opt.
static void viewapply(const viewopts& v, drawargs& a) {
  if (v.light) a.light = optlight(v.az, v.el);
  if (v.flip == 1) a.flip = 0;
  bool any = v.depthpath() || v.bg >= 0;
  a.opt = any ? &v : nullptr;
}

// The turn with y mirrored (screen y grows downward, models have y up): its
// columns are the images of the axes.
static void viewmatrix(double yaw, double pitch, double roll, double m[3][3]) {
  turnmatrix(yaw, pitch, roll, m);
  for (int j = 0; j < 3; j++) m[1][j] = -m[1][j];
}

// BUF TGT MODE YAW PITCH ROLL ZOOM [W H [SAMPLES]]: the turn (degrees) is
// yaw about the model's y axis, then pitch about x, then roll about the
// view's z; ZOOM 1 frames the bounding sphere, 2 draws it twice as large. W
// and H both 0 ask the host, as when they are left out; SAMPLES is dobjpic's
// token 33 (4: the depth modes anti-aliased).
VPROC(dobjview) {
  drawargs a;
  double yaw, pitch, roll, zoom;
  int wd, ht;
  static viewopts v;  // a's options, read anew each call
  v = viewopts{};
  if (!viewread(mWnd, data, USAGE, a, v, yaw, pitch, roll, zoom, wd, ht)) return RTEXT;
  meshobj& o = objtab[0];
  if (pntlimit(o) < 1 || fcelimit(o) < 1) return refuse(data, "nothing loaded");
  vec3 lo, hi;
  double r = objsphere(o, lo, hi);
  if (!std::isfinite(r)) return refuse(data, "a point that is not finite");
  if (r == 0) r = 1;  // one point, or all in one place
  vec3 c{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};

  double m[3][3];
  viewmatrix(yaw, pitch, roll, m);
  a.xaxis = vec3{m[0][0], m[1][0], m[2][0]};
  a.yaxis = vec3{m[0][1], m[1][1], m[2][1]};
  a.zaxis = vec3{m[0][2], m[1][2], m[2][2]};
  // The centre to the view's axis, the eye EYEDIST radii away: shift =
  // -M c scale, eye = (0, 0, -EYEDIST).
  a.scale = 1 / r;
  vec3 mc{m[0][0] * c.x + m[0][1] * c.y + m[0][2] * c.z, m[1][0] * c.x + m[1][1] * c.y + m[1][2] * c.z,
          m[2][0] * c.x + m[2][1] * c.y + m[2][2] * c.z};
  a.shift = vec3{-mc.x * a.scale, -mc.y * a.scale, -mc.z * a.scale};
  a.eye = vec3{0, 0, -EYEDIST};
  a.light = vec3{-0.35, -0.5, -1};  // from the upper left, behind the eye
  a.cx = wd / 2;
  a.cy = ht / 2;
  // The farthest any point lies from the view's centre, at focal 1.
  double ext = 0;
  for (int i = 1; i <= pntlimit(o); i++) {
    const vec3& p = o.pnt[i];
    vec3 d{p.x - c.x, p.y - c.y, p.z - c.z};
    double x = (m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z) / r;
    double y = (m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z) / r;
    double z = (m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z) / r + EYEDIST;  // 2 and more
    ext = std::fmax(ext, std::fmax(std::fabs(x), std::fabs(y)) / z);
  }
  if (!(ext > 0)) ext = 1;
  double focal = FILL * ((wd < ht ? wd : ht) / 2) / ext * zoom;
  if (!(focal < 2e9)) return refuse(data, "zoom too large for this object");
  a.focal = (int)(focal + 0.5);
  a.defcol = DEFCOL;
  a.obj = 0;
  a.flip = 1;  // the mirrored y turns the faces' corner order
  a.labels = 0;
  a.boost = 30;
  a.ambient = 12;
  viewapply(v, a);
  dobjpicdraw(mWnd, a);
  drawstatus(a, framedrawn(), 5);
  txt out = txtopen(data, replycap);
  txtput(out, "ok ");
  txtint(out, framedrawn());
  return RTEXT;
}

// ---- dobjscene ----------------------------------------------------------------

namespace {

const char* const SCENEUSAGE = "usage: dobjscene BUF TGT MODE YAW PITCH ROLL ZOOM [W H [SAMPLES]] [NAME=VALUE ...]";

// The objects of the frame, each with the view it is drawn in.
struct sceneobj {
  drawargs a;
};
sceneobj scn[OBJMAX];
int nscn;
int scdrawn;  // faces the scene's frame drew

// Modes 1 to 3: every object's faces gathered with their keys, then drawn
// in one order, far to near.
struct sceneface {
  double key;
  int obj;
  faceout f;
};
std::vector<sceneface> sfaces;
// The gathered faces are kept from frame to frame up to the bound of a
// kept picture (some 60,000 faces); a larger frame's are given back.
constexpr size_t SCENEKEEP = (size_t)4 << 20;

void gather(void*, const drawargs& a, const faceout& f) { sfaces.push_back(sceneface{framekey(f.k), a.obj, f}); }

// faceorder's rule over all objects: faces with a key above KEYFLOOR by
// decreasing key, then the others; ties by object, then face number.
bool drawnbefore(const sceneface& p, const sceneface& q) {
  bool pk = p.key > KEYFLOOR, qk = q.key > KEYFLOOR;
  if (pk != qk) return pk;
  if (pk && p.key != q.key) return p.key > q.key;
  if (p.obj != q.obj) return p.obj < q.obj;
  return p.f.k < q.f.k;
}

void scenepass(const drawargs& a, framevecs& fv, facesink sink, void* to) {
  scdrawn = 0;
  if (sink == depthface) {  // one depth buffer: the objects' faces in any order
    for (int i = 0; i < nscn; i++) {
      depthnext(scn[i].a);
      framefaces(scn[i].a, fv, sink, to);
      scdrawn += framedrawn();
      depthgather(scn[i].a, fv);
    }
    return;
  }
  bool merged = true;
  try {
    sfaces.clear();
    for (int i = 0; i < nscn; i++) {
      framefaces(scn[i].a, fv, gather, nullptr);
      scdrawn += framedrawn();
    }
    std::sort(sfaces.begin(), sfaces.end(), drawnbefore);
  } catch (const std::bad_alloc&) {
    merged = false;
  }
  if (merged) {
    for (const sceneface& s : sfaces) sink(to, a, s.f);
  } else {  // no memory for one order: each object's own, one after another
    scdrawn = 0;
    for (int i = 0; i < nscn; i++) {
      framefaces(scn[i].a, fv, sink, to);
      scdrawn += framedrawn();
    }
  }
  if (sfaces.capacity() * sizeof(sceneface) > SCENEKEEP) std::vector<sceneface>().swap(sfaces);
}

}  // namespace

// BUF TGT MODE YAW PITCH ROLL ZOOM [W H [SAMPLES]]: dobjview's view of every
// shown object that holds a mesh, each where objplace put it, framed on the
// bounding sphere of them all.
VPROC(dobjscene) {
  drawargs a;
  double yaw, pitch, roll, zoom;
  int wd, ht;
  static viewopts vo;
  vo = viewopts{};
  if (!viewread(mWnd, data, SCENEUSAGE, a, vo, yaw, pitch, roll, zoom, wd, ht)) return RTEXT;
  // The placed points' box.
  double pm[OBJMAX][3][3];
  int ids[OBJMAX];
  nscn = 0;
  vec3 lo{0, 0, 0}, hi{0, 0, 0};
  for (int n = 0; n < OBJMAX; n++) {
    const meshobj* o = objget(n);
    const placing& pl = placetab[n];
    if (!o || !pl.shown || pntlimit(*o) < 1 || fcelimit(*o) < 1) continue;
    placematrix(pl, pm[n]);
    for (int i = 1; i <= pntlimit(*o); i++) {
      vec3 w = placepoint(pm[n], pl, o->pnt[i]);
      if (nscn == 0 && i == 1) lo = hi = w;
      lo = vec3{std::fmin(lo.x, w.x), std::fmin(lo.y, w.y), std::fmin(lo.z, w.z)};
      hi = vec3{std::fmax(hi.x, w.x), std::fmax(hi.y, w.y), std::fmax(hi.z, w.z)};
      if (!std::isfinite(w.x) || !std::isfinite(w.y) || !std::isfinite(w.z))
        return refuse(data, "a placed point that is not finite");
    }
    ids[nscn++] = n;
  }
  if (nscn == 0) {
    setstatus("ok 0: no shown object holds a mesh");
    return reply(data, "ok 0");
  }
  vec3 c{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
  double r2 = 0;
  for (int i = 0; i < nscn; i++) {
    const meshobj& o = *objget(ids[i]);
    for (int k = 1; k <= pntlimit(o); k++) {
      vec3 w = placepoint(pm[ids[i]], placetab[ids[i]], o.pnt[k]);
      vec3 d{w.x - c.x, w.y - c.y, w.z - c.z};
      r2 = std::fmax(r2, d.x * d.x + d.y * d.y + d.z * d.z);
    }
  }
  double r = std::sqrt(r2);
  if (!std::isfinite(r)) return refuse(data, "a placed point that is not finite");
  if (r == 0) r = 1;
  double m[3][3];
  viewmatrix(yaw, pitch, roll, m);
  // The farthest any placed point lies from the view's centre, at focal 1.
  double ext = 0;
  for (int i = 0; i < nscn; i++) {
    const meshobj& o = *objget(ids[i]);
    for (int k = 1; k <= pntlimit(o); k++) {
      vec3 w = placepoint(pm[ids[i]], placetab[ids[i]], o.pnt[k]);
      vec3 d{w.x - c.x, w.y - c.y, w.z - c.z};
      double x = (m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z) / r;
      double y = (m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z) / r;
      double z = (m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z) / r + EYEDIST;
      ext = std::fmax(ext, std::fmax(std::fabs(x), std::fabs(y)) / z);
    }
  }
  if (!(ext > 0)) ext = 1;
  double focal = FILL * ((wd < ht ? wd : ht) / 2) / ext * zoom;
  if (!(focal < 2e9)) return refuse(data, "zoom too large for this scene");
  a.focal = (int)(focal + 0.5);
  a.cx = wd / 2;
  a.cy = ht / 2;
  a.scale = 1 / r;
  a.eye = vec3{0, 0, -EYEDIST};
  a.light = vec3{-0.35, -0.5, -1};
  a.defcol = DEFCOL;
  a.flip = 1;  // the mirrored y turns the faces' corner order (a placement only turns and scales)
  a.labels = 0;
  a.boost = 30;
  a.ambient = 12;
  viewapply(vo, a);
  // Object n: view = scale (M P p) - eye + scale M (t - c), P its placement's
  // matrix and t its position: the axes are the columns of M P.
  for (int i = 0; i < nscn; i++) {
    int n = ids[i];
    const placing& pl = placetab[n];
    double mp[3][3];
    for (int u = 0; u < 3; u++)
      for (int v = 0; v < 3; v++) mp[u][v] = m[u][0] * pm[n][0][v] + m[u][1] * pm[n][1][v] + m[u][2] * pm[n][2][v];
    drawargs& b = scn[i].a;
    b = a;
    b.obj = n;
    b.xaxis = vec3{mp[0][0], mp[1][0], mp[2][0]};
    b.yaxis = vec3{mp[0][1], mp[1][1], mp[2][1]};
    b.zaxis = vec3{mp[0][2], mp[1][2], mp[2][2]};
    vec3 d{pl.x - c.x, pl.y - c.y, pl.z - c.z};
    b.shift = vec3{(m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z) * a.scale,
                   (m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z) * a.scale,
                   (m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z) * a.scale};
  }
  dobjpicdraw(mWnd, scn[0].a, scenepass);
  drawstatus(scn[0].a, scdrawn, 5);
  txt out = txtopen(data, replycap);
  txtput(out, "ok ");
  txtint(out, scdrawn);
  return RTEXT;
}
