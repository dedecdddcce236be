// Fuzz harness: sequences of calls against the host simulator, whose core
// (sim/vhost.cpp, with its drawing) runs in this program with the library.
// Input: one call a line, at most MAXCALLS; a line's first byte selects the
// procedure by ordinal (as in the harness of single procedures), the rest is
// its argument, which the simulator cuts to the 899 characters of the host's
// buffer. A line that begins with / is a drawing command of the script's
// own, performed as it stands, so that the simulator's drawing meets what
// no library sends. Each input starts from the library's state at load,
// with the picture windows @buf @view @w @t @dst and the end-to-end suite's
// data files.
//
// Besides the sanitizers, a call fails the run when it breaks the protocol
// (an error line the host reports for anything but the script's own
// arguments, a control character in a channel text, a command of the wrong
// shape, an evaluation other than the library's own texts with a picture
// window's name, a return code other than the procedure's, a block of scene
// text left open), writes past data
// (exactly DATAMAX bytes on the heap during the call), refuses but changes
// the store, the render list or the carried token, or gives back a
// reference of the pin that it did not take.
#include <dirent.h>
#include <strings.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzzhost.h"
#include "vhost.h"

constexpr int MAXCALLS = 16;
// Exchanges the simulator performs for one input; the later ones are only
// checked. A loader may ask for a line per table entry and a frame may
// draw five commands per face (the replay program has the full tables):
// the library's side of those stays in the run, the host's would make it
// crawl.
constexpr long BUDGET = 2000;

// Small pictures: every input clears them, and drawing is clipped anyway.
static const char* const WINDOWS[] = {"@buf 0 0 32 24", "@view 0 0 32 24", "@w 0 0 8 6", "@t 0 0 8 6",
                                      "@dst 0 0 8 6"};
// The script's own commands an input may give: those that only draw (the
// others open files, load libraries or size windows).
static const char* const DRAWING[] = {"drawdot", "drawline", "drawrect", "drawfill", "drawcopy", "drawtext",
                                      "clear", "color"};

static std::string folder;  // the simulator's files: a fresh folder for the run
struct datafile {
  std::string name, text;
};
static std::vector<datafile> datafiles;
static long exchanges;
static bool wrote;    // a file may have changed: put the folder back
static bool ownline;  // performing a drawing command of the input's: its errors are its own

// ---- the platform layer: the library linked in -------------------------------

// Errors that a script's own arguments or files cause; the host reports them
// and the script could go on. Any other error is the library's fault.
static void onerror(const std::string& text) {
  if (ownline) return;
  static const char* const benign[] = {
      ": no such window ",                      // window names come from the arguments
      ": bad colour ",                          // so do colours, up to 32 bits
      ": cannot write ",                        // and file names
      "/fopen: insufficient parameters",        // an empty file name
      "/fclose: no such handle ",               // after that /fopen
      "channel: result longer than the block",  // a file's line of 4096 characters or more
      ": cannot load the font ",
  };
  for (const char* b : benign)
    if (text.find(b) != std::string::npos) return;
  fprintf(stderr, "host error: %s\n", text.c_str());
  abort();
}

// File commands with a folder in them would reach out of the run's folder:
// the name of a /write (its text, such as povmesh's "srgb <...>/255", may
// hold a '/'), anything after /fopen.
static bool jailed(const char* block) {
  bool write = strncmp(block, "/write ", 7) == 0;
  if (!write && strncmp(block, "/fopen ", 7)) return false;
  wrote = wrote || write;
  const char* text = write ? fuzzwritetext(block) : nullptr;
  const char* end = text ? text : block + strlen(block);
  for (const char* p = block + 7; p < end; p++)
    if (*p == '/' || *p == '\\') return true;
  return false;
}

static int depth;  // blocks of scene text the running call's /write lines left open

static int hostmsg(hostobj*, unsigned msg, char* block) {
  fuzzcheck(msg, block);
  depth += fuzzbraces(msg, block);
  if (++exchanges > BUDGET || (msg == WM_MCOMMAND && jailed(block))) {
    if (msg == WM_MEVALUATE) block[0] = 0;
    return 1;
  }
  return hostsend(msg, block, CHANMAP);
}
static hostobj host = {hostmsg};

void platinit() {}

static int lib;  // the one library there is
void* platload(const std::string& file) { return strcasecmp(file.c_str(), "vertigon.dll") ? nullptr : &lib; }

void* platproc(void*, const std::string& name) {
  for (const fuzzentry& e : fuzzprocs)
    if (name == e.name) return (void*)&e;
  return nullptr;
}

