// Module pin: load, unload and isloaded keep the library, and with it the
// mesh and the render list, in memory across the host's idle unloading; on
// hosts that call UnloadDll the library keeps itself loaded while it holds
// any of them, and the pin is needed only for older ones.
//
// The pin takes references only on the module that holds this code, never
// on a file found by name, and gives back only the references it took: a
// renamed copy never makes it load another file, and an unmatched unload can
// never release the host's own reference while the host still calls in.
#include "host.h"
#include "numtext.h"
#include "render.h"
#include "scene.h"

pinrec pinstate;
pincalls pinhook = {pintake, pingive};

static int command(char* data, const char* text, long long v, bool withv) {
  txt t = txtopen(data, replycap);
  txtput(t, text);
  if (withv) txtint(t, v);
  return RCMD;
}

// Asked to be quiet (/.dll: show is FALSE), load and unload take and give
// back the reference as ever but return code 1, so the host prints nothing.
VPROC(load) {
  pinstate.self = pinhook.take();
  if (!pinstate.self) return show ? command(data, "echo -s Load Failed", 0, false) : RCONT;
  pinstate.on = pinstate.self;
  pinstate.held++;
  return show ? command(data, "echo -s Load Successful ", pinnum(pinstate.self), true) : RCONT;
}

VPROC(unload) {
  if (pinstate.held == 0 || !pinhook.give(pinstate.on))
    return show ? command(data, "echo -s unLoad Failed ", 0, true) : RCONT;
  pinstate.held--;
  return show ? command(data, "echo -s unLoad Successful ", 1, true) : RCONT;
}

VPROC(isloaded) {
  txt t = txtopen(data, replycap);
  txtint(t, pinstate.self ? pinnum(pinstate.self) : 0);
  return RTEXT;
}

int pinnum(void* h) { return (int)(unsigned)(unsigned long long)h; }

// ---- the host's entry points ---------------------------------------------------

// mVersion: major in the low word, minor in the high word. 6.x records end
// at mKeep; mBytes came with 7.64.
bool hasbytes(unsigned version) {
  unsigned major = version & 0xffff, minor = version >> 16;
  return major > 7 || (major == 7 && minor >= 64);
}

// Stay loaded after each call (hosts before mKeep unloaded after every call,
// and the mesh with it); take the host's buffer size where it reports one.
extern "C" void VCALL v_LoadDll(loadinfo* li) {
  replycap = DATAMAX;
  if (!li) return;
  li->mKeep = 1;
  if (!hasbytes(li->mVersion) || li->mBytes == 0) return;
  unsigned b = li->mBytes;
  replycap = b >= (unsigned)DATAMAX ? DATAMAX : b <= (unsigned)DATAFLOOR ? DATAFLOOR : (int)b;
}

// What a script put into the library and would lose with it.
static bool holding() { return pinstate.held > 0 || sceneheld(); }

// 1 (idle): stay while something is held, or a call runs. 0 (/dll -u) and 2
// (exit) cannot be refused: give up what the library holds outside its own
// memory, the picture file, unless a call still uses it.
extern "C" int VCALL v_UnloadDll(int mTimeout) {
  if (mTimeout == 1) return callbusy() || holding() ? 0 : 1;
  if (!callbusy()) bmpdrop();
  return 1;
}
