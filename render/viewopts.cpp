// The picture options of dobjview and dobjscene: NAME=VALUE words after the
// fixed arguments, a value of several numbers separated by ':' ($dll splits
// its text at commas). Each is checked whole: a bad one refuses the call
// before anything is drawn.
#include <cstring>

#include "crmath.h"
#include "host.h"
#include "numtext.h"
#include "render.h"

namespace {

// A decimal number as readreal reads it, and nothing after it.
bool isnum(const char* s) {
  const char* p = s;
  if (*p == '-' || *p == '+') p++;
  int digits = 0;
  while (*p >= '0' && *p <= '9') p++, digits++;
  if (*p == '.') {
    p++;
    while (*p >= '0' && *p <= '9') p++, digits++;
  }
  if (!digits) return false;
  if (*p == 'e' || *p == 'E') {
    p++;
    if (*p == '-' || *p == '+') p++;
    if (!(*p >= '0' && *p <= '9')) return false;
    while (*p >= '0' && *p <= '9') p++;
  }
  return *p == 0;
}

// A whole number of at most nine digits, from lo to hi.
bool isint(const char* s, long long lo, long long hi, long long& v) {
  size_t n = strlen(s);
  if (n < 1 || n > 9) return false;
  for (size_t i = 0; i < n; i++)
    if (s[i] < '0' || s[i] > '9') return false;
  v = readint(s);
  return v >= lo && v <= hi;
}

bool isreal(const char* s, double lo, double hi, double& v) {
  if (!isnum(s)) return false;
  v = readreal(s);
  return v >= lo && v <= hi;  // NaN never
}

// The value's parts at ':' (at most OPTPARTS), into part; their count, or
// 0 for more, or an empty one.
constexpr int OPTPARTS = 4;
constexpr int OPTVALCAP = 64;  // a value's characters and the terminator
int parts(const char* val, char part[OPTPARTS][OPTVALCAP]) {
  int n = 0;
  const char* p = val;
  for (;;) {
    const char* e = strchr(p, ':');
    size_t len = e ? (size_t)(e - p) : strlen(p);
    if (n == OPTPARTS || len == 0 || len >= OPTVALCAP) return 0;
    memcpy(part[n], p, len);
    part[n++][len] = 0;
    if (!e) return n;
    p = e + 1;
  }
}

constexpr long long RGBMAX = 16777215;
const char* const COLOUR = "a colour R + 256 G + 65536 B from 0 to 16777215";

// Each option: its name and what a bad value is told.
struct optrule {
  const char* name;
  const char* why;
};
const optrule RULES[] = {
    {"light", "AZ:EL in degrees, AZ from -360 to 360, EL from -90 to 90"},
    {"shade", "angle or cos"},
    {"ambient", "a whole number from 0 to 255"},
    {"diffuse", "a whole number from 0 to 255"},
    {"spec", "K:SHINE, K from 0 to 255, SHINE a whole number from 1 to 1000"},
    {"bg", COLOUR},
    {"flip", "0 or 1"},
    {"cull", "back or none"},
    {"edges", COLOUR},
    {"fog", "NEAR:FAR:RGB, NEAR from 0 below FAR, FAR up to 1000000, RGB a colour from 0 to 16777215"},
};
constexpr int NRULES = (int)(sizeof RULES / sizeof RULES[0]);

// Option k's value into v; false if it is bad.
bool optvalue(int k, const char* val, viewopts& v) {
  char p[OPTPARTS][OPTVALCAP];
  int n = parts(val, p);
  long long i, j;
  double x, y;
  switch (k) {
    case 0:
      if (n != 2 || !isreal(p[0], -360, 360, x) || !isreal(p[1], -90, 90, y)) return false;
      v.light = true, v.az = x, v.el = y;
      return true;
    case 1:
      if (strcmp(val, "angle") && strcmp(val, "cos")) return false;
      v.cosine = strcmp(val, "cos") == 0;
      return true;
    case 2:
    case 3:
      if (n != 1 || !isint(p[0], 0, 255, i)) return false;
      (k == 2 ? v.ambient : v.diffuse) = (int)i;
      return true;
    case 4:
      if (n != 2 || !isreal(p[0], 0, 255, x) || !isint(p[1], 1, 1000, i)) return false;
      v.spec = x, v.shine = (int)i;
      return true;
    case 5:
    case 8:
      if (n != 1 || !isint(p[0], 0, RGBMAX, i)) return false;
      (k == 5 ? v.bg : v.edges) = i;
      return true;
    case 6:
      if (strcmp(val, "0") && strcmp(val, "1")) return false;
      v.flip = val[0] - '0';
      return true;
    case 7:
      if (strcmp(val, "back") && strcmp(val, "none")) return false;
      v.cull = strcmp(val, "back") == 0 ? 1 : 2;
      return true;
    case 9:
      if (n != 3 || !isreal(p[0], 0, 1e6, x) || !isreal(p[1], 0, 1e6, y) || !(x < y) || !isint(p[2], 0, RGBMAX, j))
        return false;
      v.fog = true, v.fognear = x, v.fogfar = y, v.fogcol = j;
      return true;
  }
  return false;
}

void why(char* out, size_t cap, const char* name, const char* what) {
  txt t = txtopen(out, (int)cap);
  txtput(t, "option ");
  txtput(t, name);
  txtput(t, ": ");
  txtput(t, what);
}

}  // namespace

bool optread(const char* word, int mode, viewopts& v, char* out, size_t cap) {
  const char* eq = strchr(word, '=');
  size_t len = eq ? (size_t)(eq - word) : 0;
  // The name goes back in the reply: only a short one of letters.
  bool plain = len >= 1 && len <= 15;
  for (size_t i = 0; plain && i < len; i++) plain = word[i] >= 'a' && word[i] <= 'z';
  char name[16];
  if (!plain) return why(out, cap, "?", "not a NAME=VALUE option"), false;
  memcpy(name, word, len);
  name[len] = 0;
  int k = 0;
  while (k < NRULES && strcmp(RULES[k].name, name)) k++;
  if (k == NRULES) return why(out, cap, name, "unknown"), false;
  if (!optvalue(k, eq + 1, v)) return why(out, cap, name, RULES[k].why), false;
  // light and flip apply to every mode; the others to the depth modes.
  if (k != 0 && k != 6 && mode != 4 && mode != 5) return why(out, cap, name, "modes 4 and 5 only"), false;
  return true;
}

vec3 optlight(double az, double el) {
  double a = az * (PI / 180), e = el * (PI / 180);
  return vec3{crsin(a) * crcos(e), -crsin(e), -crcos(a) * crcos(e)};
}
