// The library's own transcendental functions, correctly rounded to nearest
// for every double argument, with the special values of C's Annex F. Plain
// C++ on doubles and integers: both builds compute the same bits whatever
// the host's floating-point settings. crmath/README.md gives the contract,
// the method and the error budgets.
#pragma once

double crsin(double x);                 // sin x
double crcos(double x);                 // cos x
double crasin(double x);                // asin x, in [-pi/2, pi/2]
double cracos(double x);                // acos x, in [0, pi]
double cratan(double x);                // atan x
double cratan2(double y, double x);     // the angle of (x, y), in [-pi, pi]
double crlog(double x);                 // natural logarithm
double crpow(double x, double y);       // x to the power y

// The exact paths: the same functions in multiple precision, with precision
// raised until the rounding is decided (Ziv's strategy). Slow but correct for
// every finite argument; the fast paths above hand them the rare cases they
// cannot decide.
double mpsin(double x);
double mpcos(double x);
double mpasin(double x);
double mpacos(double x);
double mpatan(double x);
double mpatan2(double y, double x);
double mplog(double x);
double mppow(double x, double y);
