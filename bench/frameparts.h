// The parts of a dobjpic frame at bench/frames.sh's view (400 x 300, mode 3)
// for the benchmarks (render_bench.cpp) and the plain timer of both builds
// (parts/vparts.cpp): the drawing into the picture, the picture file, the
// host's reading it back, each as it is and as it was (the "old" ones kept
// here as they were, to be measured beside the new).
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "render_ref.h"
#include "crmath.h"
#include "depth.h"
#include "host.h"
#include "normals.h"
#include "numtext.h"
#include "picengine.h"
#include "pictext.h"
#include "plat.h"
#include "render.h"
#include "scene.h"
#include "stb_image.h"
#include "support.h"

namespace parts {

// "table": frames.sh's full table (a 170 x 147 wavy grid facing the eye,
// 49,999 faces); any other name: NAME.pnt and NAME.fce ("x y z" and
// "a b c [colour]" lines) in the folder $VT_MODELS. False if missing.
inline bool model(const std::string& name) {
  objreset();
  meshobj& o = objtab[0];
  if (name == "table") {
    int n = 0;
    for (int j = 0; j < 147; j++)
      for (int i = 0; i < 170; i++)
        o.pnt[++n] = vec3{i / 84.5 - 1, j / 73.0 - 1, 0.08 * std::sin(i / 9.0) * std::cos(j / 7.0)};
    o.npnt = n;
    int f = 0;
    for (int j = 0; j < 146; j++)
      for (int i = 0; i < 169; i++) {
        int a = j * 170 + i + 1;
        int t[2][3] = {{a, a + 170, a + 1}, {a + 1, a + 170, a + 171}};
        for (auto& v : t) memcpy(o.fce[++f], v, sizeof v);
      }
    for (int k = 1; f < FCECAP - 1; k++) memcpy(o.fce[++f], o.fce[k], sizeof o.fce[k]);
    o.nfce = f;
    for (int k = 1; k <= f; k++) o.fcol[k] = 255 + 256 * (k % 200) + 65536 * 120;
    return true;
  }
  const char* dir = getenv("VT_MODELS");
  if (!dir) return false;
  FILE* p = fopen((std::string(dir) + "/" + name + ".pnt").c_str(), "r");
  FILE* q = fopen((std::string(dir) + "/" + name + ".fce").c_str(), "r");
  bool ok = p && q;
  char line[256];
  while (ok && fgets(line, sizeof line, p) && o.npnt < PNTCAP - 1) {
    vec3& v = o.pnt[++o.npnt];
    ok = sscanf(line, "%lf %lf %lf", &v.x, &v.y, &v.z) == 3;
  }
  while (ok && fgets(line, sizeof line, q) && o.nfce < FCECAP - 1) {
    int k = ++o.nfce, c = 0;
    ok = sscanf(line, "%d %d %d %d", &o.fce[k][0], &o.fce[k][1], &o.fce[k][2], &c) >= 3;
    o.fcol[k] = c;
  }
  if (p) fclose(p);
  if (q) fclose(q);
  return ok && o.nfce > 0;
}

inline drawargs args() {
  static const char* ARGS = "@vtbuf @vt 14599344 1 200 150 0 3 1 0 270 0.939373 0 0.342898 0 -1 0 -0.342898 0 "
                            "0.939373 0 0 0 0 0 -3 -0.35 -0.5 -1 30 12";
  static char data[TEXTCAP];
  memcpy(data, ARGS, strlen(ARGS) + 1);
  drawargs a;
  framestart(data, a);
  return a;
}

inline pic& frame() {
  static pic p;
  return p;
}

// dobjpic's filled faces as they were: the five commands on a box picture,
// copied into the frame (to: a flatout of frame(), which the engine's copy
// takes as its picture).
inline void boxface(void*, const drawargs& a, const faceout& f) {
  if (!f.front) return;
  long long left = std::min({f.c.x[0], f.c.x[1], f.c.x[2]}) - 2LL, top = std::min({f.c.y[0], f.c.y[1], f.c.y[2]}) - 2LL;
  long long right = std::max({f.c.x[0], f.c.x[1], f.c.x[2]}) + 4LL,
            bottom = std::max({f.c.y[0], f.c.y[1], f.c.y[2]}) + 4LL;
  if (left < 0 || right > 2LL * a.cx || top < 0 || bottom > 2LL * a.cy) return;
  refcompose(frame(), f.fill, f.edge, f.c, left, top, right - left, bottom - top);
}

inline void noface(void*, const drawargs&, const faceout&) {}

// The drawing: the picture cleared to the key colour, the frame's pipeline
// and the faces composed (sink: flatface, boxface, or noface for the
// pipeline alone).
inline void raster(const drawargs& a, facesink sink) {
  pic& p = frame();
  p.w = 2 * a.cx, p.h = 2 * a.cy;
  p.px.assign((size_t)p.w * p.h, (uint32_t)KEYCOL);
  flatout to{&p, false};
  framevecs fv;
  framefaces(a, fv, sink, &to);
}

// The faces of a frame as the pipeline hands them over, kept to be drawn
// again without it: the composition alone.
inline std::vector<faceout>& faces() {
  static std::vector<faceout> f;
  return f;
}
inline void keepface(void*, const drawargs&, const faceout& f) { faces().push_back(f); }
inline void keep(const drawargs& a) {
  faces().clear();
  raster(a, keepface);
}
inline void compose(const drawargs& a, facesink sink) {
  pic& p = frame();
  p.px.assign((size_t)p.w * p.h, (uint32_t)KEYCOL);
  flatout to{&p, false};
  for (const faceout& f : faces()) sink(&to, a, f);
}

inline std::string path() {
  char p[600];
  tempfile(p, sizeof p);
  return std::string(p) + ".parts";
}

// The file as it was written: created anew ("wb"), a row at a time, closed.
inline bool fileold(const std::string& path) {
  const pic& p = frame();
  std::vector<unsigned char> img;
  bmpimage(p, 0, 0, p.w, p.h, img);
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  size_t row = ((size_t)p.w * 3 + 3) & ~(size_t)3;
  bool ok = fwrite(img.data(), 1, 54, f) == 54;
  std::vector<unsigned char> line(row);
  for (size_t at = 54; ok && at < img.size(); at += row) {
    memcpy(line.data(), img.data() + at, row);
    ok = fwrite(line.data(), 1, row, f) == row;
  }
  return fclose(f) == 0 && ok;
}

// As it is: the bytes composed in a kept buffer, the open file rewritten.
inline bool filenew(void* f) {
  static std::vector<unsigned char> img;
  const pic& p = frame();
  bmpimage(p, 0, 0, p.w, p.h, img);
  return tempput(f, img.data(), (int)img.size(), false);
}

// The BMP conversion's floor: the bytes bmpimage writes (header, rows
// bottom-up, blue green red, each padded to four bytes) put a byte at a time
// into a kept buffer (a call of its own, as bmpimage is).
#if defined(__GNUC__)
__attribute__((noinline))
#endif
inline void bmpfloor(const framebuf& p, std::vector<unsigned char>& out) {
  size_t row = ((size_t)p.w * 3 + 3) & ~(size_t)3, size = row * (size_t)p.h;
  out.resize(54 + size);
  unsigned char* d = out.data();
  const unsigned head[] = {54 + (unsigned)size, 0, 54, 40, (unsigned)p.w, (unsigned)p.h, 1 | 24 << 16, 0, (unsigned)size, 0, 0, 0, 0};
  *d++ = 'B', *d++ = 'M';
  for (unsigned v : head)
    for (int k = 0; k < 32; k += 8) *d++ = (unsigned char)(v >> k);
  for (int r = p.h - 1; r >= 0; r--) {
    const uint32_t* s = p.px.data() + (size_t)r * (size_t)p.w;
    for (int i = 0; i < p.w; i++) {
      uint32_t v = s[i];  // once: the byte stores might alias it
      *d++ = (unsigned char)(v >> 16);
      *d++ = (unsigned char)(v >> 8);
      *d++ = (unsigned char)v;
    }
    for (size_t k = (size_t)p.w * 3; k < row; k++) *d++ = 0;
  }
}

// A picture of w x h random colours, for the conversion alone.
inline void noise(framebuf& p, int w, int h) {
  p.w = w, p.h = h;
  p.px.resize((size_t)w * h);
  uint32_t x = 12345;
  for (uint32_t& v : p.px) v = (x = x * 1664525u + 1013904223u) >> 8;
}

// The unstretched keyed copy as it was: every pixel placed by the stretch's
// two divisions.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
inline void oldcopy(const pic& src, long long sw, long long sh, pic& dst, long long dw, long long dh) {
  for (long long k = 0; k < std::min(dh, (long long)dst.h); k++) {
    long long ry = k * sh / dh;
    for (long long j = 0; j < std::min(dw, (long long)dst.w); j++) {
      uint32_t v = src.px[(size_t)(ry * src.w + j * sw / dw)];
      if (v != (uint32_t)KEYCOL) picput(dst, (int)j, (int)k, v);
    }
  }
}

// The host's reading as it was: stb_image's fresh buffer, then the copy
// into the window with two divisions a pixel.
inline bool readold(const std::string& path, pic& win) {
  int w, h, n;
  unsigned char* rgb = stbi_load(path.c_str(), &w, &h, &n, 3);
  if (!rgb) return false;
  pic img;
  img.w = w, img.h = h;
  img.px.resize((size_t)w * h);
  for (size_t i = 0; i < img.px.size(); i++)
    img.px[i] = (uint32_t)rgb[3 * i] | (uint32_t)rgb[3 * i + 1] << 8 | (uint32_t)rgb[3 * i + 2] << 16;
  stbi_image_free(rgb);
  oldcopy(img, w, h, win, w, h);
  return true;
}

// As it is: the simulator's reader and copy.
inline bool readnew(const std::string& path, pic& win) {
  static pic img;
  if (!picload(path, img)) return false;
  drawcopy(img, 0, 0, img.w, img.h, win, 0, 0, img.w, img.h, true, (uint32_t)KEYCOL, false);
  return true;
}


// ---- scenes (scene_bench.cpp, vparts) ------------------------------------------

inline std::string call(int(VCALL* fn)(void*, void*, char*, char*, int, int), const std::string& arg) {
  static hostobj discard{[](hostobj*, unsigned, char*) { return 1; }};
  char data[DATAMAX];
  memcpy(data, arg.c_str(), arg.size() + 1);
  fn(&discard, nullptr, data, nullptr, 0, 0);
  return data;
}

// A bumpy grid of rows x cols points over w x h, 2 (rows - 1)(cols - 1) faces.
inline void grid(meshobj& o, int rows, int cols, double w, double h) {
  o.npnt = rows * cols;
  for (int r = 0; r < rows; r++)
    for (int c = 0; c < cols; c++)
      o.pnt[r * cols + c + 1] = vec3{w * c / (cols - 1), h * r / (rows - 1), 0.05 * ((r + c) % 3)};
  int f = 0;
  for (int r = 0; r + 1 < rows; r++)
    for (int c = 0; c + 1 < cols; c++) {
      int p = r * cols + c + 1;
      int tri[2][3] = {{p, p + 1, p + cols}, {p + 1, p + cols + 1, p + cols}};
      for (auto& t : tri) {
        f++;
        memcpy(o.fce[f], t, sizeof t);
        o.fcol[f] = 0x405060 + (f % 5) * 0x10;
      }
    }
  o.nfce = f;
  meshchanged(o);
}

// 16 pieces of 31 x 51 points (3,000 faces) on a 4 x 4 board.
inline void board16() {
  objreset();
  for (int n = 0; n < 16; n++) {
    meshobj* o = objmake(n);
    grid(*o, 31, 51, 1, 0.6);
    char p[96];
    snprintf(p, sizeof p, "%d %d %.1f 0 0 0 0 1", n, n % 4, 0.6 * (n / 4));
    call(v_objplace, p);
  }
}

// One piece of 121 x 201 points (48,000 faces) over the same board.
inline void board1() {
  objreset();
  grid(objtab[0], 121, 201, 4, 2.4);
}

// The faces of model name (see model) as a dobjview frame of mode (4 or 5)
// at 800 x 600 hands them to the depth rasterizer, and its options: to
// time the rasterizer with and without the pick ids.
inline bool depthfaces(const std::string& name, int mode, std::vector<dface>& f, dopts& o) {
  if (!model(name)) return false;
  const meshobj& m = objtab[0];
  call(v_dobjview, "@b @t 3 30 -20 0 1 800 600");  // the view's points in tpnt
  f.clear();
  for (int k = 1; k <= m.nfce; k++) {
    dface d;
    for (int j = 0; j < 3; j++) {
      d.p[j] = m.tpnt[m.fce[k][j]];
      // mode 5: a colour at each corner, so that the spans interpolate
      d.col[j] = 0x405060u + (uint32_t)((mode == 5 ? m.fce[k][j] : k) % 64) * 0x010101u;
    }
    d.id = pickid(0, k);
    f.push_back(d);
  }
  // dobjview's framing: the farthest point at 0.8 of the half height
  double ext = 0;
  for (int i = 1; i <= m.npnt; i++) {
    const vec3& p = m.tpnt[i];
    if (p.z > 0) ext = std::max(ext, std::max(std::fabs(p.x), std::fabs(p.y)) / p.z);
  }
  o = dopts{800, 600, 0.8 * 300 / (ext > 0 ? ext : 1), 400.0, 300.0, 1, -1, 65793};
  return true;
}

// ---- a depth frame's pipeline (modes 4 and 5) ----------------------------------

// The library's: the arguments' frame of object 0 through the pipeline into
// the faces the rasterizer takes (mode 5 shaded at the corners), nothing
// drawn. The count of faces kept.
inline int depthpipe(const drawargs& a) {
  depthstart(a);
  framevecs fv;
  framefaces(a, fv, depthface, nullptr);
  depthgather(a, fv);
  pickend(false);
  int n;
  depthkept(&n);
  return n;
}

// Its floor: a plain loop doing only the work those records need, the same
// arithmetic: the points transformed; per face its normal, made unit, its
// light angle by the correctly rounded arc cosine, its colour shaded; in
// mode 5 per corner its smoothed normal carried into view space, made unit
// and its angle found, once for each point and normal; the records. (The
// rasterizer projects the corners itself.)
inline int floorshade(int c, int ang, const drawargs& a) {
  int r = c % 256, ch[3] = {r, ((c % 65536) - r) / 256, c / 65536};
  uint32_t v = 0;
  for (int k = 0; k < 3; k++) {
    int x = ch[k] - ang;
    x = x < 2 ? 2 : x;
    if (a.boost && ang < 90) x = std::min(std::max(x + a.boost, 2), 255);
    if (a.ambient) x = std::min(std::max(x + a.ambient, 2), 255);
    v |= (uint32_t)std::min(std::max(x, 2), 255) << (8 * k);
  }
  return (int)v;
}

inline int floorangle(const vec3& l, vec3 n) {
  double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  if (len == 0) len = 1;
  n = vec3{n.x / len, n.y / len, n.z / len};
  double d = l.x * n.x + l.y * n.y + l.z * n.z;
  int ang = floorint(cracos(d < -1 ? -1 : d > 1 ? 1 : d) * RADDEG);
  return ang == FLOORBAD ? 90 : ang;
}

#if defined(__GNUC__)
__attribute__((noinline))
#endif
inline int depthfloor(const drawargs& a, std::vector<dface>& out) {
  static vec3 tp[PNTCAP];
  struct seen {
    vec3 n;
    int ang;
  };
  static seen pt[PNTCAP];
  const meshobj& o = objtab[0];
  int np = o.npnt, nf = o.nfce;
  for (int i = 1; i <= np; i++) {
    const vec3& p = o.pnt[i];
    double x = p.x * a.xaxis.x + p.y * a.yaxis.x + p.z * a.zaxis.x;
    double y = p.x * a.xaxis.y + p.y * a.yaxis.y + p.z * a.zaxis.y;
    double z = p.x * a.xaxis.z + p.y * a.yaxis.z + p.z * a.zaxis.z;
    tp[i] = vec3{x * a.scale - a.eye.x + a.shift.x, y * a.scale - a.eye.y + a.shift.y, z * a.scale - a.eye.z + a.shift.z};
  }
  vec3 l = a.light;
  vecunit(l);
  const vec3* cn = a.mode == 5 ? nrmcorners(0, a.angle) : nullptr;
  vec3 m[3];  // the smoothed normals' matrix into view space
  for (int j = 0; j < 3; j++) m[j] = nrmview(vec3{j == 0 ? 1.0 : 0.0, j == 1 ? 1.0 : 0.0, j == 2 ? 1.0 : 0.0}, a.xaxis, a.yaxis, a.zaxis, a.flip != 0);
  for (int i = 0; i <= np; i++) pt[i].n = vec3{0, 0, 0};
  out.resize((size_t)nf);
  dface* d = out.data();
  for (int f = 1; f <= nf; f++, d++) {
    const int* v = o.fce[f];
    const vec3 &p1 = tp[v[0]], &p2 = tp[v[1]], &p3 = tp[v[2]];
    vec3 n = a.flip ? veccross(vecsub(p2, p3), vecsub(p1, p3)) : veccross(vecsub(p2, p1), vecsub(p3, p1));
    int c = o.fcol[f] ? o.fcol[f] : a.defcol;
    uint32_t col = (uint32_t)floorshade(c, floorangle(l, n), a);
    d->p[0] = p1, d->p[1] = p2, d->p[2] = p3;
    d->id = (uint32_t)f;
    for (int j = 0; j < 3; j++) {
      d->col[j] = col;
      if (!cn) continue;
      const vec3& q = cn[3 * f + j];
      if (!vecnonzero(q)) continue;
      seen& s = pt[v[j]];
      if (!(s.n.x == q.x && s.n.y == q.y && s.n.z == q.z)) {
        vec3 w{q.x * m[0].x + q.y * m[1].x + q.z * m[2].x, q.x * m[0].y + q.y * m[1].y + q.z * m[2].y,
               q.x * m[0].z + q.y * m[1].z + q.z * m[2].z};
        s = seen{q, floorangle(l, w)};
      }
      d->col[j] = (uint32_t)floorshade(c, s.ang, a);
    }
  }
  return nf;
}

// ---- the light angle, a call --------------------------------------------------

// Dot products of unit vectors, uniform in -1..1 (a fixed draw), and the
// sum of their light angles: by the arc cosine floored, as every light
// angle was found before lightdeg (the floor above still is), or by
// lightdeg. The two sums are the same.
inline const std::vector<double>& lightdots() {
  static std::vector<double> d;
  if (d.empty()) {
    uint64_t x = 88172645463325252ull;  // xorshift64: the same draw in both builds
    for (int i = 0; i < 4096; i++) {
      x ^= x << 13, x ^= x >> 7, x ^= x << 17;
      d.push_back((double)(x >> 11) * 0x1p-52 - 1.0);
    }
  }
  return d;
}
inline int acosangles(const std::vector<double>& d) {
  int s = 0;
  for (double x : d) {
    int a = floorint(cracos(x < -1 ? -1 : x > 1 ? 1 : x) * RADDEG);
    s += a == FLOORBAD ? 90 : a;
  }
  return s;
}
inline int lightangles(const std::vector<double>& d) {
  int s = 0;
  for (double x : d) s += lightdeg(x);
  return s;
}

// The faces of two lists alike: corners, colours, ids.
inline bool samefaces(const dface* f, int n, const std::vector<dface>& g) {
  if ((size_t)n != g.size()) return false;
  for (int i = 0; i < n; i++)
    if (memcmp(f[i].p, g[i].p, sizeof f[i].p) != 0 || memcmp(f[i].col, g[i].col, sizeof f[i].col) != 0 ||
        f[i].id != g[i].id)
      return false;
  return true;
}

}  // namespace parts