void platfree(void*) {}

bool platloaddll(void*, bool, int) { return true; }  // no LoadDll among the procedures
int platunloaddll(void*, int) { return 1; }

int platcall(void* proc, char* data, char* parms, int show) {
  const fuzzentry& e = *(const fuzzentry*)proc;
  bool refusable = fuzzrefuses(e.name);
  fuzzkept before;
  if (refusable) fuzzkeep(before);
  char* exact = (char*)malloc(DATAMAX);
  memcpy(exact, data, DATAMAX);
  depth = 0;
  int rc = e.fn(&host, nullptr, exact, parms, show, 0);
  if (depth != 0) {
    fprintf(stderr, "%s left %d blocks of scene text open\n", e.name, depth);
    abort();
  }
  memcpy(data, exact, DATAMAX);
  free(exact);
  if (rc != fuzzcode(e.name, show)) {
    fprintf(stderr, "%s returned %d, not %d\n", e.name, rc, fuzzcode(e.name, show));
    abort();
  }
  if (refusable) fuzzunchanged(e.name, rc, data, before);
  return rc;
}

int platthread(void* proc, char* data, char* parms, int show) { return platcall(proc, data, parms, show); }

std::string platclient(const std::string&) { return "no second client"; }

void platafter() {}

void platstat(long long v[3]) { v[0] = v[1] = v[2] = -1; }

// ---- the run's folder -------------------------------------------------------

static void writefile(const datafile& d) {
  FILE* f = fopen((folder + "/" + d.name).c_str(), "wb");
  if (!f) return;
  fwrite(d.text.data(), 1, d.text.size(), f);
  fclose(f);
}

// The data files as they were, and nothing else.
static void restore() {
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d))
      if (strcmp(e->d_name, ".") && strcmp(e->d_name, "..")) unlink((folder + "/" + e->d_name).c_str());
    closedir(d);
  }
  for (const datafile& f : datafiles) writefile(f);
}

static void leave() {
  datafiles.clear();
  restore();
  rmdir(folder.c_str());
}

static void loaddata() {
  DIR* d = opendir(VT_E2EDATA);
  if (!d) return;
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    FILE* f = fopen((std::string(VT_E2EDATA) + "/" + e->d_name).c_str(), "rb");
    if (!f) continue;
    datafile df{e->d_name, ""};
    int c;
    while ((c = getc(f)) != EOF) df.text += (char)c;
    fclose(f);
    datafiles.push_back(df);
  }
  closedir(d);
}

static void start() {
  const char* tmp = getenv("TMPDIR");
  std::string t = std::string(tmp && *tmp ? tmp : "/tmp") + "/vtfuzz.XXXXXX";
  std::vector<char> p(t.begin(), t.end());
  p.push_back(0);
  if (!mkdtemp(p.data())) {
    perror("mkdtemp");
    exit(1);
  }
  folder = p.data();
  atexit(leave);
  loaddata();
  restore();
  // The transcript goes nowhere, without a system call for each line.
  cookie_io_functions_t none = {nullptr, [](void*, const char*, size_t n) { return (ssize_t)n; }, nullptr, nullptr};
  simstart(fopencookie(nullptr, "w", none), "", "");
  simfolder(folder);
  simerrhook = onerror;
  for (const char* w : WINDOWS) simline(std::string("/window -p ") + w);
}

// ---- one input --------------------------------------------------------------

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* in, size_t n) {
  static bool started;
  if (!started) start(), started = true;
  simreset();
  for (const char* w : WINDOWS) simline(std::string("/clear ") + std::string(w, strchr(w, ' ')));
  exchanges = 0;
  bool stored = false;
  size_t at = 0;
  for (int k = 0; k < MAXCALLS && at < n; k++) {
    size_t e = at;
    while (e < n && in[e] != '\n') e++;
    if (e > at && in[at] == '/') {
      std::string line((const char*)in + at, e - at);
      size_t v = line.find(' ');
      for (const char* d : DRAWING)
        if (line.compare(1, v == std::string::npos ? std::string::npos : v - 1, d) == 0) {
          ownline = true;
          simline(line);
          ownline = false;
        }
    } else if (e > at) {
      const fuzzentry& p = fuzzpick(in[at] & 0x3f);
      stored = stored || fuzzstores(p.name);
      std::string line = std::string("/dll vertigon.dll ") + p.name + " ";
      line.append((const char*)in + at + 1, e - at - 1);
      simline(line);
    }
    at = e + 1;
  }
  fuzzreset(stored);
  if (wrote) restore();
  wrote = false;
  return 0;
}
