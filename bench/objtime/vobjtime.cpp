// vobjtime: the OBJ reader by its parts on the 48 MB grid of
// bench/objparts.h, in either build (build/release/vobjtime,
// build/win32/vobjtime.exe under Wine): readobj with the join, the mesh
// alone from the same points and faces, and the plain reader, taken in turn
// in each round. Milliseconds, the least of the rounds (the machine may be
// busy), and the reader's part (readjoin less build) against the floor.
//   vobjtime [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "../objparts.h"

template <class F>
static double ms(F f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

int main(int argc, char** argv) {
  int rounds = argc > 1 ? atoi(argv[1]) : 9;
  std::vector<char> b = objparts::gridobj();
  if (b.size() < 2) {
    fprintf(stderr, "vobjtime: cannot write the grid\n");
    return 1;
  }
  objparts::plain o;
  objparts::floor(b, o);
  double best[3] = {1e300, 1e300, 1e300};
  bool ok = true;
  for (int r = 0; r < rounds; r++) {
    double t[3];
    {
      meshbuild m;
      t[0] = ms([&] { ok &= objparts::readjoin(b, m); });
    }
    {
      meshbuild m;
      t[1] = ms([&] { ok &= objparts::build(o, m); });
    }
    t[2] = ms([&] { objparts::floor(b, o); });
    for (int i = 0; i < 3; i++) best[i] = std::min(best[i], t[i]);
  }
  if (!ok) {
    fprintf(stderr, "vobjtime: the grid was refused\n");
    return 1;
  }
  printf("grid.obj %.1f MB, %zu points, least of %d rounds (ms)\n", (double)objparts::len(b) / 1048576,
         o.v.size() / 3, rounds);
  printf("%9s %9s %9s %9s %9s %9s\n", "readjoin", "build", "reader", "floor", "ratio", "all/floor");
  printf("%9.1f %9.1f %9.1f %9.1f %9.2f %9.2f\n", best[0], best[1], best[0] - best[1], best[2],
         (best[0] - best[1]) / best[2], best[0] / best[2]);
  return 0;
}
