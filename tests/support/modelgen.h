// Model files of the shapes that have tried loadmodel's readers, generated at
// a given size: the tests, the benchmark and the fuzz seeds write them rather
// than keep files of up to 64 MB. Besides, the point join the readers used
// before its sort (a hash table with linear probing), kept as the reference
// the sort's results are compared with and as the target that the "slot"
// shapes aim at. Header only: the benchmark, the unit tests and modelgen
// (tests/model/modelgen.cpp) include it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace modelgen {

// ---- the join as it was --------------------------------------------------------------

inline uint64_t oldmix(uint64_t h, double v) {
  uint64_t b;
  memcpy(&b, &v, sizeof b);
  h = (h ^ b) * 1099511628211ull;
  return h ^ (h >> 29);
}

inline uint32_t oldhash(double x, double y, double z) {
  uint64_t h = 1469598103934665603ull;
  h = oldmix(h, x + 0.0);  // + 0.0: -0 and 0 are one position
  h = oldmix(h, y + 0.0);
  h = oldmix(h, z + 0.0);
  return (uint32_t)(h ^ (h >> 32));
}

// Points joined by exact position (-0 and 0 one), numbered in order of first
// occurrence; add gives the joined number, or -1 past cap joined points.
struct oldjoin {
  std::vector<double> p;  // x y z of each joined point
  std::vector<int> slot;  // point number + 1, 0 empty
  int cap;
  explicit oldjoin(int c) : cap(c) {}
  size_t n() const { return p.size() / 3; }
  void rehash() {
    slot.assign(slot.empty() ? 1024 : slot.size() * 2, 0);
    size_t mask = slot.size() - 1;
    for (size_t i = 0; i < n(); i++) {
      size_t k = oldhash(p[3 * i], p[3 * i + 1], p[3 * i + 2]) & mask;
      while (slot[k]) k = (k + 1) & mask;
      slot[k] = (int)i + 1;
    }
  }
  int add(double x, double y, double z) {
    if (n() * 2 >= slot.size()) rehash();
    size_t mask = slot.size() - 1;
    size_t k = oldhash(x, y, z) & mask;
    for (; slot[k]; k = (k + 1) & mask) {
      const double* q = &p[3 * ((size_t)slot[k] - 1)];
      if (q[0] == x && q[1] == y && q[2] == z) return slot[k] - 1;
    }
    if ((int)n() >= cap) return -1;
    p.insert(p.end(), {x, y, z});
    slot[k] = (int)n();
    return (int)n() - 1;
  }
};

// Points (i + 1, y, z) whose hash is one value, whatever the table's size:
// the last step of the hash is invertible, so for any x and y there is one z
// that completes it; y is tried from 0 up until that z lies between 2^-40
// and 2^41 in size (one y in about 25), so that the model is an ordinary one.
inline void slotpoint(long long i, double* v) {
  const uint64_t P = 1099511628211ull;
  uint64_t pinv = P;
  for (int k = 0; k < 6; k++) pinv *= 2 - P * pinv;
  const uint64_t H = 0x5eed5eed5eed5eedull;
  uint64_t u = H ^ (H >> 29) ^ (H >> 58);  // the inverse of h ^ (h >> 29)
  uint64_t want = u * pinv;                // (h ^ bits of z) before the product
  double x = (double)(i + 1);
  for (int y = 0;; y++) {
    uint64_t h = oldmix(oldmix(1469598103934665603ull, x), (double)y);
    uint64_t b = want ^ h;
    int e = (int)((b >> 52) & 2047);
    if (e < 1023 - 40 || e > 1023 + 40) continue;
    double z;
    memcpy(&z, &b, sizeof z);
    v[0] = x, v[1] = y, v[2] = z;
    return;
  }
}

