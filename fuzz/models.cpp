// Fuzz harness: loadmodel on an arbitrary model file. Byte 0 picks the
// format (bits 0-1: OBJ, STL, PLY, OFF) and the options (bit 2 -c, bit 3
// -u, bit 4 -s 50, bit 6 -k); the rest is the file, written to a folder of the run's
// own in the temporary folder and named by its full path. With bit 5 an OBJ
// input is a material library up to its first zero byte, written beside the
// model as m.mtl, and the model after it, which names it. Besides the sanitizers, a call fails the run
// when it returns another code than 3, leaves data unterminated, refuses but
// changes the store or the carried token, or answers "ok" with a mesh the
// tables cannot hold: a count past them, a face naming a point outside
// 1 to the point count, a coordinate that is not finite, a colour that is
// not an RGB integer, a radius that is not a finite number.
//
// Half the mutations are libFuzzer's own; the others know the formats'
// text (LLVMFuzzerCustomMutator below): a number becomes a count's or an
// index's neighbour, a bound of the fuzz build's tables (99 points, 199
// faces; the readers' 1,000 points and 2,000 triangles), a value past the
// double range or a word that is not a number; a line is repeated, stretched
// by its own last word (long faces, many names), dropped, or a line of the
// formats' structure is put in (mtllib, usemtl, g, element, property,
// facet, a face with a colour); the line ends change (LF, CR, CR LF); the
// selector's format and options change.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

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
  for (int f = 1; f <= m.nfce; f++)
    if (m.fcol[f] < 0 || m.fcol[f] > 0xffffff) {
      fprintf(stderr, "face %d of colour %d\n", f, m.fcol[f]);
      abort();
    }
  if (m.ccol && m.nccol != m.nfce) abort();
  for (int i = 3; m.ccol && i < 3 * (m.nccol + 1); i++)
    if (m.ccol[i] < -1 || m.ccol[i] > 0xffffff) {
      fprintf(stderr, "corner %d of colour %d\n", i, m.ccol[i]);
      abort();
    }
  const char* r = strrchr(data, ' ');
  if (r && !strcmp(r, " colours")) abort();  // loadmodel's reply ends with the radius
  if (!r || r[1] < '0' || r[1] > '9' || !std::isfinite(atof(r + 1))) {
    fprintf(stderr, "loadmodel answered %s\n", data);
    abort();
  }
}

// ---- mutations that know the formats ------------------------------------------------

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max) __attribute__((weak));

static const char* const NUMBERS[] = {
    "0", "-0", "1", "-1", "2", "3", "-2", "4", "98", "99", "100", "198", "199", "200", "999", "1000", "1001", "1999",
    "2000", "2001", "2002", "255", "256", "65536", "2147483648", "4294967295", "99999999999", "0.5", "1.0", "1e154",
    "1e200", "1e308", "1.7e308", "-1.7e308", "1e-310", "5e-324", "0e999", "1e999", "-1e999", "nan", "inf", "-inf",
    "1.#INF", "-1.#IND", "0x10"};

static const char* const LINES[] = {
    "mtllib m.mtl", "mtllib m.mtl m.mtl", "mtllib a b c d e f g h i j k l m n o p q r", "usemtl red", "newmtl red",
    "Kd 0e999 1 0.5", "Kd nan -1 2", "g a b c d e f g h i j k l m n o p q r", "o name", "v 0 0 0",
    "v 1e308 -1e308 0", "f 1 2 3", "f -1 -2 -3", "f 1/1/1 2//2 3/3/3/3", "vt 0 0", "vn 0 0 1",
    "element vertex 3", "element face 1", "element a 0", "property float x", "property double y",
    "property uchar red", "property float green", "property list uchar int vertex_indices",
    "property list uint uchar vertex_index", "format ascii 1.0", "format binary_little_endian 1.0",
    "format binary_big_endian 1.0", "comment x", "end_header", "3 0 1 2", "4 0 1 2 3 255 0 0",
    "3 0 1 2 nan 0.5 1.0", "facet normal 0 0 1", "outer loop", "vertex 0 0 0", "vertex 1 1e999 0", "endloop",
    "endfacet", "solid s", "OFF", "COFF", "nOFF 3", "ply"};

static bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Where the words of t that start like numbers are: (start, length) pairs.
static std::vector<std::pair<size_t, size_t>> numbers(const std::string& t) {
  std::vector<std::pair<size_t, size_t>> r;
  for (size_t i = 0; i < t.size();) {
    if (space(t[i])) {
      i++;
      continue;
    }
    size_t j = i;
    while (j < t.size() && !space(t[j])) j++;
    if (strchr("0123456789+-.", t[i])) r.push_back({i, j - i});
    i = j;
  }
  return r;
}

