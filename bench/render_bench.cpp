// The render call on a full table (24,999 points, 49,999 faces) against a
// host that discards every command, next to the drawing orders it could use.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "depthfloor.h"
#include "frameparts.h"
#include "support.h"
#include "render_ref.h"
#include "host.h"
#include "depth.h"
#include "render.h"
#include "scene.h"

namespace {

// A bumpy sheet of 160 points a row in front of the eye, every face turned
// to it and inside an 800 x 600 area: mode 3 draws all of them (five
// commands each). Faces past the grid repeat its first faces (equal keys).
constexpr int COLS = 160;

void sheet() {
  objreset();
  meshobj& o = objtab[0];
  o.npnt = PNTCAP - 1;
  for (int i = 1; i <= o.npnt; i++) {
    int c = (i - 1) % COLS, r = (i - 1) / COLS;
    o.pnt[i] = vec3{(c - 80) * 0.02, (r - 78) * 0.02, 0.02 * std::sin(c * 0.3) * std::cos(r * 0.2)};
  }
  int f = 0;
  for (int r = 0; f < FCECAP - 1; r++)
    for (int c = 0; c + 1 < COLS && f < FCECAP - 1; c++) {
      int p = r * COLS + c + 1;  // point (r, c)
      if (p + COLS + 1 > o.npnt) {
        r = -1;  // past the last full row: start again at the first
        break;
      }
      int tri[2][3] = {{p, p + 1, p + COLS}, {p + 1, p + COLS + 1, p + COLS}};
      for (int t = 0; t < 2 && f < FCECAP - 1; t++) {
        f++;
        memcpy(o.fce[f], tri[t], sizeof tri[t]);
        o.fcol[f] = (f % 7) * 0x203040;
      }
    }
  o.nfce = f;
}

long long received;  // commands the host was sent
hostobj discard{[](hostobj*, unsigned, char*) { return (int)++received; }};

const char* ARGS = "buf view 8421504 1 400 300 0 %d 1 0 1800 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0.3 -0.3 -1 40 10";

void frame(benchmark::State& st, int mode) {
  sheet();
  char arg[DATAMAX], data[DATAMAX];
  snprintf(arg, sizeof arg, ARGS, mode);
  received = 0;
  for (auto _ : st) {
    memcpy(data, arg, strlen(arg) + 1);
    v_dobjbuf(&discard, nullptr, data, nullptr, 0, 0);
    benchmark::DoNotOptimize(data);
  }
  st.counters["faces"] = objtab[0].nfce;
  st.counters["cmds"] = (double)received / (double)st.iterations();
}

// Mode 0 draws nothing: transform, keys, order and shading alone.
void BM_dobjbuf_mode0(benchmark::State& st) { frame(st, 0); }
void BM_dobjbuf_mode2(benchmark::State& st) { frame(st, 2); }
void BM_dobjbuf_mode3(benchmark::State& st) { frame(st, 3); }
BENCHMARK(BM_dobjbuf_mode0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_dobjbuf_mode2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_dobjbuf_mode3)->Unit(benchmark::kMillisecond);

// The channel's share of a mode-3 frame: as many commands of that frame's
// lengths, sent as they are.
void BM_channel_mode3cmds(benchmark::State& st) {
  const char* cmds[5] = {
      "/drawrect -nrf buf 11711154 1 158 108 86 86",
      "/drawline -nr buf 11645618 1 160 110 240 110 200 190 160 110",
      "/drawrect -nr buf 11645618 1 158 108 86 86",
      "/drawfill -nr buf 65793 11645618 159 109",
      "/drawcopy -nt buf 65793 159 109 84 84 view 159 109",
  };
  for (auto _ : st)
    for (int i = 0; i < 5 * (FCECAP - 1); i++) hostcmd(&discard, cmds[i % 5]);
}
BENCHMARK(BM_channel_mode3cmds)->Unit(benchmark::kMillisecond);

// The keys of the sheet as the render call computes them.
std::vector<double> sheetkeys() {
  sheet();
  char data[DATAMAX];
  snprintf(data, sizeof data, ARGS, 0);
  v_dobjbuf(&discard, nullptr, data, nullptr, 0, 0);
  const meshobj& o = objtab[0];
  std::vector<double> k(o.nfce + 1);
  for (int f = 1; f <= o.nfce; f++) k[f] = refkey(o.tpnt[o.fce[f][0]], o.tpnt[o.fce[f][1]], o.tpnt[o.fce[f][2]]);
  return k;
}

void BM_order_selection(benchmark::State& st) {
  std::vector<double> keys = sheetkeys(), k;
  std::vector<int> order(keys.size());
  for (auto _ : st) {
    k = keys;
    selorder(k.data(), (int)keys.size() - 1, order.data());
    benchmark::DoNotOptimize(order.data());
  }
}
BENCHMARK(BM_order_selection)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_order_stablesort(benchmark::State& st) {
  std::vector<double> keys = sheetkeys();
  std::vector<int> order(keys.size() - 1);
  for (auto _ : st) {
    for (size_t i = 0; i < order.size(); i++) order[i] = (int)i + 1;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] > keys[b]; });
    benchmark::DoNotOptimize(order.data());
  }
}
BENCHMARK(BM_order_stablesort)->Unit(benchmark::kMillisecond);

