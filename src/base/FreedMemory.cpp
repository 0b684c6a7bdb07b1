/*
 * Thin calls into glibc's malloc_trim and mallopt arena limit.
 */
#include "base/FreedMemory.h"

#include <malloc.h>

namespace Vela {

void ReturnFreedMemory() {
    malloc_trim(0);
}

void ShareOneHeap() {
    mallopt(M_ARENA_MAX, 1);
}

}  // namespace Vela
