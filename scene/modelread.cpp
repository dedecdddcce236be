// Model readers for STL (text and binary), PLY (text and binary) and OFF,
// and the mesh they fill. These formats are small enough that a reader of
// their own is shorter than binding a general importer (Assimp, which vmesh
// uses, is far too large to link into the DLL and reads through its own file
// layer), and it keeps memory bounded: no count in a file is trusted, every
// record consumes bytes of the file, and a polygon is fanned as its corners
// come, never held whole.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "model.h"
#include "numtext.h"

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
  return true;
}

bool fanadd(meshbuild& m, polyfan& f, int p, int col) {
  f.n++;
  if (f.n == 1) f.first = p;
  bool ok = f.n < 3 || addtri(m, f.first, f.prev, p, col);
  f.prev = p;
  return ok;
}

// ---- numbers of the text formats -------------------------------------------------

static bool isdig(char c) { return c >= '0' && c <= '9'; }

static bool lowereq(const char* s, int len, const char* w) {
  int n = (int)strlen(w);
  if (len != n) return false;
  for (int i = 0; i < n; i++)
    if ((s[i] | 32) != w[i]) return false;
  return true;
}

// A decimal number: sign, digits with at most one point (at least one digit),
// and an exponent. nan and inf words (C runtimes print "1.#INF" and
// "-1.#IND" too) read as not finite.
bool wordreal(const char* s, int len, double* v, bool* finite) {
  *finite = true;
  int i = 0;
  if (i < len && (s[i] == '+' || s[i] == '-')) i++;
  const char* w = s + i;
  int wl = len - i;
  if (lowereq(w, wl, "nan") || lowereq(w, wl, "inf") || lowereq(w, wl, "infinity") ||
      (wl >= 3 && w[1] == '.' && w[2] == '#')) {
    *finite = false;
    return true;
  }
  int digs = 0;
  while (i < len && isdig(s[i])) i++, digs++;
  if (i < len && s[i] == '.') {
    i++;
    while (i < len && isdig(s[i])) i++, digs++;
  }
  if (!digs) return false;
  if (i < len && (s[i] == 'e' || s[i] == 'E')) {
    i++;
    if (i < len && (s[i] == '+' || s[i] == '-')) i++;
    int e = 0;
    while (i < len && isdig(s[i])) i++, e++;
    if (!e) return false;
  }
  if (i != len || len > 400) return false;
  char c[401];
  memcpy(c, s, (size_t)len);
  c[len] = 0;
  *v = readreal(c);
  *finite = std::isfinite(*v);
  return true;
}

