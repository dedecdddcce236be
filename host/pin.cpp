// Module pin: load, unload and isloaded keep the library, and with it the
// mesh and the render list, in memory across the host's idle unloading.
//
// The pin takes references only on the module that holds this code, never
// on a file found by name, and gives back only the references it took: a
// renamed copy never makes it load another file, and an unmatched unload can
// never release the host's own reference while the host still calls in.
#include "host.h"
#include "numtext.h"

static void* hself;  // handle the last load obtained (0 if it failed)
static void* hheld;  // handle the outstanding references were taken on
static int npins;    // references taken by load and not yet given back

static int command(char* data, const char* text, long long v, bool withv) {
  txt t = txtopen(data, DATACAP);
  txtput(t, text);
  if (withv) txtint(t, v);
  return RCMD;
}

VPROC(load) {
  hself = pintake();
  if (!hself) return command(data, "echo -s Load Failed", 0, false);
  hheld = hself;
  npins++;
  return command(data, "echo -s Load Successful ", pinnum(hself), true);
}

VPROC(unload) {
  if (npins == 0 || !pingive(hheld)) return command(data, "echo -s unLoad Failed ", 0, true);
  npins--;
  return command(data, "echo -s unLoad Successful ", 1, true);
}

VPROC(isloaded) {
  txt t = txtopen(data, DATACAP);
  txtint(t, hself ? pinnum(hself) : 0);
  return RTEXT;
}

int pinnum(void* h) { return (int)(unsigned)(unsigned long long)h; }
