// Files the library reads itself, native build: POSIX open and read. A name
// is its bytes, as the system takes them, whatever their encoding.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "plat.h"

int readwhole(const char* path, long long cap, char** buf, long long* len, bool plain) {
  *buf = nullptr;
  *len = 0;
  // Non-blocking: a FIFO would wait for a writer in open itself. A plain
  // file's name is not followed if it is a link (the open fails with ELOOP),
  // so that what is read is the file that was looked at.
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | (plain ? O_NOFOLLOW : 0));
  if (fd < 0)
    return errno == ENOENT || errno == ENOTDIR ? FILENONE : plain && errno == ELOOP ? FILENOTFILE : FILEDENIED;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return FILENOTFILE;
  }
  *len = (long long)st.st_size;
  if (*len > cap) {
    close(fd);
    return FILEBIG;
  }
  char* b = (char*)malloc((size_t)*len + 1);
  if (!b) {
    close(fd);
    return FILEMEM;
  }
  long long got = 0;
  while (got < *len) {
    ssize_t n = read(fd, b + got, (size_t)(*len - got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += n;
  }
  close(fd);
  if (got != *len) {  // the file shrank, or a read failed
    free(b);
    return FILEDENIED;
  }
  b[got] = 0;
  *buf = b;
  return FILEOK;
}

bool isfolder(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}
