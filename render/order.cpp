// The drawing order: far to near in O(n log n).
//
// Scripts expect the order of a selection that picks, pass after pass, the
// first face with the greatest key left. Sorting (key, face) pairs by
// decreasing key, and by increasing face number among equal keys, gives the
// same order: the comparison is a strict total order over keys that are
// numbers, and -0.0 == 0.0 makes the two zeros equal keys, as they are to
// the selection. std::sort works in place (std::stable_sort may allocate).
#include <algorithm>

#include "render.h"

struct keyed {
  double key;
  int face;
};

static keyed byk[FCECAP];  // faces with a valid key, sorted in place

static bool farther(const keyed& a, const keyed& b) {
  return a.key > b.key || (a.key == b.key && a.face < b.face);
}

static bool keyok(double key) { return key > KEYFLOOR; }  // false for NaN

void faceorder(const double* fkey, int nfce, int* forder) {
  if (nfce > FCECAP - 1) nfce = FCECAP - 1;
  int n = 0;
  for (int f = 1; f <= nfce; f++)
    if (keyok(fkey[f])) byk[n++] = keyed{fkey[f], f};
  std::sort(byk, byk + n, farther);
  int s = 1;
  for (int i = 0; i < n; i++) forder[s++] = byk[i].face;
  // Faces without a valid key (corners that coincide give 0/0) still get a
  // slot each, after the others.
  for (int f = 1; f <= nfce; f++)
    if (!keyok(fkey[f])) forder[s++] = f;
}
