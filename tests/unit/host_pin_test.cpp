// Module pin, on the real shared library: its references keep the module in
// memory after the host gives back its own, and unload gives back only those.
#include <dlfcn.h>

#include "harness.h"

namespace {

typedef int(VCALL* proc)(void*, void*, char*, char*, int, int);

struct lib {
  void* h;
  std::string call(const char* name, int* code = nullptr) {
    proc p = (proc)dlsym(h, name);
    EXPECT_NE(p, nullptr) << name;
    if (!p) return "";
    callres r = callproc(p, "", nullptr);
    if (code) *code = r.code;
    return r.data;
  }
};

bool resident() {
  void* h = dlopen(VT_LIBVERTIGON, RTLD_NOW | RTLD_NOLOAD);
  if (h) dlclose(h);
  return h != nullptr;
}

TEST(Pin, KeepsTheModuleAcrossTheHostsUnload) {
  ASSERT_FALSE(resident());
  lib l{dlopen(VT_LIBVERTIGON, RTLD_NOW)};
  ASSERT_NE(l.h, nullptr) << dlerror();
  int code;
  EXPECT_EQ(l.call("isloaded", &code), "0");
  EXPECT_EQ(code, RTEXT);
  EXPECT_EQ(l.call("unload", &code), "echo -s unLoad Failed 0") << "no reference of the pin's to give back";
  EXPECT_EQ(code, RCMD);

  std::string loaded = l.call("load", &code);
  EXPECT_EQ(code, RCMD);
  ASSERT_EQ(loaded.rfind("echo -s Load Successful ", 0), 0u) << loaded;
  std::string num = loaded.substr(strlen("echo -s Load Successful "));
  EXPECT_EQ(l.call("isloaded"), num);
  EXPECT_EQ(l.call("load"), loaded) << "the same module, the same handle";

  dlclose(l.h);  // the host gives back its own reference: the pin holds two
  EXPECT_TRUE(resident());
  l.h = dlopen(VT_LIBVERTIGON, RTLD_NOW);  // the host's next call loads it again
  EXPECT_EQ(l.call("isloaded"), num) << "same module, state kept";
  EXPECT_EQ(l.call("unload"), "echo -s unLoad Successful 1");
  EXPECT_EQ(l.call("isloaded"), num) << "unload leaves the handle";
  EXPECT_EQ(l.call("unload"), "echo -s unLoad Successful 1");
  EXPECT_EQ(l.call("unload"), "echo -s unLoad Failed 0") << "a third unload would free the host's reference";
  dlclose(l.h);
  EXPECT_FALSE(resident()) << "every reference given back";
}

// Quiet calls (show FALSE) take and give back the same references and
// return 1 with data as it was, so the host prints nothing. The library's
// UnloadDll asks to stay after the idle timeout while the pin is held.
TEST(Pin, QuietCallsTakeAndGiveBackTheReference) {
  ASSERT_FALSE(resident());
  void* h = dlopen(VT_LIBVERTIGON, RTLD_NOW);
  ASSERT_NE(h, nullptr) << dlerror();
  proc load = (proc)dlsym(h, "load"), unload = (proc)dlsym(h, "unload");
  typedef int(VCALL * unloaddll)(int);
  unloaddll ud = (unloaddll)dlsym(h, "UnloadDll");
  ASSERT_TRUE(load && unload && ud);
  EXPECT_EQ(ud(1), 1) << "nothing held";
  char data[DATAMAX] = "as given";
  EXPECT_EQ(load(nullptr, nullptr, data, nullptr, 0, 0), RCONT);
  EXPECT_STREQ(data, "as given");
  EXPECT_EQ(ud(1), 0) << "the pin is held";
  dlclose(h);
  EXPECT_TRUE(resident()) << "the quiet load's reference holds the module";
  h = dlopen(VT_LIBVERTIGON, RTLD_NOW);
  unload = (proc)dlsym(h, "unload");
  EXPECT_EQ(unload(nullptr, nullptr, data, nullptr, 0, 0), RCONT);
  EXPECT_STREQ(data, "as given");
  EXPECT_EQ(unload(nullptr, nullptr, data, nullptr, 0, 0), RCONT) << "a quiet failure";
  EXPECT_STREQ(data, "as given");
  dlclose(h);
  EXPECT_FALSE(resident()) << "every reference given back";
}

}  // namespace
