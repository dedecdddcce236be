// tinyobjloader's implementation, built into the library (see README.md in
// this folder). Its number reading goes through the library's own, so that
// both builds read every file alike: a correctly rounded pow and readint's
// saturating atoi, where the C runtimes' differ; and an mtllib line is split
// into at most tinyobj_mtlnames names, the most the library's material
// reader looks at in a whole file (scene/readobj.cpp), so that a line of
// millions of names costs no more than its own text; and without the C++
// streams (TINYOBJLOADER_NO_STREAMS): the readers take their lines from
// memory, and the static runtime's streams and locales stay out of the DLL
// (vertigon.patch).
#include "crmath.h"
#include "numtext.h"

double tinyobj_pow(double x, double y) { return crpow(x, y); }
static inline int tinyobj_atoi(const char* s) { return readint(s); }
extern const int tinyobj_mtlnames;

#define TINYOBJLOADER_USE_DOUBLE
#define TINYOBJLOADER_NO_STREAMS
#define TINYOBJLOADER_IMPLEMENTATION
#include "tiny_obj_loader.h"
