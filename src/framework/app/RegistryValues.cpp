// Typed registry values over the byte buffers of RegQueryValueEx and RegSetValueEx.
#include "framework/app/RegistryValues.h"

#include <cstring>

namespace Vela {

bool OpenSettingsKey(const std::string& registryKey, HKEY& key) {
    // The key path is "SOFTWARE\" plus registryKey under HKEY_CURRENT_USER, and only ERROR_SUCCESS
    // counts as opened.
    return RegOpenKeyEx(HKEY_CURRENT_USER, ("SOFTWARE\\" + registryKey).c_str(), 0, KEY_ALL_ACCESS,
                        &key) == ERROR_SUCCESS;
}

bool ReadRegistryNumber(HKEY key, const char* name, uint32_t& value) {
    unsigned char data[4] = {};
    unsigned long type = 0;
    // Four bytes hold a number; a value of any other type fails the type check below and leaves
    // `value` as it was.
    unsigned long size = sizeof data;
    if (RegQueryValueEx(key, name, 0, &type, data, &size) != ERROR_SUCCESS || type != REG_DWORD)
        return false;
    // The bytes are taken in the machine's order, the order WriteRegistryNumber stores them in, so
    // a stored -1 reads back as 4294967295.
    std::memcpy(&value, data, sizeof value);
    return true;
}

void WriteRegistryNumber(HKEY key, const char* name, int32_t value) {
    unsigned char data[4];
    std::memcpy(data, &value, sizeof data);
    RegSetValueEx(key, name, 0, REG_DWORD, data, sizeof data);
}

void ReadRegistryFlag(HKEY key, const char* name, bool& value) {
    uint32_t number = 0;
    if (ReadRegistryNumber(key, name, number))
        value = number != 0;
}

void WriteRegistryFlag(HKEY key, const char* name, bool value) {
    WriteRegistryNumber(key, name, value ? 1 : 0);
}

void ReadRegistryText(HKEY key, const char* name, std::string& value) {
    unsigned char buffer[256] = {};
    unsigned long type = 0;
    unsigned long size = sizeof buffer;
    if (RegQueryValueEx(key, name, 0, &type, buffer, &size) == ERROR_SUCCESS && type == REG_SZ)
        value.assign(reinterpret_cast<const char*>(buffer),
                     strnlen(reinterpret_cast<const char*>(buffer), sizeof buffer));
}

void WriteRegistryText(HKEY key, const char* name, const std::string& value) {
    if (value.empty())
        return;
    // The size leaves out a terminating zero, so only the string's own bytes are passed.
    RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const unsigned char*>(value.data()),
                  static_cast<unsigned long>(value.size()));
}

}  // namespace Vela
