// The procedure frame's replies and refusals.
#include <cstring>

#include "host.h"
#include "numtext.h"

bool toolong(const char* data) {
  for (int i = 0; i < TEXTCAP; i++)
    if (!data[i]) return false;
  return true;
}

int reply(char* data, const char* text) {
  size_t n = strlen(text);
  if (n > (size_t)DATACAP - 1) return refuse(data, "reply too long");
  memmove(data, text, n + 1);
  return RTEXT;
}

int refuse(char* data, const char* why) {
  tokrewind();
  txt t = txtopen(data, DATACAP);
  txtput(t, "ERR ");
  txtput(t, why);
  return RTEXT;
}

bool isctl(unsigned char c) { return c < 32 || c == 127; }

// A control character would split or end the command line, and where a
// host splits a line at " | " the rest would run as a command the script
// never wrote (Windows file names cannot hold '|', so no real name is lost).
bool namesafe(const char* s) {
  for (; *s; s++)
    if (isctl((unsigned char)*s) || *s == '|') return false;
  return true;
}

// A token split on another character, or the one a missing token repeats,
// may hold spaces: as a word of a command it would be several.
bool oneword(const char* s) {
  if (!*s || !namesafe(s)) return false;
  return strchr(s, ' ') == nullptr;
}
