// vparts: the parts of a dobjpic frame at bench/frames.sh's view, timed in
// either build (build/release/vparts, build/win32/vparts.exe under Wine),
// each as it is and as it was: the picture cleared, the frame's pipeline
// (arguments to shaded faces, no drawing), the composition of the faces it
// gave (cleared first), the picture file, the host's reading it back; then
// the BMP conversion alone against its floor, at 400 x 300 and 800 x 600;
// a scene of 16 objects of 3,000 faces against one object of 48,000 in mode
// 5 at 800 x 600 (dobjscene); the depth rasterizer on a model's faces at
// 800 x 600 without and with the pick ids; a depth frame's pipeline (modes 4
// and 5) against its floor; the light angle a call by the arc cosine and by
// lightdeg; the depth rasterizer on the same faces (and the
// cube's) against its floor (bench/depthfloor.h) and as it was
// (tests/support/depthold.h), each frame's clearing taken out, with the
// pixels each draws differently from the library; whole dobjview calls in
// modes 3, 4 and 5 at 400 x 300 and 800 x 600; Wuson's mode 5 frame at 800 x
// 600 with the picture options off, each alone and all three.
// Microseconds, the least of the runs (the machine may be busy).
//   VT_MODELS=DIR vparts [RUNS]    DIR: cube and wuson .pnt/.fce
#include <chrono>

#include "../depthfloor.h"
#include "../frameparts.h"
#include "depthold.h"

template <class F>
static double us(int runs, F f) {
  std::vector<double> t;
  for (int i = 0; i < runs; i++) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    t.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  return *std::min_element(t.begin(), t.end());
}

