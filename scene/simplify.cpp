// The one simplifier of a read model: loadmodel's, which vmesh --simplify
// runs too.
#include <algorithm>
#include <cmath>
#include <vector>

#include "meshoptimizer.h"
#include "model.h"

// Drops points no face names and numbers the rest in order of first use,
// as vmesh numbers the points of the files it writes.
void compact(meshbuild& m) {
  std::vector<int> id(m.pnt.size(), -1);
  std::vector<vec3> pnt;
  for (int& c : m.tri) {
    if (id[(size_t)c] < 0) {
      id[(size_t)c] = (int)pnt.size();
      pnt.push_back(m.pnt[(size_t)c]);
    }
    c = id[(size_t)c];
  }
  m.pnt.swap(pnt);
}

// meshoptimizer's simplifier, as vmesh --simplify runs it: below both
// capacities with a margin (or to the -s count), relaxing the error bound
// until the target is met. A face takes the colour of the first face that
// used its first corner, and each corner of a kept face the vertex colour of
// the first corner that named its point (the simplifier keeps points, never
// moves them: that colour was the file's at that position).
void simplify(meshbuild& m, long long target) {
  size_t nf = m.col.size(), np = m.pnt.size();
  size_t want = std::min((size_t)MAXFCE, nf);
  if (np > (size_t)MAXPNT || nf > (size_t)MAXFCE) {
    double ratio = std::min((double)MAXFCE / (double)nf, (double)MAXPNT / (double)np) * 0.95;
    want = std::min(want, (size_t)((double)nf * ratio));
  }
  if (target > 0) want = std::min(want, (size_t)target);
  std::vector<int> pcol(np, -1);
  for (size_t f = 0; f < nf; f++)
    for (int k = 0; k < 3; k++)
      if (pcol[(size_t)m.tri[3 * f + k]] < 0) pcol[(size_t)m.tri[3 * f + k]] = m.col[f];
  std::vector<int> vc;  // the vertex colour of each point's first corner (-1: none)
  if (!m.ccol.empty()) {
    vc.assign(np, -2);
    for (size_t i = 0; i < m.tri.size(); i++)
      if (vc[(size_t)m.tri[i]] == -2) vc[(size_t)m.tri[i]] = m.ccol[i];
  }
  std::vector<unsigned> idx(m.tri.begin(), m.tri.end());
  // The simplifier takes floats: the points about their box's centre, in
  // units of its largest side, so that no coordinate overflows a float and
  // a model far from the origin keeps its precision.
  vec3 lo, hi;
  bounds(m.pnt.data(), np, lo, hi);
  vec3 c{lo.x / 2 + hi.x / 2, lo.y / 2 + hi.y / 2, lo.z / 2 + hi.z / 2};
  double side = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
  double s = side > 0 && std::isfinite(side) ? 1 / side : 1;
  std::vector<float> pos;
  pos.reserve(3 * np);
  for (const vec3& p : m.pnt)
    pos.insert(pos.end(), {(float)((p.x - c.x) * s), (float)((p.y - c.y) * s), (float)((p.z - c.z) * s)});
  std::vector<unsigned> out(idx.size());
  size_t n = idx.size();
  // A try that the error bound did not stop is what every larger bound
  // gives (a model it cannot simplify took all seven tries at its full cost).
  for (float err = 0.01f; err <= 1.0f; err *= 2) {
    int bound = 0;
    n = meshopt_simplifyBound(out.data(), idx.data(), idx.size(), pos.data(), np, sizeof(float) * 3, want * 3, err, 0,
                              nullptr, &bound);
    if (n / 3 <= want || !bound) break;
  }
  m.tri.assign(out.begin(), out.begin() + (long)(n - n % 3));
  m.col.resize(m.tri.size() / 3);
  for (size_t f = 0; f < m.col.size(); f++) m.col[f] = pcol[(size_t)m.tri[3 * f]];
  if (!vc.empty()) {
    m.ccol.resize(m.tri.size());
    for (size_t i = 0; i < m.tri.size(); i++) m.ccol[i] = std::max(vc[(size_t)m.tri[i]], -1);
  }
  compact(m);
}
