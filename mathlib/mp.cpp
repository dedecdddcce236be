// The exact paths in multiple precision (placeholder: the platform's, until
// the library's own land).
#include <cmath>

#include "crmath.h"

double mpsin(double x) { return std::sin(x); }
double mpcos(double x) { return std::cos(x); }
double mpasin(double x) { return std::asin(x); }
double mpacos(double x) { return std::acos(x); }
double mpatan(double x) { return std::atan(x); }
double mpatan2(double y, double x) { return std::atan2(y, x); }
double mplog(double x) { return std::log(x); }
double mppow(double x, double y) { return std::pow(x, y); }
