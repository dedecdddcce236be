// Inline loaders: a batch of points or faces in the argument text,
// "start:object:colour:record:record:...", records split on spaces.
#include <cstring>

#include "host.h"
#include "numtext.h"
#include "scene.h"

// Every record is checked before the batch stores anything: a record cut to
// its buffer would store a cut number.
static bool recordsfit(const char* data, int r) {
  for (int k = 1; k <= r; k++)
    if (strlen(tokget(data, k + 3, ':')) > RECCAP - 1) return false;
  return true;
}

// Copies record k (field k + 3) into rec; the tokget area keeps it too, and
// a short record's missing words repeat what it last held.
static void getrec(char* rec, const char* data, int k) {
  const char* f = tokget(data, k + 3, ':');
  memcpy(rec, f, strlen(f) + 1);
}

// "start:object:(unused):x y z:x y z:..."
VPROC(loadpnt) {
  if (toolong(data)) return refuse(data, "argument too long");
  int r = tokcount(data, ':') - 3;
  int s = readint(data);
  int o = readint(tokget(data, 2, ':'));
  if (!objvalid(o)) return noobject(data, o);
  if (!recordsfit(data, r)) return refuse(data, "record too long");
  int rc;
  meshobj* mp = objload(data, o, r != 0, &rc);
  if (!mp) return rc >= 0 ? rc : loadreply(data, o, 0, " Points Loaded");
  meshobj& m = *mp;
  m.pnt[0] = vec3{0, 0, 0};
  if (s == 1) m.npnt = 0;
  for (int k = 1; k <= r; k++) {
    char rec[RECCAP];
    getrec(rec, data, k);
    vec3 v;
    v.x = readreal(rec);
    v.y = readreal(tokget(rec, 2, ' '));
    v.z = readreal(tokget(rec, 3, ' '));
    long long i = (long long)s + k - 1;  // read whatever it is, stored only inside the table
    if (i >= 0 && i < PNTCAP) m.pnt[i] = v;
  }
  m.npnt = addcount(m.npnt, r);
  meshchanged(m);
  return loadreply(data, o, m.npnt, " Points Loaded");
}

// "start:object:colour:a b c:a b c:..."; the colour goes to the first face only.
VPROC(loadfce) {
  if (toolong(data)) return refuse(data, "argument too long");
  int r = tokcount(data, ':') - 3;
  int s = readint(data);
  int o = readint(tokget(data, 2, ':'));
  int col = readint(tokget(data, 3, ':'));
  if (!objvalid(o)) return noobject(data, o);
  if (!recordsfit(data, r)) return refuse(data, "record too long");
  int rc;
  meshobj* mp = objload(data, o, r != 0 || (col != 0 && s >= 0 && s < FCECAP), &rc);
  if (!mp) return rc >= 0 ? rc : loadreply(data, o, 0, " Faces Loaded");
  meshobj& m = *mp;
  colset(m, nullptr, 0);  // the faces are no longer those the corner colours were read for
  if (s >= 0 && s < FCECAP) m.fcol[s] = col;
  if (s == 1) {
    m.fce[0][0] = m.fce[0][1] = m.fce[0][2] = 0;
    m.nfce = 0;
  }
  for (int k = 1; k <= r; k++) {
    char rec[RECCAP];
    getrec(rec, data, k);
    long long i = (long long)s + k - 1;
    bool in = i >= 0 && i < FCECAP;
    // Point numbers the record has no word for keep their values.
    int w = tokcount(rec, ' ');
    for (int j = 0; j < w && j < 3; j++) {
      int p = readint(tokget(rec, j + 1, ' '));
      if (in) m.fce[i][j] = p;
    }
  }
  m.nfce = addcount(m.nfce, r);
  meshchanged(m);
  return loadreply(data, o, m.nfce, " Faces Loaded");
}
