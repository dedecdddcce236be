// vshape: writes a vhost script that loads a generated mesh through the
// inline loaders and renders it with dobjbuf.
//
//     vshape SHAPE [options] FRAME... > scene.vhs
//     vshape SHAPE [options] --obj FILE.obj [FRAME...]
//
// SHAPE is cube, sphere, torus or tri (the one-face object). Each FRAME is
// MODE:LABELS:FILE, for example 3:0:out/torus3.png: the script clears the
// picture windows (the target to black), calls dobjbuf with that mode and
// labels argument and saves the target window as FILE (PNG for .png names;
// an empty FILE saves nothing). Faces are loaded one a batch, so that every
// face gets its own colour (colours of an earlier object stay in entries a
// batch does not write).
//
// Faces are wound counter-clockwise seen from outside, so with flip 0 their
// normals point outward and the faces turned to the viewer count as front-
// facing. The view turns the model by --yaw about its y axis and --pitch
// about its x axis, then half a turn about x, so that the model's y axis
// points up on the screen (screen y grows downwards).
//
// --obj also writes the shape as a Wavefront OBJ file, with its face colours
// as materials of a .mtl file beside it, for vmesh to convert.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "geom.h"

namespace {

typedef std::array<double, 3> v3;  // a column of the view matrix
struct face {
  int a, b, c, col;
};
struct mesh {
  std::vector<vec3> pts;
  std::vector<face> faces;
};

constexpr size_t BATCH = 850;  // data of a /dll line: the host's buffer holds 899 characters

// A bright colour that runs round the hue circle as i goes from 0 to n.
int band(int i, int n) {
  double h = 6.0 * i / n;
  auto k = [&](double m) {
    double x = std::fabs(std::fmod(h + m, 6.0) - 3) - 1;
    return (int)std::nearbyint(100 + 150 * std::max(0.0, std::min(1.0, x)));  // halves to even
  };
  return k(0) + 256 * k(4) + 65536 * k(2);
}

mesh cube() {
  mesh m;
  for (int z : {-1, 1})
    for (int y : {-1, 1})
      for (int x : {-1, 1}) m.pts.push_back({(double)x, (double)y, (double)z});
  const int quads[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  const int cols[6] = {0x3030E0, 0x30C030, 0xE06020, 0x20C0E0, 0xC040C0, 0x40E0E0};  // RGB integers, red low
  for (int i = 0; i < 6; i++) {
    const int* q = quads[i];
    m.faces.push_back({q[0], q[1], q[2], cols[i]});
    m.faces.push_back({q[0], q[2], q[3], cols[i]});
  }
  return m;
}

mesh sphere(int slices, int stacks) {
  mesh m;
  m.pts.push_back({0.0, 1.0, 0.0});
  for (int i = 1; i < stacks; i++) {
    double t = PI * i / stacks;
    for (int j = 0; j < slices; j++) {
      double p = 2 * PI * j / slices;
      m.pts.push_back({std::sin(t) * std::cos(p), std::cos(t), std::sin(t) * std::sin(p)});
    }
  }
  m.pts.push_back({0.0, -1.0, 0.0});
  auto ring = [&](int i, int j) { return 1 + (i - 1) * slices + j % slices; };
  int last = (int)m.pts.size() - 1;
  for (int i = 0; i < stacks; i++) {
    int c = band(i, stacks);
    for (int j = 0; j < slices; j++) {
      if (i == 0) {
        m.faces.push_back({0, ring(1, j), ring(1, j + 1), c});
      } else if (i == stacks - 1) {
        m.faces.push_back({last, ring(i, j + 1), ring(i, j), c});
      } else {
        int a = ring(i, j), b = ring(i, j + 1), d = ring(i + 1, j), e = ring(i + 1, j + 1);
        m.faces.push_back({a, d, e, c});
        m.faces.push_back({a, e, b, c});
      }
    }
  }
  return m;
}

mesh torus(int rings, int sides, double big = 1.0, double small = 0.4) {
  mesh m;
  for (int i = 0; i < rings; i++) {
    double u = 2 * PI * i / rings;
    for (int j = 0; j < sides; j++) {
      double v = 2 * PI * j / sides;
      double r = big + small * std::cos(v);
      m.pts.push_back({r * std::cos(u), small * std::sin(v), r * std::sin(u)});
    }
  }
  auto at = [&](int i, int j) { return (i % rings) * sides + j % sides; };
  for (int i = 0; i < rings; i++) {
    int c = band(i, rings);
    for (int j = 0; j < sides; j++) {
      int a = at(i, j), b = at(i + 1, j), d = at(i, j + 1), e = at(i + 1, j + 1);
      m.faces.push_back({a, b, e, c});
      m.faces.push_back({a, e, d, c});
    }
  }
  return m;
}

mesh tri() {
  mesh m;
  m.pts = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
  m.faces = {{0, 1, 2, 0}};
  return m;
}

vec3 origin(const vec3&) { return {0, 0, 0}; }

// The point of the torus's centre circle nearest to p.
vec3 tubecentre(const vec3& p) {
  double r = std::hypot(p.x, p.z);
  return {p.x / r, 0.0, p.z / r};
}

// Winds every face counter-clockwise seen from outside: its normal points
// away from core(its centre).
void outward(mesh& m, const std::function<vec3(const vec3&)>& core) {
  for (face& f : m.faces) {
    const vec3 &p = m.pts[f.a], &q = m.pts[f.b], &r = m.pts[f.c];
    vec3 n = veccross(vecsub(q, p), vecsub(r, p));
    vec3 c{(p.x + q.x + r.x) / 3, (p.y + q.y + r.y) / 3, (p.z + q.z + r.z) / 3};
    double d = vecdot(n, vecsub(c, core(c)));
    if (d < 0) std::swap(f.b, f.c);
  }
}

// Six decimals, trailing zeros and a bare point cut, negative zero as 0.
std::string num(double v) {
  char b[64];
  snprintf(b, sizeof b, "%.6f", v);
  std::string s = b;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" || s.empty() ? "0" : s;
}

std::vector<std::string> loadlines(const mesh& m) {
  std::vector<std::string> lines, batch;
  size_t start = 1, len = 0;  // len: the batch's records joined by ':'
  auto flush = [&]() {
    std::string l = "/dll vertigon.dll loadpnt " + std::to_string(start) + ":0:0:";
    for (size_t k = 0; k < batch.size(); k++) l += (k ? ":" : "") + batch[k];
    lines.push_back(l);
  };
  for (size_t i = 0; i < m.pts.size(); i++) {
    std::string rec = num(m.pts[i].x) + " " + num(m.pts[i].y) + " " + num(m.pts[i].z);
    std::string head = std::to_string(start) + ":0:0:";
    if (!batch.empty() && head.size() + len + 1 + rec.size() > BATCH) {
      flush();
      start = i + 1;
      batch.clear();
      len = 0;
    }
    len += (batch.empty() ? 0 : 1) + rec.size();
    batch.push_back(rec);
  }
  flush();
  for (size_t i = 0; i < m.faces.size(); i++) {
    const face& f = m.faces[i];
    lines.push_back("/dll vertigon.dll loadfce " + std::to_string(i + 1) + ":0:" + std::to_string(f.col) + ":" +
                    std::to_string(f.a + 1) + " " + std::to_string(f.b + 1) + " " + std::to_string(f.c + 1));
  }
  return lines;
}

// The shape as OBJ: points and faces (numbered from 1), one material a face
// colour, in FILE.mtl beside it, with the colour as its diffuse value.
bool writeobj(const mesh& m, const std::string& file) {
  std::string mtl = file.substr(0, file.rfind('.')) + ".mtl";
  std::string base = mtl.substr(mtl.find_last_of('/') + 1);
  FILE* o = fopen(file.c_str(), "w");
  FILE* t = fopen(mtl.c_str(), "w");
  if (!o || !t) {
    if (o) fclose(o);
    if (t) fclose(t);
    return false;
  }
  fprintf(o, "# written by vshape\nmtllib %s\n", base.c_str());
  for (const vec3& p : m.pts) fprintf(o, "v %s %s %s\n", num(p.x).c_str(), num(p.y).c_str(), num(p.z).c_str());
  std::vector<int> cols;
  int cur = -1;
  for (const face& f : m.faces) {
    if (f.col != cur) {
      cur = f.col;
      if (std::find(cols.begin(), cols.end(), cur) == cols.end()) {
        cols.push_back(cur);
        fprintf(t, "newmtl c%d\nKd %s %s %s\n", cur, num((cur & 255) / 255.0).c_str(),
                num((cur >> 8 & 255) / 255.0).c_str(), num((cur >> 16 & 255) / 255.0).c_str());
      }
      fprintf(o, "usemtl c%d\n", cur);
    }
    fprintf(o, "f %d %d %d\n", f.a + 1, f.b + 1, f.c + 1);
  }
  bool ok = !ferror(o) && !ferror(t);
  if (fclose(o) != 0) ok = false;  // both closed, whatever the first gives
  if (fclose(t) != 0) ok = false;
  return ok;
}

// Columns of M = Rx(180 + pitch) Ry(yaw): the images of the model's axes.
std::array<v3, 3> view(double yaw, double pitch) {
  double cy = std::cos(yaw * PI / 180), sy = std::sin(yaw * PI / 180);
  double cp = std::cos((180 + pitch) * PI / 180), sp = std::sin((180 + pitch) * PI / 180);
  double ry[3][3] = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
  double rx[3][3] = {{1, 0, 0}, {0, cp, -sp}, {0, sp, cp}};
  std::array<v3, 3> cols{};
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) {
      double s = 0;
      for (int k = 0; k < 3; k++) s += rx[i][k] * ry[k][j];
      cols[j][i] = s;
    }
  return cols;
}

[[noreturn]] void usage(int code) {
  fputs(
      "usage: vshape cube|sphere|torus|tri [options] MODE:LABELS:FILE...\n"
      "       vshape cube|sphere|torus|tri [options] --obj FILE.obj [MODE:LABELS:FILE...]\n"
      "Writes a vhost script that loads the shape with loadpnt and loadfce and draws one\n"
      "frame with dobjbuf for each MODE:LABELS:FILE (FILE empty: nothing saved).\n"
      "  --obj FILE.obj  also write the shape as OBJ, its colours as materials in FILE.mtl\n"
      "  --size WxH      picture size (default 400x300)\n"
      "  --detail N      sphere stacks, torus sides (default 12)\n"
      "  --yaw D         turn about the model's y axis, degrees (default 30)\n"
      "  --pitch D       turn about its x axis, degrees (default 25)\n"
      "  --distance D    distance of the model's centre (default 4.5)\n"
      "  --focal F       focal factor (default: fits the picture)\n"
      "  --light 'X Y Z' light direction in view space (default '-0.4 -0.6 -1')\n"
      "  --colour C      colour of faces without one (default 8421504)\n"
      "  --boost B       brightness added to lit faces (default 40)\n"
      "  --ambient A     brightness added to every face (default 20)\n",
      code ? stderr : stdout);
  exit(code);
}

}  // namespace

