// The drawing order: far to near in linear time.
//
// Scripts expect the order of a selection that picks, pass after pass, the
// first face with the greatest key left: decreasing key, and increasing face
// number among equal keys. A stable sort of the faces, taken in increasing
// number, by decreasing key gives exactly that. This one is a radix sort on
// the key's bits, turned into an unsigned number that grows as the key
// falls; -0.0 becomes 0.0 first, since the selection finds them equal.
#include <cstring>

#include "render.h"
#include "scene.h"

// Digits of 11 bits: six passes at most over the 64 bits, fewer when keys
// share their leading bits, as the keys of one mesh mostly do.
constexpr int DIGBITS = 11, NDIG = (64 + DIGBITS - 1) / DIGBITS, NBUCKET = 1 << DIGBITS;

static unsigned long long rkey[2][FCECAP];  // radix keys, sorted back and forth
static int rface[2][FCECAP];                // their faces
static int rcount[NDIG][NBUCKET];           // occurrences of each digit value, per digit

static bool keyok(double key) { return key > KEYFLOOR; }  // false for NaN

static unsigned long long farness(double key) {
  if (key == 0.0) key = 0.0;
  unsigned long long b;
  memcpy(&b, &key, sizeof b);
  b = b >> 63 ? ~b : b | 1ULL << 63;  // grows with the key
  return ~b;
}

void faceorder(const double* fkey, int nfce, int* forder) {
  if (nfce > FCECAP - 1) nfce = FCECAP - 1;
  memset(rcount, 0, sizeof rcount);
  unsigned long long all = ~0ULL, any = 0;  // bits every key has, bits some key has
  int n = 0;
  for (int f = 1; f <= nfce; f++)
    if (keyok(fkey[f])) {
      unsigned long long k = farness(fkey[f]);
      all &= k;
      any |= k;
      for (int d = 0; d < NDIG; d++) rcount[d][k >> DIGBITS * d & (NBUCKET - 1)]++;
      rkey[0][n] = k;
      rface[0][n++] = f;
    }
  int cur = 0;
  for (int d = 0; d < NDIG; d++) {
    int shift = DIGBITS * d;
    if (((all ^ any) >> shift & (NBUCKET - 1)) == 0) continue;  // every key has the same digit
    static int at[NBUCKET];
    int sum = 0;
    for (int b = 0; b < NBUCKET; b++) {
      at[b] = sum;
      sum += rcount[d][b];
    }
    for (int i = 0; i < n; i++) {
      int j = at[rkey[cur][i] >> shift & (NBUCKET - 1)]++;
      rkey[1 - cur][j] = rkey[cur][i];
      rface[1 - cur][j] = rface[cur][i];
    }
    cur = 1 - cur;
  }
  int s = 1;
  for (int i = 0; i < n; i++) forder[s++] = rface[cur][i];
  // Faces without a valid key (corners that coincide give 0/0) still get a
  // slot each, after the others.
  for (int f = 1; f <= nfce; f++)
    if (!keyok(fkey[f])) forder[s++] = f;
}
