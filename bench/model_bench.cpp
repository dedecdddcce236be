// loadmodel: Wuson (3,732 faces) in each format of the assimp test models,
// read, joined and stored (skipped where assimp-testmodels is not
// installed); a generated binary STL of 64 MB, the largest file taken
// (1,280,000 triangles, simplified to the tables); the hostile shapes of
// tests/support/modelgen.h, each with its time and the process's peak memory
// a megabyte of file; and the point join alone, the sort against the hash
// table it replaced, on points aimed at one slot of that table, at the
// join's own mix and at random; PLY and STL read and joined against their floor, a
// plain reader of the same bytes (bench/modelfloor.h); the OBJ reader by its
// parts against its floor (bench/objparts.h).
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "geom.h"
#include "modelgen.h"
#include "host.h"
#include "model.h"
#include "objparts.h"
#include "modelfloor.h"

static void loadmodel(benchmark::State& st, std::string path) {
  if (access(path.c_str(), R_OK) != 0) {
    st.SkipWithError(("no " + path).c_str());
    return;
  }
  static char data[DATAMAX];
  for (auto _ : st) {
    snprintf(data, sizeof data, "%s", path.c_str());
    v_loadmodel(nullptr, nullptr, data, nullptr, 0, 0);
    if (strncmp(data, "ok ", 3)) {
      st.SkipWithError(data);
      return;
    }
  }
}

// A sphere of n x n quads, two triangles each, as binary STL.
static std::string bigstl() {
  std::string path = (getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + std::string("/vertigon-bench-big.stl");
  if (access(path.c_str(), R_OK) == 0) return path;
  FILE* f = fopen(path.c_str(), "wb");
  const int n = 800;
  char head[80] = {0};
  fwrite(head, 1, 80, f);
  unsigned count = 2u * n * n;
  fwrite(&count, 4, 1, f);
  auto at = [&](int i, int j, float* o) {
    double t = PI * i / n, p = 2 * PI * j / n;
    o[0] = (float)(std::sin(t) * std::cos(p)), o[1] = (float)(std::sin(t) * std::sin(p)), o[2] = (float)std::cos(t);
  };
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) {
      float c[4][3], z[3] = {0, 0, 0};
      at(i, j, c[0]), at(i + 1, j, c[1]), at(i + 1, (j + 1) % n, c[2]), at(i, (j + 1) % n, c[3]);
      const int tris[2][3] = {{0, 1, 2}, {0, 2, 3}};
      for (auto& t : tris) {
        fwrite(z, 4, 3, f);
        for (int k : t) fwrite(c[k], 4, 3, f);
        fwrite("\0", 1, 2, f);
      }
    }
  fclose(f);
  return path;
}

#define M "/usr/share/assimp/models/"
BENCHMARK_CAPTURE(loadmodel, wuson_obj, M "OBJ/WusonOBJ.obj")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadmodel, wuson_stl, M "STL/Wuson.stl")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadmodel, wuson_ply, M "PLY/Wuson.ply")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadmodel, wuson_off, M "OFF/Wuson.off")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadmodel, sphere_64mb_stl, bigstl())->Unit(benchmark::kMillisecond)->Iterations(2);

// ---- the hostile shapes ------------------------------------------------------------

