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
//   povtool shade IMAGE.ppm LX LY LZ  succeeds when IMAGE shades as a
//       smooth sphere does under a light in direction L, seen along +z with
//       y up: along the line through the disc's centre toward the light, the
//       brightness rises and falls over a wide range, smoothly (no step much
//       larger than the line's mean step, as facets would make), and peaks
//       where the sphere's normal meets the light, within a tenth of the
//       radius.
//   povtool spoil FILE WRITER HOW    replaces the normals in a writer's scene
//       text, for the check's own test: HOW "z" or "y" makes every normal
//       <0,0,1> or <0,1,0>; "flat" (smoothnorm) gives each corner its face's
//       normal, as a mesh without smoothing shades.
//
// povmesh writes the whole mesh2 from a model that loadmodel read: for it
// CASE "ball" is a sphere whose faces are coloured by the axis their centre
// lies along (+x red, -x cyan, +y green, -y magenta, +z blue, -z yellow),
// and "sphere" the plain sphere of the other writers.
//   povtool model CASE DIR           writes DIR/CASE.obj (and DIR/ball.mtl).
//   povtool write CASE povmesh DIR   writes the model, loads it (loadmodel)
//       and calls povmesh, which writes "DIR/CASE mesh.inc" (a name with a
//       space, quoted).
//   povtool script CASE povmesh      prints the host script: loadmodel, then
//       povmesh; for the ball also a dobjview frame of the view below, saved
//       as view.bmp.
//   povtool regions IMAGE YAW PITCH [ANGLE]  succeeds when IMAGE (PPM or
//       BMP) shows the ball turned as dobjview turns it (YAW about y, then
//       PITCH about x) and seen from 3 radii along -z, as dobjview sees it:
//       at points across the disc (measured from its pixels) the colour is
//       that of the region the view's ray meets. With ANGLE, POV-Ray's
//       camera angle, the disc must also lie where that camera puts it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "normals_shapes.h"
#include "host.h"

