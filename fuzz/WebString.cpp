// Fuzz target: web strings of the game record, decoded, encoded and decoded again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/board/Buffer.h"

using namespace Vela;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    Buffer first;
    first.FromWebString(text);
    // Whatever the input, reading the result back stays inside the data; a read
    // that does not fit stops without moving.
    for (int before = -1; before != first.bitPos;) {
        before = first.bitPos;
        first.ReadNumBits(5, true);
    }
    first.SeekFront();
    first.ReadString();
    first.ReadLong();

    Buffer encoded = first;
    encoded.bitPos = 8 * encoded.GetDataLen();
    Buffer second;
    second.FromWebString(encoded.ToWebString());
    if (second.data != first.data)
        __builtin_trap();
    return 0;
}
