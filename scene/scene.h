// Scene store: the object table, the inline and file loaders, the store
// query and the render list.
#pragma once

#include <cstddef>

#include "geom.h"

// The one mesh record. Numbering is 1-based: entry 0 of pnt and fce is a
// reserved zero entry, so the usable capacity is PNTCAP - 1 points and
// FCECAP - 1 faces.
#ifndef VT_SMALLTABLES
constexpr int PNTCAP = 25000;
constexpr int FCECAP = 50000;
#else
// The fuzz build's tables: short inputs reach their ends, and a call that
// fills one costs a hundredth.
constexpr int PNTCAP = 100;
constexpr int FCECAP = 200;
#endif
// Object 0 is the static record; objects 1..OBJMAX - 1 are records of the
// same layout allocated only while they hold a mesh (objget), so that the
// library's static size stays one record. Worst case held: OBJMAX records
// of sizeof(meshobj) (3.2 MB: 51 MB in all), the renderer's working arrays
// (tpnt, fvec) being part of each record; drawn in mode 5, each also has its
// smoothed corner normals (normals.h: 4.2 MB at most, 63 MB in all).
constexpr int OBJCAP = 1;   // static records: object 0
constexpr int OBJMAX = 16;  // object indexes 0..15

struct meshobj {
  vec3 pnt[PNTCAP];    // model-space points
  vec3 tpnt[PNTCAP];   // working points, rewritten by each renderer or export call
  vec3 fvec[FCECAP];   // working face normals, the renderer's alone
  int fce[FCECAP][3];  // faces: three point numbers, stored unchanged
  int fcol[FCECAP];    // face colour (RGB integer); 0: the call's default colour
  int nfce;            // face count (see the count rule of the loaders)
  int npnt;            // point count
  unsigned gen;        // meshgen after the last change of points or faces (meshchanged): what is derived is kept by it
  int* ccol;           // corner colours (colset), 3 a face from entry 3 (face 1), -1: none; null for most objects
  int nccol;           // the faces ccol covers: 1..nccol
};

extern meshobj objtab[OBJCAP];

// Objects 0..OBJMAX - 1 (scene/objects.cpp).
bool objvalid(long long n);      // n is an object index, 0..OBJMAX - 1
meshobj* objget(int n);          // object n: object 0 always, 1..15 while held; null otherwise
meshobj* objmake(int n);         // object n, allocated zero if not held; null when memory runs out (or not an index)
void objfree(int n);             // objects 1..15: the record given back; object 0 stays
size_t objbytes();               // bytes the records of objects 1..15 hold
// What a loader writes into: object o, made when the call writes anything.
// Null with data refused ("ERR no object o", "ERR no memory for object o"),
// or null with *rc RTEXT unset (-1) for a call that writes nothing into an
// object not held: it answers as an empty object would.
meshobj* objload(char* data, int o, bool writes, int* rc);
int nomemory(char* data, int o); // refusal "ERR no memory for object o"
// Corner colours, held only by the objects that have them (loadmodel's
// vertex colours): 3 (nf + 1) ints, 12 bytes a face (600 KB for a full
// table), counted against COLHELDCAP, one block for each object at most.
constexpr size_t COLHELDCAP = (size_t)OBJMAX * 3 * FCECAP * sizeof(int);
int* colmake(int nf);                      // room for nf faces, all -1; null past COLHELDCAP or without memory
void colgive(int* c, int nf);              // a block of colmake not set after all, given back
void colset(meshobj& m, int* c, int nf);   // m's corner colours now c (null: none), the old given back
size_t colbytes();                         // bytes the corner colours of all objects hold
// Face k's corner colours, or null: it is drawn in its face colour.
inline const int* cornercols(const meshobj& m, int k) {
  return m.ccol && k >= 1 && k <= m.nccol && m.ccol[3 * k] >= 0 ? m.ccol + 3 * k : nullptr;
}

// Where dobjscene puts an object: scaled, turned by roll about its z axis,
// pitch about its x, yaw about its y (degrees, as dobjview turns the view:
// the matrix Rz(roll) Rx(pitch) Ry(yaw)), then moved to x y z.
struct placing {
  double x, y, z, yaw, pitch, roll, scale;
  bool shown;
};
extern placing placetab[OBJMAX];
constexpr placing PLACEDEFAULT = {0, 0, 0, 0, 0, 0, 1, true};
void placematrix(const placing& p, double m[3][3]);   // the turn, times the scale
vec3 placepoint(const double m[3][3], const placing& p, const vec3& v);  // m v + (x, y, z)
// Counts the loader calls that changed points or faces: what is derived from
// them (the renderer's smoothed normals) is kept while it stays the same.
extern unsigned meshgen;
inline void meshchanged(meshobj& m) { m.gen = ++meshgen; }  // a loader changed m's points or faces

bool sceneheld();                // the mesh or the render list holds what a script put there (not zero as at load)
int pntlimit(const meshobj& o);  // npnt clamped to the table: points 1..pntlimit exist
// The bounding box of points 1..pntlimit (zero without points) and the
// radius of the sphere about its centre that holds them (scene/objinfo.cpp).
double objsphere(const meshobj& o, vec3& lo, vec3& hi);
int fcelimit(const meshobj& o);  // nfce clamped to the table: faces 1..fcelimit exist

// Loader helpers.
constexpr int RECCAP = 100;      // records: 99 characters
constexpr int FILECAP = 100;     // file names of the normal writers: 99 characters
constexpr int LINECAP = 1000;    // file lines: 999 characters
// Paths that the loaders open: Windows' MAX_PATH, 259 characters and the
// terminator, so that a full path from a deep folder fits.
constexpr int FPATHCAP = 260;
bool pathsafe(const char* s);    // a loader's file name: 1 to FPATHCAP - 1 characters, namesafe, quotes only round it
int addcount(int count, long long add);  // count + add, saturated to 32 bits
int noobject(char* data, int o);         // refusal "ERR no object o" for an index outside 0..OBJMAX - 1
int loadreply(char* data, int o, int count, const char* what); // "Object o with count" what; RTEXT

// The render list: entries 0 to nrlist, sorted by key, largest first.
constexpr int RLISTCAP = 160;
struct rlentry {
  int ival1, ival2, ival3, ival4;  // stored and returned unchanged
  double key;                      // sort key
};
extern rlentry rlist[RLISTCAP];
extern int nrlist;                       // the entry setrndlst set last
void rlsort(rlentry* e, int n);          // stable: key largest first, NaN keys last
