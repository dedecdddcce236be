// Fuzz harness: loadmodel on an arbitrary model file. Byte 0 picks the
// format (bits 0-1: OBJ, STL, PLY, OFF) and the options (bit 2 -c, bit 3
// -u, bit 4 -s 50); the rest is the file, written to the temporary folder
// and named by its full path. Besides the sanitizers, a call fails the run
// when it returns another code than 3, leaves data unterminated, refuses but
// changes the store or the carried token, or answers "ok" with a mesh the
// tables cannot hold: a count past them, a face naming a point outside
// 1 to the point count, a coordinate that is not finite.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzzhost.h"

static std::string modelfile(int format) {
  static const char* const ext[] = {".obj", ".stl", ".ply", ".off"};
  const char* dir = getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/vertigon-fuzz-" + std::to_string(getpid()) + ext[format];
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
  std::string path = modelfile(sel & 3);
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) abort();
  fwrite(in + 1, 1, n - 1, f);
  fclose(f);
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
  fuzzreset(true);
  return 0;
}
