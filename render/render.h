// Renderer: the render call dobjbuf and its vector helpers.
#pragma once

#include "scene.h"

// Radians to degrees. This double lies 8 units in the last place above the
// one nearest to 180/pi, so that acos(0) floors to 90 and acos(-1) to 180.
constexpr double K = 57.29577951308238;

double vecangle(vec3& a, vec3& b);                           // angle between a and b; leaves both unit (zero stays zero)
double ptangle(const vec3& p, const vec3& q, const vec3& r); // angle at p between p->q and p->r
