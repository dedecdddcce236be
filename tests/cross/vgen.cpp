// vgen: random but valid vhost scripts for comparing the two builds, and
// the soak script.
//
//   vgen SEED NCALLS      NCALLS calls over every procedure, reproducible from SEED
//   vgen -soak FRAMES     a 400-face grid drawn FRAMES times in mode 3
//
// Every call runs here too, on the library linked in, against a host that
// records what it is sent and reads the files the script writes: the
// generator knows the state each call meets. Both builds compute the same
// IEEE doubles, the transcendental functions included (the library's own,
// correctly rounded), so every call goes into the script and both builds
// must answer and send the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "support.h"
#include "host.h"
#include "scene.h"

// ---- random numbers -----------------------------------------------------------

static uint64_t rs;
static uint64_t next() {  // splitmix64
  uint64_t z = (rs += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
static long long ri(long long lo, long long hi) { return lo + (long long)(next() % (uint64_t)(hi - lo + 1)); }
static bool chance(int percent) { return ri(1, 100) <= percent; }
template <size_t N>
static std::string pick(const char* const (&a)[N]) { return a[ri(0, N - 1)]; }

static std::string fmt(const char* f, double v) {
  char b[64];
  snprintf(b, sizeof b, f, v);
  return b;
}
static std::string num(long long v) { return std::to_string(v); }

// A real of magnitude up to mag, in one of the forms scripts write.
static std::string real(double mag) {
  double v = (double)(int64_t)(next() >> 11) / 9007199254740992.0 * 2 * mag - mag;
  switch (ri(0, 5)) {
    case 0: return num((long long)v);
    case 1: return fmt("%.1f", v);
    case 2: return fmt("%.6f", v);
    case 3: return fmt("%.17g", v);
    case 4: return fmt("%.3e", v);
    default: return fmt("%.4f", v / 100);
  }
}

// Any number text, odd forms among them: these procedures compute exactly.
static std::string anynum() {
  static const char* const odd[] = {"0", "-0", "1e308", "-1e308", "1e-320", "2.5", "-7", "0.1", "inf",
                                    "nan", "0x10", "  12", "+3", "1e400", "abc", "4294967296",
                                    "-2147483649", "123.45", "99999999999999999999", "1.5e-5"};
  if (chance(25)) return pick(odd);
  return chance(50) ? num(ri(-100000, 100000)) : real(pow(10, (double)ri(-3, 12)));
}

// ---- the host: records, and reads the script's own files -----------------------

static std::vector<std::string> sent;                      // commands of the current call
static std::map<std::string, std::vector<std::string>> files;  // the script's data files, by name
struct openfile {
  std::vector<std::string> lines;
  size_t at;
};
static std::map<std::string, openfile> handles;

static std::string word(const std::string& s, size_t n) {  // word n (from 0) on single spaces
  std::vector<std::string> w(1);
  for (char c : s)
    if (c == ' ') w.emplace_back();
    else w.back() += c;
  return n < w.size() ? w[n] : "";
}

static int onmsg(hostobj*, unsigned msg, char* block) {
  std::string t = block;
  if (msg == WM_MCOMMAND) {
    sent.push_back(t);
    if (t.rfind("/fopen ", 0) == 0) {
      auto f = files.find(word(t, 2));
      handles[word(t, 1)] = openfile{f == files.end() ? std::vector<std::string>() : f->second, 0};
    } else if (t.rfind("/fclose ", 0) == 0) {
      handles.erase(word(t, 1));
    }
    return 1;
  }
  sent.push_back("eval " + t);
  std::string r;
  if (t.rfind("$fread(", 0) == 0) {
    auto h = handles.find(t.substr(7, t.size() - 8));
    if (h != handles.end() && h->second.at < h->second.lines.size()) r = h->second.lines[h->second.at++];
  }
  snprintf(block, CHANMAP, "%s", r.c_str());
  return 1;
}
static hostobj host = {onmsg};

// ---- the script ---------------------------------------------------------------

typedef int(VCALL* procfn)(void*, void*, char*, char*, int, int);
static std::map<std::string, procfn> procs = {
#define X(ord, name) {#name, v_##name},
#include "exports.inc"
#undef X
};

static std::string script;
static long ncalls;

static void line(const std::string& s) { script += s + "\n"; }

// Calls proc here as the host would: the argument in a 900-byte buffer.
static std::string run(const std::string& proc, const std::string& arg, int* code) {
  static char data[DATAMAX];
  memset(data, 0, sizeof data);
  memcpy(data, arg.data(), std::min(arg.size(), (size_t)DATAMAX - 1));
  sent.clear();
  *code = procs.at(proc)(&host, nullptr, data, nullptr, 1, 0);
  return data;
}

static void call(const std::string& proc, const std::string& arg) {
  int code;
  run(proc, arg, &code);
  line("/dll vertigon.dll " + proc + " " + arg);
  ncalls++;
}

// A data file written by the script itself, one /write a line.
static void writefile(const std::string& name, const std::vector<std::string>& lines) {
  line("/write -c " + name);
  for (const std::string& l : lines) line("/write " + name + " " + l);
  files[name] = lines;
}

// ---- the calls --------------------------------------------------------------

static const char* const TRANS[] = {"dsin", "dcos", "dasin", "dacos", "datan", "dlog"};
static const char* const EXACT2[] = {"dadd", "dsub", "dmult", "ddiv", "dmod", "fmult", "fdiv",
                                     "bitwise", "bitequals", "bitshiftl", "bitshiftr"};

// Arguments of the transcendental procedures: mostly within magnitude 1e5,
// now and then any number the script may write.
static std::string small(double mag = 1e5) { return chance(10) ? num(ri(-3, 3)) : chance(5) ? anynum() : real(mag); }

static void mathcall() {
  int k = (int)ri(0, 9);
  if (k <= 2) {
    std::string p = pick(TRANS);
    double mag = p == "dasin" || p == "dacos" ? 1.2 : chance(50) ? 10 : 1e5;
    call(p, small(mag));
  } else if (k == 3) {
    call("datan2", small() + " " + small());
  } else if (k == 4) {
    // Mostly bases and exponents whose powers have digits to compare; now
    // and then up to 1e5, for the infinities and zeros.
    call("dpow", (chance(20) ? small(1e5) : small(20)) + " " + (chance(20) ? small(1e5) : small(8)));
  } else if (k == 5) {
    std::string a = small(10);
    for (int i = 0; i < 6; i++) a += " " + small(chance(50) ? 10 : 1e5);
    call("drotation", a);
  } else if (k == 6) {
    call("dsqrt", anynum());
  } else if (k == 7) {
    // A missing token repeats the last one found, on both builds alike.
    call(pick(EXACT2), chance(10) ? anynum() : anynum() + " " + anynum());
  } else if (k == 8) {
    std::string a = anynum();
    int n = ri(0, 3) ? 16 : (int)ri(1, 18);
    for (int i = 1; i < n; i++) a += " " + (chance(70) ? num(ri(-9, 9)) : anynum());
    call(ri(0, 1) ? "invmatrix" : "drotate", a);
  } else {
    call("drnd", anynum() + " " + num(ri(-12, 12)));
  }
}

static int npts = 0;  // points and faces the generator last loaded from 1

static std::string point() {
  if (chance(70)) return num(ri(-3, 3)) + " " + num(ri(-3, 3)) + " " + num(ri(-3, 3));
  return real(4) + " " + real(4) + " " + real(4);
}

static std::string face() {
  auto v = [] { return chance(95) ? ri(1, std::max(npts, 1)) : ri(-1, npts + 2); };
  return num(v()) + " " + num(v()) + " " + num(v());
}

static std::string colour() { return chance(30) ? "0" : num(ri(chance(90) ? 0 : -16777215, 16777215)); }

// A mesh of a few points and faces, inline or from the script's files.
static void mesh() {
  npts = (int)ri(3, 12);
  int nf = (int)ri(1, 12);
  if (chance(60)) {
    std::string a = "1:0:0";
    for (int i = 0; i < npts; i++) a += ":" + point();
    call("loadpnt", a);
    for (int f = 1; f <= nf;) {
      int n = (int)ri(1, 4);
      std::string b = num(f) + ":0:" + colour();
      for (int i = 0; i < n; i++) b += ":" + face();
      call("loadfce", b);
      f += n;
    }
  } else {
    std::vector<std::string> p, f;
    for (int i = 0; i < npts; i++) p.push_back(chance(85) ? point() : "v " + point());
    for (int i = 0; i < nf; i++) f.push_back(face() + (chance(60) ? " " + colour() : ""));
    std::string n = "m" + num(ri(1, 4));
    writefile(n + ".pnt", p);
    writefile(n + ".fce", f);
    call("loadpntfile", "0:1:" + num(npts + ri(0, 1)) + ":" + n + ".pnt");
    call("loadfcefile", "0:1:" + num(nf) + ":" + n + ".fce");
  }
}

static void scenecall() {
  int k = (int)ri(0, 9);
  if (k == 0) {
    mesh();
  } else if (k <= 5) {
    call("memaccess", num(ri(-2, npts + 3)));
  } else if (k == 6) {
    // A batch elsewhere: past the table, below it, another object.
    std::string a = pick({"24998", "-2", "0", "5", "49999"}) + ":" + (chance(90) ? "0" : "1") + ":" + colour();
    for (int i = (int)ri(0, 3); i > 0; i--) a += ":" + point();
    call(ri(0, 1) ? "loadpnt" : "loadfce", a);
  } else if (k == 7) {
    call("loadpntfile", "0:" + pick({"24996", "-3", "11"}) + ":" + num(ri(-1, 4)) + ":" + pick({"nosuch.pnt", "m1.pnt", "m2.pnt"}));
  } else {
    std::string t = "one two  three";
    for (int i = (int)ri(0, 4); i > 0; i--) t += pick({" a.b", "..c", " d", ":e:f"});
    call("lgettokk", t + " " + num(ri(-1, 6)) + " " + pick({"32", "46", "58", "0", "200"}));
  }
}

static void rlistcall() {
  int k = (int)ri(0, 5);
  if (k <= 2) {
    std::string a = num(ri(-2, 163));
    int n = (int)ri(1, 5);
    for (int i = 0; i < n; i++) a += " " + (i == 4 ? anynum() : num(ri(-50, 50)));
    call("setrndlst", a);
  } else if (k == 3) {
    call("sortrlist", "");
  } else {
    call("rlstacc", num(ri(-1, 161)));
  }
}

static void pincall() { call(pick({"load", "unload", "isloaded", "isloaded"}), ""); }

static std::string vec(double mag) {
  return chance(50) ? num(ri(-(long long)mag, (long long)mag)) + " " + num(ri(-(long long)mag, (long long)mag)) +
                          " " + num(ri(-(long long)mag, (long long)mag))
                    : real(mag) + " " + real(mag) + " " + real(mag);
}

// A frame: a random view, drawn by commands or as one picture.
static void rendercall() {
  std::string a = std::string(chance(97) ? "@buf @view " : "@buf @abcdefghijklmnop ") + colour() + " " +
                  pick({"1", "0.5", "2", "1.5", "30"}) + " 80 60 0 " + num(ri(0, 4)) + " " + num(ri(0, 1)) + " " +
                  num(ri(0, 3)) + " " + num(ri(20, 300));
  double ax = (double)ri(0, 359) * PI / 180, ay = (double)ri(0, 359) * PI / 180;
  // The axes of a rotation about y then x, as six-decimal texts.
  double m[9] = {cos(ay), sin(ax) * sin(ay), -cos(ax) * sin(ay), 0, cos(ax), sin(ax),
                 sin(ay), -sin(ax) * cos(ay), cos(ax) * cos(ay)};
  for (double v : m) a += " " + fmt("%.6f", chance(90) ? v : v * 2);
  a += " " + (chance(80) ? "0 0 0" : vec(1));
  a += " " + (chance(80) ? "0 0 " + num(-ri(6, 20)) : vec(8));
  a += " " + (chance(10) ? "0 0 0" : vec(3));
  a += " " + num(ri(-300, 300)) + " " + num(ri(-300, 300));
  call(chance(50) ? "dobjbuf" : "dobjpic", a);  // dobjpic's picture file is named by each host
}

static void normalcall() {
  std::string angle = pick({"45", "30", "90", "130", "0.05", "60.5", "-10"});
  std::string a;
  int which = (int)ri(1, 3);
  if (which == 1) {
    a = angle + " " + pick({"1", "0.5", "2"}) + " " + pick({"n1.inc", "n2.inc", "-c", "\"n 1.inc\""});
    for (int i = 4; i <= 12; i++) a += " 0";
    a += " " + (chance(70) ? "0 0 0" : vec(2)) + " " + num(ri(-1, 4)) + " " + num(ri(-1, 8));
    call("smoothnorm", a);
  } else if (which == 2) {
    a = angle + " 0 " + pick({"n3.inc", "n4.inc", "\"n 3.inc\""});
    call("smoothnorm2", a);
  } else {
    a = pick({"m1.inc", "\"m 2.inc\"", "m 3.inc"});  // the last: not quoted, refused
    if (chance(80)) a += " " + angle + (chance(50) ? " " + pick({"1", "0.5", "-2", "1e3"}) : "");
    call("povmesh", a);
  }
}

static void soak(int frames) {
  // A 20 x 10 grid of squares, two faces each, facing the eye: every face is
  // drawn in mode 3, five commands each.
  line("/window -p @buf 0 0 440 240");
  line("/window -p @view 0 0 440 240");
  // Batches of 30 points and 30 faces keep every argument well within the buffer.
  std::vector<std::string> pts;
  for (int y = 0; y <= 10; y++)
    for (int x = 0; x <= 20; x++) pts.push_back(num(x * 2 - 20) + " " + num(y * 2 - 10) + " 0");
  for (size_t i = 0; i < pts.size(); i += 30) {
    std::string b = num((long long)i + 1) + ":0:0";
    for (size_t j = i; j < pts.size() && j < i + 30; j++) b += ":" + pts[j];
    line("/dll vertigon.dll loadpnt " + b);
  }
  std::vector<std::string> fs;
  for (int y = 0; y < 10; y++)
    for (int x = 0; x < 20; x++) {
      int a = y * 21 + x + 1, b = a + 1, c = a + 21, d = c + 1;
      fs.push_back(num(a) + " " + num(c) + " " + num(b));
      fs.push_back(num(b) + " " + num(c) + " " + num(d));
    }
  for (size_t i = 0; i < fs.size(); i += 30) {
    std::string b = num((long long)i + 1) + ":0:" + num(0x404080 + (long long)i * 1000);
    for (size_t j = i; j < fs.size() && j < i + 30; j++) b += ":" + fs[j];
    line("/dll vertigon.dll loadfce " + b);
  }
  for (int f = 0; f < frames; f++) {
    line("/clear @view");
    line("/clear @buf");
    line("/dll vertigon.dll dobjbuf @buf @view 8421504 1 220 120 0 3 0 0 100 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -" +
         num(20 + f % 5) + " 0 0 -1 40 10");
  }
}

int main(int argc, char** argv) {
  if (argc == 3 && !strcmp(argv[1], "-soak")) {
    soak(atoi(argv[2]));
    fwrite(script.data(), 1, script.size(), stdout);
    return 0;
  }
  if (argc != 3) {
    fputs("usage: vgen SEED NCALLS | vgen -soak FRAMES\n", stderr);
    return 2;
  }
  rs = strtoull(argv[1], nullptr, 10);
  long want = atol(argv[2]);
  line("/window -p @buf 0 0 160 120");
  line("/window -p @view 0 0 160 120");
  mesh();
  while (ncalls < want) {
    int k = (int)ri(0, 99);
    if (k < 50) mathcall();
    else if (k < 68) scenecall();
    else if (k < 78) rlistcall();
    else if (k < 80) pincall();
    else if (k < 92) rendercall();
    else normalcall();
  }
  fwrite(script.data(), 1, script.size(), stdout);
  fprintf(stderr, "vgen: %ld calls\n", ncalls);
  return 0;
}
