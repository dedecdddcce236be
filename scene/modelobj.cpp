// Wavefront OBJ through tinyobjloader's streaming reader: its callbacks hand
// over each point and each face as the file gives them, so the mesh is built
// here, joined and bounded as the other readers build theirs, and nothing
// of the file is held twice. Material colours (Kd) become face colours.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <streambuf>

#include "host.h"
#include "model.h"

double tinyobj_pow(double x, double y);
int tinyobj_atoi(const char* s);
#define TINYOBJLOADER_USE_DOUBLE
#include "tiny_obj_loader.h"

namespace {

// The file's bytes as a stream, without a copy.
struct membuf : std::streambuf {
  membuf(const char* b, long long len) {
    char* p = const_cast<char*>(b);
    setg(p, p, p + len);
  }
};

// Material libraries: plain names in the model's own folder only (a name
// from the file with a folder, a drive or a server in it would have the
// library open any file the user can reach), at most 256 KB of them in all
// (a material takes about a kilobyte however short its lines).
constexpr long long MTLCAP = 256 << 10;

struct mtlreader : tinyobj::MaterialReader {
  std::string dir;
  long long left = MTLCAP;
  bool operator()(const std::string& id, std::vector<tinyobj::material_t>* mats,
                  std::map<std::string, int>* names, std::string* warn, std::string* err) override {
    size_t s = id.find_last_of("/\\");
    std::string name = s == std::string::npos ? id : id.substr(s + 1);
    if (name.empty() || name.find(':') != std::string::npos) return false;
    for (char c : name)
      if (isctl((unsigned char)c)) return false;
    std::string path = dir + name;
    if (path.size() > 259) return false;
    char* b;
    long long len;
    if (readwhole(path.c_str(), left, &b, &len) != FILEOK) return false;
    left -= len;
    membuf mb(b, len);
    std::istream in(&mb);
    tinyobj::LoadMtl(names, mats, &in, warn, err);
    free(b);
    return !mats->empty();  // the reader hands over the first material: a library of none is no library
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
}

void onusemtl(void* u, const char*, int id) {
  objstate& s = *(objstate*)u;
  s.col = id >= 0 && id < (int)s.matcol.size() ? s.matcol[(size_t)id] : 0;
}

void onmtllib(void* u, const tinyobj::material_t* mats, int n) {
  objstate& s = *(objstate*)u;
  s.matcol.clear();
  for (int i = 0; i < n; i++) s.matcol.push_back(kdcolour(mats[i]));
}

// The lines as the reader splits them (at a line feed, a carriage return,
// or both), checked before it reads them, so that it never holds more than
// the bounds of model.h for any line. Its number reading takes a word that
// is not a number for 0, nan and inf among them: the points' words are
// checked here, so that such a file is refused rather than drawn with points
// at the origin. The reader stops a line's words at a zero byte, and so do
// the counts.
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

bool checklines(const char* b, long long len, meshbuild& m) {
  const char* end = b + len;
  long long line = 1;
  auto refuse = [&](const std::string& why) {
    m.err = why + " (line " + std::to_string(line) + ")";
    return false;
  };
  for (const char* p = b; p < end; line++) {
    const char* e = p;
    while (e < end && *e != '\n' && *e != '\r') e++;
    if (e - p > OBJLINECAP) return refuse("too large: a line of more than " + std::to_string(OBJLINECAP) + " bytes");
    const char* z = (const char*)memchr(p, 0, (size_t)(e - p));
    const char* le = z ? z : e;  // the line as the reader's words see it
    const char* q = skipblank(p, le);
    if (le - q >= 2 && q[0] == 'v' && blank(q[1])) {
      q += 2;
      for (int k = 0; k < 3; k++) {
        q = skipblank(q, le);
        const char* w = q;
        while (q < le && !blank(*q)) q++;
        if (q == w) break;
        double v;
        bool finite;
        if (!wordreal(w, (int)std::min<long long>(q - w, 1000), &v, &finite)) continue;  // read as its number's start, or 0
        if (!finite) return refuse("format: a coordinate that is not a finite number");
      }
    } else if (le - q >= 2 && q[0] == 'f' && blank(q[1])) {
      if (countcorners(q + 2, le) > OBJFACECAP)
        return refuse("too large: a face of more than " + std::to_string(OBJFACECAP) + " corners");
    } else if ((le - q >= 2 && q[0] == 'g' && blank(q[1])) ||
               (le - q >= 7 && !memcmp(q, "mtllib", 6) && blank(q[6]))) {
      if (countwords(q, le) - 1 > OBJNAMECAP)
        return refuse("too large: a line of more than " + std::to_string(OBJNAMECAP) + " names");
    }
    p = e < end && *e == '\r' && e + 1 < end && e[1] == '\n' ? e + 2 : e + 1;
  }
  return true;
}

}  // namespace

bool readobj(const char* b, long long len, const std::string& dir, meshbuild& m) {
  if (!checklines(b, len, m)) return false;
  objstate s{m, {}, 0, 0, false};
  tinyobj::callback_t cb;
  cb.vertex_cb = onvertex;
  cb.index_cb = onface;
  cb.usemtl_cb = onusemtl;
  cb.mtllib_cb = onmtllib;
  mtlreader mr;
  mr.dir = dir;
  membuf mb(b, len);
  std::istream in(&mb);
  std::string warn, err;
  tinyobj::LoadObjWithCallback(in, cb, &s, &mr, &warn, &err);
  return !s.bad;
}
