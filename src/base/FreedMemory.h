// Handing freed heap memory back to the system, and keeping the heap in one piece.
#pragma once

namespace Vela {

// Returns the free pages of every heap arena to the system: memory freed amid the heap
// otherwise stays resident until the heap reuses it.
void ReturnFreedMemory();
// Every thread allocates from the one heap. The loaders' short-lived threads would otherwise
// each get an arena of their own, holding the pictures and sounds they decoded for the rest
// of the run beside their own slack. Called first thing, before any thread starts.
void ShareOneHeap();

}  // namespace Vela
