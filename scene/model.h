// Model files that loadmodel reads itself (OBJ, STL, PLY, OFF): the mesh
// under construction that every reader fills, the readers and what loadmodel
// does after them (simplify, place). Internal to scene/ and to vmesh, which
// runs the same simplifier; a file comes from the internet, so nothing in it is trusted: every
// reader works on the whole file in memory, bounded by its size, and stops
// at MODELPNTCAP points or MODELTRICAP triangles whatever a count declares.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geom.h"
#include "scene.h"

// A file of at most 64 MB: with the arrays below (points 24 bytes, faces 16)
// and the simplifier's working space a call stays within about 400 MB of the
// 32-bit host's address space (a file with vertex colours 48 MB more at
// most: 4 bytes for each point given and each corner). Joined points and
// triangles before simplification: a million points, two million triangles.
constexpr long long MODELFILECAP = 64ll << 20;
#ifndef VT_SMALLTABLES
constexpr int MODELPNTCAP = 1000000;
constexpr int MODELTRICAP = 2000000;
#else
constexpr int MODELPNTCAP = 1000;  // the fuzz build reaches them with small inputs
constexpr int MODELTRICAP = 2000;
#endif
// Points as the file gives them, before the join: PLY, OFF and OBJ stop at
// three a triangle (3 x MODELTRICAP), STL at the corners of the triangle
// past MODELTRICAP; beyond that addpoint refuses.
constexpr int MODELGIVENCAP = 3 * MODELTRICAP + 3;

// What the readers hold besides the file, decided before they allocate, so
// that no file up to MODELFILECAP reaches an allocation failure. A line and
// its parts are bounded where the reader copies them: an OBJ line (copied
// into a buffer that grows by doubling, and once more for a usemtl or o
// name) at 16 MB, 48 MB at most; a face at MODELTRICAP corners
// (12 bytes each, 24 MB, its triangles beyond the table anyway); a g or
// mtllib line at 256 names. A PLY header line at 4 KB (copied, then split
// into words), 64 elements of 256 properties each (their names within the
// line).
#ifndef VT_SMALLTABLES
constexpr long long OBJLINECAP = 16ll << 20;
constexpr int OBJNAMECAP = 256;
constexpr int PLYLINECAP = 4096;
constexpr int PLYELEMCAP = 64;
constexpr int PLYPROPCAP = 256;
#else
constexpr long long OBJLINECAP = 1024;  // as the counts above: within a fuzz input's 4 KB
constexpr int OBJNAMECAP = 16;
constexpr int PLYLINECAP = 256;
constexpr int PLYELEMCAP = 8;
constexpr int PLYPROPCAP = 16;
#endif
constexpr int OBJFACECAP = MODELTRICAP;

// A position in the join: a 32-bit mix of the bits of x, y and z (-0 as 0),
// the bits, and a number.
struct poskey {
  uint64_t k[3];
  uint32_t h;
  int i;
};

// Ear clipping's work in a file, in units of n^2 for a polygon of n corners
// clipped (about 250 million a second natively): CLIPBASE, and CLIPBYTE more
// for each byte of the file, so that a file of nothing but combs of 128
// corners is clipped at about 0.1 s a megabyte at most. Polygons past the
// budget are fanned, as the same file gives on both builds.
constexpr long long CLIPBASE = 1LL << 22;
constexpr long long CLIPBYTE = 16;
inline long long clipbudget(long long len) { return CLIPBASE + CLIPBYTE * len; }

struct meshbuild {
  std::vector<vec3> pnt;     // joined points, from 0, in order of first occurrence
  std::vector<int> tri;      // three point numbers a triangle: as given (from 0), joined after joinend
  std::vector<int> col;      // a colour a triangle (RGB integer, 0: none)
  // Vertex colours, once a point of the file has one (empty before): the
  // colour of each point as given (-1: none), and of each triangle's
  // corners (-1: none), the corner taking its point's as given, so that
  // joined points of different colours keep both. pcol goes at joinend.
  std::vector<int> pcol;
  std::vector<int> ccol;
  bool vcol = true;          // points' colours read (loadmodel -k: not)
  std::vector<int> ids;      // the joined number of each point given, as far as joined
  std::vector<vec3> wait;    // points given and not joined yet (the join's batch)
  std::vector<int> waitline; // the line of each, for a refusal (0: none)
  std::vector<poskey> bypos; // the joined points in order of position, with their numbers
  std::vector<poskey> sorted; // the join's working space: the batch in order
  std::vector<poskey> spare;  // and the radix sort's other half
  std::vector<int> at;       // and where each of its points goes
  int pntcap = MODELPNTCAP;  // joined points at most (smaller in tests)
  long long clipleft = CLIPBASE;  // ear clipping's budget left (clipbudget), n^2 a clipped polygon
  std::string err;           // why the file was refused ("format: ..." or "too large: ...")
  bool memory = false;       // refused for want of memory
  long long given() const { return (long long)(ids.size() + wait.size()); }
};