int main(int argc, char** argv) {
  std::string shape, light = "-0.4 -0.6 -1", obj;
  std::vector<std::string> frames;
  int w = 400, h = 300, detail = 12, focal = 0, colour = 8421504, boost = 40, ambient = 20;
  double yaw = 30, pitch = 25, distance = 4.5;
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    auto val = [&]() -> const char* {
      if (i + 1 >= argc) usage(2);
      return argv[++i];
    };
    if (a == "-h" || a == "--help") usage(0);
    else if (a == "--size") {
      if (sscanf(val(), "%dx%d", &w, &h) != 2 || w < 8 || h < 8) usage(2);
    } else if (a == "--detail") detail = std::max(3, atoi(val()));
    else if (a == "--yaw") yaw = atof(val());
    else if (a == "--pitch") pitch = atof(val());
    else if (a == "--distance") distance = atof(val());
    else if (a == "--focal") focal = atoi(val());
    else if (a == "--light") light = val();
    else if (a == "--colour") colour = atoi(val());
    else if (a == "--boost") boost = atoi(val());
    else if (a == "--ambient") ambient = atoi(val());
    else if (a == "--obj") obj = val();
    else if (a[0] == '-') usage(2);
    else if (shape.empty()) shape = a;
    else frames.push_back(a);
  }
  mesh m;
  if (shape == "cube") m = cube();
  else if (shape == "sphere") m = sphere(2 * detail, detail);
  else if (shape == "torus") m = torus(2 * detail, detail);
  else if (shape == "tri") m = tri();
  else usage(2);
  if (frames.empty() && obj.empty()) usage(2);
  outward(m, shape == "torus" ? tubecentre : origin);
  if (!obj.empty() && !writeobj(m, obj)) {
    fprintf(stderr, "vshape: cannot write %s\n", obj.c_str());
    return 1;
  }
  if (frames.empty()) return 0;
  // The nearest a point can come is the distance less the largest radius:
  // there it may reach 80% of the way from the centre to the nearest edge.
  double rad = 0;
  for (const vec3& p : m.pts) rad = std::max(rad, std::sqrt(vecdot(p, p)));
  if (!focal) focal = (int)(0.8 * std::min(w, h) / 2 * (distance - rad) / rad);
  std::array<v3, 3> ax = view(yaw, pitch);
  printf("; %s: %zu points, %zu faces (written by vshape)\n", shape.c_str(), m.pts.size(), m.faces.size());
  printf("/window -p @buf 0 0 %d %d\n/window -p @view 0 0 %d %d\n", w, h, w, h);
  for (const std::string& l : loadlines(m)) printf("%s\n", l.c_str());
  for (const std::string& fr : frames) {
    size_t c1 = fr.find(':'), c2 = c1 == std::string::npos ? c1 : fr.find(':', c1 + 1);
    if (c2 == std::string::npos) usage(2);
    std::string mode = fr.substr(0, c1), labels = fr.substr(c1 + 1, c2 - c1 - 1), name = fr.substr(c2 + 1);
    std::string args = "@buf @view " + std::to_string(colour) + " 1 " + std::to_string(w / 2) + " " +
                       std::to_string(h / 2) + " 0 " + mode + " 0 " + labels + " " + std::to_string(focal);
    for (const v3& col : ax)
      for (double c : col) args += " " + num(c);
    args += " 0 0 0 0 0 " + num(-distance) + " " + light + " " + std::to_string(boost) + " " + std::to_string(ambient);
    printf("/clear @view\n/drawrect -nrf @view 0 1 0 0 %d %d\n/clear @buf\n/dll vertigon.dll dobjbuf %s\n", w, h,
           args.c_str());
    if (!name.empty()) printf("/drawsave @view %s\n", name.c_str());
  }
  return 0;
}
