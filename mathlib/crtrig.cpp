// sin and cos (placeholder: the platform's, until the library's own land).
#include <cmath>

#include "crmath.h"

double crsin(double x) { return std::sin(x); }
double crcos(double x) { return std::cos(x); }
