// vmesh: model conversion and preview for vertigon's file loaders.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "geom.h"

// A triangle mesh as the library holds it: points, faces of three 0-based
// point indices, and a colour per face (RGB integer; 0: the default colour).
struct vmodel {
  std::vector<vec3> pnt;
  std::vector<std::array<int, 3>> fce;
  std::vector<int> fcol;
};

struct previewopts {
  std::string dir;    // where the images, the script and the model files go
  std::string name;   // base name of the model files in dir
  std::string vhost;  // the vhost program
  std::string pov;    // POV-Ray scene to write (empty: none)
  int mode, views, width, height;
  bool labels, colour, quiet;
  bool pic;           // draw with dobjpic, one picture a view, rather than dobjbuf
  int samples;        // modes 4 and 5: samples per pixel, 1 or 4
};

struct vbox {
  vec3 lo, hi;
};

vbox bounds(const vmodel& m);                      // the bounding box of the points
std::string numtext(double v);                     // shortest text that reads back as v
std::string pnttext(const vmodel& m);              // the point file: "x y z" lines, CRLF
std::string fcetext(const vmodel& m, bool colour); // the face file: "a b c [colour]" lines, 1-based, CRLF
std::string previewscript(const vmodel& m, const previewopts& p); // the vhost script that draws the views
void preview(const vmodel& m, const previewopts& p);              // writes dir, runs vhost, checks the images
