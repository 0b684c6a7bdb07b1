// A Windows-style registry interface over the flat settings store: key paths are formed
// but ignored, a value's name is its key. Types 1 (string) and 4 (32-bit number).
#pragma once

namespace Vela {

constexpr unsigned long HKEY_CURRENT_USER = 0x80000001ul;
constexpr unsigned long KEY_ALL_ACCESS = 0xF003Ful;
constexpr unsigned long REG_SZ = 1;
constexpr unsigned long REG_DWORD = 4;
constexpr long ERROR_SUCCESS = 0;
constexpr long ERROR_MORE_DATA = 234;
constexpr long ERROR_NO_MORE_ITEMS = 259;

using HKEY = void*;

// Sets *key to null; always succeeds.
long RegOpenKeyEx(unsigned long root, const char* subKey, unsigned long options,
                  unsigned long access, HKEY* key);
// Type 1 stores the `size` bytes at `data` as text; type 4 the signed 32-bit number in the
// first four bytes (nothing when size < 4); other types store nothing. Returns 0.
long RegSetValueEx(HKEY key, const char* name, unsigned long reserved, unsigned long type,
                   const unsigned char* data, unsigned long size);
// 259 when the value is missing (type 0, data[0] = 0). A number needs *size >= 4
// (else 234 and nothing written); text is cut to fit *size bytes with its zero.
long RegQueryValueEx(HKEY key, const char* name, unsigned long reserved, unsigned long* type,
                     unsigned char* data, unsigned long* size);
// Writes the store to disk. Returns 0.
long RegCloseKey(HKEY key);

}  // namespace Vela
