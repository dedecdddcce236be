// The mesh under construction that every model reader fills: the join of
// points of one position (sorted, never hashed), the triangles and the fan
// of a polygon's corners, and a colour channel as the readers clamp it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "model.h"

// ---- the mesh under construction -----------------------------------------------

// The join sorts rather than hashes, so that no file can aim at its worst
// case: points wait in a batch until there are as many as those joined (and
// at least JOINBATCH), then the batch is sorted by position and walked beside
// the joined points, kept in the same order. Each point is sorted once in a
// batch no smaller than the points before it, and the walk and the merge
// cost the size of the batch: n log n over a file of n points.
//
// Positions are the bits of the coordinates, -0 taken as 0 (the two are one
// position, as == has them); any total order serves, since only equality
// decides the join. At a million points joined the join holds 32 MB of
// their keys, and a batch as large its points (24 bytes), lines, keys and
// places: 64 MB.
constexpr size_t JOINBATCH = 65536;

static uint64_t posbits(double v) {
  if (v == 0) v = 0;
  uint64_t b;
  memcpy(&b, &v, sizeof b);
  return b;
}

// -1, 0 or 1 as position a comes before, is, or comes after position b.
static int poscmp(const poskey& a, const poskey& b) {
  for (int j = 0; j < 3; j++)
    if (a.k[j] != b.k[j]) return a.k[j] < b.k[j] ? -1 : 1;
  return 0;
}

// The batch joined: each of its points takes the number of a joined point
// of its position or, the first of a new position, the next number, in the
// order the file gives them (as a join point by point would number them).
static bool joinflush(meshbuild& m) {
  size_t n = m.wait.size(), base = m.ids.size();
  if (!n) return true;
  std::vector<poskey>& s = m.sorted;
  s.resize(n);
  for (size_t i = 0; i < n; i++) {
    const vec3& p = m.wait[i];
    s[i] = poskey{{posbits(p.x), posbits(p.y), posbits(p.z)}, (int)i};
  }
  std::sort(s.begin(), s.end(), [](const poskey& a, const poskey& b) {
    int c = poscmp(a, b);
    return c ? c < 0 : a.i < b.i;
  });
  // at[i]: the joined number of point i's position, or -2 - the place of
  // its position's first point in the batch, for a new position; the first
  // of each new position's keys is kept (at the front of s), in order.
  std::vector<int>& at = m.at;
  at.resize(n);
  size_t j = 0, nj = m.bypos.size(), nf = 0;
  for (size_t a = 0, b; a < n; a = b) {
    for (b = a + 1; b < n && !poscmp(s[b], s[a]); b++) {
    }
    int c = 1;
    while (j < nj && (c = poscmp(m.bypos[j], s[a])) < 0) j++;
    int r = j < nj && c == 0 ? m.bypos[j].i : -2 - s[a].i;
    for (size_t t = a; t < b; t++) at[(size_t)s[t].i] = r;
    if (r < 0) s[nf++] = s[a];
  }
  m.ids.reserve(base + n);
  for (size_t i = 0; i < n; i++) {
    int r = at[i];
    if (r >= 0) {
      m.ids.push_back(r);
    } else if (-2 - r < (int)i) {
      m.ids.push_back(m.ids[base + (size_t)(-2 - r)]);
    } else if ((int)m.pnt.size() >= m.pntcap) {
      m.err = "too large: more than " + std::to_string(m.pntcap) + " points";
      if (m.waitline[i] > 0) m.err += " (line " + std::to_string(m.waitline[i]) + ")";
      m.wait.clear();
      m.waitline.clear();
      return false;
    } else {
      m.ids.push_back((int)m.pnt.size());
      m.pnt.push_back(m.wait[i]);
    }
  }
  // The new keys, numbered, merged into the joined ones from the back.
  m.bypos.resize(nj + nf);
  for (size_t a = nf, b = nj, t = nj + nf; a > 0; t--) {
    if (b > 0 && poscmp(m.bypos[b - 1], s[a - 1]) > 0) {
      m.bypos[t - 1] = m.bypos[--b];
    } else {
      poskey k = s[--a];
      k.i = m.ids[base + (size_t)k.i];
      m.bypos[t - 1] = k;
    }
  }
  m.wait.clear();
  m.waitline.clear();
  return true;
}

int addpoint(meshbuild& m, double x, double y, double z, long long line) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
    m.err = "format: a coordinate that is not a finite number";
    if (line > 0) m.err += " (line " + std::to_string(line) + ")";
    return -1;
  }
  long long id = m.given();
  if (id >= MODELGIVENCAP) {
    m.err = "too large: more than " + std::to_string(MODELGIVENCAP) + " points in the file";
    return -1;
  }
  m.wait.push_back(vec3{x, y, z});
  m.waitline.push_back((int)line);
  if (m.wait.size() >= std::max(JOINBATCH, m.pnt.size()) && !joinflush(m)) return -1;
  return (int)id;
}

bool joinend(meshbuild& m, bool ok) {
  // A point past the bound comes before whatever else stopped the reader.
  if (!joinflush(m) || !ok) return false;
  for (int& c : m.tri) c = m.ids[(size_t)c];
  std::vector<int>().swap(m.pcol);  // the corners hold their colours
  if (!m.ccol.empty()) m.ccol.resize(m.tri.size(), -1);
  std::vector<int>().swap(m.ids);
  std::vector<poskey>().swap(m.bypos);
  std::vector<poskey>().swap(m.sorted);
  std::vector<int>().swap(m.at);
  std::vector<vec3>().swap(m.wait);
  std::vector<int>().swap(m.waitline);
  return true;
}

bool addtri(meshbuild& m, int a, int b, int c, int col) {
  if ((int)m.col.size() >= MODELTRICAP) {
    m.err = "too large: more than " + std::to_string(MODELTRICAP) + " triangles";
    return false;
  }
  m.tri.insert(m.tri.end(), {a, b, c});
  m.col.push_back(col);
  if (!m.pcol.empty()) {
    m.ccol.resize(m.tri.size() - 3, -1);  // triangles before the first colour have none
    for (int p : {a, b, c}) m.ccol.push_back(p >= 0 && (size_t)p < m.pcol.size() ? m.pcol[(size_t)p] : -1);
  }
  return true;
}

void pointcol(meshbuild& m, int id, int col) {
  if (!m.vcol || id < 0) return;
  if ((size_t)id >= m.pcol.size()) m.pcol.resize((size_t)id + 1, -1);
  m.pcol[(size_t)id] = col;
}

int colunit(double v) { return colbyte(v * 255 + 0.5); }


// A colour channel: NaN (a text "nan", a binary one) is 0, others clamped.
int colbyte(double v) { return v > 0 ? v < 255 ? (int)v : 255 : 0; }
