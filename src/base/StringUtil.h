// String and path helpers over 8-bit byte strings: case mapping, hexadecimal digits, strict
// number parsing,
// URL encoding, and directory / relative-path resolution with "/" or "\" separators.
#pragma once

#include <string>

namespace Vela {

std::string StringToUpper(const std::string& s);
std::string StringToLower(const std::string& s);

// The value 0..15 of a hexadecimal digit ("0"-"9", "A"-"F", "a"-"f"); -1 for any other
// character, so a caller decides what a bad digit means.
int HexDigitValue(char c);

// Decimal, or hexadecimal after "0x"/"0X"; an optional leading "-". False (and 0) for an
// empty string or any other byte. Values wrap in 32-bit arithmetic rather than overflow.
bool StringToInt(const std::string& s, int* out);
// Decimal fraction without exponent, optional leading "-". False (and 0.0) for anything else.
bool StringToDouble(const std::string& s, double* out);

// Tab, LF, CR, "%", "&", "+", "?" become %XX; a space becomes "+".
std::string URLEncode(const std::string& s);

// The current directory, or an empty string when it cannot be read.
std::string GetCurDir();
// Everything up to and including the last "/" or "\"; empty when there is none.
std::string GetFileDir(const std::string& path);
std::string GetFullPath(const std::string& relPath);
// Resolves the leading "." and ".." components of relPath against dir.
std::string GetPathFrom(const std::string& relPath, const std::string& dir);

}  // namespace Vela