namespace {

std::string outdir;
std::string failure;

// The host's /write: append the text and a line end to the named file (a
// quoted name may hold spaces).
int writehost(hostobj*, unsigned msg, char* block) {
  std::string line = block;
  const std::string cmd = "/write ";
  size_t at = cmd.size(), sp = std::string::npos;
  bool quoted = line.compare(0, at, cmd) == 0 && line.size() > at && line[at] == '"';
  size_t end = quoted ? line.find('"', at + 1) : line.find(' ', at);
  if (end != std::string::npos) sp = quoted ? end + 1 : end;
  if (msg != WM_MCOMMAND || line.compare(0, at, cmd) != 0 || sp >= line.size() || line[sp] != ' ') {
    failure = "unexpected host request: " + line;
    return 0;
  }
  std::string file = quoted ? line.substr(at + 1, end - at - 1) : line.substr(at, sp - at);
  std::ofstream f(outdir + "/" + file, std::ios::app | std::ios::binary);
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
  char data[DATAMAX];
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
    while (i < recs.size() && arg.size() + 1 + recs[i].size() < DATAMAX - 100) arg += ":" + recs[i++];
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
struct image {
  long w = 0, h = 0;
  std::vector<unsigned char> px;
  int lum(long x, long y) const {  // brightness 0..765
    const unsigned char* p = &px[(size_t)((y * w + x) * 3)];
    return p[0] + p[1] + p[2];
  }
};

bool readppm(const std::string& path, image& im) {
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
    return false;
  }
  f.get();
  im.w = field[0], im.h = field[1];
  im.px.resize((size_t)(im.w * im.h * 3));
  f.read((char*)im.px.data(), (std::streamsize)im.px.size());
  if (f.gcount() != (std::streamsize)im.px.size()) {
    std::cerr << path << ": image cut short\n";
    return false;
  }
  return true;
}

// A 24-bit uncompressed BMP, as the host's /drawsave writes it, into the
// same rows (top first, RGB).
bool readbmp(const std::string& path, image& im) {
  std::ifstream f(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  auto u32 = [&](size_t at) { return (long)(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (unsigned)b[at + 3] << 24); };
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || (b[28] | b[29] << 8) != 24 || u32(30) != 0) {
    std::cerr << path << ": not a 24-bit uncompressed BMP\n";
    return false;
  }
  long off = u32(10), w = u32(18), h = (int)u32(22);
  bool up = h > 0;  // rows from the bottom
  h = std::labs(h);
  long row = (w * 3 + 3) / 4 * 4;
  if (w <= 0 || (size_t)(off + row * h) > b.size()) {
    std::cerr << path << ": BMP cut short\n";
    return false;
  }
  im.w = w, im.h = h;
  im.px.resize((size_t)(w * h * 3));
  for (long y = 0; y < h; y++)
    for (long x = 0; x < w; x++) {
      const unsigned char* q = &b[(size_t)(off + (up ? h - 1 - y : y) * row + x * 3)];
      unsigned char* d = &im.px[(size_t)((y * w + x) * 3)];
      d[0] = q[2], d[1] = q[1], d[2] = q[0];
    }
  return true;
}

bool readimage(const std::string& path, image& im) {
  return path.size() > 4 && path.compare(path.size() - 4, 4, ".bmp") == 0 ? readbmp(path, im) : readppm(path, im);
}

int check(const std::string& path) {
  image im;
  if (!readimage(path, im)) return 1;
  long lit = 0;
  for (long i = 0; i < im.w * im.h; i++) lit += memcmp(&im.px[(size_t)i * 3], &im.px[0], 3) != 0;
  std::cout << path << ": " << im.w << "x" << im.h << ", " << lit << " pixels differ from the background\n";
  if (lit * 50 < im.w * im.h) {
    std::cerr << path << ": blank image (under 2% of pixels drawn)\n";
    return 1;
  }
  return 0;
}

// Shading limits. Measured on the 12 x 24 sphere at 240 x 240: smoothed
// normals give a largest step of 3.6 mean steps and the peak 5 pixels (of a
// radius of 94) from where the exact sphere's is; faceted shading steps by
// 45 mean steps, a constant normal varies by 3% of the brightness.
constexpr double STEPRATIO = 8.0;  // largest step / mean step along the line
constexpr double MINRANGE = 0.3;   // brightness range / brightest
constexpr double PEAKOFF = 0.1;    // peak's distance from its place / radius
constexpr int MARGIN = 4;          // pixels kept off the outline

int shade(const std::string& path, double lx, double ly, double lz) {
  image im;
  if (!readppm(path, im)) return 1;
  // The disc: the lit pixels' centre and the radius of their area.
  double cx = 0, cy = 0, n = 0;
  for (long i = 0; i < im.w * im.h; i++)
    if (im.lum(i % im.w, i / im.w) > 0) cx += (double)(i % im.w), cy += (double)(i / im.w), n++;
  if (n * 10 < (double)(im.w * im.h)) {
    std::cerr << path << ": the sphere covers under a tenth of the picture\n";
    return 1;
  }
  cx /= n, cy /= n;
  double r = std::sqrt(n / PI);
  double ll = std::sqrt(lx * lx + ly * ly + lz * lz), dl = std::hypot(lx, ly);
  double dx = lx / dl, dy = -ly / dl;  // picture rows run down
  std::vector<int> prof;
  int reach = (int)r - MARGIN;
  for (int t = -reach; t <= reach; t++) {
    long x = std::lround(cx + dx * t), y = std::lround(cy + dy * t);
    if (x < 0 || y < 0 || x >= im.w || y >= im.h) return 1;
    prof.push_back(im.lum(x, y));
  }
  int top = 0, low = 765, at = 0, big = 0;
  double steps = 0;
  for (size_t i = 0; i < prof.size(); i++) {
    if (prof[i] > top) top = prof[i], at = (int)i - reach;
    low = std::min(low, prof[i]);
    if (i) {
      int d = std::abs(prof[i] - prof[i - 1]);
      steps += d, big = std::max(big, d);
    }
  }
  double mean = steps / (double)(prof.size() - 1), want = r * dl / ll;
  std::cout << path << ": brightness " << low << " to " << top << " along the light's line, largest step " << big
            << " (mean " << mean << "), peak " << at << " pixels from the centre where " << want
            << " is expected (radius " << r << ")\n";
  bool ok = top > 0 && (double)(top - low) >= MINRANGE * top && (double)big <= STEPRATIO * mean &&
            std::fabs(at - want) <= PEAKOFF * r;
  if (!ok) std::cerr << path << ": does not shade as a smooth sphere\n";
  return ok ? 0 : 1;
}

// The numbers of a vector line "<x,y,z>" or "<x,y,z>,".
bool readvec(const std::string& l, vec3& v) {
  return sscanf(l.c_str(), "<%lf,%lf,%lf>", &v.x, &v.y, &v.z) == 3;
}

std::string vecstr(const vec3& v, bool comma) {
  return "<" + num(v.x) + "," + num(v.y) + "," + num(v.z) + ">" + (comma ? "," : "");
}

int spoil(const std::string& path, const std::string& writer, const std::string& how) {
  std::ifstream f(path, std::ios::binary);
  std::vector<std::string> lines;
  bool crlf = false;
  for (std::string l; std::getline(f, l);) {
    crlf = crlf || (!l.empty() && l.back() == '\r');
    lines.push_back(l.substr(0, l.find_last_not_of('\r') + 1));
  }
  f.close();
  vec3 fixed = how == "y" ? vec3{0, 1, 0} : vec3{0, 0, 1};
  if (writer == "smoothnorm2" && (how == "y" || how == "z")) {
    // The lines of the normal_vectors block after its count.
    bool in = false;
    for (size_t i = 0; i < lines.size(); i++) {
      vec3 v;
      if (lines[i] == "normal_vectors {") in = true;
      else if (lines[i] == "}") in = false;
      else if (in && readvec(lines[i], v)) lines[i] = vecstr(fixed, lines[i].back() == ',');
    }
  } else if (writer == "smoothnorm" && (how == "flat" || how == "y" || how == "z")) {
    // smooth_triangle { p1, n1, p2, n2, p3, n3 }: one vector a line.
    for (size_t i = 0; i + 6 < lines.size(); i++) {
      if (lines[i] != "smooth_triangle {") continue;
      vec3 p[3], n;
      for (int j = 0; j < 3; j++)
        if (!readvec(lines[i + 1 + 2 * j], p[j])) {
          std::cerr << path << ": no corner at line " << i + 2 + 2 * j << "\n";
          return 2;
        }
      n = veccross(vecsub(p[1], p[0]), vecsub(p[2], p[0]));
      if (how == "y" || how == "z") n = fixed;
      for (int j = 0; j < 3; j++) lines[i + 2 + 2 * j] = vecstr(n, j < 2);
    }
  } else {
    std::cerr << "cannot spoil " << writer << " as " << how << "\n";
    return 2;
  }
  std::ofstream o(path, std::ios::binary);
  for (auto& l : lines) o << l << (crlf ? "\r\n" : "\n");
  return 0;
}

// ---- povmesh -------------------------------------------------------------------

// The ball's regions: the axis a face's centre lies along, and its colour.
struct region {
  const char* name;
  int on[3];  // channels at full strength; the others 0
};
const region regions[6] = {{"px", {1, 0, 0}}, {"nx", {0, 1, 1}}, {"py", {0, 1, 0}},
                           {"ny", {1, 0, 1}}, {"pz", {0, 0, 1}}, {"nz", {1, 1, 0}}};

double comp(const vec3& v, int k) { return k == 0 ? v.x : k == 1 ? v.y : v.z; }

// The region of direction d, or -1 within margin of a boundary (the faces
// there may fall on either side).
int regionof(const vec3& d, double margin) {
  int k = 0;
  for (int i = 1; i < 3; i++)
    if (std::fabs(comp(d, i)) > std::fabs(comp(d, k))) k = i;
  for (int i = 0; i < 3; i++)
    if (i != k && std::fabs(comp(d, k)) - std::fabs(comp(d, i)) < margin) return -1;
  return 2 * k + (comp(d, k) > 0 ? 0 : 1);
}

meshdef meshcase(const std::string& which) { return which == "ball" ? sphere(16, 32) : sphere(12, 24); }

bool modelcase(const std::string& which) { return which == "ball" || which == "sphere"; }

// CASE.obj, the ball's faces under the material of their region.
void model(const std::string& which, const std::string& dir) {
  meshdef m = meshcase(which);
  std::ofstream o(dir + "/" + which + ".obj", std::ios::binary);
  bool ball = which == "ball";
  if (ball) {
    o << "mtllib ball.mtl\n";
    std::ofstream l(dir + "/ball.mtl", std::ios::binary);
    for (const region& r : regions) l << "newmtl " << r.name << "\nKd " << r.on[0] << " " << r.on[1] << " " << r.on[2] << "\n";
  }
  for (const vec3& p : m.pnt) o << "v " << num(p.x) << " " << num(p.y) << " " << num(p.z) << "\n";
  for (int r = 0; r < (ball ? 6 : 1); r++) {
    if (ball) o << "usemtl " << regions[r].name << "\n";
    for (auto& c : m.fce) {
      vec3 a = m.pnt[(size_t)c[0] - 1], b = m.pnt[(size_t)c[1] - 1], d = m.pnt[(size_t)c[2] - 1];
      vec3 mid{a.x + b.x + d.x, a.y + b.y + d.y, a.z + b.z + d.z};
      if (!ball || regionof(mid, 0) == r) o << "f " << c[0] << " " << c[1] << " " << c[2] << "\n";
    }
  }
}

// povmesh's file: a name with a space, which it takes quoted.
std::string meshname(const std::string& which) { return which + " mesh.inc"; }
std::string mesharg(const std::string& which) { return "\"" + meshname(which) + "\" 60"; }

int writemesh(const std::string& which, const std::string& dir) {
  outdir = dir;
  model(which, dir);
  std::remove((dir + "/" + meshname(which)).c_str());
  hostobj host{writehost};
  char data[DATAMAX];
  char* full = realpath((dir + "/" + which + ".obj").c_str(), nullptr);
  snprintf(data, sizeof data, "%s", full ? full : "");
  free(full);
  if (v_loadmodel(&host, nullptr, data, nullptr, 1, 0) != RTEXT || strncmp(data, "ok ", 3)) {
    std::cerr << "loadmodel: " << data << "\n";
    return 1;
  }
  snprintf(data, sizeof data, "%s", mesharg(which).c_str());
  v_povmesh(&host, nullptr, data, nullptr, 1, 0);
  snprintf(data, sizeof data, "%s", "");
  v_laststatus(&host, nullptr, data, nullptr, 1, 0);
  if (strncmp(data, "ok wrote ", 9)) failure = std::string("povmesh: ") + data;
  if (!failure.empty()) {
    std::cerr << failure << "\n";
    return 1;
  }
  return 0;
}

// The ball's view, as the POV-Ray check's scene turns it.
constexpr int VIEWYAW = 30, VIEWPITCH = -20, VIEWSIDE = 200;

int scriptmesh(const std::string& which) {
  std::cout << "; " << which << " through povmesh (written by povtool)\n"
            << "/dll vertigon.dll loadmodel " << which << ".obj\n"
            << "/dll vertigon.dll povmesh " << mesharg(which) << "\n"
            << "/dll vertigon.dll laststatus\n";
  if (which == "ball")
    std::cout << "/window -p @pv 0 0 " << VIEWSIDE << " " << VIEWSIDE << "\n/window -p @pb 0 0 " << VIEWSIDE << " "
              << VIEWSIDE << "\n/dll vertigon.dll dobjview @pb @pv 3 " << VIEWYAW << " " << VIEWPITCH << " 0 1 "
              << VIEWSIDE << " " << VIEWSIDE << "\n/drawsave @pv view.bmp\n";
  return 0;
}

// Region check limits: points out to this share of the disc's radius, this
// near a region's boundary skipped (in the direction's components), and
// the share of points that must show their region's colour. A channel
// counts as on at half the brightest one's level; darker pixels than
// MINLIT show no colour (POV-Ray's ambient light alone, written linearly,
// gives 26). The disc's place within PLACEOFF pixels and its
// radius within SIZEOFF of the camera's (a 32-sided outline is 0.3% short).
constexpr double REACH = 0.8, EDGEGAP = 0.2, AGREE = 0.95, PLACEOFF = 2, SIZEOFF = 0.03;
constexpr int MINLIT = 16;
constexpr double EYE = 3;  // dobjview's eye: three radii from the centre

int regioncheck(const std::string& path, double yaw, double pitch, double angle) {
  image im;
  if (!readimage(path, im)) return 1;
  const unsigned char* bg = &im.px[0];
  double cx = 0, cy = 0, n = 0;
  for (long i = 0; i < im.w * im.h; i++)
    if (memcmp(&im.px[(size_t)i * 3], bg, 3)) cx += (double)(i % im.w), cy += (double)(i / im.w), n++;
  if (n * 10 < (double)(im.w * im.h)) {
    std::cerr << path << ": the ball covers under a tenth of the picture\n";
    return 1;
  }
  cx /= n, cy /= n;
  double r = std::sqrt(n / 3.141592653589793);
  const double pi = 3.141592653589793;
  double t = std::tan(std::asin(1 / EYE));  // the outline's slope from the eye
  bool ok = true;
  if (!std::isnan(angle)) {
    double want = t / std::tan(angle / 2 * pi / 180) * (double)im.w / 2;
    double wx = (double)(im.w - 1) / 2, wy = (double)(im.h - 1) / 2;
    std::cout << path << ": disc at " << cx << " " << cy << " radius " << r << ", the camera's " << wx << " " << wy
              << " radius " << want << "\n";
    if (std::hypot(cx - wx, cy - wy) > PLACEOFF || std::fabs(r - want) > SIZEOFF * want) {
      std::cerr << path << ": the ball is not where the camera puts it\n";
      ok = false;
    }
  }
  double cyw = std::cos(yaw * pi / 180), syw = std::sin(yaw * pi / 180);
  double cp = std::cos(pitch * pi / 180), sp = std::sin(pitch * pi / 180);
  int total = 0, agree = 0;
  for (int gy = -20; gy <= 20; gy++)
    for (int gx = -20; gx <= 20; gx++) {
      double sx = REACH * gx / 20, sy = REACH * gy / 20;
      if (std::hypot(sx, sy) > REACH) continue;
      // The ray from the eye (0,0,-EYE) through the point, in view space (x
      // right, y up, z away), meets the unit ball at q ...
      vec3 d{sx * t, sy * t, 1};
      double b = -EYE * d.z, dd = d.x * d.x + d.y * d.y + d.z * d.z, c = EYE * EYE - 1;
      double s = (-b - std::sqrt(b * b - dd * c)) / dd;
      vec3 q{s * d.x, s * d.y, -EYE + s * d.z};
      // ... which the view's turn (Rx(pitch) Ry(yaw)) took from p.
      vec3 u{q.x, cp * q.y + sp * q.z, -sp * q.y + cp * q.z};
      vec3 p{cyw * u.x - syw * u.z, u.y, syw * u.x + cyw * u.z};
      int want = regionof(p, EDGEGAP);
      if (want < 0) continue;
      long x = std::lround(cx + sx * r), y = std::lround(cy - sy * r);
      const unsigned char* px = &im.px[(size_t)((y * im.w + x) * 3)];
      int top = std::max(px[0], std::max(px[1], px[2]));
      bool match = top >= MINLIT;
      for (int k = 0; k < 3 && match; k++) match = (px[k] * 2 >= top) == (regions[want].on[k] == 1);
      total++;
      agree += match;
    }
  std::cout << path << ": " << agree << " of " << total << " points show their region's colour\n";
  if (total < 200 || agree < AGREE * total) {
    std::cerr << path << ": the ball's regions are not where the view puts them\n";
    ok = false;
  }
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  bool mesh = a.size() >= 3 && a[2] == "povmesh" && modelcase(a[1]);
  if (a.size() == 4 && a[0] == "write") return mesh ? writemesh(a[1], a[3]) : write(a[1], a[2], a[3]);
  if (a.size() == 3 && a[0] == "script") return mesh ? scriptmesh(a[1]) : script(a[1], a[2]);
  if (a.size() == 3 && a[0] == "model" && modelcase(a[1])) return model(a[1], a[2]), 0;
  if ((a.size() == 4 || a.size() == 5) && a[0] == "regions")
    return regioncheck(a[1], atof(a[2].c_str()), atof(a[3].c_str()), a.size() == 5 ? atof(a[4].c_str()) : NAN);
  if (a.size() == 2 && a[0] == "check") return check(a[1]);
  if (a.size() == 5 && a[0] == "shade") return shade(a[1], atof(a[2].c_str()), atof(a[3].c_str()), atof(a[4].c_str()));
  if (a.size() == 4 && a[0] == "spoil") return spoil(a[1], a[2], a[3]);
  std::cerr << "usage: povtool write CASE WRITER DIR | povtool script CASE WRITER | povtool check IMAGE.ppm\n"
               "       povtool shade IMAGE.ppm LX LY LZ | povtool spoil FILE WRITER z|y|flat\n"
               "       povtool model CASE DIR | povtool regions IMAGE YAW PITCH [ANGLE]\n";
  return 2;
}
