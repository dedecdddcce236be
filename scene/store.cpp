// The object table: static, zero at load, one record.
#include <cstring>

#include "scene.h"

meshobj objtab[OBJCAP];

static int clamp(int n, int cap) { return n < 0 ? 0 : n > cap - 1 ? cap - 1 : n; }

int pntlimit(const meshobj& o) { return clamp(o.npnt, PNTCAP); }
int fcelimit(const meshobj& o) { return clamp(o.nfce, FCECAP); }

void objreset() { memset(objtab, 0, sizeof objtab); }
