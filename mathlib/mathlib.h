// Script math: the arithmetic, exponent-form, bit, rotation, inversion and
// rounding procedures, and the math functions every subsystem uses.
#pragma once

#include "numtext.h"
#include "geom.h"

// The transcendental functions: the library's own, correctly rounded
// (crmath/crmath.h).
#include "crmath.h"

// ---- script math helpers ----------------------------------------------------

double opreal(const char* data, int n);                  // operand n as atof reads it: 1 from the start, later ones token n on ' '
int opint(const char* data, int n);                      // the same, read as atoi
int mreply(char* data, const txt& t);                    // t's text as the reply, or ERR reply too long if it was cut
void dtrim(char* s);                                     // fixed-point text: trailing zeros cut down to one decimal
void rotsincos(const double sc[2], const vec3& axis, vec3& p); // p turned about axis by the angle of sine sc[0], cosine sc[1]
void rotangle(double angle, const vec3& axis, vec3& p);  // the same, by an angle in radians
bool inv4x4(const double m[16], double out[16]);         // inverse of column-major m; false (out untouched) if singular
double rnddec(double x, int k);                          // x rounded half away from zero to k decimals
