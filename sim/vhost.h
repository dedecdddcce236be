// The host simulator: the core (sim/vhost.cpp: script lines, commands,
// identifiers, transcript), the program around it (sim/vmain.cpp) and the
// platform layer that loads libraries and carries the channel
// (sim/plat_native.cpp: dlopen and an in-process host object; sim/plat_win.cpp:
// LoadLibrary and the host's window and mapping).
#pragma once

#include <cstdio>
#include <string>

#include "pictext.h"

// ---- the core -----------------------------------------------------------------

void simstart(FILE* transcript, const std::string& library, const std::string& font); // library: what vertigon.dll names ("" itself); font: "" the default
bool simline(std::string line);                          // performs one script line; false if the script must stop there
int simend();                                            // gives the libraries back, closes files; the exit status (1 after an error line)
void simstats(FILE* f);                                  // after every call, "calls exchanges handles private working-set" into f
void simtimes(FILE* f);                                  // after every call, "PROC NANOSECONDS EXCHANGES" into f
void simfolder(const std::string& dir);                  // relative file names are taken in dir (the fuzz harness)
void simreset();                                         // no files or errors, the default palette (the fuzz harness, between inputs)
void simsix(bool six);                                   // the host is mIRC 6.x: LoadDll gets a record of three fields
extern void (*simerrhook)(const std::string& text);      // if set, sees every error line (the fuzz harness)

// How picture windows are drawn: the picture engine (picengine/), unless
// the program picks another (vhost.exe -g: GDI, sim/gdi_win.cpp). The text
// primitive also gets the font name of the command ("" without one).
struct drawing {
  void (*line)(pic& p, paint c, long long size, const long long* xy, int npts);
  void (*dot)(pic& p, paint c, long long size, long long x, long long y);
  void (*rect)(pic& p, paint c, long long size, long long x, long long y, long long w, long long h, bool fill,
               bool ellipse);
  void (*fill)(pic& p, paint c, uint32_t c2, bool surface, long long x, long long y);
  void (*copy)(const pic& src, long long sx, long long sy, long long sw, long long sh, pic& dst, long long dx,
               long long dy, long long dw, long long dh, bool key, uint32_t keycol, bool inv);
  void (*text)(pic& p, font* f, const std::string& fontname, paint c, bool back, uint32_t backcol, int size,
               long long x, long long y, bool clip, long long cx, long long cy, long long cw, long long ch,
               const std::string& text);
};
extern const drawing* simdraw;                           // the picture engine unless set
extern const drawing gdidrawing;                         // Windows only: every command performed by GDI

// ---- platform layer ---------------------------------------------------------

void platinit();                                         // before the script: binary streams, the host window
void* platload(const std::string& file);                 // loads a library by file name; null if it cannot
void* platproc(void* lib, const std::string& name);      // its procedure by name; null if none
void platfree(void* lib);                                // gives back the host's reference
// The host's entry points, as the host calls them: LoadDll with a record of
// the version's fields (six as 7.64 fills them, mBytes the bytes of data;
// three as 6.x does), its mKeep afterwards; UnloadDll's answer.
bool platloaddll(void* fn, bool six, int bytes);
int platunloaddll(void* fn, int mTimeout);
int platcall(void* proc, char* data, char* parms, int show); // calls a procedure as the host does
int platthread(void* proc, char* data, char* parms, int show); // the same on another thread, waited for; PLATHUNG if it never returns
constexpr int PLATHUNG = -999;
std::string platclient(const std::string& args);         // /client start | stop FILE: a second client of the channel (Windows); an error or ""
void platafter();                                        // checks after a call: reports handles left open
void platstat(long long v[3]);                           // the host process's handles, private bytes and working set (-1: unknown)

// ---- core services for the platform layer ------------------------------------

// One channel message (WM_MCOMMAND or WM_MEVALUATE) with its text in block, a
// shared block of cap bytes; an evaluation's result replaces the text. Returns
// the host's answer: 1 done, 0 refused.
int hostsend(unsigned msg, char* block, long long cap);
void hosterror(const std::string& text);                 // an error line; the script stops after the call
