// Renderer: the render calls dobjbuf and dobjpic (the frame as host commands,
// or drawn here as one picture), their drawing order and vector helpers. The
// drawing rules of the host's draw commands, which dobjpic follows: pic.h.
#pragma once

#include "vec3.h"

// Radians to degrees. This double lies 8 units in the last place above the
// one nearest to 180/pi, so that acos(0) floors to 90 and acos(-1) to 180.
constexpr double RADDEG = 57.29577951308238;

// What floorint gives for a value that is not finite or does not fit.
constexpr int FLOORBAD = -2147483647 - 1;

// A face whose key is not above this (or is not a number) has no place by
// its key: it is drawn after all the others.
constexpr double KEYFLOOR = -9999999999.0;

void picdrop();                                              // dobjpic's picture file removed (the host unloads the library)
void vecunit(vec3& v);                                       // v divided by its length, as vecangle does (zero stays zero)
double dotangle(double d);                                   // the angle whose cosine is d, clamped to -1..1 (arc cosine)
double vecangle(vec3& a, vec3& b);                           // angle between a and b; leaves both unit (zero stays zero)
double ptangle(const vec3& p, const vec3& q, const vec3& r); // angle at p between p->q and p->r

// Floor as a 32-bit integer; FLOORBAD if not finite or out of range. Inline
// and without the C library's floor: a frame floors eight values a face.
inline int floorint(double v) {
  if (!(v >= -2147483648.0 && v < 2147483648.0)) return FLOORBAD;  // NaN too
  int i = (int)v;  // toward zero, then down for negative fractions
  return i > v ? i - 1 : i;
}

// The call's copies of light and eye, which vecangle divides by their
// length at every face. Once a division leaves the vector unchanged every
// later one would too, and they are skipped: settled.
struct callvec {
  vec3 v;
  bool settled;
};
void settle(callvec& c);                                     // c divided by its length, as vecangle would
double dotto(callvec& c, vec3& n);                           // the cosine of vecangle(c, n), with its effects on c and n

// The facing test: the angle between the unit eye and the unit normal (d is
// their dot product, as vecangle takes it), less the angle seen from the
// eye's tip between (0, 0, 1) and the face's first corner p1, in whole
// degrees; a face is front-facing below 90.
int faceang(double d, const vec3& eye, const vec3& p1);
bool facefront(double d, const vec3& eye, const vec3& p1);   // faceang(d, eye, p1) < 90, mostly without an arc cosine

// Drawing order of faces 1..nfce by their keys fkey[1..nfce]: forder[1..nfce]
// gets the faces with a key above KEYFLOOR in decreasing key (equal keys in
// increasing face number), then the others in increasing face number.
void faceorder(const double* fkey, int nfce, int* forder);