void BM_order_faceorder(benchmark::State& st) {
  std::vector<double> keys = sheetkeys();
  std::vector<int> order(keys.size());
  for (auto _ : st) {
    faceorder(keys.data(), (int)keys.size() - 1, order.data());
    benchmark::DoNotOptimize(order.data());
  }
}
BENCHMARK(BM_order_faceorder)->Unit(benchmark::kMillisecond);

// The depth rasterizer alone on the sheet's faces as the render call puts
// them in view space, at 800 x 600: flat (one colour a face) or with three
// corner colours, one sample or four.
std::vector<dface> sheetfaces(bool smooth) {
  sheet();
  char data[DATAMAX];
  snprintf(data, sizeof data, ARGS, 0);
  v_dobjbuf(&discard, nullptr, data, nullptr, 0, 0);
  const meshobj& o = objtab[0];
  std::vector<dface> f((size_t)o.nfce);
  for (int k = 1; k <= o.nfce; k++) {
    dface& d = f[(size_t)k - 1];
    for (int j = 0; j < 3; j++) {
      d.p[j] = o.tpnt[o.fce[k][j]];
      d.col[j] = 0x405060u + (smooth ? (uint32_t)(o.fce[k][j] % 64) * 0x010101u : (uint32_t)(k % 64) * 0x010101u);
    }
  }
  return f;
}

void depthframe(benchmark::State& st, bool smooth, int samples) {
  std::vector<dface> f = sheetfaces(smooth);
  dopts o{800, 600, 1800.0, 400.0, 300.0, samples, -1, 65793};
  std::vector<uint32_t> px((size_t)o.w * (size_t)o.h);
  for (auto _ : st) {
    std::fill(px.begin(), px.end(), 65793u);
    depthdraw(px.data(), o, f.data(), (int)f.size());
    benchmark::DoNotOptimize(px.data());
  }
  st.counters["faces"] = (double)f.size();
}
void BM_depth_flat1(benchmark::State& st) { depthframe(st, false, 1); }
void BM_depth_smooth1(benchmark::State& st) { depthframe(st, true, 1); }
void BM_depth_smooth4(benchmark::State& st) { depthframe(st, true, 4); }
BENCHMARK(BM_depth_flat1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_depth_smooth1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_depth_smooth4)->Unit(benchmark::kMillisecond);

// What one dobjpic frame at cx = cy = 2048 (a 4096 x 4096 picture) leaves
// held by the process afterwards, in each mode: resident MB after the frame
// less before it (the tables and code already resident). Wuson-sized: the
// bumpy sheet's first 3,700 faces.
long residentkb() {
  FILE* f = fopen("/proc/self/statm", "r");
  long pages = 0, res = 0;
  if (f) {
    if (fscanf(f, "%ld %ld", &pages, &res) != 2) res = 0;
    fclose(f);
  }
  return res * 4;
}

