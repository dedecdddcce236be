// The C runtime's heap given back to the system: _heapmin compacts the heap
// malloc takes from, HeapCompact the process's heap (where the system's own
// calls allocate).
#include <malloc.h>
#include <windows.h>

#include "plat.h"

void heapgiveback() {
  _heapmin();
  HeapCompact(GetProcessHeap(), 0);
}
