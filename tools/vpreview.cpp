// vmesh's preview: a vhost script that loads the model through the library's
// file loaders and draws it with dobjbuf (or dobjpic) from views around it, saving each
// view and a contact sheet of all of them; and, on request, a POV-Ray scene
// from the normals that smoothnorm2 writes.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "vmesh.h"

namespace {

std::string num(double v) { return numtext(v); }

std::string vec(const vec3& v) { return num(v.x) + " " + num(v.y) + " " + num(v.z); }

struct sphere {
  vec3 c;
  double r;
};

sphere enclose(const vmodel& m) {
  vbox bx = bounds(m);
  const vec3 &lo = bx.lo, &hi = bx.hi;
  sphere s{{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2}, 0};
  for (auto& p : m.pnt)
    s.r = std::max(s.r, std::sqrt((p.x - s.c.x) * (p.x - s.c.x) + (p.y - s.c.y) * (p.y - s.c.y) +
                                  (p.z - s.c.z) * (p.z - s.c.z)));
  if (s.r == 0) s.r = 1;
  return s;
}

constexpr double TILT = -20 * PI / 180;  // views look down on the model a little
constexpr double DIST = 3;              // eye distance in bounding radii
constexpr int DEFCOL = 176 + 256 * 196 + 65536 * 222;  // light steel blue for faces without colour

// The columns of the view matrix for the view at turn t: a turn about the
// model's y axis, a tilt about x, and y mirrored, since screen y grows
// downward while models have y up.
void axes(double t, vec3 ax[3]) {
  double c = std::cos(t), s = std::sin(t), ct = std::cos(TILT), st = std::sin(TILT);
  // R = Rx(tilt) * Ry(t); M = diag(1, -1, 1) * R
  double r[3][3] = {{c, 0, s}, {st * s, ct, -st * c}, {-ct * s, st, ct * c}};
  for (int j = 0; j < 3; j++) ax[j] = {r[0][j], -r[1][j], r[2][j]};
}

void mkdirs(const std::string& dir) {
  std::string p;
  std::stringstream ss(dir);
  std::string part;
  if (!dir.empty() && dir[0] == '/') p = "/";
  while (std::getline(ss, part, '/')) {
    if (part.empty()) continue;
    p += part + "/";
    mkdir(p.c_str(), 0777);
  }
  struct stat st;
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    fprintf(stderr, "vmesh: cannot create %s\n", dir.c_str());
    exit(1);
  }
}

void write(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
  if (!f) {
    fprintf(stderr, "vmesh: cannot write %s\n", path.c_str());
    exit(1);
  }
}

std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The POV-Ray scene: the model's points and faces, with the normal blocks of
// smoothnorm2's output placed where mesh2 wants them (normal vectors before
// the face indices, normal indices after).
bool writepov(const vmodel& m, const previewopts& p) {
  std::string nrm = slurp(p.dir + "/" + p.name + ".nrm");
  std::string crlf;
  for (char ch : nrm)
    if (ch != '\r') crlf += ch;
  size_t split = crlf.find("normal_indices {");
  if (crlf.find("normal_vectors {") != 0 || split == std::string::npos) return false;
  sphere b = enclose(m);
  std::ostringstream s;
  s << "// " << p.name << ": smooth-shaded from the normals vertigon's smoothnorm2 wrote\n"
    << "#version 3.7;\n"
    << "global_settings { assumed_gamma 1.0 }\n"
    << "camera { location <" << num(b.c.x + b.r * 1.7) << "," << num(b.c.y + b.r * 0.9) << "," << num(b.c.z + b.r * 2.0)
    << "> look_at <" << num(b.c.x) << "," << num(b.c.y) << "," << num(b.c.z) << "> angle 45 right x*"
    << p.width << "/" << p.height << " }\n"
    << "light_source { <" << num(b.c.x - b.r * 4) << "," << num(b.c.y + b.r * 6) << "," << num(b.c.z + b.r * 5)
    << "> color rgb 1 }\n"
    << "light_source { <" << num(b.c.x + b.r * 5) << "," << num(b.c.y + b.r * 2) << "," << num(b.c.z + b.r * 3)
    << "> color rgb 0.4 shadowless }\n"
    << "background { color rgb <0.12,0.14,0.2> }\n"
    << "mesh2 {\n  vertex_vectors {\n    " << m.pnt.size();
  for (auto& q : m.pnt) s << ",\n    <" << num(q.x) << "," << num(q.y) << "," << num(q.z) << ">";
  s << "\n  }\n" << crlf.substr(0, split) << "  face_indices {\n    " << m.fce.size();
  for (auto& f : m.fce) s << ",\n    <" << f[0] << "," << f[1] << "," << f[2] << ">";
  s << "\n  }\n"
    << crlf.substr(split) << "  texture { pigment { color rgb <0.85,0.62,0.35> } finish { phong 0.5 } }\n"
    << "  scale <1,1,-1>  // the model's right-handed frame in POV-Ray's left-handed one\n}\n";
  write(p.pov, s.str());
  return true;
}

}  // namespace

