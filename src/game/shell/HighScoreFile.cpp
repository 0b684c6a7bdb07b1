// Reading and writing the high-score file image.
#include "game/shell/HighScoreFile.h"

#include <cctype>
#include <cstdio>

namespace Vela {

namespace {

// A cursor over the file image that refuses to read past its end.
class ByteReader {
public:
    explicit ByteReader(const std::string& bytes) : bytes(bytes) {}

    // Big-endian: the bytes 00 00 01 2C give 300.
    bool ReadInt32(int32_t& value) {
        if (Remaining() < 4)
            return false;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[pos++]);
        // Values of 2^31 and above come out negative.
        value = static_cast<int32_t>(v);
        return true;
    }

    // A signed 16-bit length and that many bytes, at most HIGH_SCORE_NAME_MAX.
    bool ReadName(std::string& name) {
        if (Remaining() < 2)
            return false;
        auto high = static_cast<unsigned char>(bytes[pos]);
        auto low = static_cast<unsigned char>(bytes[pos + 1]);
        // A length is read as signed big-endian, so a first byte of 0x80 or more gives a negative
        // length, which is refused.
        auto length = static_cast<int16_t>((high << 8) | low);
        // pos moves only once the whole name fits, so a refused name leaves the cursor on its
        // length.
        if (length < 0 || length > HIGH_SCORE_NAME_MAX || Remaining() - 2 < size_t(length))
            return false;
        pos += 2;
        name.assign(bytes, pos, size_t(length));
        pos += size_t(length);
        return true;
    }

    size_t Remaining() const { return bytes.size() - pos; }

    // Takes `mark` when the bytes continue with it.
    bool ReadMark(const char* mark) {
        const std::string text(mark);
        if (bytes.compare(pos, text.size(), text) != 0 || Remaining() < text.size())
            return false;
        pos += text.size();
        return true;
    }

private:
    const std::string& bytes;
    size_t pos = 0;
};

struct Entry {
    std::string name;
    int32_t score = 0;
    int32_t check = 0;

    // The stored check must equal the value computed again from the name and score.
    bool CheckHolds() const { return check == HighScoreCheckValue(name, score); }
};

bool ReadEntry(ByteReader& reader, Entry& entry) {
    // Name, score and check in that order; the read stops at the first field that is missing.
    return reader.ReadName(entry.name) && reader.ReadInt32(entry.score) &&
           reader.ReadInt32(entry.check);
}

void AppendInt32(std::string& out, int32_t value) {
    auto v = static_cast<uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void AppendEntry(std::string& out, const std::string& name, int score) {
    // Names longer than the file allows are cut; the name entry keeps them far shorter.
    std::string kept = name.substr(0, HIGH_SCORE_NAME_MAX);
    // The length goes out as two big-endian bytes, followed by the name, the score and the check.
    auto length = static_cast<uint16_t>(kept.size());
    out.push_back(static_cast<char>(length >> 8));
    out.push_back(static_cast<char>(length & 0xFF));
    out += kept;
    AppendInt32(out, score);
    // The check is computed over the cut name, the one written, so it matches when read back.
    AppendInt32(out, HighScoreCheckValue(kept, score));
}

constexpr char kJournalsMark[] = "JRNL";

bool PlainFileName(const std::string& name) {
    // Only letters, digits, '-', '_' and '.' pass, and "." and ".." are refused, so no accepted
    // name holds a path separator; an empty name passes.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
            return false;
    return name != "." && name != "..";
}

// The journal names after the entries; false (taking none) when they are damaged.
// Today's is taken with today's entry only.
bool ReadJournalNames(ByteReader& reader, bool todayTaken, HighScoreTables& tables) {
    // Today's journal name comes first, then one for each all-time place.
    std::string names[HIGH_SCORE_PLACES + 1];
    for (std::string& name : names)
        if (!reader.ReadName(name) || !PlainFileName(name))
            return false;
    // Today's journal is kept only when today's entry was accepted, so it never goes with a score
    // that was dropped.
    if (todayTaken)
        tables.todayJournal = names[0];
    for (int i = 0; i < HIGH_SCORE_PLACES; ++i) tables.allTimeJournals[i] = names[i + 1];
    return true;
}

void AppendName(std::string& out, const std::string& name) {
    // A name that fails PlainFileName is written with length 0.
    std::string kept = PlainFileName(name) ? name.substr(0, HIGH_SCORE_NAME_MAX) : "";
    auto length = static_cast<uint16_t>(kept.size());
    out.push_back(static_cast<char>(length >> 8));
    out.push_back(static_cast<char>(length & 0xFF));
    out += kept;
}

}  // namespace

int32_t HighScoreCheckValue(const std::string& name, int32_t score) {
    // The score is XORed with the mask, then each name byte, sign-extended and multiplied by 17,
    // is XORed in.
    uint32_t check = static_cast<uint32_t>(score) ^ HIGH_SCORE_CHECK_MASK;
    for (char c : name)
        check ^= static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)) * 17);
    return static_cast<int32_t>(check);
}

