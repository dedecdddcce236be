// modelgen SHAPE BYTES FILE: writes a model file of one of the shapes of
// modelgen.h, of about BYTES bytes (a suffix k or M: kilobytes, megabytes);
// modelgen --list names them.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "modelgen.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--list") {
    int n;
    const modelgen::shape* s = modelgen::shapes(&n);
    for (int i = 0; i < n; i++) printf("%-16s %s\n", s[i].name, s[i].what);
    return 0;
  }
  if (argc != 4) {
    fputs("usage: modelgen SHAPE BYTES FILE | modelgen --list\n", stderr);
    return 2;
  }
  char* e;
  long long bytes = strtoll(argv[2], &e, 10);
  if (*e == 'k') bytes <<= 10;
  if (*e == 'M') bytes <<= 20;
  if (!modelgen::writeshape(argv[1], bytes, argv[3])) {
    fprintf(stderr, "modelgen: no shape %s, or cannot write %s\n", argv[1], argv[3]);
    return 1;
  }
  return 0;
}
