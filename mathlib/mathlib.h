// Script math: the arithmetic, exponent-form, bit, rotation, inversion and
// rounding procedures, and the platform math functions every subsystem uses.
#pragma once

// The platform's transcendental functions. On 32-bit Windows they run on the
// x87 unit, whose precision the host sets; these wrappers compute at a fixed
// precision and give the host's setting back, so results never depend on the
// host. Natively they are the C library's functions.
double msin(double x);
double mcos(double x);
double masin(double x);
double macos(double x);
double matan(double x);
double matan2(double y, double x);
double mlog(double x);
double mpow(double x, double y);
