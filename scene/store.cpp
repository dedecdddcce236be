// The object table: static, zero at load, one record.
#include <climits>
#include <cstring>

#include "host.h"
#include "numtext.h"
#include "scene.h"

meshobj objtab[OBJCAP];
unsigned meshgen;

static_assert(RECCAP <= LINECAP && LINECAP <= TEXTCAP, "a record or line fits a working copy");

static int clamp(int n, int cap) { return n < 0 ? 0 : n > cap - 1 ? cap - 1 : n; }

int pntlimit(const meshobj& o) { return clamp(o.npnt, PNTCAP); }
int fcelimit(const meshobj& o) { return clamp(o.nfce, FCECAP); }

int addcount(int count, long long add) {
  long long v = (long long)count + add;
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v;
}

int noobject(char* data, int o) {
  char why[32];
  txt t = txtopen(why, sizeof why);
  txtput(t, "no object ");
  txtint(t, o);
  return refuse(data, why);
}

int loadreply(char* data, int o, int count, const char* what) {
  txt t = txtopen(data, DATACAP);
  txtput(t, "Object ");
  txtint(t, o);
  txtput(t, " with ");
  txtint(t, count);
  txtput(t, what);
  return RTEXT;
}
