// dobjpic's modes 4 and 5: the frame's faces, shaded as mode 3 shades them
// (per face, or per corner from the smoothed normals), handed to the depth
// rasterizer (depth.cpp) in view space.
#include <new>
#include <vector>

#include "depth.h"
#include "render.h"
#include "scene.h"

// The key colour of dobjpic's picture: what no face colour is.
constexpr uint32_t DEPTHKEY = 65793;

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

// The faces of the frame; kept between frames up to what a full table takes.
static std::vector<dface> dfaces;

// The channels of a shaded colour held to 2..255: a colour beyond 24 bits
// shades to channels the picture cannot hold (and a red below 2 could be
// the key's).
static uint32_t depthcol(const int* ch) {
  uint32_t v = 0;
  for (int k = 0; k < 3; k++) {
    int c = ch[k] < 2 ? 2 : ch[k] > 255 ? 255 : ch[k];
    v |= (uint32_t)c << (8 * k);
  }
  return v;
}

// The light angle of a normal, in whole degrees; one that is not a number
// counts as 90, as for the faces.
static int lightof(callvec& light, vec3& n) {
  int a = floorint(dotangle(dotto(light, n)) * RADDEG);
  return a == FLOORBAD ? 90 : a;
}

bool depthpic(uint32_t* px, const depthcall& a, meshobj& o, int np, int nf, callvec& light, callvec& eye,
              const vec3* cn) {
  try {
    dfaces.clear();
    dfaces.reserve((size_t)nf);
    for (int k = 1; k <= nf; k++) {
      const int* v = o.fce[k];
      if (!(v[0] >= 0 && v[0] <= np && v[1] >= 0 && v[1] <= np && v[2] >= 0 && v[2] <= np)) continue;
      vec3& n = o.fvec[k];
      int c = o.fcol[k] ? o.fcol[k] : a.defcol;
      int ch[3];
      shadech(c, lightof(light, n), a.boost, a.ambient, ch);
      // As in the other modes without the facing test: eye and the face
      // normal end as unit vectors, for the labels.
      settle(eye);
      vecunit(n);
      dface d;
      uint32_t flat = depthcol(ch);
      for (int j = 0; j < 3; j++) {
        d.p[j] = o.tpnt[v[j]];
        d.col[j] = flat;
        if (!cn || !vecnonzero(cn[3 * k + j])) continue;  // the face's own normal
        vec3 m = nrmview(cn[3 * k + j], a.xaxis, a.yaxis, a.zaxis, a.flip);
        int cc[3];
        shadech(c, lightof(light, m), a.boost, a.ambient, cc);
        d.col[j] = depthcol(cc);
      }
      dfaces.push_back(d);
    }
  } catch (const std::bad_alloc&) {
    std::vector<dface>().swap(dfaces);
    return false;
  }
  dopts d{a.w, a.h, (double)a.focal, (double)a.cx, (double)a.cy, a.samples, a.edge, DEPTHKEY};
  bool ok = depthdraw(px, d, dfaces.data(), (int)dfaces.size());
  if (dfaces.capacity() * sizeof(dface) > DEPTHKEEP) std::vector<dface>().swap(dfaces);
  return ok;
}