// Point x y z of the file, at line (0: none, for a refusal's text): its
// number as given (from 0), which triangles take until joinend turns them
// into the joined points' numbers. -1 (and err set) for a coordinate that is
// not finite, or past MODELGIVENCAP, or when the points joined so far reach
// past pntcap.
int addpoint(meshbuild& m, double x, double y, double z, long long line);
// The join's mix of a position's bits (x, y, z, -0 as 0): what it sorts on first.
uint32_t posmix(const uint64_t* k);
// The join finished, after the reader (ok: whether it read the file): the
// triangles name joined points; false (err set) when !ok or past pntcap.
bool joinend(meshbuild& m, bool ok);
// Triangle (a, b, c) of colour col; false (err set) past MODELTRICAP.
bool addtri(meshbuild& m, int a, int b, int c, int col);
// Point id (as given, addpoint's number) has colour col (RGB integer; 0 is
// black): triangles made from here on take it at their corners of id.
// Nothing unless m.vcol.
void pointcol(meshbuild& m, int id, int col);
// A vertex colour channel of 0..1 as a byte, rounded (NaN: 0, others clamped).
int colunit(double v);

// Polygons of at most EARCAP corners are ear-clipped unless convex; ear
// clipping costs n^2 for n corners (3n tests of n corners at most), so a
// larger polygon is fanned from its first corner. At 128 corners a file's
// clipping stays within 3 x 128 corner tests a triangle, MODELTRICAP
// triangles at most: about a second for the worst (a comb of 128 corners).
constexpr int EARCAP = 128;
// Triangles of polygon p[0..n) into tri (3 (n - 2) corner numbers, from 0):
// the fan from corner 0 when n > EARCAP or the polygon is convex in the
// plane of its Newell normal (every turn one way), its ears clipped
// otherwise (scene/earclip.cpp). The number of ears clipped (0: fanned).
int earclip(const vec3* p, int n, int* tri);

// A polygon into triangles, one corner at a time: up to EARCAP corners are
// held, to be clipped by fanend, a polygon with more is fanned from its
// first corner as its corners come.
struct polyfan {
  int first = -1, prev = -1, n = 0;
  int c[EARCAP];
};
bool fanadd(meshbuild& m, polyfan& f, int p, int col);
// The polygon's end: its triangles, if held; f is empty again.
bool fanend(meshbuild& m, polyfan& f, int col);

// A colour channel: NaN (a text "nan", a binary one) is 0, others clamped.
int colbyte(double v);

// Number text of a file: the one reader of the text formats' numbers
// (textwords.cpp). False for a word that is not a number; *finite false for
// nan or inf words and numbers beyond the double range.
bool wordreal(const char* s, int len, double* v, bool* finite);
bool wordint(const char* s, int len, long long* v);

// Words and lines of a text file (textwords.cpp), at a cursor.
struct cursor {
  const char* p;
  const char* end;
  long long line = 1;
};
bool isblank(char c);                                  // a blank within a line
bool lineword(cursor& c, const char*& w, int& len);    // the next word on the line; false at its end
bool nextline(cursor& c);                              // to the next line that holds a word; false at the end
bool firstline(cursor& c);                             // the first line with a word
bool anyword(cursor& c, const char*& w, int& len);     // the next word anywhere (records that span lines)
// m.err as "format: why (line N)" unless set; false.
bool fail(meshbuild& m, const std::string& why, long long line = 0);
// The next number into v (a coordinate: finite), on the line or anywhere;
// false with m.err set.
bool realword(cursor& c, meshbuild& m, double* v, bool spanlines);
bool intword(cursor& c, meshbuild& m, long long* v, bool spanlines);

// The readers: file text (terminated at len) into m; false with m.err set.
// dir is the file's folder, with its separator ("" for none), where an OBJ
// file's material libraries are looked for.
bool readstl(const char* b, long long len, meshbuild& m);
bool readply(const char* b, long long len, meshbuild& m);
bool readoff(const char* b, long long len, meshbuild& m);
bool readobj(const char* b, long long len, const std::string& dir, meshbuild& m);

// ---- after the reader: the mesh fitted to the table ---------------------------

// The table's capacities: entry 0 of each table is reserved.
constexpr int MAXPNT = PNTCAP - 1;
constexpr int MAXFCE = FCECAP - 1;

// loadmodel's options: -c centre, -u unit, -s N faces.
int clampint(long long v);  // an object index as noobject prints it: held to the 32-bit range (objinfo.cpp)

struct modelopts {
  bool centre = false, unit = false;
  long long faces = 0;  // -s N: at most N faces (0: no limit of its own)
  long long obj = 0;    // -o N: the object loaded into
  bool nocol = false;   // -k: vertex colours ignored
};

// simplify.cpp: the simplifier of loadmodel and of vmesh --simplify.
void compact(meshbuild& m);                       // points no face names dropped, the rest in order of first use
void simplify(meshbuild& m, long long target);    // below the capacities (or to target faces), then compact
// place.cpp: the box, the sphere, the range and the placement.
void bounds(const vec3* p, size_t n, vec3& lo, vec3& hi);
double radius(const vec3* p, size_t n, const vec3& lo, const vec3& hi);  // the bounding sphere about the box's centre
bool inrange(const meshbuild& m);                 // within the double range as the library computes with it
void place(meshbuild& m, const modelopts& o);     // -c and -u

// Names that are no model files (scene/modelname.cpp), by their text alone.
bool devicename(const char* s, size_t n);  // a DOS device's (CON, NUL, COM1, ...) with any extension
bool farpath(const char* s);               // a network path, the device or verbatim namespace, or a device
