// The registry interface over SettingsStore::Shared().
#include "framework/app/Registry.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "framework/app/SettingsStore.h"

namespace Vela {

long RegOpenKeyEx(unsigned long, const char*, unsigned long, unsigned long, HKEY* key) {
    // There are no separate keys: every call works on the one shared store, and the handle is
    // null.
    if (key)
        *key = nullptr;
    return ERROR_SUCCESS;
}

long RegSetValueEx(HKEY, const char* name, unsigned long, unsigned long type,
                   const unsigned char* data, unsigned long size) {
    if (!name || !data)
        return ERROR_SUCCESS;
    SettingsStore& store = SettingsStore::Shared();
    if (type == REG_SZ) {
        // Exactly size bytes are stored, including a terminating NUL if the caller counted one.
        store.SetText(name, std::string(reinterpret_cast<const char*>(data), size));
    } else if (type == REG_DWORD && size >= 4) {
        int32_t number;
        // The four bytes are copied in host byte order.
        std::memcpy(&number, data, 4);
        store.SetNumber(name, number);
    }
    return ERROR_SUCCESS;
}

long RegQueryValueEx(HKEY, const char* name, unsigned long, unsigned long* type,
                     unsigned char* data, unsigned long* size) {
    const SettingsStore::Value* value = name ? SettingsStore::Shared().Find(name) : nullptr;
    if (!value) {
        if (type)
            *type = 0;
        // A missing value still leaves an empty string in the buffer when it has room or no size
        // was given.
        if (data && (!size || *size > 0))
            data[0] = 0;
        return ERROR_NO_MORE_ITEMS;
    }
    if (value->kind == SettingsStore::Value::NUMBER) {
        // Numbers need a buffer of at least 4 bytes, and *size is not updated in either case.
        if (!data || !size || *size < 4)
            return ERROR_MORE_DATA;
        if (type)
            *type = REG_DWORD;
        auto number = static_cast<uint32_t>(value->number);
        std::memcpy(data, &number, 4);
        return ERROR_SUCCESS;
    }
    if (type)
        *type = REG_SZ;
    if (data && size && *size > 0) {
        // Text is truncated to *size - 1 bytes and then terminated. For example, *size 4 with
        // "hello" yields "hel".
        std::size_t length = std::min<std::size_t>(value->text.size(), *size - 1);
        std::memcpy(data, value->text.data(), length);
        data[length] = 0;
    }
    return ERROR_SUCCESS;
}

long RegCloseKey(HKEY) {
    // Every close writes the store out.
    SettingsStore::Shared().Save();
    return ERROR_SUCCESS;
}

}  // namespace Vela
