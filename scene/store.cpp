// The object table's static record, object 0: zero at load.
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
  txt t = txtopen(data, replycap);
  txtput(t, "Object ");
  txtint(t, o);
  txtput(t, " with ");
  txtint(t, count);
  txtput(t, what);
  return RTEXT;
}

// Any byte other than zero: what a loader wrote, whatever the counts say
// (a negative count can bring them back to 0 over stored entries).
static bool written(const void* p, size_t n) {
  const unsigned char* b = (const unsigned char*)p;
  for (size_t i = 0; i < n; i++)
    if (b[i]) return true;
  return false;
}

bool sceneheld() {
  for (int n = 1; n < OBJMAX; n++)
    if (objget(n)) return true;
  const meshobj& m = objtab[0];
  if (m.npnt || m.nfce || nrlist) return true;
  return written(m.pnt, sizeof m.pnt) || written(m.fce, sizeof m.fce) || written(m.fcol, sizeof m.fcol) ||
         written(rlist, sizeof rlist);
}