int HighScoreDayNum(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    // The local date's year offset times 366 plus its day of the year; since tm_yday is at most
    // 365, each date gets its own number and later years always give larger ones.
    return local.tm_yday + local.tm_year * 366;
}

HighScoreFileState ParseHighScores(const std::string& bytes, int today, HighScoreTables& tables) {
    ByteReader reader(bytes);
    int32_t day = 0;
    Entry todayEntry;
    // The day and today's entry come first; a file too short to hold them is damaged.
    if (!reader.ReadInt32(day) || !ReadEntry(reader, todayEntry))
        return HighScoreFileState::DAMAGED;
    // Today's entry is taken only when the file's day matches today and its check holds; otherwise
    // today's fields keep what they held.
    const bool todayHolds = day == today && todayEntry.CheckHolds();
    if (todayHolds) {
        tables.todayName = todayEntry.name;
        tables.todayScore = todayEntry.score;
    }
    for (int i = 0; i < HIGH_SCORE_PLACES; ++i) {
        Entry entry;
        if (!ReadEntry(reader, entry))
            return HighScoreFileState::DAMAGED;
        tables.allTimeNames[i] = entry.name;
        // A score that fails its check keeps only its low byte, with the score's sign.
        tables.allTimeScores[i] = entry.CheckHolds() ? entry.score : entry.score % 256;
        // Cleared so that a file without journal names leaves none behind from earlier tables.
        tables.allTimeJournals[i].clear();
    }
    // Without the mark the file has the form without journals, and is complete only when nothing
    // follows the entries.
    if (!reader.ReadMark(kJournalsMark))
        return reader.Remaining() == 0 ? HighScoreFileState::COMPLETE : HighScoreFileState::DAMAGED;
    if (!ReadJournalNames(reader, todayHolds, tables))
        return HighScoreFileState::DAMAGED;
    // Any bytes after the journal names make the file damaged.
    return reader.Remaining() == 0 ? HighScoreFileState::COMPLETE : HighScoreFileState::DAMAGED;
}

std::string SerializeHighScores(const HighScoreTables& tables, int day) {
    std::string out;
    AppendInt32(out, day);
    AppendEntry(out, tables.todayName, tables.todayScore);
    for (int i = 0; i < HIGH_SCORE_PLACES; ++i)
        AppendEntry(out, tables.allTimeNames[i], tables.allTimeScores[i]);
    // Tables without a journal are written as before journals existed.
    bool anyJournal = !tables.todayJournal.empty();
    // A single non-empty journal name is enough to write the journal section.
    for (const std::string& name : tables.allTimeJournals) anyJournal |= !name.empty();
    if (!anyJournal)
        return out;
    // After the mark come today's name and then one per place, in the order ReadJournalNames reads
    // them.
    out += kJournalsMark;
    AppendName(out, tables.todayJournal);
    for (const std::string& name : tables.allTimeJournals) AppendName(out, name);
    return out;
}

bool ReadHighScoreBytes(const std::string& path, std::string& contents) {
    contents.clear();
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) contents.append(chunk, got);
    // ferror tells an error apart from the end of the file; on an error false is returned and
    // contents may hold only part of the file.
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

}  // namespace Vela
