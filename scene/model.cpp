// loadmodel: a model file (OBJ, STL, PLY, OFF) read by the library itself
// into the object table, and objinfo: what the table holds.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "host.h"
#include "meshoptimizer.h"
#include "model.h"
#include "numtext.h"
#include "scene.h"

namespace {

constexpr int MAXPNT = PNTCAP - 1;  // entry 0 of each table is reserved
constexpr int MAXFCE = FCECAP - 1;

struct modelopts {
  bool centre = false, unit = false;
  long long faces = 0;  // -s N: at most N faces (0: no limit of its own)
  long long obj = 0;    // -o N: the object loaded into
};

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

void bounds(const vec3* p, size_t n, vec3& lo, vec3& hi);

// meshoptimizer's simplifier, as vmesh --simplify runs it: below both
// capacities with a margin (or to the -s count), relaxing the error bound
// until the target is met. A face takes the colour of the first face that
// used its first corner.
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
  compact(m);
}

void bounds(const vec3* p, size_t n, vec3& lo, vec3& hi) {
  lo = hi = n ? p[0] : vec3{0, 0, 0};
  for (size_t i = 1; i < n; i++) {
    lo = vec3{std::min(lo.x, p[i].x), std::min(lo.y, p[i].y), std::min(lo.z, p[i].z)};
    hi = vec3{std::max(hi.x, p[i].x), std::max(hi.y, p[i].y), std::max(hi.z, p[i].z)};
  }
}

// The bounding sphere about the box's centre.
double radius(const vec3* p, size_t n, const vec3& lo, const vec3& hi) {
  vec3 c{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
  double r2 = 0;
  for (size_t i = 0; i < n; i++) {
    vec3 d{p[i].x - c.x, p[i].y - c.y, p[i].z - c.z};
    r2 = std::max(r2, vecdot(d, d));
  }
  return std::sqrt(r2);
}

bool finite(const vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Whether the model is within the double range as the library computes
// with it: every point, the box's sides, its centre and the bounding sphere
// finite (the sphere's squares overflow from differences of about 1.3e154).
bool inrange(const meshbuild& m) {
  for (const vec3& p : m.pnt)
    if (!finite(p)) return false;
  vec3 lo, hi;
  bounds(m.pnt.data(), m.pnt.size(), lo, hi);
  return finite(vec3{hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}) &&
         finite(vec3{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2}) &&
         std::isfinite(radius(m.pnt.data(), m.pnt.size(), lo, hi));
}

// -c moves the box's centre to the origin, -u scales its largest side to 1.
void place(meshbuild& m, const modelopts& o) {
  vec3 lo, hi;
  bounds(m.pnt.data(), m.pnt.size(), lo, hi);
  vec3 c{0, 0, 0};
  if (o.centre) c = vec3{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
  double side = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}), s = 1;
  if (o.unit && side > 0) s = 1 / side;
  if (!std::isfinite(s)) {  // a side below 2^-1024: divided by instead
    for (vec3& p : m.pnt) p = vec3{(p.x - c.x) / side, (p.y - c.y) / side, (p.z - c.z) / side};
    return;
  }
  for (vec3& p : m.pnt) p = vec3{(p.x - c.x) * s, (p.y - c.y) * s, (p.z - c.z) * s};
}

bool isroot(const char* s) {
  return s[0] == '/' || s[0] == '\\' || (((s[0] | 32) >= 'a' && (s[0] | 32) <= 'z') && s[1] == ':');
}

// The reader by the name's extension.
typedef bool (*reader)(const char*, long long, meshbuild&);
bool readobjhere(const char* b, long long len, meshbuild& m);
std::string objdir;
bool readobjhere(const char* b, long long len, meshbuild& m) { return readobj(b, len, objdir, m); }

reader readerfor(const char* path) {
  const char* dot = strrchr(path, '.');
  if (!dot || strpbrk(dot, "/\\")) return nullptr;
  char e[5] = {0};
  for (int i = 0; i < 4 && dot[1 + i]; i++) e[i] = (char)(dot[1 + i] | 32);
  if (strlen(dot + 1) != 3) return nullptr;
  if (!strcmp(e, "obj")) return readobjhere;
  if (!strcmp(e, "stl")) return readstl;
  if (!strcmp(e, "ply")) return readply;
  if (!strcmp(e, "off")) return readoff;
  return nullptr;
}

int refusestr(char* data, const std::string& why) { return refuse(data, why.c_str()); }

// An index as noobject prints it: held to the 32-bit range.
int clampint(long long v) { return (int)std::max(std::min(v, 2147483647LL), -2147483647LL - 1); }

// The options, read as getopt reads them: words that begin with '-', each
// one flag or several (-c, -u, -cu); -s takes the face count as the rest of
// its word or, when nothing follows it there, as the next word (-s5000,
// -cus 5000). p moves to the first word that does not begin with '-': the
// file's name.
enum { OPTOK, OPTBAD, OPTCOUNT, OPTOBJ };
int optsread(const char*& p, modelopts& o) {
  for (;;) {
    while (*p == ' ') p++;
    if (p[0] != '-') return OPTOK;
    const char* q = p + 1;
    if (!*q || *q == ' ') return OPTBAD;  // '-' alone
    for (; *q && *q != ' '; q++) {
      if (*q == 'c') {
        o.centre = true;
      } else if (*q == 'u') {
        o.unit = true;
      } else if (*q == 's') {
        for (q++; *q == ' ';) q++;
        const char* e = strchr(q, ' ');
        size_t n = e ? (size_t)(e - q) : strlen(q);
        if (!wordint(q, (int)std::min(n, (size_t)20), &o.faces) || o.faces < 1 || n > 18) return OPTCOUNT;
        q += n;
        break;
      } else if (*q == 'o') {  // -o N, -oN: the object, read as -s reads its count
        for (q++; *q == ' ';) q++;
        const char* e = strchr(q, ' ');
        size_t n = e ? (size_t)(e - q) : strlen(q);
        if (!n || n > 18 || !wordint(q, (int)n, &o.obj)) return OPTOBJ;
        q += n;
        break;
      } else {
        return OPTBAD;
      }
    }
    p = q;
  }
}

}  // namespace

