// Wavefront OBJ through tinyobjloader's streaming reader: its callbacks hand
// over each point and each face as the file gives them, so the mesh is built
// here, joined and bounded as the other readers build theirs, and nothing
// of the file is held twice. Material colours (Kd) become face colours,
// the colours of "v x y z r g b" lines vertex colours.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "host.h"
#include "model.h"
#include "plat.h"

#define TINYOBJLOADER_USE_DOUBLE
#define TINYOBJLOADER_NO_STREAMS
#include "tiny_obj_loader.h"

namespace {

// Material libraries: plain names in the model's own folder only (a name
// from the file with a folder, a drive or a server in it would have the
// library open any file the user can reach), no DOS device's name (nul.mtl
// is the device NUL on Windows, in any folder), and each a plain file (not a
// link to a file elsewhere, not a device), read once however many names lead
// to it. Bounded whatever the file says: tinyobjloader asks for libraries by
// name, line after line (it answers a name repeated as written itself, and
// ends a line at its first library read); the first MTLNAMECAP names asked for
// are looked at and the rest refused unseen, so at most as many files are
// opened, found or not (an mtllib line is not even split past them,
// tiny_obj_loader.h). At most MTLCAP bytes of libraries in all, and
// MTLMATCAP materials (a material takes 2.7 KB however short its lines). A
// library past a bound is as a missing one: the model loads, and the faces
// of its materials have no colour.
constexpr int MTLNAMECAP = 32;
constexpr long long MTLCAP = 256 << 10;
#ifndef VT_SMALLTABLES
constexpr int MTLMATCAP = 4096;
#else
constexpr int MTLMATCAP = 64;  // the fuzz build reaches it with small inputs
#endif

// The most materials a library can add: one for each newmtl, and the
// reader's last (a library of no newmtl is one nameless material).
long long mtlmost(const char* b, long long len) {
  std::string_view t(b, (size_t)len);
  long long n = 1;
  for (size_t i = t.find("newmtl"); i != std::string_view::npos; i = t.find("newmtl", i + 6)) n++;
  return n;
}

struct mtlreader : tinyobj::MaterialReader {
  std::string dir;
  long long left = MTLCAP;
  int names = 0;
  // The files looked for so far (at most MTLNAMECAP, searched in order)
  // and whether each was read.
  std::vector<std::pair<std::string, bool>> seen;
  bool operator()(const std::string& id, std::vector<tinyobj::material_t>* mats,
                  std::map<std::string, int>* tab, std::string* warn, std::string* err) override {
    if (names >= MTLNAMECAP) return false;
    names++;
    size_t s = id.find_last_of("/\\");
    std::string name = s == std::string::npos ? id : id.substr(s + 1);
    if (name.empty() || name.find(':') != std::string::npos || devicename(name.c_str(), name.size())) return false;
    for (char c : name)
      if (isctl((unsigned char)c)) return false;
    std::string path = dir + name;
    if (path.size() > 259) return false;
    for (const auto& f : seen)
      if (f.first == path) return f.second;  // read already: its materials are there
    seen.emplace_back(path, false);
    char* b;
    long long len;
    if (readwhole(path.c_str(), left, &b, &len, true) != FILEOK) return false;
    std::unique_ptr<char, void (*)(void*)> own(b, free);
    left -= len;
    if ((long long)mats->size() + mtlmost(b, len) > MTLMATCAP) return false;
    tinyobj::MemoryLines in(b, (size_t)len);
    tinyobj::LoadMtl(tab, mats, &in, warn, err);
    seen.back().second = true;
    return true;
  }
};

struct objstate {
  meshbuild& m;
  std::vector<int> matcol;  // a colour a material
  int col = 0;              // the current material's
  long long faces = 0;
  bool bad = false;
};

int kdcolour(const tinyobj::material_t& t) {
  // The reader takes 0e999 for NaN (0 times an infinite power): such a
  // channel is 0.
  auto byte = [](double c) { return c > 0 ? (int)std::floor((c > 1 ? 1 : c) * 255 + 0.5) : 0; };
  int col = byte(t.diffuse[0]) + 256 * byte(t.diffuse[1]) + 65536 * byte(t.diffuse[2]);
  return col ? col : 1;  // 0 would mean "no colour": the call's default
}

void onvertex(void* u, double x, double y, double z, double) {
  objstate& s = *(objstate*)u;
  if (s.bad) return;
  if (s.m.given() >= 3ll * MODELTRICAP) {
    s.m.err = "too large: more than " + std::to_string(3ll * MODELTRICAP) + " points in the file";
    s.bad = true;
    return;
  }
  if (addpoint(s.m, x, y, z, 0) < 0) s.bad = true;
}

// The colour of the point just given: "v x y z r g b", channels 0..1.
void oncolour(void* u, double r, double g, double b) {
  objstate& s = *(objstate*)u;
  if (s.bad) return;
  pointcol(s.m, (int)s.m.given() - 1, colunit(r) + 256 * colunit(g) + 65536 * colunit(b));
}

// Indices from 1, or from the end (-1 the last point so far); 0 is none.
void onface(void* u, tinyobj::index_t* idx, int n) {
  objstate& s = *(objstate*)u;
  if (s.bad) return;
  s.faces++;
  long long np = s.m.given();
  for (int i = 0; i < n; i++) {
    long long v = idx[i].vertex_index;
    long long k = v > 0 ? v - 1 : np + v;
    if (v == 0 || k < 0 || k >= np) {
      s.m.err = "format: face " + std::to_string(s.faces) + " names a point the file does not have";
      s.bad = true;
      return;
    }
    idx[i].vertex_index = (int)k;
  }
  polyfan f;
  for (int i = 0; i < n && !s.bad; i++)
    if (!fanadd(s.m, f, idx[i].vertex_index, s.col)) s.bad = true;
  if (!s.bad && !fanend(s.m, f, s.col)) s.bad = true;
}

void onusemtl(void* u, const char*, int id) {
  objstate& s = *(objstate*)u;
  s.col = id >= 0 && id < (int)s.matcol.size() ? s.matcol[(size_t)id] : 0;
}

// Called for every mtllib line that names a library read, with all the
// materials so far: they only grow, so only the new ones are taken.
void onmtllib(void* u, const tinyobj::material_t* mats, int n) {
  objstate& s = *(objstate*)u;
  for (int i = (int)s.matcol.size(); i < n; i++) s.matcol.push_back(kdcolour(mats[i]));
}

// The lines as the reader splits them (at a line feed, a carriage return,
// or both), each checked before the reader takes it (objlines), so that it
// never holds more than the bounds of model.h for any line. Its number
// reading takes a word that is not a number for 0, nan and inf among them:
// the points' words are checked here, so that such a file is refused rather
// than drawn with points at the origin. The reader stops a line's words at
// a zero byte, and so do the counts.
bool blank(char c) { return c == ' ' || c == '\t'; }
const char* skipblank(const char* q, const char* e) {
  while (q < e && blank(*q)) q++;
  return q;
}
// To the next character of "/ \t" (the reader's strcspn), or the end.
const char* toslash(const char* q, const char* e) {
  while (q < e && *q && *q != '/' && !blank(*q)) q++;
  return q;
}
// The words of a line from q, as the reader's g and mtllib lines split them.
long long countwords(const char* q, const char* e) {
  long long n = 0;
  for (q = skipblank(q, e); q < e && *q; q = skipblank(q, e), n++)
    while (q < e && *q && !blank(*q)) q++;
  return n;
}
// A face's corners, as the reader steps over "i", "i/j", "i//k", "i/j/k".
long long countcorners(const char* q, const char* e) {
  long long n = 0;
  for (q = skipblank(q, e); q < e && *q; q = skipblank(q, e), n++) {
    q = toslash(q, e);
    if (q < e && *q == '/') {
      q++;
      if (q < e && *q == '/') {
        q = toslash(q + 1, e);
      } else {
        q = toslash(q, e);
        if (q < e && *q == '/') q = toslash(q + 1, e);
      }
    }
  }
  return n;
}

// A plain decimal word (sign, digits with at most one point, an exponent)
// below 10^308: finite whatever its digits, so wordreal need not read it. A
// word of any other form, or larger, is left to wordreal.
bool plainfinite(const char* w, const char* e) {
  const char* q = w;
  if (q < e && (*q == '+' || *q == '-')) q++;
  long long lead = 0, digs = 0;  // the leading digit's power of ten; digits seen
  bool nonzero = false;
  for (; q < e && *q >= '0' && *q <= '9'; q++, digs++)
    if (nonzero || *q != '0') lead += nonzero, nonzero = true;
  if (q < e && *q == '.')
    for (q++; q < e && *q >= '0' && *q <= '9'; q++, digs++)
      if (!nonzero) lead--, nonzero = *q != '0';
  if (!digs) return false;
  long long x = 0;
  if (q < e && (*q == 'e' || *q == 'E')) {
    q++;
    bool neg = q < e && *q == '-';
    if (q < e && (*q == '+' || *q == '-')) q++;
    const char* d = q;
    for (; q < e && *q >= '0' && *q <= '9'; q++)
      if (x < 100000) x = x * 10 + (*q - '0');
    if (q == d) return false;
    if (neg) x = -x;
  }
  return q == e && (!nonzero || lead + x < 308);
}

// Line number line, p to e (its end, before "\n" or "\r"), its words to
// le (its first zero byte, or e): false with why the file is refused for it
// set.
bool checkline(const char* p, const char* e, const char* le, long long line, std::string& why) {
  auto refuse = [&](const std::string& w) {
    why = w + " (line " + std::to_string(line) + ")";
    return false;
  };
  if (e - p > OBJLINECAP) return refuse("too large: a line of more than " + std::to_string(OBJLINECAP) + " bytes");
  const char* q = skipblank(p, le);
  if (le - q >= 2 && q[0] == 'v' && blank(q[1])) {
    q += 2;
    for (int k = 0; k < 3; k++) {
      q = skipblank(q, le);
      const char* w = q;
      while (q < le && !blank(*q)) q++;
      if (q == w) break;
      if (plainfinite(w, q)) continue;
      double v;
      bool finite;
      if (!wordreal(w, (int)std::min<long long>(q - w, 1000), &v, &finite)) continue;  // read as its number's start, or 0
      if (!finite) return refuse("format: a coordinate that is not a finite number");
    }
  } else if (le - q >= 2 && q[0] == 'f' && blank(q[1])) {
    // A corner takes a byte at least: a shorter line has fewer.
    if (le - q > OBJFACECAP && countcorners(q + 2, le) > OBJFACECAP)
      return refuse("too large: a face of more than " + std::to_string(OBJFACECAP) + " corners");
  } else if ((le - q >= 2 && q[0] == 'g' && blank(q[1])) ||
             (le - q >= 7 && !memcmp(q, "mtllib", 6) && blank(q[6]))) {
    if (le - q > OBJNAMECAP && countwords(q, le) - 1 > OBJNAMECAP)
      return refuse("too large: a line of more than " + std::to_string(OBJNAMECAP) + " names");
  }
  return true;
}

// The file's lines for the reader, each checked before it is handed over;
// the first line refused ends them (why says for what). The reader goes on
// after a fault of its own (a face naming no point, a point past the
// bounds), so that a line refused later in the file still decides the
// reply, as when every line was checked before any was read.
struct objlines : tinyobj::LineSource {
  const char* p;
  const char* end;
  long long line = 0;
  std::string why;
  objlines(const char* b, long long len) : p(b), end(b + len) {}
  bool next(std::string* out) override {
    if (p >= end || !why.empty()) return false;
    const char* e = p;
    const char* z = nullptr;
    for (; e < end; e++) {
      unsigned char c = (unsigned char)*e;
      if (c > '\r') continue;
      if (c == '\n' || c == '\r') break;
      if (!c && !z) z = e;
    }
    if (!checkline(p, e, z ? z : e, ++line, why)) return false;
    out->assign(p, (size_t)(e - p));
    p = e < end && *e == '\r' && e + 1 < end && e[1] == '\n' ? e + 2 : e + 1;
    return true;
  }
};

}  // namespace

// tinyobjloader splits an mtllib line into no more names than are looked at.
extern const int tinyobj_mtlnames = MTLNAMECAP;

bool readobj(const char* b, long long len, const std::string& dir, meshbuild& m) {
  objstate s{m, {}, 0, 0, false};
  tinyobj::callback_t cb;
  cb.vertex_cb = onvertex;
  cb.index_cb = onface;
  cb.usemtl_cb = onusemtl;
  cb.mtllib_cb = onmtllib;
  if (m.vcol) cb.vertex_color_cb = oncolour;
  mtlreader mr;
  mr.dir = dir;
  objlines in(b, len);
  // No warnings: the reader adds one for each mtllib line it finds no library
  // for, which a file of such lines would grow past any bound.
  tinyobj::LoadObjWithCallback(in, cb, &s, &mr, nullptr, nullptr);
  if (!in.why.empty()) {
    // Refused: the points given so far are not joined (which could only
    // change the reply).
    m.err = in.why;
    m.wait.clear();
    m.waitline.clear();
    return false;
  }
  return !s.bad;
}
