// Renderer: the render call dobjbuf, its drawing order and its vector helpers.
#pragma once

#include "scene.h"

// Radians to degrees. This double lies 8 units in the last place above the
// one nearest to 180/pi, so that acos(0) floors to 90 and acos(-1) to 180.
constexpr double K = 57.29577951308238;

// What floorint gives for a value that is not finite or does not fit.
constexpr int FLOORBAD = -2147483647 - 1;

// A face whose key is not above this (or is not a number) has no place by
// its key: it is drawn after all the others.
constexpr double KEYFLOOR = -9999999999.0;

double vecangle(vec3& a, vec3& b);                           // angle between a and b; leaves both unit (zero stays zero)
double ptangle(const vec3& p, const vec3& q, const vec3& r); // angle at p between p->q and p->r
int floorint(double v);                                      // floor as a 32-bit integer; FLOORBAD if not finite or out of range

// Drawing order of faces 1..nfce by their keys fkey[1..nfce]: forder[1..nfce]
// gets the faces with a key above KEYFLOOR in decreasing key (equal keys in
// increasing face number), then the others in increasing face number.
void faceorder(const double* fkey, int nfce, int* forder);
