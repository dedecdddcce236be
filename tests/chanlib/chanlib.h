// A test library of the host channel: procedures that call hostcmd and
// hosteval (and misuse the host) so the simulators and the channel can be
// tested end to end. It is built for both hosts and is no part of vertigon.
#pragma once

#include <cstdio>

#include "host.h"

#ifdef _WIN32
#define CEXPORT extern "C" __declspec(dllexport)
#else
#define CEXPORT extern "C" __attribute__((visibility("default")))
#endif

#define CPROC(name) CEXPORT int VCALL name([[maybe_unused]] void* mWnd, void*, [[maybe_unused]] char* data, char*, int, int)

// Platform parts (chanlib_win.cpp, chanlib_native.cpp).
int chanleft();                                   // channel objects (mapping, mutex) that exist now
void closedsend(void* mWnd, char* buf, bool eval, bool nolock); // an exchange whose channel cannot open
void leak(bool lock);                             // leaves the mapping (or the mutex) open
void smallsend(void* mWnd, const char* text);     // a command through a mapping of 1024 bytes
int floorsend(void* mWnd, FILE* f);               // every line of f as a command, the channel held throughout; lines sent
bool floorline(FILE* f, char* buf, int cap);        // the next line of f without its line end; false at the end