// The line of t that holds position p: [start, end) without its line end.
static std::pair<size_t, size_t> lineat(const std::string& t, size_t p) {
  size_t b = t.find_last_of("\r\n", p ? p - 1 : 0);
  b = p == 0 || b == std::string::npos ? 0 : b + 1;
  size_t e = t.find_first_of("\r\n", b);
  return {b, e == std::string::npos ? t.size() : e};
}

static void textmutate(std::string& t, uint8_t& sel, std::mt19937& r, size_t max) {
  auto pick = [&r](size_t n) { return n ? (size_t)(r() % n) : 0; };
  switch (r() % 7) {
    case 0: {  // a number rewritten
      auto w = numbers(t);
      if (w.empty()) break;
      auto at = w[pick(w.size())];
      std::string v;
      if (r() % 2) {
        v = NUMBERS[pick(sizeof NUMBERS / sizeof *NUMBERS)];
      } else {
        long long k = atoll(t.substr(at.first, at.second).c_str());
        k = k < -(1ll << 40) ? -(1ll << 40) : k > 1ll << 40 ? 1ll << 40 : k;  // no overflow below
        const long long step[] = {-2, -1, 1, 2, k, 1000 * k + 7};
        v = std::to_string(k + step[pick(6)]);
      }
      t.replace(at.first, at.second, v);
      break;
    }
    case 1: {  // a line repeated
      auto l = lineat(t, pick(t.size()));
      std::string line = t.substr(l.first, l.second - l.first) + "\n";
      size_t k = 1 + pick(64);
      for (size_t i = 0; i < k && t.size() + line.size() <= max; i++) t.insert(l.first, line);
      break;
    }
    case 2: {  // a line stretched by its last word
      auto l = lineat(t, pick(t.size()));
      size_t s = t.find_last_of(" \t", l.second ? l.second - 1 : 0);
      if (s == std::string::npos || s < l.first) break;
      std::string w = t.substr(s, l.second - s);
      size_t k = 1 + pick(r() % 2 ? 2048 : 16), at = l.second;
      for (size_t i = 0; i < k && t.size() + w.size() <= max; i++, at += w.size()) t.insert(at, w);
      break;
    }
    case 3: {  // a line of structure put in
      auto l = lineat(t, pick(t.size() + 1));
      t.insert(l.first, std::string(LINES[pick(sizeof LINES / sizeof *LINES)]) + "\n");
      break;
    }
    case 4: {  // the line ends
      const char* to = r() % 3 == 0 ? "\n" : r() % 2 ? "\r" : "\r\n";
      std::string o;
      for (size_t i = 0; i < t.size(); i++) {
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') i++;
        if (t[i] == '\n' || t[i] == '\r') o += to;
        else o += t[i];
      }
      t.swap(o);
      break;
    }
    case 5:  // a line dropped
      if (!t.empty()) {
        auto l = lineat(t, pick(t.size()));
        t.erase(l.first, std::min(t.size(), l.second + 1) - l.first);
      }
      break;
    default:  // the format and options
      sel = (uint8_t)(sel ^ (1u << pick(7)));
  }
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max, unsigned seed) {
  std::mt19937 r(seed);
  if (!LLVMFuzzerMutate) return size;
  if (size < 2 || max < 2 || r() % 2) return LLVMFuzzerMutate(data, size, max);
  std::string t((const char*)data + 1, size - 1);
  textmutate(t, data[0], r, max - 1);
  if (t.size() > max - 1) t.resize(max - 1);
  memcpy(data + 1, t.data(), t.size());
  return t.size() + 1;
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
  std::string arg = std::string(sel & 4 ? "-c " : "") + (sel & 8 ? "-u " : "") + (sel & 16 ? "-s 50 " : "") +
                    (sel & 64 ? "-k " : "") + path;
  char* data = (char*)malloc(DATAMAX);
  memcpy(data, arg.c_str(), arg.size() + 1);
  fuzzhost h(nullptr, 0);
  fuzzkept before;
  fuzzkeep(before);
  int rc = v_loadmodel(&h, nullptr, data, nullptr, 0, 0);
  if (rc != RTEXT) abort();
  if (strnlen(data, DATAMAX) == DATAMAX) abort();
  fuzzunchanged("loadmodel", rc, data, before);
  check(data);
  free(data);
  unlink(path.c_str());
  if (withmtl) unlink(mtl.c_str());
  fuzzreset(true);
  return 0;
}
