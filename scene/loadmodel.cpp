// loadmodel: a model file (OBJ, STL, PLY, OFF) read by the library itself
// into the object table (the readers fill a meshbuild; simplify.cpp and
// place.cpp fit it to the table).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "host.h"
#include "model.h"
#include "numtext.h"
#include "plat.h"
#include "scene.h"

namespace {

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

// Vertex colours: a face whose three corners have one is drawn with them,
// the rest in their face colours (the material's, the file's face colour).
bool colcorners(const meshbuild& m, size_t f) {
  return !m.ccol.empty() && m.ccol[3 * f] >= 0 && m.ccol[3 * f + 1] >= 0 && m.ccol[3 * f + 2] >= 0;
}

bool hascorners(const meshbuild& m) {
  for (size_t f = 0; f < m.col.size(); f++)
    if (colcorners(m, f)) return true;
  return false;
}

// The corners' colours into t's room, and the face colour of each face with
// them their mean, each channel rounded to the nearest (a third never ties),
// which modes 1 to 4 draw: the vertex colours win over the file's own face
// colour. A mean of black is 1, as a black face colour is (0 is "none").
void cornerfill(meshbuild& m, meshobj& t) {
  for (size_t f = 0; f < m.col.size(); f++) {
    if (!colcorners(m, f)) continue;
    int mean = 0;
    for (int j = 0; j < 3; j++) {
      int sum = 0;
      for (int k = 0; k < 3; k++) sum += m.ccol[3 * f + (size_t)k] >> (8 * j) & 255;
      mean |= (sum + 1) / 3 << (8 * j);
    }
    for (int k = 0; k < 3; k++) t.ccol[3 * (f + 1) + (size_t)k] = m.ccol[3 * f + (size_t)k];
    m.col[f] = mean ? mean : 1;
  }
}

// The options, read as getopt reads them: words that begin with '-', each
// one flag or several (-c, -u, -k, -cuk); -s takes the face count as the rest of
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
      } else if (*q == 'k') {
        o.nocol = true;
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

// "[-c] [-u] [-k] [-s N] [-o N] FILE": the options, then the file's name (the
// rest of the text, quoted or not). A relative name is the host's: in
// $mircdir. -o N loads object N (0 by default), made only once the model is
// read.
VPROC(loadmodel) {
  if (toolong(data)) return refuse(data, "argument too long");
  modelopts o;
  const char* p = data;
  int opt = optsread(p, o);
  if (opt == OPTBAD)
    return refuse(data, "bad option: the options are -c, -u, -k, -s N and -o N, alone or together (-cu, -s5000, "
                        "-cus 5000, -ko3), before the file's name");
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
  // A large file's reading frees its memory after it (the readers' and the
  // join's, m's last): the heap gives it back then, whatever the reply.
  struct after {
    long long len = 0;
    ~after() { if (len > HEAPWORK) heapgiveback(); }
  } done;
  meshbuild m;
  long long frompnt = 0, fromfce = 0;  // the model's points and faces before the simplifier, if it ran
  try {
    char* b;
    long long& len = done.len;
    int st = readwhole(path, MODELFILECAP, &b, &len);
    if (st == FILENONE) return refusestr(data, std::string("no such file ") + name);
    if (st == FILEBIG)
      return refusestr(data, "too large: " + std::string(name) + " has " + std::to_string(len) +
                                 " bytes, at most " + std::to_string(MODELFILECAP));
    if (st == FILEMEM) return refuse(data, "memory");
    if (st != FILEOK) return refusestr(data, std::string("cannot read ") + name);
    objdir = dir;
    m.clipleft = clipbudget(len);
    m.bytes = len;
    m.vcol = !o.nocol;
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
        (o.faces > 0 && (long long)m.col.size() > o.faces)) {
      frompnt = (long long)m.pnt.size(), fromfce = (long long)m.col.size();
      simplify(m, o.faces);
    }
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
  // The corner colours' room, taken before anything changes: null for a
  // model without vertex colours (the object's old ones go back below).
  int* cc = nullptr;
  int nf = (int)m.col.size();
  if (hascorners(m)) {
    cc = colmake(nf);
    if (!cc) return refuse(data, "memory");
  }
  // As batches starting at 1 would: counts reset, entry 0 zero, colours of
  // the faces written, those past them kept.
  meshobj* tp = objmake((int)o.obj);
  if (!tp) {
    colgive(cc, nf);
    return nomemory(data, (int)o.obj);
  }
  meshobj& t = *tp;
  colset(t, cc, nf);
  if (cc) cornerfill(m, t);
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
  txt r = txtopen(data, replycap);
  txtput(r, "ok ");
  txtint(r, t.npnt);
  txtchr(r, ' ');
  txtint(r, t.nfce);
  txtchr(r, ' ');
  txtfix(r, radius(t.pnt + 1, m.pnt.size(), lo, hi), 6);
  if (fromfce) {  // said, so that a script knows the table holds less than the file
    txtput(r, " simplified from ");
    txtint(r, frompnt);
    txtchr(r, ' ');
    txtint(r, fromfce);
  }
  return RTEXT;
}
