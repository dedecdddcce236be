// Objects 1..15 beside the static object 0, their placements, objplace and
// objclear.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "crmath.h"
#include "host.h"
#include "normals.h"
#include "numtext.h"
#include "scene.h"

// Records of objects 1..15: null while empty. The bound of what they may
// hold is checked before each allocation (it cannot be passed while there
// are only OBJMAX - 1 of them, but the accounting is the library's, not the
// allocator's).
static meshobj* objrec[OBJMAX];
static size_t heldbytes;
constexpr size_t OBJHELDCAP = (size_t)(OBJMAX - 1) * sizeof(meshobj);

placing placetab[OBJMAX] = {PLACEDEFAULT, PLACEDEFAULT, PLACEDEFAULT, PLACEDEFAULT, PLACEDEFAULT, PLACEDEFAULT,
                            PLACEDEFAULT, PLACEDEFAULT, PLACEDEFAULT, PLACEDEFAULT, PLACEDEFAULT, PLACEDEFAULT,
                            PLACEDEFAULT, PLACEDEFAULT, PLACEDEFAULT, PLACEDEFAULT};
static_assert(OBJMAX == 16, "placetab starts with a default for each object");

bool objvalid(long long n) { return n >= 0 && n < OBJMAX; }

meshobj* objget(int n) {
  if (n == 0) return &objtab[0];
  return objvalid(n) ? objrec[n] : nullptr;
}

meshobj* objmake(int n) {
  if (!objvalid(n)) return nullptr;
  if (meshobj* m = objget(n)) return m;
  if (heldbytes + sizeof(meshobj) > OBJHELDCAP) return nullptr;
  // Zero as at load; calloc's pages are the system's zero pages until written.
  meshobj* m = (meshobj*)calloc(1, sizeof(meshobj));
  if (!m) return nullptr;
  objrec[n] = m;
  heldbytes += sizeof(meshobj);
  return m;
}

void objfree(int n) {
  if (n <= 0 || !objvalid(n) || !objrec[n]) return;
  colset(*objrec[n], nullptr, 0);
  free(objrec[n]);
  objrec[n] = nullptr;
  nrmdrop(n);
  heldbytes -= sizeof(meshobj);
}

size_t objbytes() { return heldbytes; }

// ---- corner colours -------------------------------------------------------------

static size_t colheld;  // bytes of the blocks colmake gave out and not yet back

static size_t colsize(int nf) { return 3 * ((size_t)nf + 1) * sizeof(int); }

int* colmake(int nf) {
  if (nf < 1 || nf > FCECAP - 1 || colheld + colsize(nf) > COLHELDCAP) return nullptr;
  int* c = (int*)malloc(colsize(nf));
  if (!c) return nullptr;
  for (size_t i = 0; i < 3 * ((size_t)nf + 1); i++) c[i] = -1;
  colheld += colsize(nf);
  return c;
}

void colgive(int* c, int nf) {
  if (!c) return;
  free(c);
  colheld -= colsize(nf);
}

void colset(meshobj& m, int* c, int nf) {
  colgive(m.ccol, m.nccol);
  m.ccol = c;
  m.nccol = c ? nf : 0;
}

size_t colbytes() { return colheld; }

// The records go back with the library: unloaded, it leaves nothing held.
static struct objleave {
  ~objleave() {
    for (int n = 1; n < OBJMAX; n++) objfree(n);
    colset(objtab[0], nullptr, 0);
  }
} leaving;

meshobj* objload(char* data, int o, bool writes, int* rc) {
  *rc = -1;
  if (!objvalid(o)) {
    *rc = noobject(data, o);
    return nullptr;
  }
  if (meshobj* m = objget(o)) return m;
  if (!writes) return nullptr;
  if (meshobj* m = objmake(o)) return m;
  *rc = nomemory(data, o);
  return nullptr;
}

int nomemory(char* data, int o) {
  char why[48];
  txt t = txtopen(why, sizeof why);
  txtput(t, "no memory for object ");
  txtint(t, o);
  return refuse(data, why);
}

// ---- placement --------------------------------------------------------------

void placematrix(const placing& p, double m[3][3]) {
  turnmatrix(p.yaw * (PI / 180), p.pitch * (PI / 180), p.roll * (PI / 180), m);
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) m[i][j] = p.scale * m[i][j];
}

