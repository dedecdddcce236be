// Scene store: the object table, the inline and file loaders, the store
// query and the render list.
#pragma once

#include "vec3.h"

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
constexpr int OBJCAP = 1;  // one record: the only valid object index is 0

struct meshobj {
  vec3 pnt[PNTCAP];    // model-space points
  vec3 tpnt[PNTCAP];   // working points, rewritten by each renderer or export call
  vec3 fvec[FCECAP];   // working face normals, the renderer's alone
  int fce[FCECAP][3];  // faces: three point numbers, stored unchanged
  int fcol[FCECAP];    // face colour (RGB integer); 0: the call's default colour
  int nfce;            // face count (see the count rule of the loaders)
  int npnt;            // point count
};

extern meshobj objtab[OBJCAP];
// Counts the loader calls that changed points or faces: what is derived from
// them (the renderer's smoothed normals) is kept while it stays the same.
extern unsigned meshgen;

bool sceneheld();                // the mesh or the render list holds what a script put there (not zero as at load)
int pntlimit(const meshobj& o);  // npnt clamped to the table: points 1..pntlimit exist
// The bounding box of points 1..pntlimit (zero without points) and the
// radius of the sphere about its centre that holds them (scene/model.cpp).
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
int noobject(char* data, int o);         // refusal "ERR no object o" for an index other than 0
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
