// Temporary file, native build: in $TMPDIR, or /tmp if it is not set.
#include <unistd.h>

#include <cstdlib>

#include "host.h"
#include "numtext.h"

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
