// loadmodel and the files it opens: material libraries within their bounds
// (names looked at, each file read once, bytes, materials), names that are
// DOS devices and links refused as libraries, and model names in the
// network, device and verbatim namespaces refused before anything is opened
// or asked of the host.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "harness.h"
#include "scene.h"
#include "support.h"

namespace {

struct ModelFiles : ::testing::Test {
  std::string dir;
  void SetUp() override {
    objreset();
    tokreset();
    char t[] = "/tmp/vertigon-files-XXXXXX";
    ASSERT_NE(mkdtemp(t), nullptr);
    dir = t;
  }
  void TearDown() override {
    std::string cmd = "rm -rf '" + dir + "'";
    ASSERT_EQ(system(cmd.c_str()), 0);
  }
  std::string put(const std::string& name, const std::string& text) {
    std::string p = dir + "/" + name;
    FILE* f = fopen(p.c_str(), "wb");
    EXPECT_NE(f, nullptr) << p;
    if (!f) return p;
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
    return p;
  }
  std::string load(const std::string& arg, hostobj* h = nullptr) { return callproc(v_loadmodel, arg, h).data; }
  // A triangle for each material named, after the given lines; the faces'
  // colours as loaded.
  std::vector<int> colours(const std::string& head, const std::vector<std::string>& mats) {
    std::string obj = head + "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    for (const std::string& m : mats) obj += "usemtl " + m + "\nf 1 2 3\n";
    std::string p = put("m.obj", obj);
    std::string got = load(p);
    EXPECT_EQ(got, "ok 3 " + std::to_string(mats.size()) + " 0.707107");
    std::vector<int> c;
    for (int f = 1; f <= objtab[0].nfce; f++) c.push_back(objtab[0].fcol[f]);
    return c;
  }
};

std::string mtl(const std::string& name, const char* kd = "1 0 0") { return "newmtl " + name + "\nKd " + kd + "\n"; }

// ---- material libraries -----------------------------------------------------

TEST_F(ModelFiles, TheFirst32LibraryNamesAreLookedAt) {
  // Forty libraries on forty lines: the 33rd and later are not read.
  std::string head;
  for (int k = 1; k <= 40; k++) {
    put("l" + std::to_string(k) + ".mtl", mtl("m" + std::to_string(k)));
    head += "mtllib l" + std::to_string(k) + ".mtl\n";
  }
  EXPECT_EQ(colours(head, {"m1", "m32", "m33", "m40"}), (std::vector<int>{255, 255, 0, 0}));
  // Names not found count as well: on one line, a library after 31 missing
  // ones is read, one after 32 is not, nor any on a later line.
  put("real.mtl", mtl("r"));
  put("late.mtl", mtl("late"));
  std::string missing;
  for (int k = 1; k <= 32; k++) missing += " gone" + std::to_string(k) + ".mtl";
  std::string m31 = missing.substr(0, missing.rfind(' '));
  EXPECT_EQ(colours("mtllib" + m31 + " real.mtl\n", {"r"}), std::vector<int>{255});
  EXPECT_EQ(colours("mtllib" + missing + " real.mtl\nmtllib late.mtl\n", {"r", "late"}), (std::vector<int>{0, 0}));
}

TEST_F(ModelFiles, EachLibraryIsReadOnce) {
  // big.mtl (100 KB) by three names: read once, it leaves 156 KB of the 256
  // KB for libraries, and c.mtl (60 KB) is read; read again for each name it
  // would leave nothing for c.mtl.
  put("big.mtl", mtl("a") + "#" + std::string(100 << 10, 'x') + "\n");
  put("c.mtl", mtl("c", "0 1 0") + "#" + std::string(60 << 10, 'x') + "\n");
  ASSERT_EQ(mkdir((dir + "/x").c_str(), 0755), 0);
  EXPECT_EQ(colours("mtllib big.mtl\nmtllib x/big.mtl\nmtllib y\\\\big.mtl\nmtllib c.mtl\n", {"a", "c"}),
            (std::vector<int>{255, 65280}));
  // A library once read answers for its names on later lines.
  EXPECT_EQ(colours("mtllib big.mtl\nmtllib big.mtl x/big.mtl\n", {"a"}), std::vector<int>{255});
}

TEST_F(ModelFiles, AtMost4096Materials) {
  // A library is read only if the materials so far and its newmtl lines
  // (one more, the reader's last) stay within 4,096.
  auto lib = [&](const char* file, int n, const char* prefix) {
    std::string t;
    for (int k = 0; k < n; k++) t += mtl(prefix + std::to_string(k));
    put(file, t);
  };
  lib("a.mtl", 4095, "a");
  lib("b.mtl", 4096, "b");
  lib("c.mtl", 2000, "c");
  lib("d.mtl", 2096, "d");
  lib("e.mtl", 1, "e");
  EXPECT_EQ(colours("mtllib a.mtl\n", {"a0", "a4094"}), (std::vector<int>{255, 255}));
  EXPECT_EQ(colours("mtllib b.mtl\n", {"b0"}), std::vector<int>{0});
  // After c's 2,000 materials, d (2,096 newmtl, so at most 2,097) would
  // pass 4,096: it is not read; e is.
  EXPECT_EQ(colours("mtllib c.mtl\nmtllib d.mtl\nmtllib e.mtl\n", {"c0", "d0", "e0"}),
            (std::vector<int>{255, 0, 255}));
}

TEST_F(ModelFiles, DeviceNamesAreNoLibraries) {
  // Windows opens these as devices in any folder; here they are plain files
  // with a material, and must not be read either, so that both builds load
  // the same colours. Names with a space are escaped as the OBJ format has it.
  const struct { const char* file; const char* named; bool device; } rows[] = {
      {"nul.mtl", "nul.mtl", true},         {"NUL", "NUL", true},
      {"con", "con", true},                 {"Aux.Mtl", "Aux.Mtl", true},
      {"prn.x.mtl", "prn.x.mtl", true},     {"com1.mtl", "com1.mtl", true},
      {"LPT9.mtl", "LPT9.mtl", true},       {"com0", "com0", true},
      {"conin$", "conin$", true},           {"CONOUT$.mtl", "CONOUT$.mtl", true},
      {"nul .mtl", "nul\\ .mtl", true},     {"nul.mtl.", "nul.mtl.", true},
      {"aux  ", "aux\\ \\ ", true},         {"com\xb9.mtl", "com\xb9.mtl", true},
      {"lpt\xc2\xb2.mtl", "lpt\xc2\xb2.mtl", true},
      {"com10.mtl", "com10.mtl", false},    {"console.mtl", "console.mtl", false},
      {"nul_.mtl", "nul_.mtl", false},      {"lpt.mtl", "lpt.mtl", false},
      {"xnul.mtl", "xnul.mtl", false},      {"comx.mtl", "comx.mtl", false},
      {"con$.mtl", "con$.mtl", false},
  };
  for (auto& r : rows) {
    put(r.file, mtl("d"));
    EXPECT_EQ(colours(std::string("mtllib ") + r.named + "\n", {"d"}), std::vector<int>{r.device ? 0 : 255})
        << r.file;
    unlink((dir + "/" + r.file).c_str());
  }
}

TEST_F(ModelFiles, LibrariesArePlainFiles) {
  // A link beside the model to a library elsewhere is not followed, nor a
  // link to a file of the system; a hard link is the file itself. Neither a
  // folder nor a FIFO is read (nor waited for).
  ASSERT_EQ(mkdir((dir + "/elsewhere").c_str(), 0755), 0);
  std::string real = put("elsewhere/real.mtl", mtl("l"));
  ASSERT_EQ(symlink(real.c_str(), (dir + "/link.mtl").c_str()), 0);
  ASSERT_EQ(symlink("/etc/passwd", (dir + "/passwd.mtl").c_str()), 0);
  ASSERT_EQ(link(real.c_str(), (dir + "/hard.mtl").c_str()), 0);
  ASSERT_EQ(mkdir((dir + "/folder.mtl").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo((dir + "/fifo.mtl").c_str(), 0644), 0);
  const struct { const char* named; int col; } rows[] = {
      {"link.mtl", 0}, {"passwd.mtl", 0}, {"hard.mtl", 255}, {"folder.mtl", 0}, {"fifo.mtl", 0},
  };
  for (auto& r : rows)
    EXPECT_EQ(colours(std::string("mtllib ") + r.named + "\n", {"l"}), std::vector<int>{r.col}) << r.named;
  // The model's own name may be a link: the script chose it.
  std::string m = put("t.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
  ASSERT_EQ(symlink(m.c_str(), (dir + "/tl.obj").c_str()), 0);
  EXPECT_EQ(load(dir + "/tl.obj"), "ok 3 1 0.707107");
}

// ---- model names -------------------------------------------------------------

TEST_F(ModelFiles, NetworkAndDevicePathsAreNotOpened) {
  // Each holds a model, where the name can name one here: refused by the
  // name alone, before the host is asked for its folder.
  ASSERT_EQ(mkdir((dir + "/sub").c_str(), 0755), 0);
  const char* tri = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
  for (const char* f : {"m.obj", "nul.obj", "Con.stl", "com1.ply", "LPT3.off", "nul .obj", "aux.obj.", "sub/prn.obj"})
    put(f, tri);
  const std::string names[] = {
      "/" + dir + "/m.obj",  // //tmp/...: a network path on Windows
      "\\\\server\\share\\m.obj",
      "//server/share/m.obj",
      "\\/server/m.obj",
      "\\\\.\\C:\\m.obj",
      "\\\\?\\C:\\m.obj",
      "//./C:/m.obj",
      "//?/C:/m.obj",
      "\\??\\C:\\m.obj",
      "/?\?/C:/m.obj",
      "\\\\.\\pipe\\x.obj",
      "nul.obj",
      dir + "/nul.obj",
      dir + "/Con.stl",
      dir + "/com1.ply",
      dir + "/LPT3.off",
      dir + "/nul .obj",
      dir + "/aux.obj.",
      dir + "/sub/prn.obj",
      "C:nul.obj",
      "C:\\models\\NUL.OBJ",
      "\"" + dir + "/nul.obj\"",
  };
  for (const std::string& n : names) {
    rechost h;
    std::string shown = n[0] == '"' ? n.substr(1, n.size() - 2) : n;
    EXPECT_EQ(load(n, &h), "ERR network and device paths are not opened: " + shown) << n;
    EXPECT_TRUE(h.log.empty()) << n;
    EXPECT_EQ(objtab[0].nfce, 0) << n;
  }
  // Names that only look alike are opened.
  for (const char* f : {"nullx.obj", "con1.obj", "com10.obj", "x.nul.obj"}) {
    std::string p = put(f, tri);
    EXPECT_EQ(load(p), "ok 3 1 0.707107") << f;
  }
  EXPECT_EQ(load(dir + "/m.obj"), "ok 3 1 0.707107");
  EXPECT_EQ(load(dir + "//m.obj"), "ok 3 1 0.707107");
}

TEST_F(ModelFiles, ModelsArePlainFiles) {
  ASSERT_EQ(mkfifo((dir + "/f.obj").c_str(), 0644), 0);
  ASSERT_EQ(mkdir((dir + "/d.stl").c_str(), 0755), 0);
  EXPECT_EQ(load(dir + "/f.obj"), "ERR cannot read " + dir + "/f.obj");
  EXPECT_EQ(load(dir + "/d.stl"), "ERR cannot read " + dir + "/d.stl");
}

TEST_F(ModelFiles, RelativeNameAsksForTheFolderOnce) {
  // The one exchange: natively the channel holds nothing, and giving the
  // session back before the file is read changes nothing that is sent.
  put("r.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
  rechost h;
  h.answers.push_back(dir + "/");
  EXPECT_EQ(load("r.obj", &h), "ok 3 1 0.707107");
  EXPECT_EQ(h.log, std::vector<std::string>{"eval $mircdir"});
}

}  // namespace