// Points (i + 1, y, z) of one value of a 32-bit mix that takes each 32-bit
// half of the bits in turn as h = (h ^ w) * MIXMUL, h ^= h >> 15 (the
// join's, passed in as mix): both steps can be undone, so for any x, y and
// low half of z there is one high half of z that completes the value; y is
// tried from 0 up until that z lies between 2^-40 and 2^41 in size.
constexpr uint32_t MIXMUL = 0x9e3779b1u;
inline void mixslotpoint(long long i, double* v, uint32_t (*mix)(const uint64_t*)) {
  uint32_t inv = MIXMUL;
  for (int k = 0; k < 5; k++) inv *= 2 - MIXMUL * inv;
  const uint32_t want = 0x5eed5eedu;
  uint32_t u = want ^ (want >> 15) ^ (want >> 30);  // the inverse of h ^ (h >> 15)
  u *= inv;                                        // (h ^ the last half) before the product
  double x = (double)(i + 1);
  for (int y = 0;; y++) {
    uint64_t k[3];
    double yv = y, zlo = 0;
    memcpy(&k[0], &x, 8), memcpy(&k[1], &yv, 8), memcpy(&k[2], &zlo, 8);
    // the mix before z's high half: that of (x, y, 0) with its last step undone
    uint32_t h = mix(k);
    h = h ^ (h >> 15) ^ (h >> 30);
    h = h * inv;  // h ^ 0 before the product: the state before z's high half
    uint64_t b = (uint64_t)(u ^ h) << 32;
    int e = (int)((b >> 52) & 2047);
    if (e < 1023 - 40 || e > 1023 + 40) continue;
    double z;
    memcpy(&z, &b, sizeof z);
    v[0] = x, v[1] = yv, v[2] = z;
    return;
  }
}

// Points whose float positions fall into one bucket of meshoptimizer's
// position hash (its simplifier's first step): the hash takes each float's
// bits b as b ^ (b >> 17) times a constant, so floats whose bits 4 to 14
// offset bits 21 to 31 give one value in the low 21 bits. Positions within
// [-0.5, 0.5], as loadmodel hands them to the simplifier for a model whose
// box is that cube (two more points give it); 16 million of them.
inline float slotfloat(int v) {
  // v: 0 to 255: the sign, two bits of fraction and an exponent of 94 to 125
  // (below 0.5) in bits 21 to 31; bits 15 to 20 clear.
  uint32_t hi = (uint32_t)(v & 1) << 31 | (uint32_t)(94 + (v >> 3)) << 23 | (uint32_t)((v >> 1) & 3) << 21;
  uint32_t b = hi | (((hi >> 17) ^ 0x1234u) & 0x7fffu);
  float f;
  memcpy(&f, &b, 4);
  return f;
}

inline void floatslotpoint(long long i, double* v) {
  if (i < 2) {
    v[0] = v[1] = v[2] = i ? 0.5 : -0.5;
    return;
  }
  i -= 2;
  v[0] = slotfloat((int)(i & 255)), v[1] = slotfloat((int)(i >> 8 & 255)), v[2] = slotfloat((int)(i >> 16 & 255));
}

// The same sizes at random (a fixed sequence): the comparison for the slot shapes.
inline void randompoint(long long i, double* v) {
  uint64_t s = (uint64_t)i * 0x9e3779b97f4a7c15ull + 12345;
  auto next = [&s]() {
    s ^= s << 13, s ^= s >> 7, s ^= s << 17;
    return s;
  };
  next();
  v[0] = (double)(i + 1);
  v[1] = (double)(next() % 25);
  int e = (int)(next() % 81) - 40;
  v[2] = std::ldexp(1 + (double)(next() >> 12) / 4503599627370496.0, e) * (next() & 1 ? -1 : 1);
}

// ---- writers ---------------------------------------------------------------------------

struct out {
  FILE* f;
  long long n = 0;
  void put(const char* s, size_t len) {
    fwrite(s, 1, len, f);
    n += (long long)len;
  }
  void put(const std::string& s) { put(s.data(), s.size()); }
  void fmt(const char* form, double a, double b, double c) {
    char t[128];
    int k = snprintf(t, sizeof t, form, a, b, c);
    put(t, (size_t)k);
  }
  // text repeated until the file has about total bytes
  void fill(const char* s, long long total) {
    std::string blk;
    size_t len = strlen(s);
    while (blk.size() < 65536) blk += s;
    while (n + (long long)blk.size() <= total) put(blk);
    while (n + (long long)len <= total) put(s, len);
  }
  void le32(uint32_t v) {
    unsigned char b[4] = {(unsigned char)v, (unsigned char)(v >> 8), (unsigned char)(v >> 16), (unsigned char)(v >> 24)};
    put((const char*)b, 4);
  }
  void lef64(double d) {
    uint64_t u;
    memcpy(&u, &d, 8);
    for (int k = 0; k < 8; k++) {
      char c = (char)(u >> (8 * k));
      put(&c, 1);
    }
  }
  void lef32(float v) {
    uint32_t u;
    memcpy(&u, &v, 4);
    le32(u);
  }
};

typedef void (*pointgen)(long long, double*);

