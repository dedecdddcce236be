// Test-only code, linked by the unit tests, the benchmarks, the fuzz
// harnesses and vgen, never by the library: the state put back as at load,
// and the normal smoothing as a literal reading of its rules.
#pragma once

#include "normals.h"

void objreset();   // zero the object table
void rlreset();    // empty the render list
void tokreset();   // empty the tokenizer's result area
void pinreset();   // give back what load took and forget the handle

// nrmvert by a scan of every face of the object at every corner, with the
// face normals computed again each time: what the library's face index and
// caps must give, byte for byte (nrmprep first).
vec3 scanvert(int v, vec3& n, double angle);
