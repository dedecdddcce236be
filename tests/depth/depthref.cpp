// depthref: dobjpic's frames of a model against a per-pixel depth reference
// fed the very same view-space faces (the working points the frame leaves).
// Every face gets a colour of its own that the shading keeps (no light, an
// ambient offset that undoes the light angle's 90 steps), so each pixel of
// the picture names the face it shows; the reference casts the pixel
// centre's ray and names the nearest face it meets. Pixels within a pixel of
// an edge, and those where two faces lie within 1e-4 of the depth of each
// other, are left out.
//
//   depthref MODE LIMIT MODEL.pnt MODEL.fce [TOKENS...]
// Four views around the model (turned about y, looking down a little), at
// 400 x 300. Prints the share of the model's checked pixels that show
// another face than the nearest, per view; fails if one is above LIMIT
// percent.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host.h"
#include "scene.h"
#include "support.h"

namespace {

constexpr int W = 400, H = 300, FOCAL = 380;

int idcol(int f) { return (92 + f % 164) + 256 * (92 + f / 164 % 164) + 65536 * (92 + f / (164 * 164)); }

// The face a colour names, or 0; mode 3's outline (blue one lower) too.
int colid(uint32_t c) {
  int r = (int)(c & 255) - 92, g = (int)(c >> 8 & 255) - 92, b = (int)(c >> 16 & 255) - 92;
  if (r < 0 || g < 0 || r >= 164 || g >= 164) return 0;
  if (b < 0) b++;
  if (b < 0) return 0;
  return r + 164 * g + 164 * 164 * b;
}

void loadmodel(const char* pnt, const char* fce) {
  objreset();
  meshobj& o = objtab[0];
  std::ifstream p(pnt), f(fce);
  std::string line;
  int n = 0;
  while (std::getline(p, line) && n + 1 < PNTCAP) {
    std::istringstream s(line);
    vec3 v{};
    if (s >> v.x >> v.y >> v.z) o.pnt[++n] = v;
  }
  o.npnt = n;
  n = 0;
  while (std::getline(f, line) && n + 1 < FCECAP) {
    std::istringstream s(line);
    int a, b, c;
    if (!(s >> a >> b >> c)) continue;
    n++;
    o.fce[n][0] = a, o.fce[n][1] = b, o.fce[n][2] = c;
    o.fcol[n] = idcol(n);
  }
  o.nfce = n;
  meshchanged(o);
}

struct bmp {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
};

bool readbmp(const std::string& path, bmp& b) {
  std::ifstream f(path, std::ios::binary);
  std::string d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (d.size() < 54) return false;
  auto u32 = [&](size_t at) {
    return (uint32_t)(unsigned char)d[at] | (uint32_t)(unsigned char)d[at + 1] << 8 |
           (uint32_t)(unsigned char)d[at + 2] << 16 | (uint32_t)(unsigned char)d[at + 3] << 24;
  };
  b.w = (int)u32(18), b.h = (int)u32(22);
  size_t row = ((size_t)b.w * 3 + 3) & ~(size_t)3, off = u32(10);
  if (d.size() < off + row * (size_t)b.h) return false;
  b.px.resize((size_t)b.w * (size_t)b.h);
  for (int y = 0; y < b.h; y++)
    for (int x = 0; x < b.w; x++) {
      const unsigned char* q = (const unsigned char*)d.data() + off + row * (size_t)(b.h - 1 - y) + 3 * (size_t)x;
      b.px[(size_t)y * (size_t)b.w + (size_t)x] = (uint32_t)q[2] | (uint32_t)q[1] << 8 | (uint32_t)q[0] << 16;
    }
  return true;
}

// The faces whose corners' screen box (widened by 2 pixels) reaches each
// tile of TILE x TILE pixels; faces with a corner at or behind the eye go to
// every tile.
constexpr int TILE = 8, TW = W / TILE, TH = H / TILE;
std::vector<int> tiles[TW * TH];

void bin() {
  const meshobj& o = objtab[0];
  for (auto& t : tiles) t.clear();
  for (int f = 1; f <= o.nfce; f++) {
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    bool behind = false;
    for (int j = 0; j < 3; j++) {
      const vec3& p = o.tpnt[o.fce[f][j]];
      if (!(p.z > 1e-9)) behind = true;
      double x = FOCAL * p.x / p.z + W / 2, y = FOCAL * p.y / p.z + H / 2;
      x0 = std::fmin(x0, x), x1 = std::fmax(x1, x), y0 = std::fmin(y0, y), y1 = std::fmax(y1, y);
    }
    int tx0 = behind ? 0 : (int)std::fmax(0, std::floor((x0 - 2) / TILE)), tx1 = behind ? TW - 1 : (int)std::fmin(TW - 1, std::floor((x1 + 2) / TILE));
    int ty0 = behind ? 0 : (int)std::fmax(0, std::floor((y0 - 2) / TILE)), ty1 = behind ? TH - 1 : (int)std::fmin(TH - 1, std::floor((y1 + 2) / TILE));
    for (int ty = ty0; ty <= ty1; ty++)
      for (int tx = tx0; tx <= tx1; tx++) tiles[ty * TW + tx].push_back(f);
  }
}

// The nearest face along the ray through screen point (sx, sy), and the
// depth of the nearest other face behind it.
int nearest(double sx, double sy, double& z1, double& z2) {
  const meshobj& o = objtab[0];
  vec3 d{(sx - W / 2) / FOCAL, (sy - H / 2) / FOCAL, 1};
  z1 = z2 = 1e300;
  int best = 0;
  int tx = (int)std::floor(sx / TILE), ty = (int)std::floor(sy / TILE);
  if (tx < 0 || ty < 0 || tx >= TW || ty >= TH) return 0;
  for (int f : tiles[ty * TW + tx]) {
    const vec3 &p0 = o.tpnt[o.fce[f][0]], &p1 = o.tpnt[o.fce[f][1]], &p2 = o.tpnt[o.fce[f][2]];
    vec3 e1 = vecsub(p1, p0), e2 = vecsub(p2, p0);
    vec3 q = veccross(d, e2);
    double det = vecdot(e1, q);
    if (std::fabs(det) < 1e-15) continue;
    vec3 s{-p0.x, -p0.y, -p0.z};
    double u = vecdot(s, q) / det;
    if (u < 0 || u > 1) continue;
    vec3 r = veccross(s, e1);
    double v = vecdot(d, r) / det, z = vecdot(e2, r) / det;
    if (v < 0 || u + v > 1 || z <= 0) continue;
    if (z < z1) z2 = z1, z1 = z, best = f;
    else if (z < z2) z2 = z;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: depthref MODE LIMIT MODEL.pnt MODEL.fce [TOKENS...]\n");
    return 2;
  }
  int mode = atoi(argv[1]);
  double limit = atof(argv[2]);
  std::string extra;
  for (int i = 5; i < argc; i++) extra += std::string(" ") + argv[i];
  loadmodel(argv[3], argv[4]);
  // The model's centre and radius, as vmesh's preview takes them.
  const meshobj& o = objtab[0];
  vec3 lo = o.pnt[1], hi = o.pnt[1];
  for (int i = 1; i <= o.npnt; i++) {
    const vec3& p = o.pnt[i];
    lo = vec3{std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z)};
    hi = vec3{std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z)};
  }
  vec3 c{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
  double rad = 0;
  for (int i = 1; i <= o.npnt; i++) {
    const vec3& p = o.pnt[i];
    rad = std::fmax(rad, std::sqrt((p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y) + (p.z - c.z) * (p.z - c.z)));
  }
  double worst = 0;
  hostobj discard{[](hostobj*, unsigned, char*) { return 1; }};
  for (int view = 0; view < 4; view++) {
    double t = 2 * PI * view / 4 + 0.4, tilt = -25 * PI / 180;
    double ct = std::cos(tilt), st = std::sin(tilt), cs = std::cos(t), sn = std::sin(t);
    double r[3][3] = {{cs, 0, sn}, {st * sn, ct, -st * cs}, {-ct * sn, st, ct * cs}};
    vec3 ax[3];
    for (int j = 0; j < 3; j++) ax[j] = vec3{r[0][j], -r[1][j], r[2][j]};
    double s = 1 / rad;
    vec3 mc{ax[0].x * c.x + ax[1].x * c.y + ax[2].x * c.z, ax[0].y * c.x + ax[1].y * c.y + ax[2].y * c.z,
            ax[0].z * c.x + ax[1].z * c.y + ax[2].z * c.z};
    char data[DATAMAX];
    snprintf(data, sizeof data,
             "@buf @view 8421504 %.17g %d %d 0 %d 1 0 %d %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g "
             "%.17g %.17g %.17g 0 0 -3 0 0 0 0 90%s",
             s, W / 2, H / 2, mode, FOCAL, ax[0].x, ax[0].y, ax[0].z, ax[1].x, ax[1].y, ax[1].z, ax[2].x, ax[2].y,
             ax[2].z, -mc.x * s, -mc.y * s, -mc.z * s, extra.c_str());
    v_dobjpic(&discard, nullptr, data, nullptr, 0, 0);
    const char* at = strstr(data, " 65793 0 0 ");
    bmp b;
    if (strncmp(data, "/drawpic", 8) != 0 || !at || !readbmp(at + 11, b) || b.w != W || b.h != H) {
      fprintf(stderr, "depthref: no picture (%s)\n", data);
      return 1;
    }
    bin();
    long checked = 0, wrong = 0;
    for (int y = 0; y < H; y++)
      for (int x = 0; x < W; x++) {
        double z1, z2, zz1, zz2;
        int f = nearest(x + 0.5, y + 0.5, z1, z2);
        if (!f || z2 - z1 < 1e-4 * z1) continue;
        bool edge = false;
        const double off[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        for (auto& d : off) edge = edge || nearest(x + 0.5 + d[0], y + 0.5 + d[1], zz1, zz2) != f;
        if (edge) continue;
        checked++;
        if (colid(b.px[(size_t)y * W + (size_t)x]) != f) {
          wrong++;
          if (getenv("DEPTHREF_DEBUG") && wrong < 5)
            printf("  %d %d: picture %06x (face %d), nearest %d\n", x, y, b.px[(size_t)y * W + (size_t)x],
                   colid(b.px[(size_t)y * W + (size_t)x]), f);
        }
      }
    double pct = checked ? 100.0 * (double)wrong / (double)checked : 0;
    printf("view %d: %ld of %ld pixels show another face than the nearest (%.2f%%)\n", view + 1, wrong, checked, pct);
    if (pct > worst) worst = pct;
  }
  return worst > limit ? 1 : 0;
}
