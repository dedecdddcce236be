// Smoothed corner normals for the renderer's smooth-shaded frames, by the
// crease rule (crease.cpp), kept between frames for each object: a frame of
// a mesh that did not change does not smooth it again.
#include <cstdlib>
#include <cstring>

#include "normals.h"

// Object 0's normals: a static table, as its record is; and each corner's
// first corner of the same point with the same normal (nrmsame).
static vec3 cornrm0[3 * FCECAP];
static int same0[3 * FCECAP];

// What an object's kept normals were computed for.
struct cornkey {
  unsigned gen;
  double angle;
  int np, nf;
  bool have;
};

// Objects 1..15: normals allocated while their records are held, for the
// faces they had when computed (cap entries). Plain allocations, freed by
// nrmdrop: objfree calls it, also from the records' own release at unload,
// whose order among the statics' destructors is not known.
struct cornkept {
  cornkey key;
  vec3* c;
  int* same;  // in the same allocation, after c's cap entries
  size_t cap;
};
static cornkept kept[OBJMAX] = {};
static size_t heldbytes;
constexpr size_t CORNBYTES = sizeof(vec3) + sizeof(int);  // a corner's normal and its first corner

void nrmdrop(int obj) {
  if (!objvalid(obj) || obj == 0) return;
  cornkept& k = kept[obj];
  free(k.c);
  heldbytes -= k.cap * CORNBYTES;
  k = cornkept{};
}

size_t nrmheld() { return heldbytes; }

// Room for 3 (nf + 1) entries in kept[obj]; object 0's table always has it.
static vec3* room(int obj, int nf) {
  if (obj == 0) return cornrm0;
  cornkept& k = kept[obj];
  size_t need = 3 * ((size_t)nf + 1);  // nf below FCECAP: at most 4.2 MB
  if (k.c && k.cap >= need) return k.c;
  nrmdrop(obj);
  k.c = (vec3*)malloc(need * CORNBYTES);
  if (!k.c) return nullptr;
  k.same = (int*)(k.c + need);  // vec3's alignment serves an int's
  k.cap = need;
  heldbytes += need * CORNBYTES;
  return k.c;
}

// Each corner's first corner (itself if none) of the same point whose
// normal equals its own, among the corners of the faces before it that
// named that point last: a mesh's corners mostly share their point's one
// normal, and the light angle of each normal of a point is found once.
// The zero normal is its corner's own.
static void firsts(const meshobj& o, int nf, const vec3* c, int* same) {
  static int last[PNTCAP];  // the last corner naming each point, -1 none
  int np = pntlimit(o);
  for (int v = 0; v <= np; v++) last[v] = -1;
  for (int i = 0; i < 3; i++) same[i] = i;
  for (int f = 1; f <= nf; f++)
    for (int j = 0; j < 3; j++) {
      int i = 3 * f + j, v = o.fce[f][j];
      same[i] = i;
      if (!vecnonzero(c[i]) || v < 1 || v > np) continue;  // (a non-zero normal names a loaded point)
      int q = last[v];
      if (q >= 0 && c[q].x == c[i].x && c[q].y == c[i].y && c[q].z == c[i].z) same[i] = same[q];
      last[v] = i;
    }
}

const vec3* nrmcorners(int obj, double angle) {
  meshobj* o = objget(obj);
  if (!o) return nullptr;
  cornkey k{o->gen, angle, pntlimit(*o), fcelimit(*o), true};
  cornkey& was = kept[obj].key;
  vec3* c = obj == 0 ? cornrm0 : kept[obj].c;
  if (c && was.have && was.gen == k.gen && was.np == k.np && was.nf == k.nf &&
      memcmp(&was.angle, &k.angle, sizeof angle) == 0)
    return c;
  was.have = false;
  c = room(obj, k.nf);
  if (!c) return nullptr;
  nrmcrease(*o, angle, c);
  firsts(*o, k.nf, c, obj == 0 ? same0 : kept[obj].same);
  kept[obj].key = k;
  return c;
}

const int* nrmsame(int obj) {
  if (!objvalid(obj) || !kept[obj].key.have) return nullptr;
  return obj == 0 ? same0 : kept[obj].same;
}