void BM_dobjpic_held(benchmark::State& st) {
  sheet();
  objtab[0].nfce = 3700;
  int mode = (int)st.range(0), samples = (int)st.range(1);
  char data[DATAMAX];
  double held = 0;
  for (auto _ : st) {
    long before = residentkb();
    snprintf(data, sizeof data,
             "buf view 8421504 1 2048 2048 0 %d 1 0 9000 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0.3 -0.3 -1 40 10 60 %d", mode,
             samples);
    v_dobjpic(&discard, nullptr, data, nullptr, 0, 0);
    held = (double)(residentkb() - before) / 1024;
  }
  st.counters["heldMB"] = held;
}
BENCHMARK(BM_dobjpic_held)->Args({3, 1})->Args({4, 1})->Args({5, 1})->Args({5, 4})->Iterations(1)->Unit(benchmark::kMillisecond);
// ---- dobjpic's frame, by parts (bench/frameparts.h) ---------------------------
// At bench/frames.sh's view (400 x 300, mode 3): the cube and Wuson from
// $VT_MODELS (skipped without it), the full table generated.

bool partsmodel(benchmark::State& st, const char* name) {
  if (parts::model(name)) return true;
  st.SkipWithError("no model: set VT_MODELS to a folder with cube and wuson .pnt/.fce");
  return false;
}

// The composition of a frame's faces (the picture cleared first), as the
// five commands on a box picture and drawn straight into the frame.
void compose(benchmark::State& st, const char* name, facesink sink) {
  if (!partsmodel(st, name)) return;
  drawargs a = parts::args();
  parts::keep(a);
  for (auto _ : st) {
    parts::compose(a, sink);
    benchmark::DoNotOptimize(parts::frame().px.data());
  }
  st.counters["faces"] = (double)parts::faces().size();
}
BENCHMARK_CAPTURE(compose, cube_box, "cube", parts::boxface)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(compose, cube_direct, "cube", flatface)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(compose, wuson_box, "wuson", parts::boxface)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(compose, wuson_direct, "wuson", flatface)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(compose, table_box, "table", parts::boxface)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(compose, table_direct, "table", flatface)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(compose, table_cleared, "table", parts::noface)->Unit(benchmark::kMicrosecond);

// Mode 2's outlines of a frame's faces (the picture cleared first): each
// segment with the line's rounding divided out at each pixel (the tests'
// reference, without drawline's clipping), and as flatface draws them,
// cut to the frame, the rounding carried from pixel to pixel.
void dividedlines(void* to, const drawargs&, const faceout& f) {
  framebuf& p = *((flatout*)to)->p;
  for (int i = 0; i < 3; i++) refseg(p, (uint32_t)f.edge, f.c.x[i], f.c.y[i], f.c.x[(i + 1) % 3], f.c.y[(i + 1) % 3]);
}

void lines(benchmark::State& st, const char* name, facesink sink) {
  if (!partsmodel(st, name)) return;
  drawargs a = parts::args();
  parts::keep(a);
  a.mode = 2;
  for (auto _ : st) {
    parts::compose(a, sink);
    benchmark::DoNotOptimize(parts::frame().px.data());
  }
}
BENCHMARK_CAPTURE(lines, wuson_divided, "wuson", dividedlines)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(lines, wuson_carried, "wuson", flatface)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(lines, table_divided, "table", dividedlines)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(lines, table_carried, "table", flatface)->Unit(benchmark::kMicrosecond);

// The picture file of the cube's frame: made anew a row at a time, and
// rewritten in place in the file kept open.
void BM_picfile_anew(benchmark::State& st) {
  if (!partsmodel(st, "cube")) return;
  parts::raster(parts::args(), flatface);
  std::string path = parts::path();
  for (auto _ : st)
    if (!parts::fileold(path)) st.SkipWithError("cannot write the file");
  remove(path.c_str());
}
BENCHMARK(BM_picfile_anew)->Unit(benchmark::kMicrosecond);

void BM_picfile_inplace(benchmark::State& st) {
  if (!partsmodel(st, "cube")) return;
  parts::raster(parts::args(), flatface);
  std::string path = parts::path();
  void* f = tempopen(path.c_str());
  for (auto _ : st)
    if (!f || !parts::filenew(f)) st.SkipWithError("cannot write the file");
  if (f) tempclose(f);
  remove(path.c_str());
}
BENCHMARK(BM_picfile_inplace)->Unit(benchmark::kMicrosecond);

