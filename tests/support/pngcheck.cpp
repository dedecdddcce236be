// Checks the tests' pictures:
//   pngcheck FILE                      the picture is not blank
//   pngcheck --tiles N COLS FILE       a contact sheet of COLS columns: tiles 1..N
//                                      are not blank, the tiles after them are
//   pngcheck --same A B                the two pictures have the same pixels
//   pngcheck --count [-a W H] A B      prints how many pixels of two pictures of
//                                      one size differ (with -a only in the area
//                                      W by H from 0 0)
//   pngcheck --extent FILE             prints the width and height of the box
//                                      round the pixels unlike the first
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

struct pic {
  int w = 0, h = 0;
  unsigned char* px = nullptr;
  ~pic() { stbi_image_free(px); }
};

static void readpic(const char* path, pic& p) {
  int n;
  p.px = stbi_load(path, &p.w, &p.h, &n, 3);
  if (!p.px) {
    fprintf(stderr, "pngcheck: cannot read %s\n", path);
    exit(1);
  }
}

// Blank: every pixel of the region has the colour of its first pixel.
static bool blank(const pic& p, int x0, int y0, int w, int h) {
  const unsigned char* first = p.px + 3 * (y0 * p.w + x0);
  long differ = 0;
  for (int y = y0; y < y0 + h; y++)
    for (int x = x0; x < x0 + w; x++)
      if (memcmp(p.px + 3 * (y * p.w + x), first, 3)) differ++;
  return differ == 0;
}

int main(int argc, char** argv) {
  if (argc == 2) {
    pic p;
    readpic(argv[1], p);
    if (blank(p, 0, 0, p.w, p.h)) return fprintf(stderr, "%s is blank\n", argv[1]), 1;
    return 0;
  }
  if (argc == 5 && !strcmp(argv[1], "--tiles")) {
    int n = atoi(argv[2]), cols = atoi(argv[3]);
    pic p;
    readpic(argv[4], p);
    int rows = (n + cols - 1) / cols, tw = p.w / cols, th = p.h / rows;
    for (int i = 0; i < rows * cols; i++) {
      bool b = blank(p, (i % cols) * tw, (i / cols) * th, tw, th);
      if (b != (i >= n)) return fprintf(stderr, "tile %d of %s is %s\n", i + 1, argv[4], b ? "blank" : "not blank"), 1;
    }
    return 0;
  }
  if (argc == 4 && !strcmp(argv[1], "--same")) {
    pic a, b;
    readpic(argv[2], a);
    readpic(argv[3], b);
    if (a.w != b.w || a.h != b.h || memcmp(a.px, b.px, (size_t)a.w * a.h * 3))
      return fprintf(stderr, "%s and %s differ\n", argv[2], argv[3]), 1;
    return 0;
  }
  if ((argc == 4 || (argc == 7 && !strcmp(argv[2], "-a"))) && !strcmp(argv[1], "--count")) {
    long aw = argc == 7 ? atol(argv[3]) : -1, ah = argc == 7 ? atol(argv[4]) : -1;
    pic a, b;
    readpic(argv[argc - 2], a);
    readpic(argv[argc - 1], b);
    if (a.w != b.w || a.h != b.h) return fprintf(stderr, "%s and %s differ in size\n", argv[argc - 2], argv[argc - 1]), 1;
    long differ = 0;
    for (int y = 0; y < a.h && (ah < 0 || y < ah); y++)
      for (int x = 0; x < a.w && (aw < 0 || x < aw); x++)
        if (memcmp(a.px + 3 * (y * a.w + x), b.px + 3 * (y * a.w + x), 3)) differ++;
    printf("%ld\n", differ);
    return 0;
  }
  if (argc == 3 && !strcmp(argv[1], "--extent")) {
    pic p;
    readpic(argv[2], p);
    int x0 = p.w, y0 = p.h, x1 = -1, y1 = -1;
    for (int y = 0; y < p.h; y++)
      for (int x = 0; x < p.w; x++)
        if (memcmp(p.px + 3 * (y * p.w + x), p.px, 3)) {
          x0 = x < x0 ? x : x0, x1 = x > x1 ? x : x1;
          y0 = y < y0 ? y : y0, y1 = y > y1 ? y : y1;
        }
    printf("%d %d\n", x1 < 0 ? 0 : x1 - x0 + 1, y1 < 0 ? 0 : y1 - y0 + 1);
    return 0;
  }
  fprintf(stderr, "usage: pngcheck FILE | --tiles N COLS FILE | --same A B | --count [-a W H] A B | --extent FILE\n");
  return 2;
}