bool wordint(const char* s, int len, long long* v) {
  int i = 0;
  bool neg = false;
  if (i < len && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  if (i == len || len - i > 18) return false;  // 18 digits: no overflow
  long long r = 0;
  for (; i < len; i++) {
    if (!isdig(s[i])) return false;
    r = r * 10 + (s[i] - '0');
  }
  *v = neg ? -r : r;
  return true;
}

// ---- words and lines of a text file ----------------------------------------------

struct cursor {
  const char* p;
  const char* end;
  long long line = 1;
};

static bool isblank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// The next word on the current line, or false at its end (the line feed is
// left for nextline).
static bool lineword(cursor& c, const char*& w, int& len) {
  while (c.p < c.end && isblank(*c.p)) c.p++;
  if (c.p >= c.end || *c.p == '\n' || *c.p == '#') return false;
  w = c.p;
  while (c.p < c.end && !isblank(*c.p) && *c.p != '\n') c.p++;
  long long n = c.p - w;
  len = n > 1 << 20 ? 1 << 20 : (int)n;
  return true;
}

// To the start of the next line that holds a word; false at the end.
static bool nextline(cursor& c) {
  for (;;) {
    while (c.p < c.end && *c.p != '\n') c.p++;
    if (c.p >= c.end) return false;
    c.p++;
    c.line++;
    const char* q = c.p;
    while (q < c.end && isblank(*q)) q++;
    if (q < c.end && *q != '\n' && *q != '#') return true;
  }
}

// The first line with a word (the cursor starts at the file's beginning).
static bool firstline(cursor& c) {
  const char* q = c.p;
  while (q < c.end && isblank(*q)) q++;
  if (q < c.end && *q != '\n' && *q != '#') return true;
  return nextline(c);
}

// The next word anywhere (text STL, text PLY: records may span lines).
static bool anyword(cursor& c, const char*& w, int& len) {
  for (;;) {
    while (c.p < c.end && (isblank(*c.p) || *c.p == '\n')) {
      if (*c.p == '\n') c.line++;
      c.p++;
    }
    if (c.p >= c.end) return false;
    w = c.p;
    while (c.p < c.end && !isblank(*c.p) && *c.p != '\n') c.p++;
    long long n = c.p - w;
    len = n > 1 << 20 ? 1 << 20 : (int)n;
    return true;
  }
}

static bool fail(meshbuild& m, const std::string& why, long long line = 0) {
  if (m.err.empty()) m.err = "format: " + why;
  if (line > 0) m.err += " (line " + std::to_string(line) + ")";
  return false;
}

static bool realword(cursor& c, meshbuild& m, double* v, bool spanlines) {
  const char* w;
  int len;
  bool finite;
  if (!(spanlines ? anyword(c, w, len) : lineword(c, w, len))) return fail(m, "a number is missing", c.line);
  if (!wordreal(w, len, v, &finite)) return fail(m, "a word that is not a number", c.line);
  if (!finite) return fail(m, "a coordinate that is not a finite number", c.line);
  return true;
}

static bool intword(cursor& c, meshbuild& m, long long* v, bool spanlines) {
  const char* w;
  int len;
  if (!(spanlines ? anyword(c, w, len) : lineword(c, w, len))) return fail(m, "a number is missing", c.line);
  if (!wordint(w, len, v)) return fail(m, "a word that is not a whole number", c.line);
  return true;
}

// ---- STL ---------------------------------------------------------------------------

static float lefloat(const unsigned char* p) {
  uint32_t u = (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
  float f;
  memcpy(&f, &u, sizeof f);
  return f;
}

static uint32_t leu32(const unsigned char* p) {
  return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

// Binary: an 80-byte header, the triangle count, 50 bytes a triangle (the
// normal, three corners of three floats, two attribute bytes). Text:
// "vertex x y z" lines inside "outer loop" ... "endloop".
bool readstl(const char* b, long long len, meshbuild& m) {
  const unsigned char* u = (const unsigned char*)b;
  long long count = len >= 84 ? (long long)leu32(u + 80) : -1;
  bool exact = count >= 0 && 84 + 50 * count == len;
  const char* s = b;
  while (s < b + len && (isblank(*s) || *s == '\n')) s++;
  bool text = !exact && b + len - s >= 5 && strncmp(s, "solid", 5) == 0;
  if (!text) {
    if (count < 0) return fail(m, "too short for a binary STL file");
    if (50 * count > len - 84)
      return fail(m, "the file ends inside its " + std::to_string(count) + " triangles");
    for (long long t = 0; t < count; t++) {
      const unsigned char* f = u + 84 + 50 * t + 12;
      int c[3];
      for (int k = 0; k < 3; k++) {
        c[k] = addpoint(m, lefloat(f + 12 * k), lefloat(f + 12 * k + 4), lefloat(f + 12 * k + 8), 0);
        if (c[k] < 0) return false;
      }
      if (!addtri(m, c[0], c[1], c[2], 0)) return false;
    }
    return true;
  }
  cursor c{b, b + len};
  polyfan f;
  const char* w;
  int wl;
  while (anyword(c, w, wl)) {
    if (wl == 6 && !memcmp(w, "vertex", 6)) {
      double v[3];
      for (double& x : v)
        if (!realword(c, m, &x, true)) return false;
      int p = addpoint(m, v[0], v[1], v[2], c.line);
      if (p < 0) return false;
      if (!fanadd(m, f, p, 0)) return fail(m, "", c.line);
    } else if ((wl == 7 && !memcmp(w, "endloop", 7)) || (wl == 5 && !memcmp(w, "facet", 5)) ||
               (wl == 8 && !memcmp(w, "endfacet", 8))) {
      f = polyfan();
    }
  }
  return true;
}

// ---- PLY ---------------------------------------------------------------------------

namespace {

enum plytype { PNONE, PI8, PU8, PI16, PU16, PI32, PU32, PF32, PF64 };

struct plyprop {
  std::string name;
  plytype type = PNONE;
  plytype count = PNONE;  // a list: the type of its count
};

struct plyelem {
  std::string name;
  long long n = 0;
  std::vector<plyprop> props;
};

plytype plytypeof(const std::string& t) {
  static const struct {
    const char* name;
    plytype t;
  } names[] = {{"char", PI8},    {"int8", PI8},     {"uchar", PU8},   {"uint8", PU8},   {"short", PI16},
               {"int16", PI16},  {"ushort", PU16},  {"uint16", PU16}, {"int", PI32},    {"int32", PI32},
               {"uint", PU32},   {"uint32", PU32},  {"float", PF32},  {"float32", PF32}, {"double", PF64},
               {"float64", PF64}};
  for (auto& n : names)
    if (t == n.name) return n.t;
  return PNONE;
}

int plysize(plytype t) {
  static const int sizes[] = {0, 1, 1, 2, 2, 4, 4, 4, 8};
  return sizes[t];
}

// A reader of property values, in binary (either byte order) or text.
struct plyin {
  cursor c;
  bool text, big;
  meshbuild& m;
  bool value(plytype t, double* v) {
    if (text) {
      const char* w;
      int len;
      bool finite;
      if (!anyword(c, w, len)) return fail(m, "the file ends inside an element");
      if (!wordreal(w, len, v, &finite)) return fail(m, "a word that is not a number", c.line);
      if (!finite) *v = NAN;  // refused where a coordinate takes it
      return true;
    }
    int n = plysize(t);
    if (c.end - c.p < n) return fail(m, "the file ends inside an element");
    unsigned char b[8];
    for (int i = 0; i < n; i++) b[i] = (unsigned char)c.p[big ? n - 1 - i : i];
    c.p += n;
    uint64_t u = 0;
    for (int i = n - 1; i >= 0; i--) u = u << 8 | b[i];
    switch (t) {
      case PI8: *v = (int8_t)u; break;
      case PU8: *v = (uint8_t)u; break;
      case PI16: *v = (int16_t)u; break;
      case PU16: *v = (uint16_t)u; break;
      case PI32: *v = (int32_t)u; break;
      case PU32: *v = (uint32_t)u; break;
      case PF32: {
        uint32_t w = (uint32_t)u;
        float f;
        memcpy(&f, &w, sizeof f);
        *v = f;
        break;
      }
      default: {
        double d;
        memcpy(&d, &u, sizeof d);
        *v = d;
      }
    }
    return true;
  }
};

}  // namespace

// A header line into l; false at the end of the file, or (err set) for a
// line past PLYLINECAP.
static bool headerline(cursor& c, std::string& l, meshbuild& m) {
  const char* s = c.p;
  while (c.p < c.end && *c.p != '\n') c.p++;
  if (c.p >= c.end) return false;
  if (c.p - s > PLYLINECAP) {
    m.err = "too large: a header line of more than " + std::to_string(PLYLINECAP) + " bytes (line " +
            std::to_string(c.line) + ")";
    return false;
  }
  l.assign(s, (size_t)(c.p - s));
  if (!l.empty() && l.back() == '\r') l.pop_back();
  c.p++;
  c.line++;
  return true;
}

static std::vector<std::string> words(const std::string& l) {
  std::vector<std::string> w;
  size_t i = 0;
  while (i < l.size() && w.size() < 8) {
    while (i < l.size() && (l[i] == ' ' || l[i] == '\t')) i++;
    size_t s = i;
    while (i < l.size() && l[i] != ' ' && l[i] != '\t') i++;
    if (i > s) w.push_back(l.substr(s, i - s));
  }
  return w;
}

// A colour channel: NaN (a text "nan", a binary one) is 0, others clamped.
static int colbyte(double v) { return v > 0 ? v < 255 ? (int)v : 255 : 0; }

bool readply(const char* b, long long len, meshbuild& m) {
  cursor c{b, b + len};
  std::string l;
  bool plyline = (len >= 4 && !memcmp(b, "ply\n", 4)) || (len >= 5 && !memcmp(b, "ply\r\n", 5));
  if (!plyline || !headerline(c, l, m)) return fail(m, "no \"ply\" line at the start");
  std::vector<plyelem> el;
  int format = -1;  // 0 text, 1 little-endian, 2 big-endian
  for (;;) {
    if (!headerline(c, l, m)) return fail(m, "the header does not end");
    std::vector<std::string> w = words(l);
    if (w.empty() || w[0] == "comment" || w[0] == "obj_info") continue;
    if (w[0] == "end_header") break;
    if (w[0] == "format" && w.size() >= 2) {
      format = w[1] == "ascii" ? 0 : w[1] == "binary_little_endian" ? 1 : w[1] == "binary_big_endian" ? 2 : -1;
      if (format < 0) return fail(m, "an unknown PLY format " + w[1], c.line - 1);
    } else if (w[0] == "element" && w.size() == 3) {
      if (el.size() >= (size_t)PLYELEMCAP) {
        m.err = "too large: more than " + std::to_string(PLYELEMCAP) + " elements (line " + std::to_string(c.line - 1) + ")";
        return false;
      }
      plyelem e;
      e.name = w[1];
      if (!wordint(w[2].data(), (int)w[2].size(), &e.n) || e.n < 0)
        return fail(m, "a bad element count", c.line - 1);
      el.push_back(e);
    } else if (w[0] == "property" && !el.empty() && el.back().props.size() >= (size_t)PLYPROPCAP) {
      m.err = "too large: more than " + std::to_string(PLYPROPCAP) + " properties in an element (line " +
              std::to_string(c.line - 1) + ")";
      return false;
    } else if (w[0] == "property" && !el.empty() && w.size() == 3) {
      plyprop p;
      p.type = plytypeof(w[1]);
      p.name = w[2];
      if (!p.type) return fail(m, "an unknown property type " + w[1], c.line - 1);
      el.back().props.push_back(p);
    } else if (w[0] == "property" && !el.empty() && w.size() == 5 && w[1] == "list") {
      plyprop p;
      p.count = plytypeof(w[2]);
      p.type = plytypeof(w[3]);
      p.name = w[4];
      if (!p.count || !p.type || p.count == PF32 || p.count == PF64)
        return fail(m, "a bad list property", c.line - 1);
      el.back().props.push_back(p);
    } else if (w[0] == "property" || w[0] == "element") {
      return fail(m, "a bad " + w[0] + " line", c.line - 1);
    }
    // Other lines are taken as comments (some writers leave out the word).
  }
  if (format < 0) return fail(m, "no format line");
  plyin in{c, format == 0, format == 2, m};
  bool havepoints = false;
  for (const plyelem& e : el) {
    bool isvert = e.name == "vertex", isface = e.name == "face";
    int xi = -1, yi = -1, zi = -1, li = -1, ri = -1, gi = -1, bi = -1;
    for (int k = 0; k < (int)e.props.size(); k++) {
      const plyprop& p = e.props[(size_t)k];
      if (p.count) {
        if (p.name == "vertex_indices" || p.name == "vertex_index") li = k;
      } else if (p.name == "x") xi = k;
      else if (p.name == "y") yi = k;
      else if (p.name == "z") zi = k;
      else if (p.name == "red") ri = k;
      else if (p.name == "green") gi = k;
      else if (p.name == "blue") bi = k;
    }
    if (isvert && (xi < 0 || yi < 0 || zi < 0)) return fail(m, "points without x, y and z");
    if (isface && li < 0) return fail(m, "faces without vertex_indices");
    if (isface && !havepoints) return fail(m, "faces before the points");
    if (e.props.empty()) continue;  // records of no bytes: nothing to read
    for (long long r = 0; r < e.n; r++) {
      double xyz[3] = {0, 0, 0}, rgb[3] = {0, 0, 0};
      polyfan f;
      std::vector<int> corners;  // the face's, kept only until its colour is read
      for (int k = 0; k < (int)e.props.size(); k++) {
        const plyprop& p = e.props[(size_t)k];
        double v;
        if (p.count) {
          if (!in.value(p.count, &v)) return false;
          if (!(v >= 0 && v <= 4294967295.0)) return fail(m, "a list of a bad length", in.c.line);
          long long n = (long long)v;
          if (!in.text && n * plysize(p.type) > in.c.end - in.c.p) return fail(m, "the file ends inside a list");
          for (long long j = 0; j < n; j++) {
            if (!in.value(p.type, &v)) return false;
            if (k != li) continue;
            if (!(v >= 0 && v < (double)m.given()))
              return fail(m, "face " + std::to_string(r + 1) + " names a point the file does not have", in.c.line);
            // Faces take their colour after the list: the corners wait for it
            // unless no colour follows.
            if (ri > k || gi > k || bi > k) {
              if ((long long)corners.size() >= MODELTRICAP) {
                m.err = "too large: a face of more than " + std::to_string(MODELTRICAP) + " corners";
                return false;
              }
              corners.push_back((int)v);
            } else if (!fanadd(m, f, (int)v, 0)) {
              return false;
            }
          }
        } else {
          if (!in.value(p.type, &v)) return false;
          if (k == xi) xyz[0] = v;
          if (k == yi) xyz[1] = v;
          if (k == zi) xyz[2] = v;
          if (k == ri) rgb[0] = v;
          if (k == gi) rgb[1] = v;
          if (k == bi) rgb[2] = v;
        }
      }
      if (isvert) {
        if (m.given() >= 3ll * MODELTRICAP) {
          m.err = "too large: more than " + std::to_string(3ll * MODELTRICAP) + " points in the file";
          return false;
        }
        if (addpoint(m, xyz[0], xyz[1], xyz[2], in.text ? in.c.line : 0) < 0) return false;
      } else if (isface && !corners.empty()) {
        int col = ri >= 0 || gi >= 0 || bi >= 0 ? colbyte(rgb[0]) + 256 * colbyte(rgb[1]) + 65536 * colbyte(rgb[2]) : 0;
        if (col == 0 && (ri >= 0 || gi >= 0 || bi >= 0)) col = 1;  // black, not "no colour"
        for (int p : corners)
          if (!fanadd(m, f, p, col)) return false;
      }
    }
    if (isvert) havepoints = true;
  }
  return true;
}

// ---- OFF ---------------------------------------------------------------------------

// "OFF" (with the C, N, ST prefixes of per-point colours, normals and texture
// coordinates, whose values a point line may carry after x y z), the counts
// "points faces edges", a point a line and a face a line: "n i1 ... in" and
// an optional colour, three numbers 0-255 or 0.0-1.0 (and alpha).
bool readoff(const char* b, long long len, meshbuild& m) {
  cursor c{b, b + len};
  if (!firstline(c)) return fail(m, "an empty file");
  const char* w;
  int wl;
  cursor at = c;
  if (!lineword(c, w, wl)) return fail(m, "an empty file");
  if (wl >= 3 && !memcmp(w + wl - 3, "OFF", 3)) {
    std::string pre(w, (size_t)wl - 3);
    if (pre.find('4') != std::string::npos) return fail(m, "four-dimensional OFF", c.line);
    if (pre.find('n') != std::string::npos) {
      long long dim;
      if (!intword(c, m, &dim, false)) return false;
      if (dim != 3) return fail(m, "OFF of " + std::to_string(dim) + " dimensions", c.line);
    }
    if (!lineword(c, w, wl)) {
      if (!nextline(c)) return fail(m, "no counts");
    } else {
      c.p = w;  // the counts on the header's line
    }
  } else {
    c = at;  // no header: the counts come first
  }
  long long nv, nf;
  if (!intword(c, m, &nv, false) || !intword(c, m, &nf, false)) return false;
  if (nv < 0 || nf < 0) return fail(m, "a negative count", c.line);
  for (long long i = 0; i < nv; i++) {
    if (!nextline(c)) return fail(m, "the file ends after " + std::to_string(i) + " of its " + std::to_string(nv) + " points");
    double v[3];
    for (double& x : v)
      if (!realword(c, m, &x, false)) return false;
    if (m.given() >= 3ll * MODELTRICAP) {
      m.err = "too large: more than " + std::to_string(3ll * MODELTRICAP) + " points in the file";
      return false;
    }
    if (addpoint(m, v[0], v[1], v[2], c.line) < 0) return false;
  }
  for (long long i = 0; i < nf; i++) {
    if (!nextline(c)) return fail(m, "the file ends after " + std::to_string(i) + " of its " + std::to_string(nf) + " faces");
    long long n;
    if (!intword(c, m, &n, false)) return false;
    if (n < 0) return fail(m, "a face of a negative size", c.line);
    // The corners first, to know where the colour begins; a face's corners
    // are held only as far as the table of triangles could take them.
    const char* corners = c.p;
    for (long long j = 0; j < n; j++) {
      long long k;
      if (!intword(c, m, &k, false)) return false;
      if (k < 0 || k >= m.given())
        return fail(m, "face " + std::to_string(i + 1) + " names a point the file does not have", c.line);
    }
    int col = 0;
    double rgb[4];
    int nc = 0;
    bool frac = false;
    while (nc < 4 && lineword(c, w, wl)) {
      bool finite;
      if (!wordreal(w, wl, &rgb[nc], &finite) || !finite) break;
      frac = frac || memchr(w, '.', (size_t)wl);
      nc++;
    }
    if (nc >= 3) {
      int ch[3];
      for (int k = 0; k < 3; k++) ch[k] = colbyte(frac ? std::floor(rgb[k] * 255 + 0.5) : rgb[k]);
      col = ch[0] + 256 * ch[1] + 65536 * ch[2];
      if (col == 0) col = 1;
    }
    cursor again{corners, c.end, c.line};
    polyfan f;
    for (long long j = 0; j < n; j++) {
      long long k;
      intword(again, m, &k, false);
      if (!fanadd(m, f, (int)k, col)) return false;
    }
  }
  return true;
}