// The BMP conversion alone (bmpimage into a kept buffer) of a picture of
// random colours, W x H, and its floor, a plain byte loop writing the same
// bytes (bench/frameparts.h).
void bmp(benchmark::State& st, bool floor) {
  static pic p;
  parts::noise(p, (int)st.range(0), (int)st.range(1));
  std::vector<unsigned char> img, lib;
  bmpimage(p, 0, 0, p.w, p.h, lib);
  parts::bmpfloor(p, img);
  if (img != lib) st.SkipWithError("the floor's bytes differ from bmpimage's");
  for (auto _ : st) {
    if (floor)
      parts::bmpfloor(p, img);
    else
      bmpimage(p, 0, 0, p.w, p.h, img);
    benchmark::DoNotOptimize(img.data());
  }
}
BENCHMARK_CAPTURE(bmp, library, false)->Args({400, 300})->Args({800, 600})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(bmp, floor, true)->Args({400, 300})->Args({800, 600})->Unit(benchmark::kMicrosecond);

// The host's reading of that file into a 400 x 300 window with the key
// transparent: stb_image and the stretching copy, and the simulator's own.
void hostread(benchmark::State& st, bool now) {
  if (!partsmodel(st, "cube")) return;
  parts::raster(parts::args(), flatface);
  std::string path = parts::path();
  parts::fileold(path);
  static pic win;
  picsize(win, 400, 300, 0xffffff);
  for (auto _ : st)
    if (!(now ? parts::readnew(path, win) : parts::readold(path, win))) st.SkipWithError("cannot read the file");
  remove(path.c_str());
}
BENCHMARK_CAPTURE(hostread, stb_divided, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(hostread, kept_buffers, true)->Unit(benchmark::kMicrosecond);

}  // namespace