// "[-c] [-u] [-s N] [-o N] FILE": the options, then the file's name (the
// rest of the text, quoted or not). A relative name is the host's: in
// $mircdir. -o N loads object N (0 by default), made only once the model is
// read.
VPROC(loadmodel) {
  if (toolong(data)) return refuse(data, "argument too long");
  modelopts o;
  const char* p = data;
  int opt = optsread(p, o);
  if (opt == OPTBAD)
    return refuse(data, "bad option: the options are -c, -u and -s N, alone or together (-cu, -s5000, -cus 5000), "
                        "before the file's name");
  if (opt == OPTCOUNT) return refuse(data, "bad option -s: a face count from 1");
  if (opt == OPTOBJ) return refuse(data, "bad option -o: an object index, 0 to 15");
  if (!objvalid(o.obj)) return noobject(data, clampint(o.obj));
  char name[FPATHCAP];
  size_t n = strlen(p);
  if (n > (size_t)FPATHCAP - 1) return refuse(data, "file name too long (at most 259 characters)");
  if (!pathsafe(p)) return refuse(data, n ? "bad file name" : "no file name");
  if (p[0] == '"' && n >= 2 && p[n - 1] == '"') p++, n -= 2;
  memcpy(name, p, n);
  name[n] = 0;
  if (farpath(name)) return refusestr(data, std::string("network and device paths are not opened: ") + name);
  reader rd = readerfor(name);
  char path[TEXTCAP];
  path[0] = 0;
  if (!isroot(name)) {
    memcpy(path, "$mircdir", 9);
    hosteval(mWnd, path);
    if (!strcmp(path, "$mircdir") || !namesafe(path)) path[0] = 0;  // no channel: the working folder
    size_t d = strlen(path);
    // (a folder of FPATHCAP characters or more leaves no room for a name:
    // no separator then, which the TEXTCAP bytes might not hold)
    if (d && d < (size_t)FPATHCAP && path[d - 1] != '/' && path[d - 1] != '\\') {
      path[d++] = strchr(path, '/') ? '/' : '\\';
      path[d] = 0;
    }
  }
  bool fits = strlen(path) + n <= (size_t)FPATHCAP - 1;
  if (fits) strcat(path, name);
  // A folder is no model file, whatever its name says.
  if (!rd && fits && isfolder(path)) return refusestr(data, std::string("cannot read ") + name);
  if (!rd) return refusestr(data, std::string("unknown model type ") + name + " (.obj, .stl, .ply or .off)");
  if (!fits) return refuse(data, "file name too long (at most 259 characters)");
  std::string dir(path, (size_t)(strrchr(path, '/') > strrchr(path, '\\') ? strrchr(path, '/') + 1 - path
                                 : strrchr(path, '\\') ? strrchr(path, '\\') + 1 - path
                                                       : 0));
  // The file may take seconds to read: the channel's mutex and mapping go
  // back now, so that no other client of the host waits for them meanwhile.
  chanclose();
  meshbuild m;
  try {
    char* b;
    long long len;
    int st = readwhole(path, MODELFILECAP, &b, &len);
    if (st == FILENONE) return refusestr(data, std::string("no such file ") + name);
    if (st == FILEBIG)
      return refusestr(data, "too large: " + std::string(name) + " has " + std::to_string(len) +
                                 " bytes, at most " + std::to_string(MODELFILECAP));
    if (st == FILEMEM) return refuse(data, "memory");
    if (st != FILEOK) return refusestr(data, std::string("cannot read ") + name);
    objdir = dir;
    bool ok;
    try {
      ok = joinend(m, rd(b, len, m));
    } catch (...) {
      free(b);
      throw;
    }
    free(b);
    if (!ok) return refusestr(data, m.err.empty() ? "format: not a model this reader knows" : m.err);
    if (m.col.empty()) return refusestr(data, std::string("no faces in ") + name);
    compact(m);
    if (!inrange(m)) return refuse(data, "coordinates too large");
    if (m.pnt.size() > (size_t)MAXPNT || m.col.size() > (size_t)MAXFCE ||
        (o.faces > 0 && (long long)m.col.size() > o.faces))
      simplify(m, o.faces);
    if (m.pnt.size() > (size_t)MAXPNT || m.col.size() > (size_t)MAXFCE || m.col.empty())
      return refusestr(data, "too large: cannot simplify below " + std::to_string(MAXPNT) + " points and " +
                                 std::to_string(MAXFCE) + " faces");
    place(m, o);
    if (!inrange(m)) return refuse(data, "coordinates too large");  // -u past the range
  } catch (const std::bad_alloc&) {
    return refuse(data, "memory");
  } catch (...) {
    return refusestr(data, std::string("format: cannot read ") + name);
  }
  // As batches starting at 1 would: counts reset, entry 0 zero, colours of
  // the faces written, those past them kept.
  meshobj* tp = objmake((int)o.obj);
  if (!tp) return nomemory(data, (int)o.obj);
  meshobj& t = *tp;
  t.pnt[0] = vec3{0, 0, 0};
  for (size_t i = 0; i < m.pnt.size(); i++) t.pnt[i + 1] = m.pnt[i];
  t.npnt = (int)m.pnt.size();
  t.fce[0][0] = t.fce[0][1] = t.fce[0][2] = 0;
  for (size_t f = 0; f < m.col.size(); f++) {
    for (int k = 0; k < 3; k++) t.fce[f + 1][k] = m.tri[3 * f + (size_t)k] + 1;
    t.fcol[f + 1] = m.col[f];
  }
  t.nfce = (int)m.col.size();
  meshchanged(t);  // what the renderer keeps of the mesh (mode 5's normals) is stale
  vec3 lo, hi;
  bounds(t.pnt + 1, m.pnt.size(), lo, hi);
  txt r = txtopen(data, datacap);
  txtput(r, "ok ");
  txtint(r, t.npnt);
  txtchr(r, ' ');
  txtint(r, t.nfce);
  txtchr(r, ' ');
  txtfix(r, radius(t.pnt + 1, m.pnt.size(), lo, hi), 6);
  return RTEXT;
}

