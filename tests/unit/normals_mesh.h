// Small meshes for the normal export tests, put straight into object 0, and
// the writers called through a recording host.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "harness.h"
#include "normals.h"
#include "numtext.h"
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

// "x,y,z" with six decimals, as the writers print them.
inline std::string fmt6(const vec3& v) {
  char b[TEXTCAP];
  txt t = txtopen(b, sizeof b);
  txtfix(t, v.x, 6);
  txtchr(t, ',');
  txtfix(t, v.y, 6);
  txtchr(t, ',');
  txtfix(t, v.z, 6);
  return b;
}

struct written {
  int code;
  std::string data;
  std::vector<std::string> cmds;  // the command lines, without the recorder's "cmd "
};

inline written runwriter(procfn fn, const std::string& arg) {
  rechost h;
  callres r = callproc(fn, arg, &h);
  written w{r.code, r.data, {}};
  for (auto& l : h.log) {
    EXPECT_EQ(l.compare(0, 4, "cmd "), 0) << l;
    w.cmds.push_back(l.substr(4));
  }
  return w;
}

// Lines "/write NAME " + each of body.
inline std::vector<std::string> writes(const std::string& name, const std::vector<std::string>& body) {
  std::vector<std::string> r;
  for (auto& b : body) r.push_back("/write " + name + " " + b);
  return r;
}
