// laststatus: what the last procedure that draws, loads or writes did. The
// host ignores data after code 1, so those procedures (dobjbuf, dobjpic, the
// normal writers, setrndlst, sortrlist) leave their outcome here for scripts
// to ask for; the frames of dobjview and dobjscene leave why they drew what
// they drew. Any other procedure of the table below that answers (code 3) and
// sets nothing itself leaves its reply: a script that called it through
// another alias, or dropped the reply, can still ask.
#include <cstring>

#include "host.h"
#include "numtext.h"

static char laststat[STATUSCAP];  // empty until a procedure of the table ran
static unsigned statusgen;        // counts the texts set, so the frame knows whether a call set one

void setstatus(const char* text) {
  txt t = txtopen(laststat, STATUSCAP);
  txtput(t, text);
  statusgen++;
}

void setstatusnum(const char* head, long long n, const char* tail) {
  txt t = txtopen(laststat, STATUSCAP);
  txtput(t, head);
  txtint(t, n);
  txtput(t, tail);
  statusgen++;
}

unsigned statusmark() { return statusgen; }

// The procedures whose reply is their status. The readers of the tables
// (memaccess, objinfo, rlstacc), the script math and the module pin leave
// the status alone: it tells of the last thing drawn, loaded or written.
static const char* const replied[] = {
    "loadpnt", "loadfce", "loadpntfile", "loadfcefile", "loadmodel", "dobjview",
    "dobjscene", "dobjpick", "objplace", "objclear",
};

void statusafter(const char* name, unsigned mark, const char* data, int code) {
  if (code != RTEXT || !data || mark != statusgen) return;
  bool found = false;
  for (const char* r : replied) found = found || strcmp(r, name) == 0;
  if (!found) return;
  // The loaders' replies of old ("Object 0 with 3 Points Loaded") have
  // neither head: they are an outcome.
  bool headed = strncmp(data, "ok", 2) == 0 || strncmp(data, "ERR", 3) == 0;
  txt t = txtopen(laststat, STATUSCAP);
  if (!headed) txtput(t, "ok ");
  txtput(t, data);
  statusgen++;
}

VPROC(laststatus) { return reply(data, *laststat ? laststat : "ok nothing called yet"); }
