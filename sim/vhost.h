// The host simulator: the core (sim/vhost.cpp: script runner, commands,
// identifiers, transcript) and the platform layer that loads libraries and
// carries the channel (sim/plat_native.cpp: dlopen and an in-process host
// object; sim/plat_win.cpp: LoadLibrary and the host's window and mapping).
#pragma once

#include <string>

// ---- platform layer ---------------------------------------------------------

void platinit();                                         // before the script: binary streams, the host window
void* platload(const std::string& file);                 // loads a library by file name; null if it cannot
void* platproc(void* lib, const std::string& name);      // its procedure by name; null if none
void platfree(void* lib);                                // gives back the host's reference
int platcall(void* proc, char* data, char* parms, int show); // calls a procedure as the host does
void platafter();                                        // checks after a call: reports handles left open

// ---- core services for the platform layer ------------------------------------

// One channel message (WM_MCOMMAND or WM_MEVALUATE) with its text in block, a
// shared block of cap bytes; an evaluation's result replaces the text. Returns
// the host's answer: 1 done, 0 refused.
int hostsend(unsigned msg, char* block, long long cap);
void hosterror(const std::string& text);                 // an error line; the script stops after the call
