// The per-user store of named numbers and strings behind the registry emulation: one
// flat namespace, kept in a text file that is read once and replaced atomically on save.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Vela {

class SettingsStore {
public:
    struct Value {
        enum Kind { NUMBER, TEXT } kind = NUMBER;
        int32_t number = 0;
        std::string text;
        bool operator==(const Value&) const = default;
    };
    using Values = std::map<std::string, Value>;

    // The process's store, over the settings file of this user ($XDG_CONFIG_HOME or
    // ~/.config, then "/Pelwick/com.pelwick.saltreach/settings"). Loaded on first use and
    // saved at normal exit when anything changed.
    static SettingsStore& Shared();

    explicit SettingsStore(std::string path);
    ~SettingsStore();

    const Value* Find(const std::string& name) const;
    void SetNumber(const std::string& name, int32_t number);
    void SetText(const std::string& name, const std::string& text);
    // Writes the file (temporary file + rename) when anything changed since the last save.
    // False with one diagnostic line when it cannot be written.
    bool Save();
    // Re-reads the file. A damaged one (cut short, garbled) is kept aside as
    // "<path>.bad", replacing an older one, and gives every entry that can still be read;
    // the callers' defaults fill the rest. A missing file gives an empty store.
    void Load();
    // Points the store at another file and loads it (tests).
    void SetPath(const std::string& path);
    const std::string& GetPath() const { return path; }
    const Values& GetValues() const { return values; }

    // The file format: a header line, one line per value, and an end line with the count.
    // Parse accepts only a complete, well-formed file and fills `out`; otherwise it returns
    // false and leaves `out` empty.
    static std::string Serialize(const Values& values);
    static bool Parse(const std::string& data, Values& out);
    // Reads every well-formed value line of a file that may be damaged: lines that do not
    // parse, and a last line without its newline (it may have been cut inside a number),
    // are passed over. True when the file was whole (as Parse would accept it).
    static bool Salvage(const std::string& data, Values& out);

private:
    void KeepDamagedFile(const std::string& data);

    std::string path;
    Values values;
    bool changed = false;
};

}  // namespace Vela
