// dobjpick: which object and face a depth-tested frame drew at a pixel, and
// the point hit there, from the face ids the rasterizer records beside the
// picture (depthfinish) and the views each object was drawn with.
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "host.h"
#include "numtext.h"
#include "render.h"
#include "scene.h"

namespace {

// The ids of a frame are kept up to the bound of a kept picture (800 x 600
// is 1.9 MB); a larger frame's are given back, so PICKWINS windows hold at
// most 16 MB.
constexpr size_t PICKKEEP = (size_t)4 << 20;

// How object n was drawn: view = scale (axes p) - eye + shift, as the
// pipeline transforms its points.
struct objview {
  bool have;
  vec3 xaxis, yaxis, zaxis, shift, eye;
  double scale;
};

struct pickwin {
  char win[WINCAP];             // "" for a free slot
  bool kept;                    // ids and views describe the window's last depth frame
  int w, h;
  double focal, cx, cy;
  unsigned gen;                 // meshgen when drawn: the faces the ids name
  unsigned long long age;       // frames are numbered as they end: the lowest is dropped first
  std::vector<uint32_t> ids;    // w * h
  objview views[OBJMAX];
};
pickwin wins[PICKWINS];
unsigned long long frames;  // depth frames ended

// The frame being drawn.
struct {
  bool pending;
  char win[WINCAP];
  double focal, cx, cy;
  objview views[OBJMAX];
  int slot;  // the slot its ids go to, -1 before pickids
} cur;

unsigned char lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? (unsigned char)(c + 32) : c; }

// Window names are the host's, which does not tell case apart.
bool samename(const char* a, const char* b) {
  for (; *a && *b; a++, b++)
    if (lower((unsigned char)*a) != lower((unsigned char)*b)) return false;
  return *a == *b;
}

int slotof(const char* win) {
  for (int i = 0; i < PICKWINS; i++)
    if (wins[i].win[0] && samename(wins[i].win, win)) return i;
  return -1;
}

void letgo(pickwin& p) {
  std::vector<uint32_t>().swap(p.ids);
  p.win[0] = 0;
  p.kept = false;
}

}  // namespace

void pickbegin(const drawargs& a) {
  cur.pending = true;
  memcpy(cur.win, a.tgtwin, sizeof cur.win);
  cur.focal = (double)a.focal, cur.cx = (double)a.cx, cur.cy = (double)a.cy;
  for (objview& v : cur.views) v.have = false;
  cur.slot = -1;
}

void pickview(const drawargs& a) {
  if (!cur.pending || !objvalid(a.obj)) return;
  cur.views[a.obj] = objview{true, a.xaxis, a.yaxis, a.zaxis, a.shift, a.eye, a.scale};
}

uint32_t* pickids(int w, int h) {
  if (!cur.pending || w <= 0 || h <= 0) return nullptr;
  int s = slotof(cur.win);
  if ((size_t)w * (size_t)h * sizeof(uint32_t) > PICKKEEP) {
    if (s >= 0) letgo(wins[s]);
    return nullptr;
  }
  if (s < 0) {  // a free slot, or the oldest frame's
    s = 0;
    for (int i = 0; i < PICKWINS; i++) {
      if (!wins[i].win[0]) {
        s = i;
        break;
      }
      if (wins[i].age < wins[s].age) s = i;
    }
  }
  pickwin& p = wins[s];
  p.kept = false;
  memcpy(p.win, cur.win, sizeof p.win);
  size_t need = (size_t)w * (size_t)h;
  if (p.ids.capacity() > need) std::vector<uint32_t>().swap(p.ids);  // a window holds its own frame's ids only
  try {
    p.ids.assign(need, 0);
  } catch (const std::bad_alloc&) {
    letgo(p);
    return nullptr;
  }
  p.w = w, p.h = h;
  cur.slot = s;
  return p.ids.data();
}

void pickend(bool drawn) {
  if (!cur.pending) return;
  cur.pending = false;
  if (cur.slot < 0) {  // no ids: the window's older ones no longer tell
    pickforget(cur.win);
    return;
  }
  pickwin& p = wins[cur.slot];
  if (!drawn) {
    letgo(p);
    return;
  }
  p.kept = true;
  p.focal = cur.focal, p.cx = cur.cx, p.cy = cur.cy;
  p.gen = meshgen;
  p.age = ++frames;
  memcpy(p.views, cur.views, sizeof p.views);
}

void pickforget(const char* win) {
  int s = slotof(win);
  if (s >= 0) letgo(wins[s]);
}

size_t pickheld() {
  size_t n = 0;
  for (const pickwin& p : wins) n += p.ids.capacity() * sizeof(uint32_t);
  return n;
}

