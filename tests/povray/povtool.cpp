// Helper of the POV-Ray checks.
//
//   povtool write CASE WRITER DIR   puts mesh CASE (tet, sphere) into the
//       store and calls WRITER (smoothnorm, smoothnorm2) as a script would,
//       through a host that performs each "/write FILE TEXT" by appending TEXT
//       to DIR/FILE; the scene text goes to DIR/CASE.nrm. For smoothnorm2 it
//       also writes the lists that a script writes itself: DIR/CASE.vtx
//       (vertex_vectors) and DIR/CASE.fce (face_indices, numbered from 0).
//   povtool script CASE WRITER       prints the host script that does the same
//       through the simulator: the mesh loaded in batches with loadpnt and
//       loadfce, the two lists written with the script's own /write lines,
//       then the writer called.
//   povtool check IMAGE.ppm          succeeds when the rendered image is not
//       blank: some pixels differ from the background in its corner.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "../unit/normals_shapes.h"
#include "host.h"

namespace {

std::string outdir;
std::string failure;

// The host's /write: append the text and a line end to the named file.
int writehost(hostobj*, unsigned msg, char* block) {
  std::string line = block;
  const std::string cmd = "/write ";
  size_t sp = line.find(' ', cmd.size());
  if (msg != WM_MCOMMAND || line.compare(0, cmd.size(), cmd) != 0 || sp == std::string::npos) {
    failure = "unexpected host request: " + line;
    return 0;
  }
  std::ofstream f(outdir + "/" + line.substr(cmd.size(), sp - cmd.size()), std::ios::app | std::ios::binary);
  f << line.substr(sp + 1) << "\n";
  return 1;
}

std::string num(double v) {
  char b[32];
  snprintf(b, sizeof b, "%.17g", v);
  return b;
}

// The vertex_vectors and face_indices blocks, one line each, as a script
// writes them (face indices numbered from 0).
std::vector<std::string> listlines(const meshdef& m, bool faces) {
  std::vector<std::string> r{faces ? "face_indices {" : "vertex_vectors {"};
  size_t n = faces ? m.fce.size() : m.pnt.size();
  r.push_back(std::to_string(n) + ",");
  for (size_t i = 0; i < n; i++) {
    std::string sep = i + 1 < n ? "," : "";
    if (faces) {
      auto& c = m.fce[i];
      r.push_back("<" + std::to_string(c[0] - 1) + "," + std::to_string(c[1] - 1) + "," + std::to_string(c[2] - 1) + ">" + sep);
    } else {
      const vec3& p = m.pnt[i];
      r.push_back("<" + num(p.x) + "," + num(p.y) + "," + num(p.z) + ">" + sep);
    }
  }
  r.push_back("}");
  return r;
}

struct job {
  meshdef m;
  std::string nrm, arg;  // the writer's file, its argument text
  bool two;              // smoothnorm2: the script writes the two lists too
};

bool makejob(const std::string& which, const std::string& writer, job& j) {
  double angle;
  if (which == "tet") {
    j.m = tetra();
    angle = 130;
  } else if (which == "sphere") {
    j.m = sphere(12, 24);
    angle = 60;
  } else {
    std::cerr << "unknown mesh " << which << "\n";
    return false;
  }
  if (writer != "smoothnorm" && writer != "smoothnorm2") {
    std::cerr << "unknown writer " << writer << "\n";
    return false;
  }
  j.two = writer == "smoothnorm2";
  j.nrm = which + ".nrm";
  j.arg = num(angle) + " 1 " + j.nrm + (j.two ? "" : " 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
  return true;
}

int write(const std::string& which, const std::string& writer, const std::string& dir) {
  job j;
  if (!makejob(which, writer, j)) return 2;
  outdir = dir;
  std::remove((dir + "/" + j.nrm).c_str());
  putmesh(j.m);
  hostobj host{writehost};
  char data[DATACAP];
  snprintf(data, sizeof data, "%s", j.arg.c_str());
  (j.two ? v_smoothnorm2 : v_smoothnorm)(&host, nullptr, data, nullptr, 1, 0);
  if (j.two)
    for (bool faces : {false, true}) {
      std::ofstream f(dir + "/" + which + (faces ? ".fce" : ".vtx"), std::ios::binary);
      for (auto& l : listlines(j.m, faces)) f << l << "\n";
    }
  if (!failure.empty()) {
    std::cerr << failure << "\n";
    return 1;
  }
  return 0;
}

// Batches of records "a:b:c" after "START:0:0:", each call's argument within
// the host's data buffer.
void batches(const std::string& proc, const std::vector<std::string>& recs) {
  size_t i = 0;
  while (i < recs.size()) {
    std::string arg = std::to_string(i + 1) + ":0:0";
    while (i < recs.size() && arg.size() + 1 + recs[i].size() < DATACAP - 100) arg += ":" + recs[i++];
    std::cout << "/dll vertigon.dll " << proc << " " << arg << "\n";
  }
}

int script(const std::string& which, const std::string& writer) {
  job j;
  if (!makejob(which, writer, j)) return 2;
  std::cout << "; " << which << " through " << writer << " (written by povtool)\n";
  std::vector<std::string> pts, fcs;
  for (const vec3& p : j.m.pnt) pts.push_back(num(p.x) + " " + num(p.y) + " " + num(p.z));
  for (auto& c : j.m.fce) fcs.push_back(std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]));
  batches("loadpnt", pts);
  batches("loadfce", fcs);
  if (j.two)
    for (bool faces : {false, true})
      for (auto& l : listlines(j.m, faces)) std::cout << "/write " << which << (faces ? ".fce " : ".vtx ") << l << "\n";
  std::cout << "/dll vertigon.dll " << writer << " " << j.arg << "\n";
  return 0;
}

// Binary PPM (P6) as POV-Ray writes it, comment lines included.
int check(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::string magic;
  f >> magic;
  int field[3], got = 0;
  while (got < 3 && f) {
    f >> std::ws;
    if (f.peek() == '#') {
      std::string skip;
      std::getline(f, skip);
      continue;
    }
    f >> field[got++];
  }
  if (magic != "P6" || got < 3 || field[2] != 255) {
    std::cerr << path << ": not an 8-bit P6 image\n";
    return 1;
  }
  f.get();
  long w = field[0], h = field[1];
  std::vector<unsigned char> px((size_t)(w * h * 3));
  f.read((char*)px.data(), (std::streamsize)px.size());
  if (f.gcount() != (std::streamsize)px.size()) {
    std::cerr << path << ": image cut short\n";
    return 1;
  }
  long lit = 0;
  for (long i = 0; i < w * h; i++) lit += memcmp(&px[(size_t)i * 3], &px[0], 3) != 0;
  std::cout << path << ": " << w << "x" << h << ", " << lit << " pixels differ from the background\n";
  if (lit * 50 < w * h) {
    std::cerr << path << ": blank image (under 2% of pixels drawn)\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  if (a.size() == 4 && a[0] == "write") return write(a[1], a[2], a[3]);
  if (a.size() == 3 && a[0] == "script") return script(a[1], a[2]);
  if (a.size() == 2 && a[0] == "check") return check(a[1]);
  std::cerr << "usage: povtool write CASE WRITER DIR | povtool script CASE WRITER | povtool check IMAGE.ppm\n";
  return 2;
}