// n points as an OFF file (17 digits: read back exactly), with n / 3 triangles over them.
inline void offpoints(out& o, long long n, pointgen g) {
  o.put("OFF\n" + std::to_string(n) + " " + std::to_string(n / 3) + " 0\n");
  double v[3];
  for (long long i = 0; i < n; i++) g(i, v), o.fmt("%.17g %.17g %.17g\n", v[0], v[1], v[2]);
  for (long long t = 0; t < n / 3; t++)
    o.put("3 " + std::to_string(3 * t) + " " + std::to_string(3 * t + 1) + " " + std::to_string(3 * t + 2) + "\n");
}

// The same as binary PLY of doubles.
inline void plypoints(out& o, long long n, pointgen g) {
  o.put("ply\nformat binary_little_endian 1.0\nelement vertex " + std::to_string(n) +
        "\nproperty double x\nproperty double y\nproperty double z\nelement face " + std::to_string(n / 3) +
        "\nproperty list uchar int vertex_indices\nend_header\n");
  double v[3];
  for (long long i = 0; i < n; i++) {
    g(i, v);
    for (double d : v) o.lef64(d);
  }
  for (long long t = 0; t < n / 3; t++) {
    o.put("\x03", 1);
    for (int k = 0; k < 3; k++) o.le32((uint32_t)(3 * t + k));
  }
}

// A grid of k x k points, two triangles a cell, as the format's own lines:
// the largest model a reader takes whole (before simplification).
inline void gridpoint(long long i, long long k, double* v) {
  v[0] = (double)(i % k) / 8, v[1] = (double)(i / k) / 8, v[2] = (double)((i * 7919) % 101) / 64;
}

// ---- the shapes --------------------------------------------------------------------------

struct shape {
  const char* name;  // file name, with the reader's extension
  const char* what;
  void (*write)(out& o, long long bytes);
};

