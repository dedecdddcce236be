// Module pin, native build: a dlopen reference on the shared object that
// holds this code, found by address; RTLD_NOLOAD so that nothing new is ever
// loaded.
#include <dlfcn.h>

#include "host.h"

void* pintake() {
  Dl_info info;
  if (!dladdr((void*)&pintake, &info) || !info.dli_fname) return nullptr;
  return dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
}

bool pingive(void* h) { return h && dlclose(h) == 0; }
