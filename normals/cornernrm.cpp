// Smoothed corner normals for the renderer's smooth-shaded frames, by the
// crease rule (crease.cpp), kept between frames for each object: a frame of
// a mesh that did not change does not smooth it again.
#include <cstdlib>
#include <cstring>

#include "normals.h"

// Object 0's normals: a static table, as its record is.
static vec3 cornrm0[3 * FCECAP];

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
  size_t cap;
};
static cornkept kept[OBJMAX] = {};
static size_t heldbytes;

void nrmdrop(int obj) {
  if (!objvalid(obj) || obj == 0) return;
  cornkept& k = kept[obj];
  free(k.c);
  heldbytes -= k.cap * sizeof(vec3);
  k = cornkept{};
}

size_t nrmheld() { return heldbytes; }

// Room for 3 (nf + 1) entries in kept[obj]; object 0's table always has it.
static vec3* room(int obj, int nf) {
  if (obj == 0) return cornrm0;
  cornkept& k = kept[obj];
  size_t need = 3 * ((size_t)nf + 1);  // nf below FCECAP: at most 3.6 MB
  if (k.c && k.cap >= need) return k.c;
  nrmdrop(obj);
  k.c = (vec3*)malloc(need * sizeof(vec3));
  if (!k.c) return nullptr;
  k.cap = need;
  heldbytes += need * sizeof(vec3);
  return k.c;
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
  kept[obj].key = k;
  return c;
}
