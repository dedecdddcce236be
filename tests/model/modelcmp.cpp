// modelcmp VMESH.pnt VMESH.fce TRANSCRIPT [--polygons]: the mesh that
// loadmodel loaded (its "ok POINTS FACES RADIUS" reply and the memaccess
// replies of every entry after it, in the transcript) against the files
// vmesh wrote for the same model. The points must match one to one (to the
// six decimals memaccess prints and the float precision Assimp reads in), and
// the faces, by the points they name, as sets of triangles whatever corner a
// triangle starts at; with --polygons (a model with polygons, which Assimp
// and loadmodel split differently) only the face count and their area.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

struct pt {
  double v[3];
};
typedef std::array<int, 3> tri;

static std::vector<std::vector<double>> numlines(std::istream& in) {
  std::vector<std::vector<double>> r;
  std::string l;
  while (std::getline(in, l)) {
    std::istringstream s(l);
    std::vector<double> v;
    double x;
    while (s >> x) v.push_back(x);
    r.push_back(v);
  }
  return r;
}

static void fail(const std::string& why) {
  fprintf(stderr, "modelcmp: %s\n", why.c_str());
  exit(1);
}

int main(int argc, char** argv) {
  if (argc < 4) fail("usage: modelcmp VMESH.pnt VMESH.fce TRANSCRIPT [--polygons]");
  bool polygons = argc > 4 && std::string(argv[4]) == "--polygons";
  std::ifstream pf(argv[1]), ff(argv[2]), tf(argv[3]);
  if (!pf || !ff || !tf) fail("cannot read the inputs");
  std::vector<pt> vp, mp;
  std::vector<tri> vf, mf;
  for (auto& v : numlines(pf))
    if (v.size() >= 3) vp.push_back(pt{{v[0], v[1], v[2]}});
  for (auto& v : numlines(ff))
    if (v.size() >= 3) vf.push_back(tri{(int)v[0], (int)v[1], (int)v[2]});
  // The transcript: "ret 3 ok P F R", then one memaccess reply an entry.
  std::string l;
  long np = -1, nf = -1, k = 0;
  while (std::getline(tf, l)) {
    if (l.rfind("ret 3 ", 0) != 0) continue;
    std::istringstream s(l.substr(6));
    if (np < 0) {
      std::string ok;
      s >> ok >> np >> nf;
      if (ok != "ok") fail("loadmodel answered: " + l.substr(6));
      continue;
    }
    k++;
    std::vector<double> v;
    double x;
    while (s >> x) v.push_back(x);
    bool p = k <= np, f = k <= nf;
    size_t at = 0;
    if (p) mp.push_back(pt{{v.at(0), v.at(1), v.at(2)}}), at = 3;
    if (f) mf.push_back(tri{(int)v.at(at), (int)v.at(at + 1), (int)v.at(at + 2)});
  }
  if ((long)mp.size() != np || (long)mf.size() != nf) fail("the transcript lacks memaccess replies");
  if (mp.size() != vp.size() || mf.size() != vf.size())
    fail("loadmodel has " + std::to_string(mp.size()) + " points and " + std::to_string(mf.size()) +
         " faces, vmesh " + std::to_string(vp.size()) + " and " + std::to_string(vf.size()));
  // Points one to one, within the tolerance, through a grid of cells.
  double ext = 1;
  for (auto& p : vp)
    for (double c : p.v) ext = std::max(ext, std::fabs(c));
  // memaccess's six decimals, and Assimp's floats against the doubles the
  // library reads text into.
  double tol = 6e-7 + 1.5e-7 * ext, cell = 4 * tol;
  std::map<std::tuple<long, long, long>, std::vector<int>> grid;
  auto key = [&](const pt& p, int dx, int dy, int dz) {
    return std::make_tuple((long)std::floor(p.v[0] / cell) + dx, (long)std::floor(p.v[1] / cell) + dy,
                           (long)std::floor(p.v[2] / cell) + dz);
  };
  for (size_t i = 0; i < mp.size(); i++) grid[key(mp[i], 0, 0, 0)].push_back((int)i);
  std::vector<int> used(mp.size(), 0), tomine(vp.size(), -1);
  for (size_t i = 0; i < vp.size(); i++) {
    double best = 2 * tol;
    for (int d = 0; d < 27; d++) {
      auto it = grid.find(key(vp[i], d % 3 - 1, d / 3 % 3 - 1, d / 9 - 1));
      if (it == grid.end()) continue;
      for (int j : it->second) {
        if (used[(size_t)j]) continue;
        double far = 0;
        for (int c = 0; c < 3; c++) far = std::max(far, std::fabs(mp[(size_t)j].v[c] - vp[i].v[c]));
        if (far <= tol && far < best) best = far, tomine[i] = j + 1;
      }
    }
    if (tomine[i] > 0) used[(size_t)tomine[i] - 1] = 1;
    if (tomine[i] < 0)
      fail("vmesh's point " + std::to_string(i + 1) + " (" + std::to_string(vp[i].v[0]) + " " +
           std::to_string(vp[i].v[1]) + " " + std::to_string(vp[i].v[2]) + ") is not among loadmodel's");
  }
  if (!polygons) {
    auto canon = [](tri t) {
      while (t[0] > t[1] || t[0] > t[2]) t = tri{t[1], t[2], t[0]};
      return t;
    };
    std::map<tri, int> count;
    for (auto& t : mf) count[canon(t)]++;
    for (size_t f = 0; f < vf.size(); f++) {
      tri t = vf[f];
      for (int& c : t) {
        if (c < 1 || c > (int)vp.size()) fail("vmesh's face names point " + std::to_string(c));
        c = tomine[(size_t)c - 1];
      }
      if (--count[canon(t)] < 0) fail("vmesh's face " + std::to_string(f + 1) + " is not among loadmodel's");
    }
  }
  // Polygons split either way cover the same area, unless one of the two
  // splits overlaps itself (a concave polygon fanned).
  auto area = [](const std::vector<pt>& p, const std::vector<tri>& f) {
    double a = 0;
    for (auto& t : f) {
      if (t[0] < 1 || t[1] < 1 || t[2] < 1 || t[0] > (int)p.size() || t[1] > (int)p.size() || t[2] > (int)p.size())
        fail("a face names point 0 or one past the points");
      const double *u = p[(size_t)t[0] - 1].v, *v = p[(size_t)t[1] - 1].v, *w = p[(size_t)t[2] - 1].v;
      double e[3] = {v[0] - u[0], v[1] - u[1], v[2] - u[2]}, g[3] = {w[0] - u[0], w[1] - u[1], w[2] - u[2]};
      double c[3] = {e[1] * g[2] - e[2] * g[1], e[2] * g[0] - e[0] * g[2], e[0] * g[1] - e[1] * g[0]};
      a += std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]) / 2;
    }
    return a;
  };
  if (polygons) {
    double va = area(vp, vf), ma = area(mp, mf);
    if (std::fabs(va - ma) > 1e-5 * va)
      fail("loadmodel's faces cover " + std::to_string(ma) + ", vmesh's " + std::to_string(va));
  }
  printf("%zu points and %zu faces as vmesh's%s\n", mp.size(), mf.size(), polygons ? " (faces counted)" : "");
  return 0;
}