static std::string tmpdir() { return getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp"; }

// The process's peak resident memory since the last reset, in MB (Linux:
// VmHWM, which writing 5 to clear_refs resets).
static void peakreset() {
  if (FILE* f = fopen("/proc/self/clear_refs", "w")) {
    fputs("5", f);
    fclose(f);
  }
}

static double peakmb() {
  FILE* f = fopen("/proc/self/status", "r");
  if (!f) return 0;
  char l[256];
  double kb = 0;
  while (fgets(l, sizeof l, f))
    if (!strncmp(l, "VmHWM:", 6)) kb = atof(l + 6);
  fclose(f);
  return kb / 1024;
}

// Shape of about mb megabytes, written once to the temporary folder; the
// counters: the file's size, seconds and peak megabytes a megabyte of it.
static void hostile(benchmark::State& st, const char* shape, double mb) {
  long long bytes = (long long)(mb * 1048576);
  if (bytes > MODELFILECAP) bytes = MODELFILECAP;
  std::string path = tmpdir() + "/vertigon-bench-" + std::to_string(bytes) + "-" + shape;
  struct stat sb;
  if (stat(path.c_str(), &sb) != 0 && !modelgen::writeshape(shape, bytes, path)) {
    st.SkipWithError(("cannot write " + path).c_str());
    return;
  }
  stat(path.c_str(), &sb);
  double size = (double)sb.st_size / 1048576;
  static char data[DATAMAX];
  peakreset();
  double base = peakmb();
  for (auto _ : st) {
    snprintf(data, sizeof data, "%s", path.c_str());
    v_loadmodel(nullptr, nullptr, data, nullptr, 0, 0);
  }
  double peak = peakmb();
  st.SetLabel(std::string(data).substr(0, 60));
  st.counters["MB"] = size;
  st.counters["s_per_MB"] = benchmark::Counter(size, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  st.counters["peak_MB"] = peak;
  st.counters["peak_per_MB"] = (peak - base) / size;
}

#define H(name, shape, mb) BENCHMARK_CAPTURE(hostile, name, shape, mb)->Unit(benchmark::kMillisecond)->Iterations(2)
// OBJ: a g line, a face, a usemtl name and an mtllib line as long as the
// file; faces at the corner bound (the simplifier's worst per byte); a grid.
H(obj_names_64mb, "names.obj", 64);
H(obj_names_8mb, "names.obj", 8);
H(obj_corners_64mb, "corners.obj", 64);
H(obj_corners_16mb, "corners.obj", 16);
H(obj_corners_4mb, "corners.obj", 3.8);
H(obj_line_64mb, "line.obj", 64);
H(obj_mtllib_8mb, "mtllib.obj", 8);
H(obj_grid_64mb, "grid.obj", 64);
// PLY: headers of elements, properties, one comment; points aimed at the old
// join's slot and at random; the most points and triangles the readers take.
H(ply_elements_64mb, "elements.ply", 64);
H(ply_properties_64mb, "properties.ply", 64);
H(ply_comment_64mb, "comment.ply", 64);
H(ply_slot_2mb, "slot.ply", 2.8);
H(ply_random_2mb, "random.ply", 2.8);
H(ply_random_64mb, "random.ply", 64);
H(ply_mesh_36mb, "mesh.ply", 64);
// OFF: the join's slot and random points; points aimed at the simplifier's
// position hash; a fan and a closed fan of a million corners; distinct
// points past the bound; one face of millions of corners.
H(off_slot_4mb, "slot.off", 4);
H(off_random_4mb, "random.off", 4);
H(off_floatslot_7mb, "floatslot.off", 7);
H(off_fan_34mb, "fan.off", 34);
H(off_cone_42mb, "cone.off", 42);
H(off_distinct_64mb, "distinct.off", 64);
H(off_corners_64mb, "corners.off", 64);
// STL: the sphere of 64 MB and text vertices all distinct.
H(stl_sphere_64mb, "sphere.stl", 64);
H(stl_distinct_64mb, "distinct.stl", 64);

// ---- the join alone ------------------------------------------------------------------

static void join(benchmark::State& st, bool sorted, modelgen::pointgen g) {
  const long long n = st.range(0);
  std::vector<double> p((size_t)(3 * n));
  for (long long i = 0; i < n; i++) g(i, &p[(size_t)(3 * i)]);
  for (auto _ : st) {
    if (sorted) {
      meshbuild m;
      for (long long i = 0; i < n; i++) addpoint(m, p[(size_t)(3 * i)], p[(size_t)(3 * i + 1)], p[(size_t)(3 * i + 2)], 0);
      benchmark::DoNotOptimize(joinend(m, true));
    } else {
      modelgen::oldjoin o(MODELPNTCAP);
      for (long long i = 0; i < n; i++) benchmark::DoNotOptimize(o.add(p[(size_t)(3 * i)], p[(size_t)(3 * i + 1)], p[(size_t)(3 * i + 2)]));
    }
  }
  st.SetItemsProcessed((int64_t)st.iterations() * n);
}

// Points of one value of the join's own mix: the batch one run, sorted by std::sort.
static void mixslot(long long i, double* v) { modelgen::mixslotpoint(i, v, posmix); }

BENCHMARK_CAPTURE(join, sort_mixslot, true, mixslot)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(join, sort_slot, true, modelgen::slotpoint)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(join, sort_random, true, modelgen::randompoint)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(join, hash_slot, false, modelgen::slotpoint)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(join, hash_random, false, modelgen::randompoint)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// ---- PLY and STL against their floor ---------------------------------------------------

static void readfloor(benchmark::State& st, int which, bool lib) {
  int n;
  const modelfloor::fcase& c = modelfloor::cases(&n)[which];
  static std::vector<char> b;
  if (!modelfloor::load(c, b)) {
    st.SkipWithError("cannot write the file");
    return;
  }
  modelfloor::floorout o;
  long long got = 0;
  for (auto _ : st) {
    got = lib ? modelfloor::library(c.k, b) : modelfloor::plain(c.k, b, o);
    if (got < 0) {
      st.SkipWithError("refused");
      return;
    }
  }
  st.counters["MB"] = (double)b.size() / 1048576;
  st.SetLabel(std::to_string(got) + (lib ? " triangles" : " points"));
}

#define F(name, i) \
  BENCHMARK_CAPTURE(readfloor, name##_library, i, true)->Unit(benchmark::kMillisecond)->MinTime(2); \
  BENCHMARK_CAPTURE(readfloor, name##_floor, i, false)->Unit(benchmark::kMillisecond)->MinTime(2)
F(ply_binary_grid, 0);
F(ply_binary_random, 1);
F(ply_text_grid, 2);
F(stl_binary_sphere, 3);
F(stl_text_sphere, 4);
F(ply_binary_colours, 5);

// ---- the OBJ reader against its floor --------------------------------------------------

// The 48 MB grid: readobj with the join, the join and the faces alone, and a
// plain reader of the same bytes (bench/objparts.h).
static void objread(benchmark::State& st, int part) {
  static std::vector<char> b = objparts::gridobj();
  if (b.size() < 2) {
    st.SkipWithError("cannot write the grid");
    return;
  }
  objparts::plain o;
  objparts::floor(b, o);
  for (auto _ : st) {
    if (part == 2) {
      objparts::floor(b, o);
      benchmark::DoNotOptimize(o.v.data());
      continue;
    }
    meshbuild m;
    if (!(part == 0 ? objparts::readjoin(b, m) : objparts::build(o, m))) {
      st.SkipWithError(m.err.c_str());
      return;
    }
    benchmark::DoNotOptimize(m.tri.data());
  }
  st.counters["MB"] = (double)objparts::len(b) / 1048576;
}

BENCHMARK_CAPTURE(objread, readjoin, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(objread, build, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(objread, floor, 2)->Unit(benchmark::kMillisecond);
