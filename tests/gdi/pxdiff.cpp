// pxdiff [-v] [-a W H] A.png B.png: the number of pixels in which two images
// of one size differ (with -a only those of the area W by H from 0 0), then
// (with -v) the first of them as "x y colour-in-A colour-in-B".
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "stb_image.h"

int main(int argc, char** argv) {
  bool verbose = false;
  long aw = -1, ah = -1;
  int k = 1;
  for (; k < argc - 2; k++)
    if (!strcmp(argv[k], "-v")) {
      verbose = true;
    } else if (!strcmp(argv[k], "-a") && k + 2 < argc - 2) {
      aw = atol(argv[++k]);
      ah = atol(argv[++k]);
    } else {
      break;
    }
  if (argc < 3 || k != argc - 2) {
    fputs("usage: pxdiff [-v] [-a W H] A.png B.png\n", stderr);
    return 2;
  }
  const char* fa = argv[argc - 2];
  const char* fb = argv[argc - 1];
  int wa, ha, wb, hb, n;
  unsigned char* a = stbi_load(fa, &wa, &ha, &n, 3);
  unsigned char* b = stbi_load(fb, &wb, &hb, &n, 3);
  if (!a || !b || wa != wb || ha != hb) {
    fprintf(stderr, "pxdiff: %s and %s are not two readable images of one size\n", fa, fb);
    return 2;
  }
  long diff = 0;
  for (int i = 0; i < wa * ha; i++) {
    if (aw >= 0 && (i % wa >= aw || i / wa >= ah)) continue;
    const unsigned char *p = a + 3 * i, *q = b + 3 * i;
    if (memcmp(p, q, 3) == 0) continue;
    if (verbose && diff < 40)
      fprintf(stderr, "%d %d %d %d\n", i % wa, i / wa, p[0] | p[1] << 8 | p[2] << 16, q[0] | q[1] << 8 | q[2] << 16);
    diff++;
  }
  printf("%ld\n", diff);
  stbi_image_free(a);
  stbi_image_free(b);
  return 0;
}
