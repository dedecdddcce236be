// Module pin: load, unload and isloaded keep the library, and with it the
// mesh and the render list, in memory across the host's idle unloading.
//
// The pin takes references only on the module that holds this code, never
// on a file found by name, and gives back only the references it took: a
// renamed copy never makes it load another file, and an unmatched unload can
// never release the host's own reference while the host still calls in.
#include "host.h"
#include "numtext.h"

pinrec pinstate;

static int command(char* data, const char* text, long long v, bool withv) {
  txt t = txtopen(data, DATACAP);
  txtput(t, text);
  if (withv) txtint(t, v);
  return RCMD;
}

VPROC(load) {
  pinstate.self = pintake();
  if (!pinstate.self) return command(data, "echo -s Load Failed", 0, false);
  pinstate.on = pinstate.self;
  pinstate.held++;
  return command(data, "echo -s Load Successful ", pinnum(pinstate.self), true);
}

VPROC(unload) {
  if (pinstate.held == 0 || !pingive(pinstate.on)) return command(data, "echo -s unLoad Failed ", 0, true);
  pinstate.held--;
  return command(data, "echo -s unLoad Successful ", 1, true);
}

VPROC(isloaded) {
  txt t = txtopen(data, DATACAP);
  txtint(t, pinstate.self ? pinnum(pinstate.self) : 0);
  return RTEXT;
}

int pinnum(void* h) { return (int)(unsigned)(unsigned long long)h; }