inline const shape* shapes(int* count) {
  static const shape s[] = {
      {"slot.off", "points that fall into one slot of the old join's hash table, n / 3 triangles (35 bytes a point)",
       [](out& o, long long b) { offpoints(o, b / 42, slotpoint); }},
      {"random.off", "as slot.off, at random", [](out& o, long long b) { offpoints(o, b / 42, randompoint); }},
      {"slot.ply", "slot.off as binary PLY of doubles (24 bytes a point)",
       [](out& o, long long b) { plypoints(o, b / 29, slotpoint); }},
      {"random.ply", "as slot.ply, at random", [](out& o, long long b) { plypoints(o, b / 29, randompoint); }},
      {"floatslot.off", "points that fall into one bucket of meshoptimizer's position hash, n / 3 triangles",
       [](out& o, long long b) { offpoints(o, b / 42, floatslotpoint); }},
      {"fan.off", "one convex polygon about a disc (about 28 bytes a corner): a point of every triangle",
       [](out& o, long long b) {
         long long n = b / 36;
         o.put("OFF\n" + std::to_string(n) + " 1 0\n");
         for (long long i = 0; i < n; i++)
           o.fmt("%.9f %.9f %g\n", std::cos(6.283185307179586 * (double)i / (double)n), std::sin(6.283185307179586 * (double)i / (double)n), 0);
         o.put(std::to_string(n));
         for (long long i = 0; i < n; i++) o.put(" " + std::to_string(i));
         o.put("\n");
       }},
      {"star.off", "one star polygon, its corners at radius 1 and 0.5 in turn, fanned from a corner of radius 1",
       [](out& o, long long b) {
         long long n = b / 36;
         o.put("OFF\n" + std::to_string(n) + " 1 0\n");
         for (long long i = 0; i < n; i++) {
           double r = i % 2 ? 0.5 : 1, t = 6.283185307179586 * (double)i / (double)n;
           o.fmt("%.9f %.9f %g\n", r * std::cos(t), r * std::sin(t), 0);
         }
         o.put(std::to_string(n));
         for (long long i = 0; i < n; i++) o.put(" " + std::to_string(i));
         o.put("\n");
       }},
      {"cone.off", "a point amid a closed star polygon of n corners, n triangles about it (about 45 bytes a corner)",
       [](out& o, long long b) {
         long long n = b / 45;
         o.put("OFF\n" + std::to_string(n + 1) + " " + std::to_string(n) + " 0\n0 0 0\n");
         for (long long i = 0; i < n; i++) {
           double r = i % 2 ? 0.5 : 1, t = 6.283185307179586 * (double)i / (double)n;
           o.fmt("%.9f %.9f %g\n", r * std::cos(t), r * std::sin(t), 0);
         }
         for (long long i = 0; i < n; i++) o.put("3 0 " + std::to_string(i + 1) + " " + std::to_string((i + 1) % n + 1) + "\n");
       }},
      {"names.obj", "one g line of names \"a\" (two bytes a name)",
       [](out& o, long long b) {
         o.put("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\ng");
         o.fill(" a", b - 1);
         o.put("\n");
       }},
      {"corners.obj", "one face of corners 1 2 3 1 2 3 ... (two bytes a corner)",
       [](out& o, long long b) {
         o.put("v 0 0 0\nv 1 0 0\nv 0 1 0\nf");
         o.fill(" 1 2 3", b - 1);
         o.put("\n");
       }},
      {"line.obj", "one usemtl line of one name as long as the file",
       [](out& o, long long b) {
         o.put("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nusemtl ");
         o.fill("a", b - 1);
         o.put("\n");
       }},
      {"mtllib.obj", "one mtllib line of names of no file (two bytes a name)",
       [](out& o, long long b) {
         o.put("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nmtllib");
         o.fill(" a", b - 1);
         o.put("\n");
       }},
      {"grid.obj", "a grid of points and two triangles a cell (about 80 bytes a point)",
       [](out& o, long long b) {
         long long k = (long long)std::sqrt((double)b / 80);
         double v[3];
         for (long long i = 0; i < k * k; i++) gridpoint(i, k, v), o.fmt("v %.9g %.9g %.9g\n", v[0], v[1], v[2]);
         for (long long r = 0; r + 1 < k; r++)
           for (long long c = 0; c + 1 < k; c++) {
             long long a = r * k + c + 1;
             o.put("f " + std::to_string(a) + " " + std::to_string(a + 1) + " " + std::to_string(a + k + 1) + "\nf " +
                   std::to_string(a) + " " + std::to_string(a + k + 1) + " " + std::to_string(a + k) + "\n");
           }
       }},
      {"colours.obj", "a grid of triangles, each of its own points (joined), of vertex colours of every form: "
                      "numbers past 0..1, nan, 0e999, lines of four or five numbers, none (about 60 bytes a triangle)",
       [](out& o, long long b) {
         static const char* const cols[] = {"1 0 0", "0 1 0", "0 0 1", "2 -1 0.5", "nan 0 0", "0e999 1e999 -1e999",
                                            "0.5", "0.5 0.5", "", "0.25 0.5 0.75 1"};
         long long n = b / 60, k = (long long)std::sqrt((double)n) + 1;
         for (long long t = 0; t < n; t++) {
           double x = (double)(t % k), y = (double)(t / k);
           const double c[3][2] = {{x, y}, {x + 1, y}, {x, y + 1}};
           for (int j = 0; j < 3; j++)
             o.put("v " + std::to_string((long long)c[j][0]) + " " + std::to_string((long long)c[j][1]) + " 0 " +
                   cols[(3 * t + j) % 10] + "\n");
           o.put("f -3 -2 -1\n");
         }
       }},
      {"colours.ply", "binary PLY of a grid whose points carry red as a float (nan, past 0..1), green as a ushort "
                      "and blue as a char, and alpha (46 bytes a point with its two triangles)",
       [](out& o, long long b) {
         long long k = std::max(2ll, (long long)std::sqrt((double)b / 46)), nf = 2 * (k - 1) * (k - 1);
         o.put("ply\nformat binary_little_endian 1.0\nelement vertex " + std::to_string(k * k) +
               "\nproperty float x\nproperty float y\nproperty float z\nproperty float red\nproperty ushort green\n"
               "property char blue\nproperty uchar alpha\nelement face " + std::to_string(nf) +
               "\nproperty list uchar int vertex_indices\nend_header\n");
         for (long long i = 0; i < k * k; i++) {
           double v[3];
           gridpoint(i, k, v);
           for (double d : v) o.lef32((float)d);
           o.lef32(i % 7 == 0 ? NAN : (float)(i % 5) * 0.5f);
           unsigned char g[2] = {(unsigned char)(i * 37), (unsigned char)(i % 3)};
           char bl = (char)(i * 13), al = (char)255;
           o.put((const char*)g, 2);
           o.put(&bl, 1);
           o.put(&al, 1);
         }
         for (long long r = 0; r + 1 < k; r++)
           for (long long c = 0; c + 1 < k; c++) {
             long long a = r * k + c;
             for (long long t : {a, a + 1, a + k + 1, a, a + k + 1, a + k}) {
               if (t == a) o.put("\x03", 1);
               o.le32((uint32_t)t);
             }
           }
       }},
      {"redlist.ply", "text PLY whose points have a list named red and blue but no green, and faces with colours "
                      "(about 40 bytes a point)",
       [](out& o, long long b) {
         long long n = std::max(3ll, b / 40);
         o.put("ply\nformat ascii 1.0\nelement vertex " + std::to_string(n) +
               "\nproperty list uchar uchar red\nproperty float x\nproperty float y\nproperty float z\n"
               "property uchar blue\nelement face " + std::to_string(n / 3) +
               "\nproperty list uchar int vertex_indices\nproperty uchar red\nproperty uchar green\n"
               "property uchar blue\nend_header\n");
         for (long long i = 0; i < n; i++) o.put("2 9 9 " + std::to_string(i % 17) + " " + std::to_string(i / 17) + " 0 200\n");
         for (long long t = 0; t < n / 3; t++)
           o.put("3 " + std::to_string(3 * t) + " " + std::to_string(3 * t + 1) + " " + std::to_string(3 * t + 2) + " 1 2 3\n");
       }},
      {"elements.ply", "a header of elements of no records (12 bytes an element)",
       [](out& o, long long b) {
         o.put("ply\nformat ascii 1.0\n");
         o.fill("element a 0\n", b - 11);
         o.put("end_header\n");
       }},
      {"properties.ply", "a header of one element of properties (17 bytes a property)",
       [](out& o, long long b) {
         o.put("ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\nproperty float y\nproperty float z\n");
         o.fill("property uchar a\n", b - 11);
         o.put("end_header\n");
       }},
      {"comment.ply", "a header of one comment line as long as the file",
       [](out& o, long long b) {
         o.put("ply\nformat ascii 1.0\ncomment ");
         o.fill("a", b - 12);
         o.put("\nend_header\n");
       }},
      {"mesh.ply", "binary PLY of the most the readers take: a grid of a million points, two million triangles",
       [](out& o, long long b) {
         long long k = std::min(1000ll, (long long)std::sqrt((double)b / 38));
         long long nf = 2 * (k - 1) * (k - 1);
         o.put("ply\nformat binary_little_endian 1.0\nelement vertex " + std::to_string(k * k) +
               "\nproperty float x\nproperty float y\nproperty float z\nelement face " + std::to_string(nf) +
               "\nproperty list uchar int vertex_indices\nend_header\n");
         double v[3];
         for (long long i = 0; i < k * k; i++) {
           gridpoint(i, k, v);
           for (double d : v) o.lef32((float)d);
         }
         for (long long r = 0; r + 1 < k; r++)
           for (long long c = 0; c + 1 < k; c++) {
             uint32_t a = (uint32_t)(r * k + c), t[6] = {a, a + 1, a + (uint32_t)k + 1, a, a + (uint32_t)k + 1, a + (uint32_t)k};
             for (int h = 0; h < 2; h++) {
               o.put("\x03", 1);
               for (int j = 0; j < 3; j++) o.le32(t[3 * h + j]);
             }
           }
       }},
      {"textmesh.ply", "mesh.ply as text, as large as the bytes allow (about 80 bytes a point)",
       [](out& o, long long b) {
         long long k = std::min(1000ll, (long long)std::sqrt((double)b / 80));
         long long nf = 2 * (k - 1) * (k - 1);
         o.put("ply\nformat ascii 1.0\nelement vertex " + std::to_string(k * k) +
               "\nproperty float x\nproperty float y\nproperty float z\nelement face " + std::to_string(nf) +
               "\nproperty list uchar int vertex_indices\nend_header\n");
         double v[3];
         for (long long i = 0; i < k * k; i++) gridpoint(i, k, v), o.fmt("%.9g %.9g %.9g\n", v[0], v[1], v[2]);
         for (long long r = 0; r + 1 < k; r++)
           for (long long c = 0; c + 1 < k; c++) {
             long long a = r * k + c;
             o.put("3 " + std::to_string(a) + " " + std::to_string(a + 1) + " " + std::to_string(a + k + 1) + "\n3 " +
                   std::to_string(a) + " " + std::to_string(a + k + 1) + " " + std::to_string(a + k) + "\n");
           }
       }},
      {"distinct.off", "points all of another position (about 26 bytes a point), no faces: past a million refused",
       [](out& o, long long b) {
         long long n = b / 26;
         o.put("OFF\n" + std::to_string(n) + " 0 0\n");
         double v[3];
         for (long long i = 0; i < n; i++) randompoint(i, v), o.fmt("%.0f %.0f %.6g\n", v[0], v[1], v[2]);
       }},
      {"corners.off", "one face of corners 0 1 2 0 1 2 ... (two bytes a corner)",
       [](out& o, long long b) {
         long long n = (b - 40) / 6;
         o.put("OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n" + std::to_string(3 * n));
         for (long long i = 0; i < n; i++) o.put(" 0 1 2", 6);
         o.put("\n");
       }},
      {"sphere.stl", "binary STL of a sphere, 50 bytes a triangle (a 64 MB file: 640,000 points once joined)",
       [](out& o, long long b) {
         long long n = (long long)std::sqrt((double)(b - 84) / 100);
         char head[80] = {0};
         o.put(head, 80);
         o.le32((uint32_t)(2 * n * n));
         auto at = [&](long long i, long long j, float* p) {
           double t = 3.141592653589793 * (double)i / (double)n, q = 2 * 3.141592653589793 * (double)j / (double)n;
           p[0] = (float)(std::sin(t) * std::cos(q)), p[1] = (float)(std::sin(t) * std::sin(q)), p[2] = (float)std::cos(t);
         };
         for (long long i = 0; i < n; i++)
           for (long long j = 0; j < n; j++) {
             float c[4][3];
             at(i, j, c[0]), at(i + 1, j, c[1]), at(i + 1, (j + 1) % n, c[2]), at(i, (j + 1) % n, c[3]);
             const int tris[2][3] = {{0, 1, 2}, {0, 2, 3}};
             for (auto& t : tris) {
               for (int k = 0; k < 3; k++) o.lef32(0);
               for (int k : t)
                 for (int a = 0; a < 3; a++) o.lef32(c[k][a]);
               o.put("\0\0", 2);
             }
           }
       }},
      {"textsphere.stl", "sphere.stl as text STL (about 250 bytes a triangle)",
       [](out& o, long long b) {
         long long n = (long long)std::sqrt((double)b / 500);
         o.put("solid sphere\n");
         auto at = [&](long long i, long long j, double* p) {
           double t = 3.141592653589793 * (double)i / (double)n, q = 2 * 3.141592653589793 * (double)j / (double)n;
           p[0] = (float)(std::sin(t) * std::cos(q)), p[1] = (float)(std::sin(t) * std::sin(q)), p[2] = (float)std::cos(t);
         };
         for (long long i = 0; i < n; i++)
           for (long long j = 0; j < n; j++) {
             double c[4][3];
             at(i, j, c[0]), at(i + 1, j, c[1]), at(i + 1, (j + 1) % n, c[2]), at(i, (j + 1) % n, c[3]);
             const int tris[2][3] = {{0, 1, 2}, {0, 2, 3}};
             for (auto& t : tris) {
               o.put("  facet normal 0 0 0\n    outer loop\n");
               for (int k : t) o.fmt("      vertex %.9g %.9g %.9g\n", c[k][0], c[k][1], c[k][2]);
               o.put("    endloop\n  endfacet\n");
             }
           }
         o.put("endsolid sphere\n");
       }},
      {"distinct.stl", "text STL of one facet of vertices all of another position (about 30 bytes a vertex)",
       [](out& o, long long b) {
         o.put("solid s\nfacet normal 0 0 1\nouter loop\n");
         double v[3];
         for (long long i = 0; o.n + 64 < b; i++) randompoint(i, v), o.fmt("vertex %.0f %.0f %.6g\n", v[0], v[1], v[2]);
         o.put("endloop\nendfacet\nendsolid\n");
       }},
  };
  *count = (int)(sizeof s / sizeof s[0]);
  return s;
}

inline const shape* findshape(const std::string& name) {
  int n;
  const shape* s = shapes(&n);
  for (int i = 0; i < n; i++)
    if (name == s[i].name) return &s[i];
  return nullptr;
}

// Writes shape name of about bytes bytes to path; false for no such shape or no file.
inline bool writeshape(const std::string& name, long long bytes, const std::string& path) {
  const shape* s = findshape(name);
  if (!s) return false;
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  out o{f};
  s->write(o, bytes);
  return fclose(f) == 0;
}

}  // namespace modelgen