double objsphere(const meshobj& o, vec3& lo, vec3& hi) {
  size_t np = (size_t)pntlimit(o);
  bounds(o.pnt + 1, np, lo, hi);
  return radius(o.pnt + 1, np, lo, hi);
}

// "VERSION POINTS FACES XMIN YMIN ZMIN XMAX YMAX ZMAX RADIUS" of the points
// and faces object N holds (counts as stored, the box over the points that
// exist): N the argument's first word when it is an integer, else object 0,
// whatever the argument (as before there were objects 1 to 15). An object
// not held answers as an empty one.
VPROC(objinfo) {
  const char* p = data;
  while (*p == ' ') p++;
  size_t n = strcspn(p, " ");
  long long on = 0;
  if (n && wordint(p, (int)n, &on) && !objvalid(on)) return noobject(data, clampint(on));
  const meshobj* op = objget((int)on);
  vec3 lo{0, 0, 0}, hi{0, 0, 0};
  double r = op ? objsphere(*op, lo, hi) : 0;
  const int np = op ? op->npnt : 0, nf = op ? op->nfce : 0;
  char out[DATACAP];
  txt w = txtopen(out, sizeof out);
  txtput(w, VT_VERSION);
  txtchr(w, ' ');
  txtint(w, np);
  txtchr(w, ' ');
  txtint(w, nf);
  double v[7] = {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z, r};
  for (double x : v) {
    txtchr(w, ' ');
    txtfix(w, x, 6);
  }
  if (!txtok(w)) return refuse(data, "reply too long");
  return reply(data, out);
}
