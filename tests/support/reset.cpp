// The library's state as at load.
#include <cstring>

#include "host.h"
#include "scene.h"
#include "support.h"

void objreset() {
  colset(objtab[0], nullptr, 0);  // its corner colours given back before the record is zeroed
  memset(objtab, 0, sizeof objtab);
  for (int n = 1; n < OBJMAX; n++) objfree(n);
  for (placing& p : placetab) p = PLACEDEFAULT;
  meshchanged(objtab[0]);  // what the renderer derived from the mesh is stale
}

void rlreset() {
  memset(rlist, 0, sizeof rlist);
  nrlist = 0;
}

void tokreset() { tokres[0] = tokkept[0] = 0; }

void pinreset() {
  while (pinstate.held > 0 && pinhook.give(pinstate.on)) pinstate.held--;
  pinstate = pinrec{};
}
