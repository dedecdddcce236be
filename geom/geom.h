// The point and vector type every subsystem shares, and its small helpers.
#pragma once

struct vec3 {
  double x, y, z;
};

inline double vecdot(const vec3& a, const vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }  // in this order
inline bool vecnonzero(const vec3& v) { return v.x != 0.0 || v.y != 0.0 || v.z != 0.0; }  // a component is not zero
inline bool vecnan(const vec3& v) { return v.x != v.x || v.y != v.y || v.z != v.z; }      // a component is NaN