namespace {

vec3 sub(const vec3& p, const vec3& q) { return vec3{p.x - q.x, p.y - q.y, p.z - q.z}; }
vec3 cross(const vec3& u, const vec3& w) {
  return vec3{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
}

// A model point in view space, by the pipeline's arithmetic.
vec3 toview(const objview& v, const vec3& p) {
  vec3 q{p.x * v.xaxis.x + p.y * v.yaxis.x, p.x * v.xaxis.y + p.y * v.yaxis.y, p.x * v.xaxis.z + p.y * v.yaxis.z};
  q = vec3{q.x + p.z * v.zaxis.x, q.y + p.z * v.zaxis.y, q.z + p.z * v.zaxis.z};
  q = vec3{q.x * v.scale, q.y * v.scale, q.z * v.scale};
  q = sub(q, v.eye);
  return vec3{q.x + v.shift.x, q.y + v.shift.y, q.z + v.shift.z};
}

// Where the ray from the eye through the centre of pixel (x, y) meets the
// face's plane, as weights of its corners (the hit in model space is the
// same mix of the model corners: the view is affine). The face's centre
// when the ray runs along the plane.
void hitweights(const pickwin& w, const vec3* q, int x, int y, double* b) {
  vec3 d{((double)x + 0.5 - w.cx) / w.focal, ((double)y + 0.5 - w.cy) / w.focal, 1};
  vec3 n = cross(sub(q[1], q[0]), sub(q[2], q[0]));
  double nn = vecdot(n, n), nd = vecdot(n, d);
  b[0] = b[1] = b[2] = 1.0 / 3;
  if (nd == 0 || !(nn > 0)) return;
  double t = vecdot(n, q[0]) / nd;
  vec3 h{t * d.x, t * d.y, t * d.z};
  double b0 = vecdot(cross(sub(q[1], h), sub(q[2], h)), n) / nn;
  double b1 = vecdot(cross(sub(q[2], h), sub(q[0], h)), n) / nn;
  if (!std::isfinite(b0) || !std::isfinite(b1)) return;
  b[0] = b0, b[1] = b1, b[2] = 1 - b0 - b1;
}


bool plainint(const char* s) {
  if (*s == '-' || *s == '+') s++;
  if (!*s) return false;
  for (; *s; s++)
    if (*s < '0' || *s > '9') return false;
  return true;
}

}  // namespace

// TGT X Y: "ok OBJECT FACE X Y Z", "ok none", or a refusal.
VPROC(dobjpick) {
  static const char* const usage = "usage: dobjpick TGT X Y";
  if (toolong(data)) return refuse(data, "argument too long");
  char win[64], xs[16], ys[16], extra[2];
  if (!runword(data, 1, win, sizeof win) || !runword(data, 2, xs, sizeof xs) || !runword(data, 3, ys, sizeof ys) ||
      runword(data, 4, extra, sizeof extra) || !plainint(xs) || !plainint(ys))
    return refuse(data, usage);
  if (strlen(win) > WINCAP - 1) return refuse(data, "window name too long");
  if (!namesafe(win)) return refuse(data, "bad window name");
  int s = slotof(win);
  if (s < 0 || !wins[s].kept || wins[s].gen != meshgen) {
    char why[64];
    txt t = txtopen(why, sizeof why);
    txtput(t, "no depth frame for ");
    txtput(t, win);
    return refuse(data, why);
  }
  const pickwin& w = wins[s];
  long long x = readint(xs), y = readint(ys);
  uint32_t id = x >= 0 && y >= 0 && x < w.w && y < w.h ? w.ids[(size_t)y * (size_t)w.w + (size_t)x] : 0;
  int obj = (int)(id >> 16), k = (int)(id & 0xffff);
  const meshobj* o = id ? objget(obj) : nullptr;
  // The ids name faces of the meshes as they were drawn (gen), so a face
  // named is there; a face outside the table or naming points that are
  // not would be a fault, and answers as background.
  if (!id) setstatus(x >= 0 && y >= 0 && x < w.w && y < w.h ? "ok none: no face shows at the pixel"
                                                           : "ok none: the pixel lies outside the frame");
  if (!o || !w.views[obj].have || k > fcelimit(*o)) return reply(data, "ok none");
  const int* v = o->fce[k];
  int np = pntlimit(*o);
  for (int j = 0; j < 3; j++)
    if (v[j] < 0 || v[j] > np) return reply(data, "ok none");
  vec3 q[3];
  for (int j = 0; j < 3; j++) q[j] = toview(w.views[obj], o->pnt[v[j]]);
  double b[3];
  hitweights(w, q, (int)x, (int)y, b);
  const vec3 &p0 = o->pnt[v[0]], &p1 = o->pnt[v[1]], &p2 = o->pnt[v[2]];
  double hit[3] = {b[0] * p0.x + b[1] * p1.x + b[2] * p2.x, b[0] * p0.y + b[1] * p1.y + b[2] * p2.y,
                   b[0] * p0.z + b[1] * p1.z + b[2] * p2.z};
  txt t = txtopen(data, replycap);
  txtput(t, "ok ");
  txtint(t, obj);
  txtchr(t, ' ');
  txtint(t, k);
  for (double c : hit) {
    txtchr(t, ' ');
    txtfix(t, c, 6);
  }
  if (!txtok(t)) return refuse(data, "reply too long");
  return RTEXT;
}
