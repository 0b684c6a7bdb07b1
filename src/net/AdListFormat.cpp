// Ad lines, the ad-list file and the version answer.
#include "net/AdListFormat.h"

#include <climits>

namespace Vela {

namespace {

// fgets keeps at most 4095 bytes of a line plus its terminator, so a longer line reaches the
// callback as several separate pieces.
constexpr int MAX_LINE_BYTES = 4096;

bool IsBlank(char c) {
    // Space plus tab, line feed, vertical tab, form feed and carriage return, the blanks atoi
    // skips in the C locale.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view StripLineEnd(std::string_view line, std::string_view trailing) {
    // Drops every trailing byte found in `trailing`, in any order: "a\r\n\r" with "\r\n" gives
    // "a".
    while (!line.empty() && trailing.find(line.back()) != std::string_view::npos)
        line.remove_suffix(1);
    return line;
}

}  // namespace

int ParseLeadingInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping at INT_MAX + 1 keeps the long long from overflowing however many digits follow,
        // and lets "-2147483648" reach INT_MIN; a lone "-" or no digits gives 0.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    // Only a positive value can still exceed the range here: "99999999999" gives INT_MAX.
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(value);
}

AdLineFields ParseAdLineFields(std::string_view line) {
    AdLineFields fields;
    int section = 0;
    int tokenInSection = 0;
    std::size_t start = 0;
    // The <= reads the token after the last space; a trailing space yields an empty token, which
    // is skipped.
    while (start <= line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos)
            end = line.size();
        std::string_view token = line.substr(start, end - start);
        start = end + 1;
        if (token.empty())
            continue;
        if (token == "|") {
            ++section;
            tokenInSection = 0;
            continue;
        }
        // Further tokens of section 0 and every token past section 2 are ignored; in section 2
        // each token overwrites isNew, so the last one counts.
        if (section == 0 && tokenInSection == 0)
            fields.intA = ParseLeadingInt(token);
        else if (section == 0 && tokenInSection == 1)
            fields.intB = ParseLeadingInt(token);
        else if (section == 1)
            fields.files.emplace_back(token);
        else if (section == 2) {
            fields.hasNewFlag = true;
            fields.isNew = ParseLeadingInt(token) != 0;
        }
        ++tokenInSection;
    }
    return fields;
}

std::string FormatAdLine(const AdInstance& ad) {
    // An ad without files gives "12 3 | | 0\n", which parses back with an empty file list because
    // each "|" still opens a section.
    std::string line = std::to_string(ad.intA) + " " + std::to_string(ad.intB) + " |";
    for (const std::string& file : ad.files) line += " " + file;
    line += ad.isNew ? " | 1\n" : " | 0\n";
    return line;
}

void ForEachAdListLine(FILE* file, const std::function<void(const std::string&)>& line) {
    char buffer[MAX_LINE_BYTES];
    while (std::fgets(buffer, sizeof buffer, file)) {
        // fgets stops at a zero byte's line too; the piece ends at the first zero it holds.
        line(std::string(StripLineEnd(buffer, "\r\n")));
    }
}

VersionAnswer ParseVersionAnswer(std::string_view body) {
    VersionAnswer answer;
    int lineNumber = 0;
    std::size_t start = 0;
    // lineNumber counts only non-empty lines, so leading blank lines shift nothing; an empty body
    // leaves upToDate true.
    while (start < body.size()) {
        std::size_t end = body.find('\n', start);
        if (end == std::string_view::npos)
            end = body.size();
        std::string_view line = StripLineEnd(body.substr(start, end - start), "\r ");
        start = end + 1;
        if (line.empty())
            continue;
        if (lineNumber == 0)
            answer.upToDate = ParseLeadingInt(line) != 0;
        else if (lineNumber == 1)
            answer.updateURL = std::string(line);
        else
            answer.adLines.emplace_back(line);
        ++lineNumber;
    }
    return answer;
}

bool IsPlainRelativeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/')
        return false;
    // Rejects ".." anywhere, also inside a name such as "a..b".
    if (name.find("..") != std::string::npos)
        return false;
    for (unsigned char c : name) {
        // Bytes from 0x80 upward pass, so UTF-8 names are accepted.
        if (c < ' ' || c == 0x7f)
            return false;
    }
    return true;
}

}  // namespace Vela