vec3 placepoint(const double m[3][3], const placing& p, const vec3& v) {
  return vec3{m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + p.x, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + p.y,
              m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + p.z};
}

namespace {

constexpr int WORDCAP = 64;  // a number word: 63 characters

// Word n of the argument (runs of spaces count as one), through runpick on a
// copy so that tokget's carried token stays as it was. 0: no such word; -1:
// one longer than WORDCAP - 1.
int word(const char* data, int n, char* w) {
  char t[TEXTCAP];
  memcpy(t, data, strlen(data) + 1);
  runpick(t, n, ' ');
  size_t len = strlen(t);
  if (!len) return 0;
  if (len > WORDCAP - 1) return -1;
  memcpy(w, t, len + 1);
  return 1;
}

// A plain decimal number: an optional sign, digits with at most one point,
// at least one digit; no exponent, no other spelling.
bool plaindec(const char* s, bool point) {
  if (*s == '+' || *s == '-') s++;
  int digits = 0, points = 0;
  for (; *s; s++) {
    if (*s >= '0' && *s <= '9') digits++;
    else if (*s == '.' && point && !points) points++;
    else return false;
  }
  return digits > 0;
}

// The object index of word 1: a plain integer. False: refused into data.
bool readindex(char* data, const char* usage, int* o) {
  char w[WORDCAP];
  if (word(data, 1, w) != 1 || !plaindec(w, false)) {
    refuse(data, usage);
    return false;
  }
  *o = readint(w);
  if (!objvalid(*o)) {
    noobject(data, *o);
    return false;
  }
  return true;
}

void placereply(char* data, const placing& p) {
  txt t = txtopen(data, replycap);
  txtput(t, "ok");
  double v[7] = {p.x, p.y, p.z, p.yaw, p.pitch, p.roll, p.scale};
  for (double x : v) {
    txtchr(t, ' ');
    txtfix(t, x, 6);
  }
  txtput(t, p.shown ? " 1" : " 0");
  if (!txtok(t)) refuse(data, "reply too long");
}

}  // namespace

// N X Y Z YAW PITCH ROLL SCALE [SHOWN], or N alone for the placement.
VPROC(objplace) {
  static const char* const usage = "usage: objplace N [X Y Z YAW PITCH ROLL SCALE [SHOWN]]";
  if (toolong(data)) return refuse(data, "argument too long");
  int o;
  if (!readindex(data, usage, &o)) return RTEXT;
  char w[9][WORDCAP];  // N and eight numbers
  int n = 1, got;
  while (n < 9 && (got = word(data, n + 1, w[n])) != 0) {
    if (got < 0) return refuse(data, "not a plain decimal number");
    n++;
  }
  char extra[WORDCAP];
  if (word(data, 10, extra)) return refuse(data, usage);
  if (n == 1) {
    placereply(data, placetab[o]);
    return RTEXT;
  }
  if (n < 8) return refuse(data, usage);
  double v[8];
  for (int k = 1; k < n; k++) {
    if (!plaindec(w[k], true)) return refuse(data, "not a plain decimal number");
    v[k - 1] = readreal(w[k]);
    if (!std::isfinite(v[k - 1])) return refuse(data, "not a finite number");
  }
  if (!(v[6] > 0)) return refuse(data, "scale must lie above 0");
  placing& p = placetab[o];
  p = placing{v[0], v[1], v[2], v[3], v[4], v[5], v[6], n == 9 ? v[7] != 0 : p.shown};
  return reply(data, "ok");
}

// N: object N emptied, as a load starting at 1 empties it (object 0), or
// given back (1..15), and its placement back to the default.
VPROC(objclear) {
  if (toolong(data)) return refuse(data, "argument too long");
  int o;
  if (!readindex(data, "usage: objclear N", &o)) return RTEXT;
  char extra[WORDCAP];
  if (word(data, 2, extra)) return refuse(data, "usage: objclear N");
  if (o == 0) {
    meshobj& m = objtab[0];
    m.pnt[0] = vec3{0, 0, 0};
    m.fce[0][0] = m.fce[0][1] = m.fce[0][2] = 0;
    m.npnt = m.nfce = 0;
    colset(m, nullptr, 0);
    meshchanged(m);
  } else {
    objfree(o);
    meshgen++;
  }
  placetab[o] = PLACEDEFAULT;
  return reply(data, "ok");
}