std::string previewscript(const vmodel& m, const previewopts& p) {
  sphere b = enclose(m);
  int cols = (int)std::ceil(std::sqrt((double)p.views)), rows = (p.views + cols - 1) / cols;
  double scale = 1 / b.r;
  // A bounding radius at the eye distance spans 0.42 of the smaller side.
  double focal = 0.42 * std::min(p.width, p.height) * DIST;
  std::ostringstream s;
  s << "; vmesh preview of " << p.name << ": " << p.views << " views, mode " << p.mode
    << (p.samples > 1 ? ", " + std::to_string(p.samples) + " samples" : "") << "\n"
    << "/window -p @vbuf 0 0 " << p.width << " " << p.height << "\n"
    << "/window -p @vview 0 0 " << p.width << " " << p.height << "\n"
    << "/window -p @vsheet 0 0 " << p.width * cols << " " << p.height * rows << "\n"
    << "/dll vertigon.dll loadpntfile 0:1:" << m.pnt.size() << ":" << p.name << ".pnt\n"
    << "/dll vertigon.dll loadfcefile 0:1:" << m.fce.size() << ":" << p.name << ".fce\n";
  for (int i = 0; i < p.views; i++) {
    vec3 ax[3];
    axes(2 * PI * i / p.views, ax);
    // Centre the model: shift = -M c * scale; the eye sits DIST radii away.
    vec3 mc{ax[0].x * b.c.x + ax[1].x * b.c.y + ax[2].x * b.c.z, ax[0].y * b.c.x + ax[1].y * b.c.y + ax[2].y * b.c.z,
             ax[0].z * b.c.x + ax[1].z * b.c.y + ax[2].z * b.c.z};
    vec3 shift{-mc.x * scale, -mc.y * scale, -mc.z * scale};
    char file[32];
    snprintf(file, sizeof file, "view%02d.png", i + 1);
    s << "; view " << i + 1 << "\n"
      << "/clear @vview\n"
      << "/dll vertigon.dll " << (p.pic ? "dobjpic" : "dobjbuf") << " @vbuf @vview " << DEFCOL << " " << num(scale) << " " << p.width / 2 << " "
      << p.height / 2 << " 0 " << p.mode << " 1 " << (p.labels ? 1 : 0) << " " << (int)focal << " " << vec(ax[0])
      << " " << vec(ax[1]) << " " << vec(ax[2]) << " " << vec(shift) << " 0 0 " << num(-DIST)
      << " -0.35 -0.5 -1 30 12" << (p.mode >= 4 ? " 60 " + std::to_string(p.samples) : "") << "\n"
      << "/drawsave @vview " << file << "\n"
      << "/drawcopy @vview 0 0 " << p.width << " " << p.height << " @vsheet " << (i % cols) * p.width << " "
      << (i / cols) * p.height << "\n";
  }
  s << "/drawsave @vsheet sheet.png\n";
  if (!p.pov.empty()) s << "/dll vertigon.dll smoothnorm2 60 0 " << p.name << ".nrm\n";
  return s.str();
}

void preview(const vmodel& m, const previewopts& p) {
  mkdirs(p.dir);
  write(p.dir + "/" + p.name + ".pnt", pnttext(m));
  write(p.dir + "/" + p.name + ".fce", fcetext(m, p.colour));
  write(p.dir + "/preview.vhs", previewscript(m, p));
  remove((p.dir + "/" + p.name + ".nrm").c_str());  // smoothnorm2 appends
  if (!p.quiet) fprintf(stderr, "vmesh: drawing %d views through vhost\n", p.views);
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(p.dir.c_str()) != 0) _exit(127);
    execl(p.vhost.c_str(), p.vhost.c_str(), "-o", "preview.log", "preview.vhs", (char*)nullptr);
    _exit(127);
  }
  int st = 0;
  if (pid < 0 || waitpid(pid, &st, 0) < 0 || !WIFEXITED(st) || WEXITSTATUS(st) != 0) {
    fprintf(stderr, "vmesh: vhost (%s) failed on %s/preview.vhs; see %s/preview.log\n", p.vhost.c_str(),
            p.dir.c_str(), p.dir.c_str());
    exit(1);
  }
  printf("wrote %d views and sheet.png to %s (script: %s/preview.vhs)\n", p.views, p.dir.c_str(), p.dir.c_str());
  if (!p.pov.empty()) {
    if (!writepov(m, p)) {
      fprintf(stderr, "vmesh: %s/%s.nrm is not smoothnorm2's output\n", p.dir.c_str(), p.name.c_str());
      exit(1);
    }
    printf("wrote %s (render it with: povray +W%d +H%d -D +A %s)\n", p.pov.c_str(), p.width, p.height,
           p.pov.c_str());
  }
}
