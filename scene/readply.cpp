// Model readers for STL (text and binary), PLY (text and binary) and OFF
// (readstl.cpp, this file, readoff.cpp), and the mesh they fill
// (meshbuild.cpp). These formats are small enough that a reader of
// their own is shorter than binding a general importer (Assimp, which vmesh
// uses, is far too large to link into the DLL and reads through its own file
// layer), and it keeps memory bounded: no count in a file is trusted, every
// record consumes bytes of the file, and a polygon is held only up to
// EARCAP corners (to be ear-clipped), fanned as its corners come past them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model.h"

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

// The n bytes at p as one number, in either byte order.
uint64_t bytesof(const unsigned char* p, int n, bool big) {
  uint64_t u = 0;
  for (int i = 0; i < n; i++) u |= (uint64_t)p[big ? n - 1 - i : i] << (8 * i);
  return u;
}

double binval(const unsigned char* p, plytype t, bool big) {
  switch (t) {
    case PI8: return (int8_t)p[0];
    case PU8: return p[0];
    case PI16: return (int16_t)bytesof(p, 2, big);
    case PU16: return (uint16_t)bytesof(p, 2, big);
    case PI32: return (int32_t)bytesof(p, 4, big);
    case PU32: return (uint32_t)bytesof(p, 4, big);
    case PF32: {
      uint32_t w = (uint32_t)bytesof(p, 4, big);
      float f;
      memcpy(&f, &w, sizeof f);
      return f;
    }
    default: {
      uint64_t u = bytesof(p, 8, big);
      double d;
      memcpy(&d, &u, sizeof d);
      return d;
    }
  }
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
      long long i;
      if (!anyword(c, w, len)) return fail(m, "the file ends inside an element");
      // A whole number of up to 15 digits is exact in a double: read as
      // wordreal reads it (-0 too), without its conversion; the digits
      // alone (most indices, most counts) at once.
      int d = 0;
      unsigned u = 0;
      while (d < len && d < 9 && (unsigned)(w[d] - '0') < 10) u = u * 10 + (unsigned)(w[d++] - '0');
      if (d == len) {
        *v = u;
        return true;
      }
      if ((d == 0 || d == 9) && len <= 16 && wordint(w, len, &i) && (i < 0 ? -i : i) < 1000000000000000ll) {
        *v = i == 0 && w[0] == '-' ? -0.0 : (double)i;
        return true;
      }
      if (!wordreal(w, len, v, &finite)) return fail(m, "a word that is not a number", c.line);
      if (!finite) *v = NAN;  // refused where a coordinate takes it
      return true;
    }
    int n = plysize(t);
    if (c.end - c.p < n) return fail(m, "the file ends inside an element");
    *v = binval((const unsigned char*)c.p, t, big);
    c.p += n;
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

// A point's colour from its red, green and blue properties: a float or
// double channel runs over 0..1, an integer one (uchar, and any other
// integer type) is a level of 0..255, held there; NaN is 0.
static int vertexcol(const plyelem& e, int ri, int gi, int bi, const double* rgb) {
  const int at[3] = {ri, gi, bi};
  int col = 0;
  for (int j = 0; j < 3; j++) {
    plytype t = e.props[(size_t)at[j]].type;
    col += (t == PF32 || t == PF64 ? colunit(rgb[j]) : colbyte(rgb[j])) << (8 * j);
  }
  return col;
}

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
    // Where each scalar property's value goes: x y z, red green blue, or nowhere.
    int slot[PLYPROPCAP];
    for (int k = 0; k < (int)e.props.size(); k++) slot[k] = -1;
    const int at[6] = {xi, yi, zi, ri, gi, bi};
    for (int d = 0; d < 6; d++)
      if (at[d] >= 0) slot[at[d]] = d;
    // Room for the records declared that the bytes left can hold (a face of
    // three corners, at most the table's triangles): the triangles and
    // their corners' colours, or the points' colours.
    long long least = 0;
    for (const plyprop& p : e.props) least += in.text ? (p.count ? 8 : 2) : p.count ? plysize(p.count) + 3 * plysize(p.type) : plysize(p.type);
    long long room = std::min(std::min(e.n, (long long)MODELTRICAP), (in.c.end - in.c.p) / std::max(least, 1ll));
    if (isface) {
      m.tri.reserve(m.tri.size() + 3 * (size_t)room);
      m.col.reserve(m.col.size() + (size_t)room);
      if (!m.pcol.empty()) m.ccol.reserve(m.tri.size() + 3 * (size_t)room);
    } else if (isvert && m.vcol && ri >= 0 && gi >= 0 && bi >= 0) {
      m.pcol.reserve((size_t)std::min(m.given() + room, (long long)MODELGIVENCAP));
    }
    // The points a face may name (none are added meanwhile, but for a
    // list in the points' own records), and the last colour property: the
    // corners of a list before it wait for the colour.
    const double given = (double)m.given();
    const int colafter = std::max(ri, std::max(gi, bi));
    // Binary records without a list are of one size: their bytes checked
    // once a record, not once a value.
    bool fixed = !in.text;
    long long recsize = 0;
    for (const plyprop& p : e.props) {
      fixed = fixed && !p.count;
      recsize += plysize(p.type);
    }
    for (long long r = 0; r < e.n; r++) {
      if (fixed && in.c.end - in.c.p < recsize) return fail(m, "the file ends inside an element");
      double val[6] = {0, 0, 0, 0, 0, 0}, *xyz = val, *rgb = val + 3;  // by slot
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
            if (in.text) {
              if (!in.value(p.type, &v)) return false;
            } else {  // within the bytes checked for the list
              v = binval((const unsigned char*)in.c.p, p.type, in.big);
              in.c.p += plysize(p.type);
            }
            if (k != li) continue;
            if (!(v >= 0 && v < (isvert ? (double)m.given() : given)))
              return fail(m, "face " + std::to_string(r + 1) + " names a point the file does not have", in.c.line);
            // Faces take their colour after the list: the corners wait for it
            // unless no colour follows.
            if (colafter > k) {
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
          if (fixed) {
            v = binval((const unsigned char*)in.c.p, p.type, in.big);
            in.c.p += plysize(p.type);
          } else if (!in.value(p.type, &v)) {
            return false;
          }
          if (slot[k] >= 0) val[slot[k]] = v;
        }
      }
      int col = 0;  // a colour before the list, or none: the corners fanned as they came
      if (isvert) {
        if (m.given() >= 3ll * MODELTRICAP) {
          m.err = "too large: more than " + std::to_string(3ll * MODELTRICAP) + " points in the file";
          return false;
        }
        int id = addpoint(m, xyz[0], xyz[1], xyz[2], in.text ? in.c.line : 0);
        if (id < 0) return false;
        if (ri >= 0 && gi >= 0 && bi >= 0) pointcol(m, id, vertexcol(e, ri, gi, bi, rgb));
      } else if (isface && !corners.empty()) {
        col = ri >= 0 || gi >= 0 || bi >= 0 ? colbyte(rgb[0]) + 256 * colbyte(rgb[1]) + 65536 * colbyte(rgb[2]) : 0;
        if (col == 0 && (ri >= 0 || gi >= 0 || bi >= 0)) col = 1;  // black, not "no colour"
        for (int p : corners)
          if (!fanadd(m, f, p, col)) return false;
      }
      if (!fanend(m, f, col)) return false;
    }
    if (isvert) havepoints = true;
  }
  return true;
}
