// Helper of the POV-Ray checks.
//
//   povtool write CASE WRITER DIR   puts mesh CASE (tet, sphere) into the
//       store and calls WRITER (smoothnorm, smoothnorm2) as a script would,
//       through a host that performs each "/write FILE TEXT" by appending TEXT
//       to DIR/FILE; the scene text goes to DIR/CASE.nrm. For smoothnorm2 it
//       also writes the lists that a script writes itself: DIR/CASE.vtx
//       (vertex_vectors) and DIR/CASE.fce (face_indices, numbered from 0).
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

void writelists(const meshdef& m, const std::string& base) {
  std::ofstream v(base + ".vtx", std::ios::binary), f(base + ".fce", std::ios::binary);
  v.precision(17);
  v << "vertex_vectors {\n" << m.pnt.size();
  for (const vec3& p : m.pnt) v << ",\n<" << p.x << "," << p.y << "," << p.z << ">";
  v << "\n}\n";
  f << "face_indices {\n" << m.fce.size();
  for (auto& c : m.fce) f << ",\n<" << c[0] - 1 << "," << c[1] - 1 << "," << c[2] - 1 << ">";
  f << "\n}\n";
}

int write(const std::string& which, const std::string& writer, const std::string& dir) {
  meshdef m;
  double angle;
  if (which == "tet") {
    m = tetra();
    angle = 130;
  } else if (which == "sphere") {
    m = sphere(12, 24);
    angle = 60;
  } else {
    std::cerr << "unknown mesh " << which << "\n";
    return 2;
  }
  outdir = dir;
  std::string file = which + ".nrm";
  std::remove((dir + "/" + file).c_str());
  putmesh(m);
  hostobj host{writehost};
  char data[DATACAP];
  std::string arg = std::to_string(angle) + " 1 " + file;
  if (writer == "smoothnorm") {
    arg += " 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
    snprintf(data, sizeof data, "%s", arg.c_str());
    v_smoothnorm(&host, nullptr, data, nullptr, 1, 0);
  } else if (writer == "smoothnorm2") {
    snprintf(data, sizeof data, "%s", arg.c_str());
    v_smoothnorm2(&host, nullptr, data, nullptr, 1, 0);
    writelists(m, dir + "/" + which);
  } else {
    std::cerr << "unknown writer " << writer << "\n";
    return 2;
  }
  if (!failure.empty()) {
    std::cerr << failure << "\n";
    return 1;
  }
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
  if (a.size() == 2 && a[0] == "check") return check(a[1]);
  std::cerr << "usage: povtool write CASE WRITER DIR | povtool check IMAGE.ppm\n";
  return 2;
}
