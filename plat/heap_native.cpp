// The C runtime's heap given back to the system: glibc's malloc_trim, which
// also releases the free pages inside its arenas, not only at their top.
#include <malloc.h>

#include "plat.h"

void heapgiveback() { malloc_trim(0); }
