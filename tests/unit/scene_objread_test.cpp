// The OBJ reader. The vendored tinyobjloader (third_party/tinyobjloader,
// its streaming reader taking lines from memory instead of a std::istream,
// its spans written out) against Debian's release of the same version
// (scene_objdebian.cpp): the same callbacks with the same numbers, the same
// materials and warnings, for the fuzz corpus's OBJ inputs, modelgen's
// shapes and random files of every kind of line and line end; its vertex
// colours against those of Debian's whole-file loader. And readobj's
// checks, made as the reader takes each line: a line refused anywhere in
// the file decides the reply, after whatever the reader found before it.
#include <dirent.h>
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "model.h"
#include "modelgen.h"
#include "scene_objlog.h"

#define TINYOBJLOADER_USE_DOUBLE
#define TINYOBJLOADER_NO_STREAMS
#include "tiny_obj_loader.h"

bool objdebian(const std::string& obj, const objlog::mtltexts& mtl, std::string* out);
bool objdebiancolours(const std::string& obj, std::string* out);

namespace {

struct tinyobjns {
  using index_t = tinyobj::index_t;
  using material_t = tinyobj::material_t;
  using callback_t = tinyobj::callback_t;
};

struct mtlreader : tinyobj::MaterialReader {
  const objlog::mtltexts& t;
  explicit mtlreader(const objlog::mtltexts& m) : t(m) {}
  bool operator()(const std::string& id, std::vector<tinyobj::material_t>* mats, std::map<std::string, int>* tab,
                  std::string* warn, std::string* err) override {
    auto f = t.find(id);
    if (f == t.end()) return false;
    tinyobj::MemoryLines in(f->second.data(), f->second.size());
    tinyobj::LoadMtl(tab, mats, &in, warn, err);
    return true;
  }
};

std::string vendored(const std::string& obj, const objlog::mtltexts& mtl) {
  objlog::log<tinyobjns> l;
  mtlreader mr(mtl);
  tinyobj::MemoryLines in(obj.data(), obj.size());
  std::string warn, err;
  bool ok = tinyobj::LoadObjWithCallback(in, objlog::log<tinyobjns>::callbacks(), &l, &mr, &warn, &err);
  return l.s + "warn [" + warn + "]\nerr [" + err + "]\n" + (ok ? "true" : "false") + '\n';
}

// The points and colours of the vendored reader's callbacks, as
// objdebiancolours gives Debian's whole-file loader's.
std::string vendoredcolours(const std::string& obj) {
  struct pts {
    std::string s;
    double c[3] = {1, 1, 1};
    bool any = false;
    void flush() {
      if (any)
        for (double v : c) objlog::num(s, v);
      if (any) s += '\n';
    }
  } p;
  tinyobj::callback_t cb;
  cb.vertex_cb = [](void* u, double x, double y, double z, double) {
    pts& q = *(pts*)u;
    q.flush();
    for (double v : {x, y, z}) objlog::num(q.s, v);
    q.c[0] = q.c[1] = q.c[2] = 1;
    q.any = true;
  };
  cb.vertex_color_cb = [](void* u, double r, double g, double b) {
    pts& q = *(pts*)u;
    q.c[0] = r, q.c[1] = g, q.c[2] = b;
  };
  tinyobj::MemoryLines in(obj.data(), obj.size());
  tinyobj::LoadObjWithCallback(in, cb, &p);
  p.flush();
  return p.s;
}

struct objcase {
  std::string name, obj;
  objlog::mtltexts mtl;
};

std::string readall(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The fuzz harness's OBJ inputs as it writes them: byte 0 selects OBJ when
// its low bits are 0, and with bit 5 an MTL text up to the first zero byte.
void fuzzinputs(const std::string& dir, std::vector<objcase>& r) {
  DIR* d = opendir(dir.c_str());
  ASSERT_NE(d, nullptr) << dir;
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    std::string in = readall(dir + "/" + e->d_name);
    if (in.empty() || (in[0] & 3)) continue;
    objcase c{e->d_name, in.substr(1), {}};
    if (in[0] & 32) {
      size_t z = c.obj.find('\0');
      c.mtl["m.mtl"] = c.obj.substr(0, z);
      c.obj = "mtllib m.mtl\n" + (z == std::string::npos ? "" : c.obj.substr(z + 1));
    }
    r.push_back(c);
  }
  closedir(d);
}

// Random files: every kind of line the reader knows (and some it does not),
// numbers plain, long, with exponents, past the double range and not
// numbers, indices relative and past 32 bits, names, zero bytes, blanks,
// and each line end.
objcase randomfile(std::mt19937& g, int n) {
  auto pick = [&](std::initializer_list<const char*> l) { return std::string(l.begin()[g() % l.size()]); };
  auto number = [&]() -> std::string {
    switch (g() % 8) {
      case 0: return std::to_string((int)(g() % 2000) - 1000);
      case 1: return std::to_string((double)(g() % 100000) / 997.0);
      case 2: return "0." + std::to_string(g()) + std::to_string(g());  // past the table of powers
      case 3: return std::to_string(g() % 100) + "e" + std::to_string((int)(g() % 700) - 350);
      case 4: return pick({"nan", "inf", "-inf", "1.#INF", "0e999", "1e99999999999", "-.5", "+.7e+2", ".", "-", "1e", "x"});
      case 5: return "1" + std::string(g() % 400, '0');
      case 6: return std::to_string((double)g() * 1e-9) + "E-" + std::to_string(g() % 30);
      default: return std::to_string(g() % 10) + "." + std::to_string(g() % 1000);
    }
  };
  auto index = [&]() -> std::string {
    switch (g() % 6) {
      case 0: return "-" + std::to_string(1 + g() % 5);
      case 1: return pick({"0", "99999999999", "-99999999999", "+3", "a", ""});
      default: return std::to_string(1 + g() % 12);
    }
  };
  objcase c{"random", "", {}};
  c.mtl["a.mtl"] = "newmtl red\nKd 1 0 0\nd 0.5\nTr 0.2\nnewmtl  two words \nKd 0 1 0\nillum 2\nmap_Kd t.png\n";
  c.mtl["b.mtl"] = "newmtl blue\r\nKd 0 0 1\r\nTr 0.25\r\nd 1\r\nNs 10\r\nKa 0.1 0.2 0.3\r\nfoo bar\r\n";
  for (int i = 0; i < n; i++) {
    std::string l = pick({"", " ", "\t", "  \t"});
    switch (g() % 12) {
      case 0: case 1: case 2: {
        l += pick({"v ", "v\t", "vn ", "vt "});
        for (int k = 0, m = 1 + (int)(g() % 5); k < m; k++) l += number() + pick({" ", "\t", "  "});
        break;
      }
      case 3: case 4: case 5: {
        l += "f";
        for (int k = 0, m = (int)(g() % 7); k < m; k++) {
          l += pick({" ", "\t", "  "}) + index();
          if (g() % 3 == 0) l += "/" + index() + pick({"", "/"}) + (g() % 2 ? index() : "");
          if (g() % 5 == 0) l += "//" + index();
        }
        break;
      }
      case 6: l += pick({"usemtl red", "usemtl blue", "usemtl  two words ", "usemtl none", "usemtl"}); break;
      case 7: l += pick({"mtllib a.mtl", "mtllib b.mtl", "mtllib none.mtl a.mtl", "mtllib a.mtl b.mtl", "mtllib ", "mtllib x\\ y.mtl"}); break;
      case 8: l += pick({"g", "g a", "g a b\tc", "o thing", "o  two  words ", "s 1", "l 1 2", "# comment"}); break;
      case 9: l += number(); break;
      case 10: l += "v 1 2 3"; l += '\0'; l += " 4 nan"; break;
      default: l += pick({"vx 1", "f1 2 3", "v", "f", "\x01\xff"}); break;
    }
    c.obj += l + pick({"\n", "\n", "\r\n", "\r", "\n\r", " \r\n"});
  }
  if (g() % 2) c.obj.resize(c.obj.size() - 1);  // no end on the last line
  return c;
}

std::vector<objcase> cases() {
  std::vector<objcase> r;
  fuzzinputs(VT_SOURCE_DIR "/fuzz/corpus/models", r);
  fuzzinputs(VT_SOURCE_DIR "/fuzz/regress/models", r);
  int count;
  const modelgen::shape* s = modelgen::shapes(&count);
  char tmp[] = "/tmp/vertigon-objread-XXXXXX";
  EXPECT_NE(mkstemp(tmp), -1);
  for (int i = 0; i < count; i++) {
    std::string name = s[i].name;
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".obj")) continue;
    for (long long bytes : {100ll, 5000ll, 100000ll}) {
      EXPECT_TRUE(modelgen::writeshape(name, bytes, tmp));
      r.push_back({name + " " + std::to_string(bytes), readall(tmp), {}});
    }
  }
  unlink(tmp);
  std::mt19937 g(38);
  for (int i = 0; i < 3000; i++) r.push_back(randomfile(g, 1 + (int)(g() % 40)));
  return r;
}

