// Conversion between UTF-8 (SDL's text) and the program's 8-bit Latin-1 strings.
#pragma once

#include <string>

namespace Vela {

// Every code point above 0xFF and every malformed byte sequence is dropped.
std::string Utf8ToLatin1(const std::string& utf8);

std::string Latin1ToUtf8(const std::string& latin1);

}  // namespace Vela
