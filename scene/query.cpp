// memaccess: entry i of object 0, as a point and as a face.
#include "host.h"
#include "numtext.h"
#include "scene.h"

// Entry i is a point when it lies in 0..npnt and a face in 0..nfce (entry 0
// is the reserved zero entry); both ranges end at the table. Neither: data
// keeps the argument.
VPROC(memaccess) {
  const meshobj& m = objtab[0];
  int i = readint(data);
  bool ispnt = i >= 0 && i <= m.npnt && i < PNTCAP;
  bool isfce = i >= 0 && i <= m.nfce && i < FCECAP;
  if (!ispnt && !isfce) return RTEXT;
  txt t = txtopen(data, replycap);
  if (ispnt) {
    const vec3& p = m.pnt[i];
    txtfix(t, p.x, 6);
    txtchr(t, ' ');
    txtfix(t, p.y, 6);
    txtchr(t, ' ');
    txtfix(t, p.z, 6);
  }
  for (int j = 0; isfce && j < 3; j++) {
    if (ispnt || j > 0) txtchr(t, ' ');
    txtint(t, m.fce[i][j]);
  }
  // Points near the double range print over 300 digits each.
  if (!txtok(t)) return refuse(data, "reply too long");
  return RTEXT;
}
