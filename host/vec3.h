// The point and vector type every subsystem shares, and its dot product.
#pragma once

struct vec3 {
  double x, y, z;
};

inline double vecdot(const vec3& a, const vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }  // in this order