TEST(ModelObj, SameAsTheLibraryUnchanged) {
  std::string ref;
  if (!objdebian("", {}, &ref)) GTEST_SKIP() << "no /usr/include/tiny_obj_loader.h (libtinyobjloader-dev)";
  std::vector<objcase> all = cases();
  EXPECT_GT(all.size(), 3000u);
  for (const objcase& c : all) {
    ASSERT_TRUE(objdebian(c.obj, c.mtl, &ref));
    ASSERT_EQ(vendored(c.obj, c.mtl), ref) << c.name << ":\n" << c.obj;
  }
}

// The colours of "v x y z r g b" lines, which only upstream's whole-file
// loader reads, on the files it takes (it refuses a face naming no point)
// and on files of points of every form.
TEST(ModelObj, VertexColoursAsTheWholeFileLoaderReadsThem) {
  std::string ref;
  if (!objdebiancolours("", &ref)) GTEST_SKIP() << "no /usr/include/tiny_obj_loader.h (libtinyobjloader-dev)";
  std::vector<objcase> all = cases();
  std::mt19937 g(35);
  const char* const words[] = {"0.5", "1", "-2", "1e-3", "x", "nan", "", "0.25\t0.5", ".5"};
  for (int i = 0; i < 2000; i++) {
    objcase c{"points", "", {}};
    for (int n = 1 + (int)(g() % 8); n > 0; n--) {
      c.obj += "v 1 2 3";
      for (int k = (int)(g() % 6); k > 0; k--) c.obj += std::string(g() % 2 ? " " : "\t") + words[g() % 9];
      c.obj += g() % 3 ? "\n" : "\r\n";
    }
    all.push_back(c);
  }
  int compared = 0;
  for (const objcase& c : all) {
    if (!objdebiancolours(c.obj, &ref)) continue;
    compared++;
    ASSERT_EQ(vendoredcolours(c.obj), ref) << c.name << ":\n" << c.obj;
  }
  EXPECT_GT(compared, 2000);
}

