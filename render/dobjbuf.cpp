// dobjbuf: one frame of the mesh into a picture window, as dots, a wireframe
// or filled faces with outlines, far to near, with corner numbers on request:
// the frame pipeline's faces and labels, every one drawn by the host's
// commands (the command sink, cmdsink.cpp).
#include "host.h"
#include "render.h"

VPROC(dobjbuf) {
  drawargs a;
  if (!framestart(data, a)) return RCONT;
  cmdstart(mWnd, a);
  framevecs fv;
  framefaces(a, fv, cmdface, nullptr);
  framelabels(a, fv, cmdlabel, nullptr);
  cmdkeep(data);
  framestatus(a, 3);
  return RCONT;
}
