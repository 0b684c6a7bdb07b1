// Typed reads and writes of single values through the registry interface, shared by the
// framework's settings and the game's: numbers, on-off flags and short texts.
#pragma once

#include <cstdint>
#include <string>

#include "framework/app/Registry.h"

namespace Vela {

// Opens "SOFTWARE\<registryKey>"; false when that fails.
bool OpenSettingsKey(const std::string& registryKey, HKEY& key);

// A number (type 4); false, with `value` untouched, when the value is missing or of
// another type.
bool ReadRegistryNumber(HKEY key, const char* name, uint32_t& value);
void WriteRegistryNumber(HKEY key, const char* name, int32_t value);

// A number read as on (non-zero) or off; `value` untouched when missing.
void ReadRegistryFlag(HKEY key, const char* name, bool& value);
void WriteRegistryFlag(HKEY key, const char* name, bool value);

// A text (type 1) of up to 255 bytes; `value` untouched when missing or of another type.
void ReadRegistryText(HKEY key, const char* name, std::string& value);
// An empty text is not written, so an earlier one stays.
void WriteRegistryText(HKEY key, const char* name, const std::string& value);

}  // namespace Vela
