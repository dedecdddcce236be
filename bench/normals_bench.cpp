// smoothnorm2 on a full table (24,999 points, 49,999 faces) against a host
// that discards every line: the face index next to the scan of every face
// at every corner. On a flat surface no point ever settles, so the scan
// costs all faces at each of the 150,000 corners.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include "../tests/unit/normals_shapes.h"
#include "host.h"
#include "normals.h"

namespace {

// 641 x 39 points on a grid (24,999), its 48,640 faces, and the first 1,359
// of them listed again to fill the face table (49,999). smooth: the grid
// bent into gentle waves, so that every point settles at its first corner.
meshdef fulltable(bool smooth) {
  meshdef m = flatgrid(640, 38);
  for (int f = 0; m.fce.size() < FCECAP - 1; f++) m.fce.push_back(m.fce[f]);
  if (smooth)
    for (vec3& p : m.pnt) p.z = 3 * std::sin(p.x / 7) * std::cos(p.y / 5);
  return m;
}

int discard(hostobj*, unsigned, char*) { return 1; }

void smoothnorm2(benchmark::State& st, bool smooth, bool full) {
  meshdef m = fulltable(smooth);
  putmesh(m);
  hostobj host{discard};
  static char data[DATACAP];
  nrmfull(full);
  for (auto _ : st) {
    strcpy(data, "60 0 bench.inc");
    v_smoothnorm2(&host, nullptr, data, nullptr, 1, 0);
  }
  nrmfull(false);
  int settled = 0;
  for (int i = 1; i <= objtab[0].npnt; i++) settled += nrmsettled(i);
  st.counters["points"] = objtab[0].npnt;
  st.counters["faces"] = objtab[0].nfce;
  st.counters["settled"] = settled;
}

}  // namespace

BENCHMARK_CAPTURE(smoothnorm2, flat_index, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(smoothnorm2, flat_fullscan, false, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(smoothnorm2, smooth_index, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(smoothnorm2, smooth_fullscan, true, true)->Unit(benchmark::kMillisecond)->Iterations(1);
