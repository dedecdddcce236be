// loadmodel: Wuson (3,732 faces) in each format of the assimp test models,
// read, joined and stored; and a generated binary STL of 64 MB, the largest
// file taken (1,280,000 triangles, simplified to the tables). Skipped where
// assimp-testmodels is not installed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "geom.h"
#include "host.h"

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
