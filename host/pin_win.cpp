// Module pin, Windows: a reference on the module that holds this code, found
// by address (never by file name, which could load another file).
#include <windows.h>

#include "host.h"

void* pintake() {
  HMODULE h = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, (LPCSTR)(void*)&pintake, &h)) return nullptr;
  return (void*)h;
}

bool pingive(void* h) { return h && FreeLibrary((HMODULE)h); }
