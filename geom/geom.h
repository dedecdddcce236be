// Geometry: the point and vector type every subsystem shares, pi and the
// angle conversion, and the vector helpers of the renderer and the normal
// export (geom.cpp). The small ones are inline, in the one order of
// arithmetic both builds keep (the tools and tests take them as they are).
#pragma once

struct vec3 {
  double x, y, z;
};

// The double nearest to pi (crmath/consts.h holds pi to more bits, for the
// correctly rounded functions).
constexpr double PI = 3.141592653589793;

// Radians to degrees. This double lies 8 units in the last place above the
// one nearest to 180/pi, so that acos(0) floors to 90 and acos(-1) to 180.
constexpr double RADDEG = 57.29577951308238;

inline double vecdot(const vec3& a, const vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }  // in this order
inline vec3 vecsub(const vec3& p, const vec3& q) { return vec3{p.x - q.x, p.y - q.y, p.z - q.z}; }  // p - q
inline vec3 veccross(const vec3& u, const vec3& w) {                                                 // u x w
  return vec3{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
}
inline bool vecnonzero(const vec3& v) { return v.x != 0.0 || v.y != 0.0 || v.z != 0.0; }  // a component is not zero
inline bool vecnan(const vec3& v) { return v.x != v.x || v.y != v.y || v.z != v.z; }      // a component is NaN

void vecunit(vec3& v);                                       // v divided by its length, as vecangle does (zero stays zero); no overflow or underflow on the way
double pow2(int k);                                          // 2^k exactly, k from -1074 to 1023
vec3 vecscale(const vec3& v, int k);                         // v times 2^k, each component rounded once; k from -1074 to 2046
int vecexp(const vec3& v);                                   // the exponent of v's largest component (2^e <= it < 2^(e+1)); 0 if zero or not finite
int faceexp(const vec3& a, const vec3& b, const vec3& c);    // 0 for a face computed as it stands, else the exponent to scale its corners by (minus it)
double dotangle(double d);                                   // the angle whose cosine is d, clamped to -1..1 (arc cosine)
double vecangle(vec3& a, vec3& b);                           // angle between a and b; leaves both unit (zero stays zero)
double ptangle(const vec3& p, const vec3& q, const vec3& r); // angle at p between p->q and p->r
void turnmatrix(double yaw, double pitch, double roll, double m[3][3]); // Rz(roll) Rx(pitch) Ry(yaw), radians: roll, then pitch, then yaw

// A face whose largest coordinate lies within PLAINLO..PLAINHI in magnitude
// is computed as it stands (faceexp 0; geom.cpp says why).
constexpr double PLAINLO = 0x1p-400, PLAINHI = 0x1p400;
// p's coordinates are finite and the largest in magnitude is 0 or within
// PLAINLO..PLAINHI: faceexp gives 0 for every face of such points only.
inline bool ptplain(const vec3& p) {
  double x = p.x < 0 ? -p.x : p.x, y = p.y < 0 ? -p.y : p.y, z = p.z < 0 ? -p.z : p.z;
  double m = x > y ? x : y;
  m = m > z ? m : z;
  return x <= PLAINHI && y <= PLAINHI && z <= PLAINHI && (m == 0 || m >= PLAINLO);  // false for NaN
}
