// Scenes: 16 objects of 3,000 faces against one of 48,000 in mode 5 at
// 800 x 600 (the same board of faces either way), a pick on the frame, and
// the memory the objects hold after objclear.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host.h"
#include "render.h"
#include "scene.h"
#include "support.h"

namespace {

hostobj discard{[](hostobj*, unsigned, char*) { return 1; }};

std::string call(int (*fn)(void*, void*, char*, char*, int, int), const std::string& arg) {
  char data[DATAMAX];
  memcpy(data, arg.c_str(), arg.size() + 1);
  fn(&discard, nullptr, data, nullptr, 0, 0);
  return data;
}

// A bumpy grid of rows x cols points over w x h, 2 (rows - 1)(cols - 1) faces.
void grid(meshobj& o, int rows, int cols, double w, double h) {
  o.npnt = rows * cols;
  for (int r = 0; r < rows; r++)
    for (int c = 0; c < cols; c++)
      o.pnt[r * cols + c + 1] = vec3{w * c / (cols - 1), h * r / (rows - 1), 0.05 * ((r + c) % 3)};
  int f = 0;
  for (int r = 0; r + 1 < rows; r++)
    for (int c = 0; c + 1 < cols; c++) {
      int p = r * cols + c + 1;
      int tri[2][3] = {{p, p + 1, p + cols}, {p + 1, p + cols + 1, p + cols}};
      for (auto& t : tri) {
        f++;
        memcpy(o.fce[f], t, sizeof t);
        o.fcol[f] = 0x405060 + (f % 5) * 0x10;
      }
    }
  o.nfce = f;
}

// 16 pieces of 31 x 51 points (3,000 faces) on a 4 x 4 board.
void board16() {
  objreset();
  for (int n = 0; n < 16; n++) {
    meshobj* o = objmake(n);
    grid(*o, 31, 51, 1, 0.6);
    char p[96];
    snprintf(p, sizeof p, "%d %d %.1f 0 0 0 0 1", n, n % 4, 0.6 * (n / 4));
    call(v_objplace, p);
  }
}

// One piece of 121 x 201 points (48,000 faces) over the same board.
void board1() {
  objreset();
  grid(objtab[0], 121, 201, 4, 2.4);
}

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

}  // namespace