// ---- the depth rasterizer against its floor --------------------------------
// The faces of a dobjview frame of the cube, Wuson or the full table at
// 800 x 600 (parts::depthfaces), mode 4 or 5, 1 or 4 samples: the library's
// depthdraw, and its floor (bench/depthfloor.h: a plain z-buffer on the same
// triangles, the same pixels). The picture's clearing is in both.
void raster(benchmark::State& st, const char* model, bool floor) {
  int mode = (int)st.range(0), samples = (int)st.range(1);
  std::vector<dface> f;
  dopts o;
  if (!parts::depthfaces(model, mode, f, o)) {
    st.SkipWithError("no model: set VT_MODELS to a folder with cube and wuson .pnt/.fce");
    return;
  }
  o.samples = samples;
  std::vector<uint32_t> px((size_t)o.w * (size_t)o.h);
  dfloor::frame fr;
  for (auto _ : st) {
    std::fill(px.begin(), px.end(), 65793u);
    if (floor) dfloor::depthfloor(fr, px.data(), o, f.data(), (int)f.size(), mode == 5);
    else depthdraw(px.data(), o, f.data(), (int)f.size());
    benchmark::DoNotOptimize(px.data());
  }
}
#define RASTER(name, model)                                                                              \
  BENCHMARK_CAPTURE(raster, name##_library, model, false)->ArgsProduct({{4, 5}, {1, 4}})->Unit(benchmark::kMillisecond); \
  BENCHMARK_CAPTURE(raster, name##_floor, model, true)->ArgsProduct({{4, 5}, {1, 4}})->Unit(benchmark::kMillisecond)
RASTER(cube, "cube");
RASTER(wuson, "wuson");
RASTER(table, "table");
#undef RASTER

// ---- dobjview's picture options ---------------------------------------------
// A mode 5 frame of Wuson ($VT_MODELS) at 800 x 600, one sample, through
// dobjview to the picture file and its /drawpic (the host discards it):
// with no option, and with spec, edges and fog together (at most 30% more).
void viewframe(benchmark::State& st, const char* opts) {
  if (!partsmodel(st, "wuson")) return;
  char arg[DATAMAX], data[DATAMAX];
  snprintf(arg, sizeof arg, "@b @v 5 30 -20 0 1 800 600%s", opts);
  for (auto _ : st) {
    memcpy(data, arg, strlen(arg) + 1);
    v_dobjview(&discard, nullptr, data, nullptr, 0, 0);
    benchmark::DoNotOptimize(data);
  }
  if (strncmp(data, "ok ", 3) != 0) st.SkipWithError(data);
}
BENCHMARK_CAPTURE(viewframe, wuson_off, "")->Unit(benchmark::kMillisecond);

// The same frame with corner colours (loadmodel's vertex colours: each
// corner its own, made of its point's position), through their own path.
void viewcorners(benchmark::State& st) {
  if (!partsmodel(st, "wuson")) return;
  meshobj& o = objtab[0];
  int nf = o.nfce;
  int* c = colmake(nf);
  if (!c) return st.SkipWithError("no memory");
  for (int k = 1; k <= nf; k++)
    for (int j = 0; j < 3; j++) {
      const vec3& p = o.pnt[o.fce[k][j]];
      c[3 * k + j] = (int)(std::fabs(p.x) * 97) % 256 | (int)(std::fabs(p.y) * 89) % 256 << 8 | 160 << 16;
    }
  colset(o, c, nf);
  char arg[DATAMAX], data[DATAMAX];
  snprintf(arg, sizeof arg, "@b @v 5 30 -20 0 1 800 600");
  for (auto _ : st) {
    memcpy(data, arg, strlen(arg) + 1);
    v_dobjview(&discard, nullptr, data, nullptr, 0, 0);
    benchmark::DoNotOptimize(data);
  }
  colset(o, nullptr, 0);
  if (strncmp(data, "ok ", 3) != 0) st.SkipWithError(data);
}
BENCHMARK(viewcorners)->Name("viewframe/wuson_corners")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(viewframe, wuson_spec, " spec=90:24")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(viewframe, wuson_edges, " edges=0")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(viewframe, wuson_fog, " fog=2.5:4:16777215")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(viewframe, wuson_all3, " spec=90:24 edges=0 fog=2.5:4:16777215")->Unit(benchmark::kMillisecond);

// ---- a depth frame's pipeline (bench/frameparts.h) ----------------------------
// The faces of a frame of mode 4 or 5 at bench/frames.sh's view as the
// library hands them to the rasterizer (the pipeline, the faces noted and
// gathered, mode 5's corners shaded; nothing drawn), and the floor: a plain
// loop doing only that work, into the same records.
void depthpipe(benchmark::State& st, const char* name, int mode, bool floor) {
  if (!partsmodel(st, name)) return;
  drawargs a = parts::args();
  a.mode = mode;
  std::vector<dface> fl;
  parts::depthpipe(a);
  parts::depthfloor(a, fl);
  int n;
  const dface* lib = depthkept(&n);
  if (!parts::samefaces(lib, n, fl)) st.SkipWithError("the floor's faces differ from the library's");
  for (auto _ : st) {
    if (floor)
      parts::depthfloor(a, fl);
    else
      parts::depthpipe(a);
  }
  st.counters["faces"] = n;
}
BENCHMARK_CAPTURE(depthpipe, wuson4_library, "wuson", 4, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(depthpipe, wuson4_floor, "wuson", 4, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(depthpipe, wuson5_library, "wuson", 5, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(depthpipe, wuson5_floor, "wuson", 5, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(depthpipe, table4_library, "table", 4, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(depthpipe, table4_floor, "table", 4, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(depthpipe, table5_library, "table", 5, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(depthpipe, table5_floor, "table", 5, true)->Unit(benchmark::kMicrosecond);

// The light angle of 4,096 dot products (bench/frameparts.h): by the arc
// cosine floored, and by lightdeg's table.
void lightangle(benchmark::State& st, bool table) {
  const std::vector<double>& d = parts::lightdots();
  for (auto _ : st) benchmark::DoNotOptimize(table ? parts::lightangles(d) : parts::acosangles(d));
  st.SetItemsProcessed((int64_t)st.iterations() * (int64_t)d.size());
}
BENCHMARK_CAPTURE(lightangle, acos, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(lightangle, lightdeg, true)->Unit(benchmark::kMicrosecond);