TEST(ModelObj, MemoryLinesAsAStreamSplitsThem) {
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } t[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"\n\n", {"", ""}},
      {"\r\r\n", {"", ""}},
      {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
  };
  for (const auto& c : t) {
    tinyobj::MemoryLines in(c.text.data(), c.text.size());
    std::vector<std::string> got;
    std::string l;
    while (in.next(&l)) got.push_back(l);
    EXPECT_EQ(got, c.lines) << c.text;
  }
}

// readobj's refusals by line, where the reader found a fault of its own
// before: the line refused decides, as when the lines were all checked
// first; and a file of no refused line keeps the reader's own fault.
TEST(ModelObj, ARefusedLineDecidesAfterTheReadersFaults) {
  const struct {
    std::string obj, err;
  } t[] = {
      {"v 0 0 0\nf 1 2 3\nv 1 nan 0\n", "format: a coordinate that is not a finite number (line 3)"},
      {"f 5 6 7\nv 0 0 0\r\rv 1e999 0 0\n", "format: a coordinate that is not a finite number (line 4)"},
      {"f 1 2 3\nf 4 5 6\n", "format: face 1 names a point the file does not have"},
      {"v 0 0 0\nv 1 0 0\nv 2 0 0\nv nan 0 0\n", "format: a coordinate that is not a finite number (line 4)"},
      {"v 0 0 0\nv 1 0 0\nv 2 0 0\nf 1 2 3\n", "too large: more than 2 points"},
      {"f 9 9 9\ng" + [] {
         std::string s;
         for (int i = 0; i <= OBJNAMECAP; i++) s += " a";
         return s;
       }() + "\n",
       "too large: a line of more than " + std::to_string(OBJNAMECAP) + " names (line 2)"},
      {"f 9 9 9\nv 1 2 3\n" + std::string((size_t)OBJLINECAP + 1, ' ') + "\n",
       "too large: a line of more than " + std::to_string(OBJLINECAP) + " bytes (line 3)"},
      {"v 1 2 3\nv 1 2 3\nf 1 2 3\n" + [] {
         std::string s = "f";
         for (int i = 0; i <= OBJFACECAP; i++) s += " 1";
         return s;
       }(),
       "too large: a face of more than " + std::to_string(OBJFACECAP) + " corners (line 4)"},
  };
  for (const auto& c : t) {
    meshbuild m;
    m.pntcap = 2;  // the join's own refusal, which a refused line still comes before
    EXPECT_FALSE(joinend(m, readobj(c.obj.data(), (long long)c.obj.size(), "", m)));
    EXPECT_EQ(m.err, c.err) << c.obj.substr(0, 40);
  }
}

}  // namespace
