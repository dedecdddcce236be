// The drawing order as scripts first had it, kept as the reference for the
// library's sort: pass after pass, the first face with the greatest key left
// is chosen and its key set to the floor. A pass that finds no key above the
// floor repeats the last face chosen (0 if none). Quadratic; changes fkey.
#pragma once

#include "render.h"

inline void selorder(double* fkey, int nfce, int* forder) {
  int chosen = 0;
  for (int s = 1; s <= nfce; s++) {
    double best = KEYFLOOR;
    for (int f = 1; f <= nfce; f++)
      if (fkey[f] > best) {
        best = fkey[f];
        chosen = f;
      }
    forder[s] = chosen;
    fkey[chosen] = KEYFLOOR;
  }
}
