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
// cost the size of the batch: n log n over a file of n points. (Batches as
// large as the points given before them make fewer merges, but a larger
// batch's keys come from further in memory: slower on a file of points each
// given six times.)
//
// Positions are the bits of the coordinates, -0 taken as 0 (the two are one
// position, as == has them); any total order serves, since only equality
// decides the join. The order is that of a 32-bit mix of the bits first and
// of the bits themselves after: the batch is radix sorted on the mix (three
// passes of 11 bits, in linear time), and only points of one mix are
// compared in full, each run of them sorted on its own. The mix is no
// secret, and a file may aim at it: then its points are one run, sorted in
// n log n as a batch was sorted whole before the mix. At a million points
// joined the join holds 32 MB of their keys, and a batch as large its points
// (24 bytes), lines, keys twice (the sort's two halves) and places: 96 MB.
constexpr size_t JOINBATCH = 65536;
constexpr int MIXBITS = 11;  // a radix pass's digit: 2048 counts, 8 KB, within the first-level cache
constexpr int MIXPASSES = 3;

// The next batch: as many points as joined before it.
static size_t batchsize(const meshbuild& m) {
  return std::max(JOINBATCH, m.pnt.size());
}

static uint64_t posbits(double v) {
  if (v == 0) v = 0;
  uint64_t b;
  memcpy(&b, &v, sizeof b);
  return b;
}

// Each 32-bit half of the bits in turn, multiplied in and folded down
// (32-bit products: as cheap in the i686 build).
static inline uint32_t mix(const uint64_t* k) {
  uint32_t h = 0x811c9dc5u;
  for (int j = 0; j < 3; j++)
    for (int s = 0; s < 64; s += 32) {
      h = (h ^ (uint32_t)(k[j] >> s)) * 0x9e3779b1u;
      h ^= h >> 15;
    }
  return h;
}

uint32_t posmix(const uint64_t* k) { return mix(k); }

// -1, 0 or 1 as position a comes before, is, or comes after position b.
static int poscmp(const poskey& a, const poskey& b) {
  if (a.h != b.h) return a.h < b.h ? -1 : 1;
  for (int j = 0; j < 3; j++)
    if (a.k[j] != b.k[j]) return a.k[j] < b.k[j] ? -1 : 1;
  return 0;
}

// Room for n in v, doubling: each element is copied once on average as
// the join's tables grow batch by batch.
template <class T>
static void grow(std::vector<T>& v, size_t n) {
  if (v.capacity() < n) v.reserve(std::max(n, 2 * v.capacity()));
}

static bool samebits(const poskey& a, const poskey& b) {
  return a.k[0] == b.k[0] && a.k[1] == b.k[1] && a.k[2] == b.k[2];
}

// The batch in order of position into m.sorted, points of one position in
// the file's order.
static void joinsort(meshbuild& m) {
  size_t n = m.wait.size();
  std::vector<poskey>& s = m.sorted;
  std::vector<poskey>& t = m.spare;
  if (s.size() < n) s.resize(n);
  if (t.size() < n) t.resize(n);
  // The keys, then sorted on the mix alone, stably (an odd number of
  // passes, from t to s at the last): the points of one mix stay in the
  // file's order. The keys move with the mix, read in order each pass; the
  // counts of all passes are taken at once.
  static_assert(MIXPASSES % 2 == 1, "the last pass writes s");
  const uint32_t digit = (1u << MIXBITS) - 1;
  static uint32_t count[MIXPASSES][1 << MIXBITS];
  memset(count, 0, sizeof count);
  for (size_t i = 0; i < n; i++) {
    const vec3& p = m.wait[i];
    poskey& k = t[i];
    k.k[0] = posbits(p.x), k.k[1] = posbits(p.y), k.k[2] = posbits(p.z);
    k.h = mix(k.k);
    k.i = (int)i;
    for (int d = 0; d < MIXPASSES; d++) count[d][k.h >> (MIXBITS * d) & digit]++;
  }
  poskey* from = t.data();
  poskey* to = s.data();
  for (int d = 0; d < MIXPASSES; d++) {
    int shift = MIXBITS * d;
    uint32_t* c = count[d];
    uint32_t sum = 0;
    for (int v = 0; v <= (int)digit; v++) {
      uint32_t x = c[v];
      c[v] = sum;
      sum += x;
    }
    for (size_t i = 0; i < n; i++) to[c[from[i].h >> shift & digit]++] = from[i];
    std::swap(from, to);
  }
  // Runs of one mix: of one position mostly (in the file's order already),
  // else sorted by the bits, then by place.
  for (size_t r = 0, e; r < n; r = e) {
    bool one = true;
    for (e = r + 1; e < n && s[e].h == s[r].h; e++) one = one && samebits(s[e], s[r]);
    if (!one)
      std::sort(s.begin() + (long)r, s.begin() + (long)e, [](const poskey& x, const poskey& y) {
        int c = poscmp(x, y);
        return c ? c < 0 : x.i < y.i;
      });
  }
}

