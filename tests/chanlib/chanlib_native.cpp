// Channel test library, native parts: a null host object is the channel that
// cannot open; there are no named objects to leave behind.
#include "chanlib.h"

int chanleft() { return 0; }

void closedsend(void*, char* buf, bool eval, bool) {
  if (eval) hosteval(nullptr, buf);
  else hostcmd(nullptr, buf);
}

void leak(bool) {}

void smallsend(void*, const char*) {}

int floorsend(void* mWnd, FILE* f) {
  char line[TEXTCAP];
  int n = 0;
  for (; floorline(f, line, sizeof line); n++) hostcmd(mWnd, line);
  return n;
}
