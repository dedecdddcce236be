// asin, acos, atan and atan2 (placeholder: the platform's, until the
// library's own land).
#include <cmath>

#include "crmath.h"

double crasin(double x) { return std::asin(x); }
double cracos(double x) { return std::acos(x); }
double cratan(double x) { return std::atan(x); }
double cratan2(double y, double x) { return std::atan2(y, x); }
