// The render list: records that scripts set, sort by key and read back.
#include <cmath>
#include <cstring>

#include "host.h"
#include "numtext.h"
#include "scene.h"

rlentry rlist[RLISTCAP];
int nrlist;

// a goes before b: the larger key first, a NaN after every number.
static bool before(double a, double b) { return a > b || (!std::isnan(a) && std::isnan(b)); }

// Insertion sort: stable, in place, and at most 160 entries.
void rlsort(rlentry* e, int n) {
  for (int i = 1; i < n; i++) {
    rlentry v = e[i];
    int j = i;
    for (; j > 0 && before(v.key, e[j - 1].key); j--) e[j] = e[j - 1];
    e[j] = v;
  }
}

// "entry ival1 ival2 ival3 ival4 key"; a missing word repeats the last token
// found. An entry outside the list changes nothing.
VPROC(setrndlst) {
  if (toolong(data)) {
    setstatus("ERR argument too long");
    return RCONT;
  }
  int e = readint(data);
  if (e < 0 || e >= RLISTCAP) {
    setstatusnum("ERR no entry ", e, "");
    return RCONT;
  }
  rlentry v;
  v.ival1 = readint(tokget(data, 2, ' '));
  v.ival2 = readint(tokget(data, 3, ' '));
  v.ival3 = readint(tokget(data, 4, ' '));
  v.ival4 = readint(tokget(data, 5, ' '));
  v.key = readreal(tokget(data, 6, ' '));
  nrlist = e;
  rlist[e] = v;
  setstatusnum("ok entry ", e, " set");
  return RCONT;
}

VPROC(rlstacc) {
  int e = readint(data);
  if (e < 0 || e >= RLISTCAP) {
    char why[32];
    txt w = txtopen(why, sizeof why);
    txtput(w, "no entry ");
    txtint(w, e);
    return refuse(data, why);
  }
  const rlentry& v = rlist[e];
  txt t = txtopen(data, replycap);  // four integers and one "%f" key: under 400 characters
  txtint(t, v.ival1);
  txtchr(t, ' ');
  txtint(t, v.ival2);
  txtchr(t, ' ');
  txtint(t, v.ival3);
  txtchr(t, ' ');
  txtint(t, v.ival4);
  txtchr(t, ' ');
  txtfix(t, v.key, 6);
  return RTEXT;
}

// Entries 0 to nrlist, and never past the list.
VPROC(sortrlist) {
  (void)data;
  int n = nrlist < RLISTCAP - 1 ? nrlist : RLISTCAP - 1;
  if (n > 0) rlsort(rlist, n + 1);
  setstatusnum("ok sorted ", n < 0 ? 0 : n + 1, " entries");
  return RCONT;
}
