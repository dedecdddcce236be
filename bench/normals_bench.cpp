// smoothnorm2 on a full table (24,999 points, 49,999 faces) against a host
// that discards every line, next to the smoothing pass of a literal reading
// (every face scanned at every corner: on a flat surface no point ever
// settles, so it costs all faces at each of the 150,000 corners); and on a
// two-sided fan of 49,996 faces around one point, which never settles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include "normals_shapes.h"
#include "host.h"
#include "normals.h"
#include "support.h"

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

void counters(benchmark::State& st) {
  int settled = 0;
  for (int i = 1; i <= objtab[0].npnt; i++) settled += nrmsettled(i);
  st.counters["points"] = objtab[0].npnt;
  st.counters["faces"] = objtab[0].nfce;
  st.counters["settled"] = settled;
}

void smoothnorm2(benchmark::State& st, const meshdef& m) {
  putmesh(m);
  hostobj host{discard};
  static char data[DATAMAX];
  for (auto _ : st) {
    strcpy(data, "60 0 bench.inc");
    v_smoothnorm2(&host, nullptr, data, nullptr, 1, 0);
  }
  counters(st);
}

// The smoothing pass alone, by the literal scan.
void fullscan(benchmark::State& st, const meshdef& m) {
  putmesh(m);
  const meshobj& o = objtab[0];
  for (auto _ : st) {
    nrmprep(false);
    for (int f = 1; f <= o.nfce; f++) {
      vec3 n = nrmface(f);
      for (int j = 0; j < 3; j++) scanvert(o.fce[f][j], n, 60);
    }
  }
  counters(st);
}

// Both sides of k triangles around one point: normals +z and -z, 180
// degrees apart, so no face around the centre ever counts.
meshdef twosidedfan(int k) {
  meshdef m;
  m.pnt.push_back({0, 0, 0});
  for (int i = 0; i < k; i++) {
    double t = 2 * PI * i / k;
    m.pnt.push_back({std::cos(t), std::sin(t), 0});
  }
  for (int i = 0; i < k; i++) {
    int a = 2 + i, b = 2 + (i + 1) % k;
    m.fce.push_back({1, a, b});
    m.fce.push_back({1, b, a});
  }
  return m;
}

}  // namespace

BENCHMARK_CAPTURE(smoothnorm2, flat, fulltable(false))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fullscan, flat, fulltable(false))->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(smoothnorm2, smooth, fulltable(true))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fullscan, smooth, fulltable(true))->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(smoothnorm2, fan_49996, twosidedfan(24998))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(smoothnorm2, fan_rim_8000, twosidedfan(4000))->Unit(benchmark::kMillisecond);
