// Meshes for the normal export's tests, benchmarks and POV-Ray checks, put
// straight into object 0.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "support.h"
#include "scene.h"

struct meshdef {
  std::vector<vec3> pnt;
  std::vector<std::array<int, 3>> fce;
};

inline void putmesh(const meshdef& m) {
  objreset();
  meshobj& o = objtab[0];
  for (size_t i = 0; i < m.pnt.size(); i++) o.pnt[i + 1] = m.pnt[i];
  for (size_t f = 0; f < m.fce.size(); f++)
    for (int j = 0; j < 3; j++) o.fce[f + 1][j] = m.fce[f][j];
  o.npnt = (int)m.pnt.size();
  o.nfce = (int)m.fce.size();
}

// Faces (1,3,2) (1,2,4) (1,4,3) (2,3,4): normals +z, +y, +x and (-1,-1,-1)/sqrt 3.
inline meshdef tetra() {
  return {{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}}, {{1, 3, 2}, {1, 2, 4}, {1, 4, 3}, {2, 3, 4}}};
}

// Two triangles on the edge 1-2, normals (0,0,-1) and (0,1,0): 90 degrees apart.
inline meshdef perpendicular() {
  return {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{1, 2, 3}, {1, 2, 4}}};
}

// A unit sphere of rings x segs quads split in two (poles as fans), faces
// turned the same way; and a flat grid of w x h squares, two faces each.
inline meshdef sphere(int rings, int segs) {
  meshdef m;
  m.pnt.push_back({0, 0, 1});
  for (int r = 1; r < rings; r++)
    for (int s = 0; s < segs; s++) {
      double t = PI * r / rings, u = 2 * PI * s / segs;
      m.pnt.push_back({std::sin(t) * std::cos(u), std::sin(t) * std::sin(u), std::cos(t)});
    }
  m.pnt.push_back({0, 0, -1});
  int south = (int)m.pnt.size();
  auto at = [&](int r, int s) { return 2 + (r - 1) * segs + (s % segs); };
  for (int s = 0; s < segs; s++) m.fce.push_back({1, at(1, s), at(1, s + 1)});
  for (int r = 1; r + 1 < rings; r++)
    for (int s = 0; s < segs; s++) {
      m.fce.push_back({at(r, s), at(r + 1, s), at(r + 1, s + 1)});
      m.fce.push_back({at(r, s), at(r + 1, s + 1), at(r, s + 1)});
    }
  for (int s = 0; s < segs; s++) m.fce.push_back({south, at(rings - 1, s + 1), at(rings - 1, s)});
  return m;
}

inline meshdef flatgrid(int w, int h) {
  meshdef m;
  for (int y = 0; y <= h; y++)
    for (int x = 0; x <= w; x++) m.pnt.push_back({(double)x, (double)y, 0});
  auto at = [&](int x, int y) { return 1 + y * (w + 1) + x; };
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      m.fce.push_back({at(x, y), at(x + 1, y), at(x + 1, y + 1)});
      m.fce.push_back({at(x, y), at(x + 1, y + 1), at(x, y + 1)});
    }
  return m;
}

