// log and pow (placeholder: the platform's, until the library's own land).
#include <cmath>

#include "crmath.h"

double crlog(double x) { return std::log(x); }
double crpow(double x, double y) { return std::pow(x, y); }
