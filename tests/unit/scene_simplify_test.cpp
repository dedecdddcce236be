// The vendored meshoptimizer simplifier (third_party/meshoptimizer, with its
// position join sorted and the classification's edge search made a binary
// search) against Debian's build of the same version, loaded beside it: the
// same triangles for every mesh, tolerance and target, among them the shapes
// that made the unchanged code quadratic; and what meshopt_simplifyBound
// tells of a try.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "meshoptimizer.h"

namespace {

typedef size_t (*simplifyfn)(unsigned*, const unsigned*, size_t, const float*, size_t, size_t, size_t, float, unsigned,
                             float*);

struct mesh {
  const char* name;
  std::vector<float> pos;
  std::vector<unsigned> idx;
};

std::vector<mesh> meshes() {
  std::vector<mesh> r;
  std::mt19937 g(7);
  std::uniform_real_distribution<float> u(-1, 1);
  // A bumpy grid, and the same with its seams: every point of a column
  // given twice, the halves' triangles naming either copy.
  for (int seam = 0; seam < 2; seam++) {
    mesh m{seam ? "grid with seams" : "grid", {}, {}};
    const int k = 60;
    std::vector<float> h(k * k);
    for (float& z : h) z = u(g) * 0.3f;
    for (int c = 0; c < 1 + seam; c++)
      for (int i = 0; i < k * k; i++) m.pos.insert(m.pos.end(), {(float)(i % k), (float)(i / k), h[(size_t)i]});
    for (int y = 0; y + 1 < k; y++)
      for (int x = 0; x + 1 < k; x++) {
        unsigned a = (unsigned)(y * k + x) + (seam && x >= k / 2 ? (unsigned)(k * k) : 0);
        m.idx.insert(m.idx.end(), {a, a + 1, a + (unsigned)k + 1, a, a + (unsigned)k + 1, a + (unsigned)k});
      }
    r.push_back(m);
  }
  // A closed star fan about a raised point, and a polygon fanned from its corner.
  mesh cone{"cone", {0, 0, 1}, {}}, fan{"fan", {}, {}};
  const int n = 3000;
  for (int i = 0; i < n; i++) {
    float t = 6.2831853f * (float)i / n, rr = i % 2 ? 0.5f : 1;
    cone.pos.insert(cone.pos.end(), {rr * std::cos(t), rr * std::sin(t), 0});
    cone.idx.insert(cone.idx.end(), {0, (unsigned)i + 1, (unsigned)(i + 1) % n + 1});
    fan.pos.insert(fan.pos.end(), {std::cos(t), std::sin(t), 0});
    if (i >= 2) fan.idx.insert(fan.idx.end(), {0, (unsigned)i - 1, (unsigned)i});
  }
  r.push_back(cone);
  r.push_back(fan);
  // Random triangles over few points, degenerate ones among them, and
  // points of one position.
  mesh soup{"soup", {}, {}};
  for (int i = 0; i < 400; i++) soup.pos.insert(soup.pos.end(), {(float)(g() % 7), (float)(g() % 7), (float)(g() % 3)});
  for (int i = 0; i < 6000; i++) soup.idx.push_back(g() % 400);
  r.push_back(soup);
  return r;
}

TEST(ModelSimplify, SameAsTheLibraryUnchanged) {
  void* lib = dlopen("libmeshoptimizer.so.0.18", RTLD_NOW | RTLD_LOCAL);
  if (!lib) GTEST_SKIP() << "no libmeshoptimizer.so.0.18 (libmeshoptimizer-dev)";
  simplifyfn ref = (simplifyfn)dlsym(lib, "meshopt_simplify");
  ASSERT_NE(ref, nullptr);
  for (const mesh& m : meshes()) {
    size_t nv = m.pos.size() / 3;
    for (double frac : {0.5, 0.1, 0.01})
      for (float err : {0.01f, 0.08f, 1.0f}) {
        size_t target = (size_t)((double)m.idx.size() * frac) / 3 * 3;
        std::vector<unsigned> a(m.idx.size()), b(m.idx.size());
        float ea = 0, eb = 0;
        size_t na = meshopt_simplify(a.data(), m.idx.data(), m.idx.size(), m.pos.data(), nv, 12, target, err, 0, &ea);
        size_t nb = ref(b.data(), m.idx.data(), m.idx.size(), m.pos.data(), nv, 12, target, err, 0, &eb);
        ASSERT_EQ(na, nb) << m.name << " " << frac << " " << err;
        a.resize(na), b.resize(nb);
        EXPECT_EQ(a, b) << m.name << " " << frac << " " << err;
        EXPECT_EQ(ea, eb) << m.name;
      }
  }
  dlclose(lib);
}

// A try that the error bound did not stop gives what every larger bound
// gives: loadmodel stops relaxing the bound there.
TEST(ModelSimplify, UnboundTriesAreFinal) {
  int unbound = 0;
  for (const mesh& m : meshes()) {
    size_t nv = m.pos.size() / 3;
    for (double frac : {0.5, 0.1, 0.01})
      for (float err = 0.01f; err <= 1.0f; err *= 2) {
        size_t target = (size_t)((double)m.idx.size() * frac) / 3 * 3;
        std::vector<unsigned> a(m.idx.size()), b(m.idx.size());
        int bound = -1;
        size_t na = meshopt_simplifyBound(a.data(), m.idx.data(), m.idx.size(), m.pos.data(), nv, 12, target, err, 0,
                                          nullptr, &bound);
        ASSERT_TRUE(bound == 0 || bound == 1);
        if (bound) continue;
        unbound++;
        for (float more = err * 2; more <= 4; more *= 2) {
          size_t nb = meshopt_simplify(b.data(), m.idx.data(), m.idx.size(), m.pos.data(), nv, 12, target, more, 0, nullptr);
          ASSERT_EQ(na, nb) << m.name << " " << frac << " " << err << " " << more;
          EXPECT_TRUE(std::equal(a.begin(), a.begin() + (long)na, b.begin())) << m.name;
        }
      }
  }
  EXPECT_GT(unbound, 5);
}

}  // namespace
