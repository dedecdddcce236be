// laststatus: what the last procedure of return code 1 did. The host ignores
// data after code 1, so those procedures (dobjbuf, dobjpic, the two writers,
// setrndlst, sortrlist) leave their outcome here for scripts to ask for.
#include <cstring>

#include "host.h"
#include "numtext.h"

static char laststat[STATUSCAP];  // empty until a code-1 procedure ran

void setstatus(const char* text) {
  txt t = txtopen(laststat, STATUSCAP);
  txtput(t, text);
}

void setstatusnum(const char* head, long long n, const char* tail) {
  txt t = txtopen(laststat, STATUSCAP);
  txtput(t, head);
  txtint(t, n);
  txtput(t, tail);
}

VPROC(laststatus) { return reply(data, *laststat ? laststat : "ok nothing called yet"); }
