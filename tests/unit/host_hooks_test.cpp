// The host's entry points: LoadDll reads only the fields its version has and
// takes the buffer size the host reports; UnloadDll keeps the library after
// the idle timeout while it holds what a script put there, and otherwise
// lets it go, removing the picture file.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "harness.h"
#include "scene.h"

namespace {

// A record of exactly the bytes the version fills, so that the address
// sanitizer reports a read past it.
struct record {
  char* raw;
  loadinfo* li;
  record(unsigned version, bool six, unsigned bytes) {
    size_t n = six ? offsetof(loadinfo, mUnicode) : sizeof(loadinfo);
    raw = new char[n];
    li = reinterpret_cast<loadinfo*>(raw);
    li->mVersion = version;
    li->mHwnd = nullptr;
    li->mKeep = 0;
    if (!six) li->mUnicode = 0, li->mBeta = 0, li->mBytes = bytes;
  }
  ~record() { delete[] raw; }
};

TEST(Hooks, LoadDllKeepsTheLibraryAndFollowsTheReportedBuffer) {
  struct row {
    unsigned version;
    bool six;          // the record ends at mKeep
    unsigned bytes;    // mBytes, where the record has it
    int cap;           // replycap after LoadDll
  } rows[] = {
      {0x00230006, true, 0, DATAMAX},       // 6.35: three fields, 900 bytes
      {0x00110006, true, 0, DATAMAX},       // 6.17
      {0x003f0007, false, 300, DATAMAX},    // 7.63: mBytes not there yet, whatever it holds
      {0x00400007, false, 600, 600},        // 7.64 reports 600
      {0x00410007, false, 20480, DATAMAX},  // more than the library writes
      {0x00400007, false, 0, DATAMAX},      // none reported
      {0x00400007, false, 10, DATAFLOOR},   // never under what a command in data needs
      {0x00000008, false, 700, 700},        // a later major version
  };
  for (const row& r : rows) {
    record rec(r.version, r.six, r.bytes);
    v_LoadDll(rec.li);
    EXPECT_EQ(rec.li->mKeep, 1) << std::hex << r.version;
    EXPECT_EQ(replycap, r.cap) << std::hex << r.version << " " << std::dec << r.bytes;
  }
  // Under a reported 600 bytes a reply of 600 characters is refused, one of
  // 599 given whole.
  record rec(0x00400007, false, 600);
  v_LoadDll(rec.li);
  std::string tok599(599, 'a'), tok600(600, 'a');
  EXPECT_EQ(callproc(v_lgettokk, tok599 + " 1 46").data, tok599);
  EXPECT_EQ(callproc(v_lgettokk, tok600 + " 1 46").data, "ERR reply too long");
  v_LoadDll(nullptr);
  EXPECT_EQ(replycap, DATAMAX);
}

void clearscene() {
  memset(&objtab[0], 0, sizeof objtab[0]);
  memset(rlist, 0, sizeof rlist);
  nrlist = 0;
  pinstate = pinrec{};
}

TEST(Hooks, IdleUnloadRefusedWhileAScriptsDataIsHeld) {
  struct row {
    const char* what;
    void (*put)();
  } rows[] = {
      {"a mesh", [] { callproc(v_loadpnt, "1:0:0:1 2 3"); }},
      {"faces alone", [] { callproc(v_loadfce, "1:0:0:1 2 3"); }},
      {"points past a count brought back to 0", [] {
         objtab[0].pnt[5].y = 1;
       }},
      {"a render list entry", [] { callproc(v_setrndlst, "0 1 0 0 0 0"); }},
      {"a render list entry of zeros", [] { callproc(v_setrndlst, "4 0 0 0 0 0"); }},
      {"a pin", [] { pinstate.held = 1; }},  // load's own reference: e2e pin_hooks
  };
  for (const row& r : rows) {
    clearscene();
    EXPECT_EQ(v_UnloadDll(1), 1) << "nothing held before " << r.what;
    r.put();
    EXPECT_EQ(v_UnloadDll(1), 0) << r.what;
    EXPECT_EQ(v_UnloadDll(0), 1) << r.what << ": /dll -u cannot be refused";
    EXPECT_EQ(v_UnloadDll(2), 1) << r.what << ": nor the exit";
  }
  clearscene();
}

bool exists(const std::string& path) {
  FILE* f = fopen(path.c_str(), "rb");
  if (f) fclose(f);
  return f != nullptr;
}

TEST(Hooks, UnloadRemovesThePictureFile) {
  clearscene();
  callproc(v_loadpnt, "1:0:0:-1 -1 0:1 -1 0:0 1 0");
  callproc(v_loadfce, "1:0:255:1 2 3");
  const char* args = "@v @v 8421504 1 50 50 0 2 1 0 100 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 0 0";
  for (int why : {0, 2}) {
    rechost h;
    callproc(v_dobjpic, args, &h);
    ASSERT_EQ(h.log.size(), 1u);
    const std::string cmd = h.log[0];
    size_t at = cmd.rfind(' ');
    ASSERT_EQ(cmd.rfind("cmd /drawpic ", 0), 0u) << cmd;
    std::string file = cmd.substr(at + 1);
    EXPECT_TRUE(exists(file)) << file;
    EXPECT_EQ(v_UnloadDll(why), 1);
    EXPECT_FALSE(exists(file)) << why << ": " << file;
  }
  clearscene();
}

// Linked into this program the module cannot be pinned (the pin's own
// tests, on the shared library, and e2e pin_hooks take and give back the
// reference): load and unload fail here, quietly.
TEST(Hooks, QuietLoadAndUnloadPrintNothing) {
  clearscene();
  char data[DATAMAX] = "as given";
  EXPECT_EQ(v_load(nullptr, nullptr, data, nullptr, 0, 0), RCONT);
  EXPECT_STREQ(data, "as given");
  EXPECT_EQ(v_unload(nullptr, nullptr, data, nullptr, 0, 0), RCONT);
  EXPECT_STREQ(data, "as given");
  EXPECT_EQ(busy("load", data, 0), RCONT) << "refused quietly";
  EXPECT_EQ(busy("unload", data, 0), RCONT);
  EXPECT_STREQ(data, "as given");
  clearscene();
}

}  // namespace
