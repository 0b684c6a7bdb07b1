// Fuzz target: the settings file parser on arbitrary bytes. It accepts all or nothing, and
// whatever it accepts serialises to a file that parses back to the same values. Salvaging
// agrees with it on whole files and, on damaged ones, keeps only entries that round-trip.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/app/SettingsStore.h"

using namespace Vela;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    SettingsStore::Values salvaged;
    bool whole = SettingsStore::Salvage(text, salvaged);
    SettingsStore::Values resalvaged;
    if (!SettingsStore::Parse(SettingsStore::Serialize(salvaged), resalvaged) ||
        resalvaged != salvaged)
        __builtin_trap();
    SettingsStore::Values values;
    if (!SettingsStore::Parse(text, values)) {
        if (!values.empty() || whole)
            __builtin_trap();
        return 0;
    }
    if (!whole || salvaged != values)
        __builtin_trap();
    std::string again = SettingsStore::Serialize(values);
    SettingsStore::Values reparsed;
    if (!SettingsStore::Parse(again, reparsed) || reparsed != values)
        __builtin_trap();
    return 0;
}