// The batch joined: each of its points takes the number of a joined point
// of its position or, the first of a new position, the next number, in the
// order the file gives them (as a join point by point would number them).
static bool joinflush(meshbuild& m, bool last) {
  size_t n = m.wait.size(), base = m.ids.size();
  if (!n) return true;
  // A file of more than a batch has room made at once for the most points
  // it may join and their keys, and for the largest batch: memory only as
  // it is written, and no copies as they grow.
  if (!last && m.bypos.empty()) {
    size_t most = std::max(JOINBATCH, (size_t)m.pntcap);
    m.pnt.reserve((size_t)m.pntcap);
    m.bypos.reserve((size_t)m.pntcap);
    m.sorted.reserve(most);
    m.spare.reserve(most);
    m.at.reserve(most);
  }
  joinsort(m);
  std::vector<poskey>& s = m.sorted;
  // at[i]: the joined number of point i's position, or -2 - the place of
  // its position's first point in the batch, for a new position; the first
  // of each new position's keys is kept (at the front of s), in order.
  std::vector<int>& at = m.at;
  at.resize(n);
  size_t j = 0, nj = m.bypos.size(), nf = 0;
  for (size_t a = 0, b; a < n; a = b) {
    for (b = a + 1; b < n && s[b].h == s[a].h && samebits(s[b], s[a]); b++) {
    }
    int c = 1;
    while (j < nj && (c = poscmp(m.bypos[j], s[a])) < 0) j++;
    int r = j < nj && c == 0 ? m.bypos[j].i : -2 - s[a].i;
    for (size_t t = a; t < b; t++) at[(size_t)s[t].i] = r;
    if (r < 0) s[nf++] = s[a];
  }
  grow(m.ids, base + n);
  grow(m.pnt, std::min(m.pnt.size() + nf, (size_t)m.pntcap));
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
  if (last) {  // the keys are not needed again
    m.wait.clear();
    m.waitline.clear();
    return true;
  }
  // The new keys, numbered, merged into the joined ones from the back (the
  // larger of each pair taken without a branch: the order of the two is
  // anyone's guess).
  for (size_t a = 0; a < nf; a++) s[a].i = m.ids[base + (size_t)s[a].i];
  grow(m.bypos, nj + nf);
  m.bypos.resize(nj + nf);
  poskey* o = m.bypos.data();
  size_t a = nf, b = nj, t = nj + nf;
  while (a > 0 && b > 0) {
    const poskey &x = o[b - 1], &y = s[a - 1];
    bool old = x.h > y.h;
    if (x.h == y.h) old = poscmp(x, y) > 0;  // seldom: one mix, two positions
    const poskey* from = old ? &o[b - 1] : &s[a - 1];
    o[--t] = *from;
    b -= old;
    a -= !old;
  }
  while (a > 0) o[--t] = s[--a];
  m.wait.clear();
  m.waitline.clear();
  if (!last) {  // the next batch, as large as the points joined
    m.wait.reserve(batchsize(m));
    m.waitline.reserve(batchsize(m));
  }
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
  if (m.wait.size() >= batchsize(m) && !joinflush(m, false)) return -1;
  return (int)id;
}

bool joinend(meshbuild& m, bool ok) {
  // A point past the bound comes before whatever else stopped the reader.
  if (!joinflush(m, true) || !ok) return false;
  for (int& c : m.tri) c = m.ids[(size_t)c];
  std::vector<int>().swap(m.pcol);  // the corners hold their colours
  if (!m.ccol.empty()) m.ccol.resize(m.tri.size(), -1);
  std::vector<int>().swap(m.ids);
  std::vector<poskey>().swap(m.bypos);
  std::vector<int>().swap(m.at);
  std::vector<poskey>().swap(m.sorted);
  std::vector<poskey>().swap(m.spare);
  std::vector<vec3>().swap(m.wait);
  std::vector<int>().swap(m.waitline);
  return true;
}

bool addtri(meshbuild& m, int a, int b, int c, int col) {
  if ((int)m.col.size() >= MODELTRICAP) {
    m.err = "too large: more than " + std::to_string(MODELTRICAP) + " triangles";
    return false;
  }
  m.tri.push_back(a);
  m.tri.push_back(b);
  m.tri.push_back(c);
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
