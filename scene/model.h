// Model files that loadmodel reads itself (OBJ, STL, PLY, OFF): the mesh
// under construction that every reader fills, and the readers. Internal to
// scene/; a file comes from the internet, so nothing in it is trusted: every
// reader works on the whole file in memory, bounded by its size, and stops
// at MODELPNTCAP points or MODELTRICAP triangles whatever a count declares.
#pragma once

#include <string>
#include <vector>

#include "vec3.h"

// A file of at most 64 MB: with the arrays below (points 24 bytes, faces 16)
// and the simplifier's working space a call stays within about 400 MB of the
// 32-bit host's address space. Joined points and triangles before
// simplification: a million points, two million triangles.
constexpr long long MODELFILECAP = 64ll << 20;
#ifndef VT_SMALLTABLES
constexpr int MODELPNTCAP = 1000000;
constexpr int MODELTRICAP = 2000000;
#else
constexpr int MODELPNTCAP = 1000;  // the fuzz build reaches them with small inputs
constexpr int MODELTRICAP = 2000;
#endif

struct meshbuild {
  std::vector<vec3> pnt;     // joined points, from 0
  std::vector<int> tri;      // three point numbers (from 0) a triangle
  std::vector<int> col;      // a colour a triangle (RGB integer, 0: none)
  std::vector<int> slot;     // the join's hash table: point number + 1, 0 empty
  std::string err;           // why the file was refused ("format: ..." or "too large: ...")
  bool memory = false;       // refused for want of memory
};

// The point at x y z: a new one, or the one of the same position. -1 (and
// err set) for a coordinate that is not finite, or past MODELPNTCAP.
int addpoint(meshbuild& m, double x, double y, double z);
// Triangle (a, b, c) of colour col; false (err set) past MODELTRICAP.
bool addtri(meshbuild& m, int a, int b, int c, int col);

// A polygon fanned into triangles from its first corner, one corner at a time.
struct polyfan {
  int first = -1, prev = -1, n = 0;
};
bool fanadd(meshbuild& m, polyfan& f, int p, int col);

// Number text of a file: the one reader of the text formats' numbers.
// False for a word that is not a number; *finite false for nan or inf words
// and numbers beyond the double range.
bool wordreal(const char* s, int len, double* v, bool* finite);
bool wordint(const char* s, int len, long long* v);

// The readers: file text (terminated at len) into m; false with m.err set.
// dir is the file's folder, with its separator ("" for none), where an OBJ
// file's material libraries are looked for.
bool readstl(const char* b, long long len, meshbuild& m);
bool readply(const char* b, long long len, meshbuild& m);
bool readoff(const char* b, long long len, meshbuild& m);
bool readobj(const char* b, long long len, const std::string& dir, meshbuild& m);

// Names that are no model files (scene/modelname.cpp), by their text alone.
bool devicename(const char* s, size_t n);  // a DOS device's (CON, NUL, COM1, ...) with any extension
bool farpath(const char* s);               // a network path, the device or verbatim namespace, or a device
