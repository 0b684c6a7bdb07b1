// String and path helpers (see StringUtil.h for the rules).
#include "base/StringUtil.h"

#include <unistd.h>

#include <cctype>
#include <climits>

namespace Vela {

std::string StringToUpper(const std::string& s) {
    std::string result(s);
    // The cast through unsigned char keeps bytes above 127 out of toupper's undefined negative
    // range; StringToLower does the same.
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

std::string StringToLower(const std::string& s) {
    std::string result(s);
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The "0x" prefix is recognised only at index 1 with no digits before it, so "0x1F" gives 31 while
// "-0x1F" is refused; "-" alone returns true with 0.
bool StringToInt(const std::string& s, int* out) {
    *out = 0;
    if (s.empty())
        return false;
    // Unsigned arithmetic wraps where a signed overflow would be undefined.
    unsigned value = 0;
    unsigned base = 10;
    bool negative = false;
    std::size_t i = 0;
    if (s[0] == '-') {
        negative = true;
        i = 1;
    }
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (base == 10 && c >= '0' && c <= '9') {
            value = value * 10 + static_cast<unsigned>(c - '0');
        } else if (base == 16 && HexDigitValue(c) >= 0) {
            value = value * 16 + static_cast<unsigned>(HexDigitValue(c));
        } else if ((c == 'x' || c == 'X') && i == 1 && value == 0) {
            base = 16;
        } else {
            *out = 0;
            return false;
        }
    }
    // Negation is done unsigned: "-12" gives 0u - 12 = 4294967284, which converts back to -12;
    // "4294967295" likewise comes out as -1.
    if (negative)
        value = 0u - value;
    *out = static_cast<int>(value);
    return true;
}

// Digits before the point build the whole part; each later digit adds digit times a shrinking
// factor, so "1.25" gives 1 + 0.2 + 0.05, with binary rounding.
bool StringToDouble(const std::string& s, double* out) {
    *out = 0.0;
    if (s.empty())
        return false;
    double value = 0.0;
    bool negative = false;
    std::size_t i = 0;
    if (s[0] == '-') {
        negative = true;
        i = 1;
    }
    for (; i < s.size() && s[i] != '.'; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        value = value * 10 + (s[i] - '0');
    }
    double factor = 0.1;
    // ++i steps over the '.'; with no point, i goes past the end and this loop does not run.
    for (++i; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        value += (s[i] - '0') * factor;
        factor *= 0.1;
    }
    *out = negative ? -value : value;
    return true;
}

std::string URLEncode(const std::string& s) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string result;
    for (char c : s) {
        // Only these seven bytes are escaped; '=', '#', '/' and bytes above 127 pass unchanged.
        // Example: '&' (0x26) becomes "%26".
        switch (c) {
            case '\t':
            case '\n':
            case '\r':
            case '%':
            case '&':
            case '+':
            case '?':
                result += '%';
                result += kHex[(static_cast<unsigned char>(c) >> 4) & 15];
                result += kHex[static_cast<unsigned char>(c) & 15];
                break;
            case ' ':
                result += '+';
                break;
            default:
                result += c;
        }
    }
    return result;
}

std::string GetCurDir() {
    char buffer[1024];
    // A current directory of 1024 bytes or more makes getcwd fail, giving the empty string.
    if (!getcwd(buffer, sizeof buffer))
        return std::string();
    return buffer;
}

static bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

std::string GetFileDir(const std::string& path) {
    std::size_t last = path.find_last_of("/\\");
    if (last == std::string::npos)
        return std::string();
    return path.substr(0, last + 1);
}

std::string GetFullPath(const std::string& relPath) {
    // An unreadable current directory gives an empty dir, for which GetPathFrom returns relPath
    // with only its separators unified.
    return GetPathFrom(relPath, GetCurDir());
}

static bool HasDrive(const std::string& path) {
    return path.size() >= 2 && path[1] == ':';
}

// Applies one ".." to newPath, which ends in a separator.
static void ApplyParent(std::string& newPath, char separator) {
    // Example: "/a/b/" has end 4 and start 3; "b" is not "..", so it is cut, leaving "/a/". A last
    // component that is itself ".." gets another "../" instead.
    std::size_t end = newPath.size() - 1;  // the trailing separator
    std::size_t start = 0;
    if (end > 0) {
        std::size_t previous = newPath.find_last_of("/\\", end - 1);
        start = previous == std::string::npos ? 0 : previous + 1;
    }
    if (newPath.compare(start, end - start, "..") == 0) {
        newPath += "..";
        newPath += separator;
    } else {
        newPath.erase(start);
    }
}

std::string GetPathFrom(const std::string& relPath, const std::string& dir) {
    if (HasDrive(relPath))
        return relPath;
    // A backslash anywhere in either input makes the whole result use backslashes; the final loop
    // rewrites every separator to this one.
    bool backslash = relPath.find('\\') != std::string::npos || dir.find('\\') != std::string::npos;
    char separator = backslash ? '\\' : '/';

    std::string drive;
    std::string newPath = dir;
    // The drive is held apart so its "C:" is never taken for a component and survives any "..".
    if (HasDrive(newPath)) {
        drive = newPath.substr(0, 2);
        newPath.erase(0, 2);
    }
    if (!newPath.empty() && !IsSeparator(newPath.back()))
        newPath += separator;

    std::string rest = relPath;
    // Consumes leading "." and ".." components, stops at the first ordinary one after appending
    // it, and leaves everything after that untouched in `rest`; a leading separator roots the
    // path. Example: dir "/home/u", relPath "../x/y" gives "/home/", then "/home/x/", then
    // "/home/x/y".
    while (!newPath.empty()) {
        std::size_t end = rest.find_first_of("/\\");
        if (end == std::string::npos)
            break;
        std::string component = rest.substr(0, end);
        rest.erase(0, end + 1);
        if (component == "..") {
            ApplyParent(newPath, separator);
        } else if (component.empty()) {
            newPath = std::string(1, separator);
            break;
        } else if (component != ".") {
            newPath += component;
            newPath += separator;
            break;
        }
    }

    std::string result = drive + newPath + rest;
    for (char& c : result)
        if (IsSeparator(c))
            c = separator;
    return result;
}

}  // namespace Vela