int main(int argc, char** argv) {
  int runs = argc > 1 ? atoi(argv[1]) : 21;
  std::string path = parts::path();
  void* f = tempopen(path.c_str());
  if (!f) {
    fprintf(stderr, "vparts: cannot open %s\n", path.c_str());
    return 1;
  }
  static pic win;
  picsize(win, 400, 300, 0xffffff);
  printf("%-6s %6s %6s %9s %9s %9s %9s %9s %9s %9s\n", "model", "faces", "clear", "pipeline", "draw-old", "draw-new",
         "file-old", "file-new", "read-old", "read-new");
  for (const char* m : {"cube", "wuson", "table"}) {
    if (!parts::model(m)) {
      printf("%-6s (no model: set VT_MODELS)\n", m);
      continue;
    }
    drawargs a = parts::args();
    int n = std::max(3, m[0] == 't' ? runs / 3 : runs);
    parts::keep(a);
    double clear = us(n, [&] { parts::compose(a, parts::noface); });
    double pipe = us(n, [&] { parts::raster(a, parts::noface); }) - clear;
    double dold = us(n, [&] { parts::compose(a, parts::boxface); }) - clear;
    double dnew = us(n, [&] { parts::compose(a, flatface); }) - clear;
    bool ok = true;
    double fold = us(n, [&] { ok &= parts::fileold(path); });
    double fnew = us(n, [&] { ok &= parts::filenew(f); });
    double rold = us(n, [&] { ok &= parts::readold(path, win); });
    double rnew = us(n, [&] { ok &= parts::readnew(path, win); });
    if (!ok) fprintf(stderr, "vparts: the file could not be written or read\n");
    int drawn = 0;
    for (const faceout& fo : parts::faces()) drawn += fo.front;
    printf("%-6s %6d %6.0f %9.0f %9.0f %9.0f %9.0f %9.0f %9.0f %9.0f\n", m, drawn, clear, pipe, dold, dnew, fold, fnew,
           rold, rnew);
  }
  tempclose(f);
  remove(path.c_str());
  // The BMP conversion alone, of random colours, against its floor.
  printf("\n%-9s %9s %9s %6s\n", "bmp", "library", "floor", "ratio");
  const int sizes[][2] = {{400, 300}, {800, 600}};
  for (const int* s : sizes) {
    static pic p;
    parts::noise(p, s[0], s[1]);
    std::vector<unsigned char> lib, flo;
    double tl = us(runs, [&] { bmpimage(p, 0, 0, p.w, p.h, lib); });
    double tf = us(runs, [&] { parts::bmpfloor(p, flo); });
    if (lib != flo) fprintf(stderr, "vparts: the floor's bytes differ from bmpimage's\n");
    printf("%4d x %-3d %9.0f %9.0f %6.2f\n", s[0], s[1], tl, tf, tl / tf);
  }
  // Scenes: the same 48,000 faces as 16 objects or one.
  {
    const char* sargs = "@b @t 5 0 0 0 1 800 600";
    parts::board16();
    double t16 = us(std::max(3, runs / 3), [&] { parts::call(v_dobjscene, sargs); });
    parts::board1();
    double t1 = us(std::max(3, runs / 3), [&] { parts::call(v_dobjscene, sargs); });
    printf("\n%-9s %9s %9s %6s\n", "scene", "16x3000", "1x48000", "ratio");
    printf("%-9s %9.0f %9.0f %6.2f\n", "mode 5", t16, t1, t16 / t1);
  }
  // A depth frame's pipeline (the faces as the rasterizer takes them, no
  // drawing) against its floor; in mode 4 also with a light that settles at
  // the second division (light 2: the first faces of the drawing order
  // found and shaded by the light as it was at them).
  printf("\n%-6s %4s %5s %9s %9s %6s\n", "depthpipe", "mode", "light", "library", "floor", "ratio");
  for (const char* m : {"wuson", "table"})
    for (int mode : {4, 5})
      for (int late : {0, 1}) {
        if (!parts::model(m) || (late && mode == 5)) continue;
        drawargs a = parts::args();
        a.mode = mode;
        if (late) a.light = vec3{0.4, 0.5, 1};
        std::vector<dface> fl;
        int n = std::max(3, m[0] == 't' ? runs / 3 : runs);
        double tl = us(n, [&] { parts::depthpipe(a); }), tf = us(n, [&] { parts::depthfloor(a, fl); });
        int k;
        const dface* lib = depthkept(&k);
        if (!late && !parts::samefaces(lib, k, fl)) fprintf(stderr, "vparts: the floor's faces differ from the library's\n");
        printf("%-9s %4d %5d %9.0f %9.0f %6.2f\n", m, mode, late + 1, tl, tf, tl / tf);
      }
  // The light angle a call: the arc cosine floored, and lightdeg.
  {
    const std::vector<double>& d = parts::lightdots();
    int sa = 0, sl = 0;
    double ta = us(runs, [&] { sa = parts::acosangles(d); }), tl = us(runs, [&] { sl = parts::lightangles(d); });
    if (sa != sl) fprintf(stderr, "vparts: lightdeg's angles differ from the arc cosine's\n");
    double n = (double)d.size() / 1000;  // ns a call
    printf("\n%-9s %9s %9s %6s\n", "lightang", "acos ns", "table ns", "ratio");
    printf("%-9s %9.1f %9.1f %6.2f\n", "a call", ta / n, tl / n, ta / tl);
  }
  // The pick ids' cost to a depth frame.
  printf("\n%-6s %4s %9s %9s %6s\n", "depth", "mode", "no ids", "ids", "ratio");
  for (const char* m : {"wuson", "table"})
    for (int mode : {4, 5}) {
      std::vector<dface> fs;
      dopts o;
      if (!parts::depthfaces(m, mode, fs, o)) continue;
      std::vector<uint32_t> px((size_t)o.w * (size_t)o.h), id(px.size());
      auto frame = [&](bool ids) {
        std::fill(px.begin(), px.end(), 65793u);
        dopts d = o;
        if (ids) {
          std::fill(id.begin(), id.end(), 0u);
          d.ids = id.data();
        }
        depthdraw(px.data(), d, fs.data(), (int)fs.size());
      };
      int n = std::max(3, runs / 3);
      double t0 = us(n, [&] { frame(false); }), t1 = us(n, [&] { frame(true); });
      printf("%-6s %4d %9.0f %9.0f %6.2f\n", m, mode, t0, t1, t1 / t0);
    }
  // The depth rasterizer against its floor and as it was.
  printf("\n%-6s %4s %3s %9s %9s %9s %6s %6s %6s\n", "raster", "mode", "smp", "library", "as-was", "floor", "ratio",
         "was", "diff");
  for (const char* m : {"cube", "wuson", "table"})
    for (int mode : {4, 5})
      for (int samples : {1, 4}) {
        std::vector<dface> fs;
        dopts o;
        if (!parts::depthfaces(m, mode, fs, o)) continue;
        o.samples = samples;
        std::vector<uint32_t> px((size_t)o.w * (size_t)o.h), lib, was, flo;
        static dfloor::frame fr;
        auto clear = [&] { std::fill(px.begin(), px.end(), 65793u); };
        int n = std::max(3, runs / 3);
        double tc = us(n, clear);
        double tl = us(n, [&] { clear(), depthdraw(px.data(), o, fs.data(), (int)fs.size()); }) - tc;
        lib = px;
        double to = us(n, [&] { clear(), depthold::depthdraw(px.data(), o, fs.data(), (int)fs.size()); }) - tc;
        was = px;
        double tf = us(n, [&] { clear(), dfloor::depthfloor(fr, px.data(), o, fs.data(), (int)fs.size(), mode == 5); }) - tc;
        flo = px;
        size_t diff = 0;
        for (size_t i = 0; i < px.size(); i++) diff += lib[i] != flo[i] || lib[i] != was[i];
        if (fr.skipped) fprintf(stderr, "vparts: the floor left out %d faces of %s\n", fr.skipped, m);
        printf("%-6s %4d %3d %9.0f %9.0f %9.0f %6.2f %6.2f %6zu\n", m, mode, samples, tl, to, tf, tl / tf, to / tf, diff);
      }
  // Whole dobjview calls by mode, and against mode 3.
  printf("\n%-6s %7s %9s %9s %9s %6s %6s\n", "view", "area", "mode 3", "mode 4", "mode 5", "4/3", "5/3");
  for (const char* m : {"wuson", "table"}) {
    if (!parts::model(m)) continue;
    for (const int* s : sizes) {
      double t[3];
      for (int mode : {3, 4, 5}) {
        char arg[128];
        snprintf(arg, sizeof arg, "@b @v %d 30 -20 0 1 %d %d", mode, s[0], s[1]);
        parts::call(v_dobjview, arg);  // mode 5's normals found once, before the runs
        t[mode - 3] = us(std::max(3, runs / 3), [&] { parts::call(v_dobjview, arg); });
      }
      printf("%-6s %3dx%-3d %9.0f %9.0f %9.0f %6.2f %6.2f\n", m, s[0], s[1], t[0], t[1], t[2], t[1] / t[0], t[2] / t[0]);
    }
  }
  // The picture options' cost to Wuson's mode 5 frame.
  if (parts::model("wuson")) {
    const char* opts[] = {"", " spec=90:24", " edges=0", " fog=2.5:4:16777215", " spec=90:24 edges=0 fog=2.5:4:16777215"};
    double t[5];
    for (int i = 0; i < 5; i++) {
      std::string arg = std::string("@b @v 5 30 -20 0 1 800 600") + opts[i];
      parts::call(v_dobjview, arg);
      t[i] = us(runs, [&] { parts::call(v_dobjview, arg); });
    }
    printf("\n%-9s %9s %9s %9s %9s %9s %6s\n", "options", "off", "spec", "edges", "fog", "all3", "all/off");
    printf("%-9s %9.0f %9.0f %9.0f %9.0f %9.0f %6.2f\n", "wuson 5", t[0], t[1], t[2], t[3], t[4], t[4] / t[0]);
  }
  objreset();
  return 0;
}
