// Platform layer, Linux: libraries are shared objects opened with dlopen, and
// the host's window is a host object in this process that the library's
// native channel calls directly, with a block of the mapping's size.
#include <dirent.h>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "host.h"
#include "hostilefp.h"
#include "vhost.h"

static int hostmsg(hostobj*, unsigned msg, char* block) { return hostsend(msg, block, CHANMAP); }
static hostobj host = {hostmsg};

void platinit() {}

static bool isfile(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

// NAME.dll (or NAME, as LoadLibrary adds .dll) names libNAME.so; any other
// name is a shared object's own file name. A name with a directory is looked
// for there; a bare name beside vhost, where the build puts the libraries,
// then in the working directory.
void* platload(const std::string& file) {
  size_t slash = file.rfind('/');
  std::string dir = slash == std::string::npos ? "" : file.substr(0, slash + 1);
  std::string base = file.substr(dir.size());
  size_t dot = base.rfind('.');
  std::string ext = dot == std::string::npos ? "" : base.substr(dot);
  for (char& c : ext) c = (char)(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (ext == ".dll" || ext.empty()) {
    std::string stem = base.substr(0, ext.empty() ? base.size() : dot);
    if (stem.empty()) return nullptr;
    base = "lib" + stem + ".so";
  }
  std::string low = base;
  for (char& c : low) c = (char)(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  std::string dirs[2] = {dir, dir.empty() ? "./" : ""};
  if (dir.empty()) {
    char self[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string exe = n > 0 ? std::string(self, (size_t)n) : "";
    dirs[0] = exe.substr(0, exe.rfind('/') + 1);
  }
  // Windows finds a file whatever the case of its name: so does this, for
  // the all-lower-case names the build gives.
  for (const std::string& d : dirs)
    for (const std::string& b : {base, low})
      if (!d.empty() && isfile(d + b)) return dlopen((d + b).c_str(), RTLD_NOW | RTLD_LOCAL);
  return nullptr;
}

// Only the library's own exports, as GetProcAddress finds them: dlsym also
// searches the libraries it depends on.
void* platproc(void* lib, const std::string& name) {
  void* sym = dlsym(lib, name.c_str());
  link_map* lm = nullptr;
  Dl_info at;
  if (!sym || dlinfo(lib, RTLD_DI_LINKMAP, &lm) != 0 || !dladdr(sym, &at) || !at.dli_fname ||
      strcmp(at.dli_fname, lm->l_name) != 0)
    return nullptr;
  return sym;
}

void platfree(void* lib) { dlclose(lib); }

// 6.x's record ends at mKeep: it is allocated to that size, so that a read
// past it is an error the address sanitizer reports.
bool platloaddll(void* fn, bool six, int bytes) {
  size_t n = six ? offsetof(loadinfo, mUnicode) : sizeof(loadinfo);
  char* raw = new char[n];
  loadinfo* li = reinterpret_cast<loadinfo*>(raw);
  li->mVersion = six ? 0x00230006u : 0x00400007u;  // 6.35, 7.64
  li->mHwnd = &host;
  li->mKeep = 1;
  if (!six) {
    li->mUnicode = 0;
    li->mBeta = 0;
    li->mBytes = (unsigned)bytes;
  }
  reinterpret_cast<void (*)(loadinfo*)>(fn)(li);
  bool keep = li->mKeep != 0;
  delete[] raw;
  return keep;
}

int platunloaddll(void* fn, int mTimeout) { return reinterpret_cast<int (*)(int)>(fn)(mTimeout); }

typedef int (*procfn)(void*, void*, char*, char*, int, int);

int platcall(void* proc, char* data, char* parms, int show) {
  return maybehostile([&] { return reinterpret_cast<procfn>(proc)(&host, nullptr, data, parms, show, 0); });
}

// The host object answers on whichever thread calls it: here the call's
// thread, while this one waits.
int platthread(void* proc, char* data, char* parms, int show) {
  int rc = 0;
  std::thread t([&] { rc = platcall(proc, data, parms, show); });
  t.join();
  return rc;
}

std::string platclient(const std::string&) { return "a second client is simulated on Windows only"; }

void platafter() {}

// Handles are the open file descriptors; private bytes the resident
// anonymous pages and working set the resident pages, from /proc.
void platstat(long long v[3]) {
  v[0] = v[1] = v[2] = -1;
  if (DIR* d = opendir("/proc/self/fd")) {
    long long n = 0;
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') n++;
    closedir(d);
    v[0] = n - 1;  // less the descriptor of the listing itself
  }
  FILE* f = fopen("/proc/self/statm", "r");
  if (!f) return;
  long long size, res, shared;
  if (fscanf(f, "%lld %lld %lld", &size, &res, &shared) == 3) {
    long long page = sysconf(_SC_PAGESIZE);
    v[1] = (res - shared) * page;
    v[2] = res * page;
  }
  fclose(f);
}
