// Handing freed heap memory back to the system.
#pragma once

namespace Vela {

// Returns the free pages of every heap arena to the system: memory freed amid the heap
// otherwise stays resident until the heap reuses it.
void ReturnFreedMemory();

}  // namespace Vela
