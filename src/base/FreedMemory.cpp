#include "base/FreedMemory.h"

#include <malloc.h>

namespace Vela {

void ReturnFreedMemory() {
    malloc_trim(0);
}

}  // namespace Vela
