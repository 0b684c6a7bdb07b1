// The journal's text format: a few lines of "key value", then the commands, a few
// characters each, wrapped into lines, then "end". Every line is checked on reading;
// the first fault found is the one reported.
#include "game/board/GameJournal.h"

#include <cstdlib>
#include <sstream>

namespace Vela {

namespace {

// Every journal's first line begins with these characters, followed directly by the format
// version; Parse compares them before it splits the text into lines.
constexpr char kMagic[] = "saltreach journal ";
// Serialize starts a new line when the next command would pass this width; a command never exceeds
// three characters.
constexpr size_t kLineWidth = 72;
// Sail and whirlpool squares take letters 'a'..'k'; dig squares on the bonus field take 'a'..'i'.
constexpr int kSeaSquares = 11;
constexpr int kBonusSquares = 9;

// Squares are written as letters: column then row, 'a' for 0.
char SquareLetter(int index) {
    // Index 3 gives 'd'; DecodeCommands reverses this by subtracting 'a'.
    return static_cast<char>('a' + index);
}

// The lines of a text, without their ends ("\n" or "\r\n").
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // A final line break adds no empty line: "a\nb\n" gives two lines, and an empty text gives
    // none.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // Drops the carriage return of a "\r\n" end, so files with either line ending read alike.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// A whole decimal number no larger than `max`; nothing else on the text.
bool ParseNumber(const std::string& text, unsigned long long max, unsigned long long& value) {
    // No 64-bit value has more than 20 digits, so longer text is refused without scanning it.
    if (text.empty() || text.size() > 20)
        return false;
    unsigned long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        unsigned digit = static_cast<unsigned>(c - '0');
        // Checks that v * 10 + digit stays within max without computing it: for max 1, text "10"
        // stops at the second digit, since v = 1 exceeds (1 - 0) / 10 = 0.
        if (v > (max - digit) / 10)
            return false;
        v = v * 10 + digit;
    }
    value = v;
    return true;
}

// Reads the header lines in their order, keeping track of where it is.
class LineReader {
public:
    explicit LineReader(std::vector<std::string> lines) : lines(std::move(lines)) {}

    bool AtEnd() const { return next >= lines.size(); }
    // One-based number of the line Take returns next; after a Take it is one past that line, hence
    // NumberField's LineNumber() - 1.
    int LineNumber() const { return static_cast<int>(next) + 1; }
    // Indexes without a bounds check, so callers test AtEnd first; Parse's first Take relies on
    // the text being non-empty.
    const std::string& Take() { return lines[next++]; }

    // The value after "key " on the next line.
    bool Field(const char* key, std::string& value, std::string& error) {
        if (AtEnd()) {
            error = "the file is truncated";
            return false;
        }
        const std::string prefix = std::string(key) + " ";
        // Read before Take advances, so the message names the line just taken.
        const int number = LineNumber();
        const std::string& line = Take();
        // A line shorter than the prefix compares unequal here rather than being read past its
        // end.
        if (line.compare(0, prefix.size(), prefix) != 0) {
            error = "line " + std::to_string(number) + " should give the " + key;
            return false;
        }
        // The value is everything after the single space: "skill  2" gives " 2", which ParseNumber
        // then refuses.
        value = line.substr(prefix.size());
        return true;
    }

    bool NumberField(const char* key, unsigned long long max, unsigned long long& value,
                     std::string& error) {
        std::string text;
        if (!Field(key, text, error))
            return false;
        if (!ParseNumber(text, max, value)) {
            error = "line " + std::to_string(LineNumber() - 1) + " has no valid " + key;
            return false;
        }
        return true;
    }

private:
    std::vector<std::string> lines;
    size_t next = 0;
};

std::string CommandText(const JournalCommand& c) {
    // The kind's character, then column and row letters for sail, whirlpool and dig: a sail to
    // column 2, row 5 gives "Scf", a broadside just "F".
    std::string text(1, static_cast<char>(c.kind));
    if (c.HasSquare()) {
        text += SquareLetter(c.col);
        text += SquareLetter(c.row);
    }
    return text;
}

bool IsKind(char c) {
    return c == JOURNAL_SAIL || c == JOURNAL_WHIRLPOOL || c == JOURNAL_FIRE || c == JOURNAL_DIG ||
           c == JOURNAL_CONTINUE;
}

// Decodes the commands of one line, appending them; false on the first bad one.
bool DecodeCommands(const std::string& line, std::vector<JournalCommand>& out, size_t limit,
                    std::string& error) {
    // i advances one character per kind and two more per square, so a line is read as back-to-back
    // commands with no separators.
    for (size_t i = 0; i < line.size();) {
        JournalCommand c;
        if (!IsKind(line[i])) {
            error = "unknown command '" + line.substr(i, 1) + "'";
            return false;
        }
        c.kind = static_cast<unsigned char>(line[i++]);
        if (c.HasSquare()) {
            // Digs lie on the 9-square bonus field and the rest on the 11-square sea, so "Djj" is
            // refused while "Sjj" is accepted.
            const int size = c.kind == JOURNAL_DIG ? kBonusSquares : kSeaSquares;
            // Both letters must be on this same line, as Serialize never splits a command across
            // lines.
            if (i + 2 > line.size()) {
                error = "a command lacks its square";
                return false;
            }
            const int col = line[i] - 'a', row = line[i + 1] - 'a';
            if (col < 0 || col >= size || row < 0 || row >= size) {
                error = "a command names a square off the sea";
                return false;
            }
            c.col = static_cast<signed char>(col);
            c.row = static_cast<signed char>(row);
            i += 2;
        }
        // Checked before each push against the header's count, so the vector never grows past what
        // Parse reserved.
        if (out.size() >= limit) {
            error = "it holds more commands than it says";
            return false;
        }
        out.push_back(c);
    }
    return true;
}

bool ParseResult(const std::string& text, GameResult& result) {
    std::istringstream in(text);
    std::string state, level, score, sunk, extra;
    // Exactly four words are allowed: a fifth word makes the last extraction succeed and is
    // refused.
    if (!(in >> state >> level >> score >> sunk) || (in >> extra))
        return false;
    if (state != "over" && state != "playing")
        return false;
    unsigned long long l, s, k;
    // The largest int, so the casts below keep each number's value.
    const unsigned long long max = 2147483647ULL;
    if (!ParseNumber(level, max, l) || !ParseNumber(score, max, s) || !ParseNumber(sunk, max, k))
        return false;
    result.over = state == "over";
    result.level = static_cast<int>(l);
    result.score = static_cast<int>(s);
    result.sunk = static_cast<int>(k);
    return true;
}

}  // namespace

