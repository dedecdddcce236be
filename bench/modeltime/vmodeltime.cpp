// vmodeltime: loadmodel's readers against their floors, in either build
// (build/release/vmodeltime, build/win32/vmodeltime.exe under Wine): the PLY
// and STL readers with the point join against their floor
// (bench/modelfloor.h), the join alone against the hash table it replaced,
// and the OBJ reader by its parts on the 48 MB grid of bench/objparts.h
// (readobj with the join, the mesh alone from the same points and faces,
// the plain reader). Milliseconds, the least of the runs, each side in turn.
//   [VT_FLOORDIR=DIR] vmodeltime [RUNS]    DIR: where the files are written (Wine: Z:\tmp, the native run's)
#include <algorithm>
#include <chrono>

#include "../modelfloor.h"
#include "../objparts.h"

namespace {

template <class F>
double ms(F f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The OBJ reader's parts, taken in turn in each round; the reader's part
// (readjoin less build) against the floor.
bool objtimes(int rounds) {
  std::vector<char> b = objparts::gridobj();
  if (b.size() < 2) {
    fprintf(stderr, "vmodeltime: cannot write the OBJ grid\n");
    return false;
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
    fprintf(stderr, "vmodeltime: the OBJ grid was refused\n");
    return false;
  }
  printf("grid.obj %.1f MB, %zu points, least of %d rounds (ms)\n", (double)objparts::len(b) / 1048576,
         o.v.size() / 3, rounds);
  printf("%9s %9s %9s %9s %9s %9s\n", "readjoin", "build", "reader", "floor", "ratio", "all/floor");
  printf("%9.1f %9.1f %9.1f %9.1f %9.2f %9.2f\n", best[0], best[1], best[0] - best[1], best[2],
         (best[0] - best[1]) / best[2], best[0] / best[2]);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? atoi(argv[1]) : 5;
  int n;
  const modelfloor::fcase* c = modelfloor::cases(&n);
  printf("%-20s %6s %10s %10s %6s  %s\n", "file", "MB", "library", "floor", "ratio", "triangles / points");
  for (int i = 0; i < n; i++) {
    std::vector<char> b;
    if (!modelfloor::load(c[i], b)) {
      printf("%-20s cannot write its file in %s\n", c[i].name, modelfloor::tmpdir().c_str());
      continue;
    }
    modelfloor::floorout o;
    double lib = 1e30, flo = 1e30;
    long long tris = 0, pts = 0;
    for (int r = 0; r < runs; r++) {
      lib = std::min(lib, ms([&] { tris = modelfloor::library(c[i].k, b); }));
      flo = std::min(flo, ms([&] { pts = modelfloor::plain(c[i].k, b, o); }));
    }
    printf("%-20s %6.1f %10.1f %10.1f %6.2f  %lld / %lld\n", c[i].name, (double)b.size() / 1048576, lib, flo, lib / flo,
           tris, pts);
  }
  // The join alone: a million points at random, and aimed at the join's mix.
  const long long np = 1000000;
  std::vector<double> p((size_t)(3 * np)), q((size_t)(3 * np));
  for (long long i = 0; i < np; i++) {
    modelgen::randompoint(i, &p[(size_t)(3 * i)]);
    modelgen::mixslotpoint(i, &q[(size_t)(3 * i)], posmix);
  }
  double sorted = 1e30, aimed = 1e30, hash = 1e30;
  for (int r = 0; r < runs; r++) {
    for (int which = 0; which < 2; which++) {
      const std::vector<double>& v = which ? q : p;
      double t = ms([&] {
        meshbuild m;
        for (long long i = 0; i < np; i++) addpoint(m, v[(size_t)(3 * i)], v[(size_t)(3 * i + 1)], v[(size_t)(3 * i + 2)], 0);
        joinend(m, true);
      });
      (which ? aimed : sorted) = std::min(which ? aimed : sorted, t);
    }
    hash = std::min(hash, ms([&] {
      modelgen::oldjoin h(MODELPNTCAP);
      for (long long i = 0; i < np; i++) h.add(p[(size_t)(3 * i)], p[(size_t)(3 * i + 1)], p[(size_t)(3 * i + 2)]);
    }));
  }
  printf("join, 1,000,000 points at random: %.1f ms (the hash table: %.1f ms); aimed at the mix: %.1f ms\n", sorted, hash,
         aimed);
  return objtimes(runs) ? 0 : 1;
}
