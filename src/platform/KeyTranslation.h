// Translation of SDL keyboard events into the framework's virtual-key codes
// (Windows numbering) and of typed UTF-8 text into the program's Latin-1 characters.
#pragma once

#include <SDL.h>

#include <string>

namespace Vela {

// The virtual-key code of a physical key, or 0 for a key the framework has no code for.
int VirtualKeyFromScancode(SDL_Scancode scancode);

// The control character (1..26) that Control with this key types, or 0 if the key is no letter.
int ControlCharacterForScancode(SDL_Scancode scancode);

// The characters a Character event carries for one SDL text-input string: every code
// point that fits in Latin-1, as a signed 8-bit value (so 0xE9 arrives as -23).
std::string TypedLatin1Characters(const char* utf8);

}  // namespace Vela