bool JournalCommand::HasSquare() const {
    return kind == JOURNAL_SAIL || kind == JOURNAL_WHIRLPOOL || kind == JOURNAL_DIG;
}

std::string GameJournal::Serialize() const {
    std::ostringstream out;
    // The header lines go in exactly the order Parse reads them back, each key followed by one
    // space.
    out << kMagic << kFormatVersion << '\n';
    out << "program " << programVersion << '\n';
    out << "skill " << skill << '\n';
    out << "seed " << seed << '\n';
    out << "daily " << (dailySea ? 1 : 0) << '\n';
    // A negative start time is written as 0, because Parse reads only unsigned digits.
    out << "started " << (startTime < 0 ? 0 : startTime) << '\n';
    out << "result " << (result.over ? "over" : "playing") << ' ' << result.level << ' '
        << result.score << ' ' << result.sunk << '\n';
    out << "commands " << commands.size() << '\n';
    std::string line;
    for (const JournalCommand& c : commands) {
        std::string text = CommandText(c);
        // Flushes before the command that would pass the width, so no command is split: 24
        // three-letter sails fill 72 characters and the 25th starts a new line.
        if (line.size() + text.size() > kLineWidth) {
            out << line << '\n';
            line.clear();
        }
        line += text;
    }
    // With no commands, "end" follows the commands line directly.
    if (!line.empty())
        out << line << '\n';
    out << "end\n";
    return out.str();
}

bool GameJournal::Parse(const std::string& text, GameJournal& out, std::string& error) {
    if (text.empty()) {
        error = "the file is empty";
        return false;
    }
    // Checked on the raw text, so anything that is not a journal is refused before the lines are
    // split.
    if (text.compare(0, sizeof kMagic - 1, kMagic) != 0) {
        error = "it is not a Saltreach game journal";
        return false;
    }
    LineReader reader(SplitLines(text));
    unsigned long long version = 0;
    // The rest of the first line must be the version alone; 0 or anything but digits counts as not
    // a journal.
    if (!ParseNumber(reader.Take().substr(sizeof kMagic - 1), 1000000, version) || version == 0) {
        error = "it is not a Saltreach game journal";
        return false;
    }
    // Versions up to kFormatVersion are read with the current field layout; higher ones get their
    // own message.
    if (version > static_cast<unsigned long long>(kFormatVersion)) {
        error = "it was written by a newer version of Saltreach (journal format " +
                std::to_string(version) + ")";
        return false;
    }
    GameJournal journal;
    unsigned long long skill = 0, seed = 0, daily = 0, started = 0, count = 0;
    std::string resultText;
    // Stops at the first missing or bad field and leaves its message in error; the order matches
    // Serialize's.
    if (!reader.Field("program", journal.programVersion, error) ||
        !reader.NumberField("skill", 1000000, skill, error) ||
        !reader.NumberField("seed", UINT64_MAX, seed, error) ||
        !reader.NumberField("daily", 1, daily, error) ||
        !reader.NumberField("started", 1ULL << 62, started, error) ||
        !reader.Field("result", resultText, error) ||
        !reader.NumberField("commands", kMaxCommands, count, error))
        return false;
    // Parsed against a wide limit first, so a skill out of 1..3 gets this message naming the
    // value.
    if (skill < 1 || skill > 3) {
        error = "it names skill level " + std::to_string(skill) + ", which the game does not have";
        return false;
    }
    if (!ParseResult(resultText, journal.result)) {
        error = "its result line is damaged";
        return false;
    }
    journal.skill = static_cast<int>(skill);
    journal.seed = seed;
    journal.dailySea = daily != 0;
    journal.startTime = static_cast<long long>(started);
    // count is at most kMaxCommands, so the reservation stays bounded whatever the file claims.
    journal.commands.reserve(static_cast<size_t>(count));
    // Reads command lines until "end"; an empty line decodes to no commands and is accepted.
    for (;;) {
        if (reader.AtEnd()) {
            error = "the file is truncated";
            return false;
        }
        const std::string& line = reader.Take();
        if (line == "end")
            break;
        if (!DecodeCommands(line, journal.commands, static_cast<size_t>(count), error))
            return false;
    }
    // Too few commands reads as truncation; too many were already refused inside DecodeCommands.
    if (journal.commands.size() != count) {
        error = "the file is truncated (" + std::to_string(journal.commands.size()) + " of " +
                std::to_string(count) + " commands)";
        return false;
    }
    // After "end" only empty lines may follow, such as a trailing blank line.
    while (!reader.AtEnd())
        if (!reader.Take().empty()) {
            error = "there is text after its end";
            return false;
        }
    // out is written only here, so a failed Parse leaves it as it was.
    out = std::move(journal);
    return true;
}

}  // namespace Vela
