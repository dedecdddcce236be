// Scenes: 16 objects of 3,000 faces against one of 48,000 in mode 5 at
// 800 x 600 (the same board of faces either way), a pick on the frame, and
// the memory the objects hold after objclear.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "frameparts.h"
#include "host.h"
#include "render.h"
#include "scene.h"
#include "support.h"

namespace {

using parts::board1;
using parts::board16;
using parts::call;

const char* ARGS = "@b @t 5 0 0 0 1 800 600";

void Scene16(benchmark::State& st) {
  board16();
  for (auto _ : st) benchmark::DoNotOptimize(call(v_dobjscene, ARGS));
  st.counters["faces"] = 48000;
  objreset();
}
BENCHMARK(Scene16)->Unit(benchmark::kMillisecond);

void Scene1(benchmark::State& st) {
  board1();
  for (auto _ : st) benchmark::DoNotOptimize(call(v_dobjscene, ARGS));
  st.counters["faces"] = objtab[0].nfce;
  objreset();
}
BENCHMARK(Scene1)->Unit(benchmark::kMillisecond);

// dobjpick on the frame of 16 pieces, pixels over the whole picture.
void Pick(benchmark::State& st) {
  board16();
  call(v_dobjscene, ARGS);
  int i = 0;
  for (auto _ : st) {
    char arg[32];
    snprintf(arg, sizeof arg, "@t %d %d", (i * 37) % 800, (i * 23) % 600);
    i++;
    benchmark::DoNotOptimize(call(v_dobjpick, arg));
  }
  objreset();
}
BENCHMARK(Pick)->Unit(benchmark::kMicrosecond);

// What the records hold with all 16 loaded, and after objclear of each.
void Cleared(benchmark::State& st) {
  size_t full = 0, after = 0;
  for (auto _ : st) {
    board16();
    full = objbytes();
    for (int n = 0; n < 16; n++) call(v_objclear, std::to_string(n));
    after = objbytes();
  }
  st.counters["held_full"] = (double)full;
  st.counters["held_after"] = (double)after;
}
BENCHMARK(Cleared)->Unit(benchmark::kMillisecond)->Iterations(3);

// The depth rasterizer on a dobjview frame's faces at 800 x 600, modes 4
// (flat) and 5 (a colour a corner), without and with the pick ids: what
// recording the ids costs a depth frame.
void depthids(benchmark::State& st, const char* model, int mode, bool ids) {
  std::vector<dface> f;
  dopts o;
  if (!parts::depthfaces(model, mode, f, o)) {
    st.SkipWithError("no model: set VT_MODELS");
    return;
  }
  std::vector<uint32_t> px((size_t)o.w * (size_t)o.h), id(ids ? px.size() : 0);
  if (ids) o.ids = id.data();
  for (auto _ : st) {
    std::fill(px.begin(), px.end(), 65793u);
    if (ids) std::fill(id.begin(), id.end(), 0u);
    depthdraw(px.data(), o, f.data(), (int)f.size());
    benchmark::DoNotOptimize(px.data());
  }
  st.counters["faces"] = (double)f.size();
  objreset();
}
BENCHMARK_CAPTURE(depthids, table4, "table", 4, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(depthids, table4_ids, "table", 4, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(depthids, table5, "table", 5, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(depthids, table5_ids, "table", 5, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(depthids, wuson4, "wuson", 4, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(depthids, wuson4_ids, "wuson", 4, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(depthids, wuson5, "wuson", 5, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(depthids, wuson5_ids, "wuson", 5, true)->Unit(benchmark::kMillisecond);

}  // namespace
