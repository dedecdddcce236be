// Fuzz harness: loadmodel on an arbitrary model file. Byte 0 picks the
// format (bits 0-1: OBJ, STL, PLY, OFF) and the options (bit 2 -c, bit 3
// -u, bit 4 -s 50); the rest is the file, written to a folder of the run's
// own in the temporary folder and named by its full path. With bit 5 an OBJ
// input is a material library up to its first zero byte, written beside the
// model as m.mtl, and the model after it, which names it. Besides the sanitizers, a call fails the run
// when it returns another code than 3, leaves data unterminated, refuses but
// changes the store or the carried token, or answers "ok" with a mesh the
// tables cannot hold: a count past them, a face naming a point outside
// 1 to the point count, a coordinate that is not finite.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzzhost.h"

static std::string fuzzdir() {
  const char* dir = getenv("TMPDIR");
  std::string d = std::string(dir && *dir ? dir : "/tmp") + "/vertigon-fuzz-" + std::to_string(getpid());
  mkdir(d.c_str(), 0700);
  return d;
}

static void writefile(const std::string& path, const uint8_t* b, size_t n, const char* head = "") {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) abort();
  fputs(head, f);
  fwrite(b, 1, n, f);
  fclose(f);
}

static void check(const char* data) {
  if (strncmp(data, "ok ", 3)) return;
  const meshobj& m = objtab[0];
  if (m.npnt < 1 || m.npnt > PNTCAP - 1 || m.nfce < 1 || m.nfce > FCECAP - 1) {
    fprintf(stderr, "loadmodel stored %d points and %d faces\n", m.npnt, m.nfce);
    abort();
  }
  for (int f = 1; f <= m.nfce; f++)
    for (int k = 0; k < 3; k++)
      if (m.fce[f][k] < 1 || m.fce[f][k] > m.npnt) {
        fprintf(stderr, "face %d names point %d of %d\n", f, m.fce[f][k], m.npnt);
        abort();
      }
  for (int i = 1; i <= m.npnt; i++)
    if (!std::isfinite(m.pnt[i].x) || !std::isfinite(m.pnt[i].y) || !std::isfinite(m.pnt[i].z)) abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* in, size_t n) {
  if (n == 0) return 0;
  int sel = in[0];
  static const char* const ext[] = {".obj", ".stl", ".ply", ".off"};
  static const std::string dir = fuzzdir();
  std::string path = dir + "/model" + ext[sel & 3], mtl = dir + "/m.mtl";
  const uint8_t* b = in + 1;
  size_t bn = n - 1;
  bool withmtl = (sel & 3) == 0 && (sel & 32);
  if (withmtl) {
    const uint8_t* z = (const uint8_t*)memchr(b, 0, bn);
    size_t mn = z ? (size_t)(z - b) : bn;
    writefile(mtl, b, mn);
    b += z ? mn + 1 : mn;
    bn -= z ? mn + 1 : mn;
  }
  writefile(path, b, bn, withmtl ? "mtllib m.mtl\n" : "");
  std::string arg = std::string(sel & 4 ? "-c " : "") + (sel & 8 ? "-u " : "") + (sel & 16 ? "-s 50 " : "") + path;
  char* data = (char*)malloc(DATACAP);
  memcpy(data, arg.c_str(), arg.size() + 1);
  fuzzhost h(nullptr, 0);
  fuzzkept before;
  fuzzkeep(before);
  int rc = v_loadmodel(&h, nullptr, data, nullptr, 0, 0);
  if (rc != RTEXT) abort();
  if (strnlen(data, DATACAP) == DATACAP) abort();
  fuzzunchanged("loadmodel", rc, data, before);
  check(data);
  free(data);
  unlink(path.c_str());
  if (withmtl) unlink(mtl.c_str());
  fuzzreset(true);
  return 0;
}
