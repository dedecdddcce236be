// Temporary file, native build: in $TMPDIR, or /tmp if it is not set.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "numtext.h"
#include "plat.h"

bool tempfile(char* path, int cap) {
  const char* dir = getenv("TMPDIR");
  if (!dir || !*dir) dir = "/tmp";
  txt t = txtopen(path, cap);
  txtput(t, dir);
  txtput(t, "/vertigon-");
  txtint(t, (long long)getpid());
  txtput(t, ".bmp");
  return txtok(t);
}

bool tempshort(char*, int) { return true; }  // the host takes the name as it is

// The handle is the descriptor plus one, so that 0 stays "none".
void* tempopen(const char* path) {
  int fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  return fd < 0 ? nullptr : (void*)(intptr_t)(fd + 1);
}

static int fdof(void* f) { return (int)(intptr_t)f - 1; }

bool tempheld(void* f, const char* path) {
  struct stat a, b;
  return fstat(fdof(f), &a) == 0 && stat(path, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool tempput(void* f, const void* data, int n, bool cut) {
  const char* p = (const char*)data;
  for (off_t at = 0; at < n;) {
    ssize_t k = pwrite(fdof(f), p + at, (size_t)(n - at), at);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return false;
    at += k;
  }
  return !cut || ftruncate(fdof(f), n) == 0;
}

void tempclose(void* f) { close(fdof(f)); }
