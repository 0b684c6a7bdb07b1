// The settings file: parsing, serialising, and atomic replacement on save.
#include "framework/app/SettingsStore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "base/AtomicFile.h"
#include "base/StringUtil.h"
#include "framework/port/Platform.h"

namespace Vela {

namespace {

// Serialize writes this as the first line of every file, and Parse rejects any file whose first
// line differs.
const char kHeader[] = "saltreach-settings 1";

std::string SettingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (config && *config) {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.config";
    }
    return base + "/Pelwick/com.pelwick.saltreach/settings";
}

// Tokens start with ":" so that an empty name or text is still a token; spaces, control
// bytes, bytes above 126 and the backslash are written as escapes.
std::string EncodeToken(const std::string& raw) {
    static const char kHex[] = "0123456789abcdef";
    std::string token = ":";
    for (unsigned char c : raw) {
        if (c == '\\') {
            token += "\\\\";
        } else if (c <= 32 || c >= 127) {
            token += "\\x";
            token += kHex[c >> 4];
            token += kHex[c & 15];
        } else {
            token += static_cast<char>(c);
        }
    }
    return token;
}

// Reverses EncodeToken. A raw byte outside 33..126 makes the token invalid, and so does a
// backslash followed by neither a second backslash nor an x with two characters HexDigitValue
// accepts.
bool DecodeToken(const std::string& token, std::string& raw) {
    if (token.empty() || token[0] != ':')
        return false;
    raw.clear();
    for (std::size_t i = 1; i < token.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(token[i]);
        if (c <= 32 || c >= 127)
            return false;
        if (c != '\\') {
            raw += static_cast<char>(c);
        } else if (i + 1 < token.size() && token[i + 1] == '\\') {
            raw += '\\';
            i += 1;
        } else if (i + 3 < token.size() && token[i + 1] == 'x' &&
                   HexDigitValue(token[i + 2]) >= 0 && HexDigitValue(token[i + 3]) >= 0) {
            raw +=
                static_cast<char>(HexDigitValue(token[i + 2]) * 16 + HexDigitValue(token[i + 3]));
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

bool ParseInt32(const std::string& text, int32_t& out) {
    // An optional minus is followed by 1 to 10 digits. Ten digits stay well inside long long, so
    // the sum cannot overflow and the range check decides: "-2147483648" passes and "2147483648"
    // does not.
    std::size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    if (i == text.size() || text.size() - i > 10)
        return false;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    if (text[0] == '-')
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

// Splits at every single space, so two adjacent spaces give an empty field, and the text after the
// last space is the final field; "n :x 5" gives three fields.
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        std::size_t space = line.find(' ', start);
        fields.push_back(line.substr(start, space - start));
        if (space == std::string::npos)
            return fields;
        start = space + 1;
    }
}

bool ParseValueLine(const std::string& line, SettingsStore::Values& out) {
    std::vector<std::string> fields = SplitFields(line);
    std::string name;
    // A line has exactly three fields: the kind ("n" or "s"), the name token and the value. A
    // later line with the same name overwrites the earlier one in out.
    if (fields.size() != 3 || !DecodeToken(fields[1], name))
        return false;
    SettingsStore::Value value;
    if (fields[0] == "n") {
        value.kind = SettingsStore::Value::NUMBER;
        if (!ParseInt32(fields[2], value.number))
            return false;
    } else if (fields[0] == "s") {
        value.kind = SettingsStore::Value::TEXT;
        if (!DecodeToken(fields[2], value.text))
            return false;
    } else {
        return false;
    }
    out[name] = value;
    return true;
}

}  // namespace

SettingsStore& SettingsStore::Shared() {
    // Built on the first call and destroyed at process exit, when its destructor saves any pending
    // change.
    static SettingsStore store(SettingsPath());
    return store;
}

SettingsStore::SettingsStore(std::string path) : path(std::move(path)) {
    Load();
}

SettingsStore::~SettingsStore() {
    Save();
}

// The pointer stays valid until the entry is erased; Load and SetPath clear the map and so
// invalidate it.
const SettingsStore::Value* SettingsStore::Find(const std::string& name) const {
    auto found = values.find(name);
    return found == values.end() ? nullptr : &found->second;
}

void SettingsStore::SetNumber(const std::string& name, int32_t number) {
    // Value's kind defaults to NUMBER, so setting a number over a text entry changes the entry's
    // kind as well.
    Value value;
    value.number = number;
    values[name] = value;
    changed = true;
}

void SettingsStore::SetText(const std::string& name, const std::string& text) {
    Value value;
    value.kind = Value::TEXT;
    value.text = text;
    values[name] = value;
    changed = true;
}

bool SettingsStore::Save() {
    if (!changed)
        return true;
    // Temporaries of saves that were killed before their rename go with the next save.
    RemoveStaleTemporaries(path);
    // On failure changed stays true, so a later Save, the destructor's among them, tries again.
    if (!ReplaceFileAtomically(path, Serialize(values))) {
        OutputDebugString(
            ("Unable to write the settings file " + path + ": " + std::strerror(errno) + "\n")
                .c_str());
        return false;
    }
    changed = false;
    return true;
}

void SettingsStore::Load() {
    values.clear();
    // Any unsaved change is dropped here, also when SetPath switches to another file.
    changed = false;
    RemoveStaleTemporaries(path);
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return;
    std::ostringstream data;
    data << file.rdbuf();
    // Parse clears values on failure, so a damaged file leaves the store empty and callers fall
    // back to their defaults.
    if (!Parse(data.str(), values))
        OutputDebugString(
            ("The settings file " + path + " is damaged; using the defaults\n").c_str());
}

void SettingsStore::SetPath(const std::string& newPath) {
    path = newPath;
    Load();
}

std::string SettingsStore::Serialize(const Values& values) {
    std::string data = std::string(kHeader) + "\n";
    for (const auto& [name, value] : values) {
        if (value.kind == Value::NUMBER)
            data += "n " + EncodeToken(name) + " " + std::to_string(value.number) + "\n";
        else
            data += "s " + EncodeToken(name) + " " + EncodeToken(value.text) + "\n";
    }
    // The count lets Parse detect lost lines; an empty store serialises to the header line
    // followed by "end 0".
    data += "end " + std::to_string(values.size()) + "\n";
    return data;
}

bool SettingsStore::Parse(const std::string& data, Values& out) {
    out.clear();
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t newline = data.find('\n'); newline != std::string::npos;
         newline = data.find('\n', start)) {
        lines.push_back(data.substr(start, newline - start));
        start = newline + 1;
    }
    // A file that does not end in a newline was cut short.
    if (start != data.size() || lines.size() < 2 || lines.front() != kHeader)
        return false;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        if (!ParseValueLine(lines[i], out)) {
            out.clear();
            return false;
        }
    }
    // Every line between the header and the end line is a value line, so an empty store has a
    // count of 0.
    std::size_t count = lines.size() - 2;
    // Comparing out.size() also catches repeated names: two lines for one name give a count of 2
    // but a map of 1, so the file is rejected.
    if (lines.back() != "end " + std::to_string(count) || out.size() != count) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace Vela
