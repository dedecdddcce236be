// Small meshes for the normal export tests, put straight into object 0, and
// the writers called through a recording host.
#pragma once

#include <string>
#include <vector>

#include "harness.h"
#include "normals.h"
#include "normals_shapes.h"
#include "numtext.h"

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
