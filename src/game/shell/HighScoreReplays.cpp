// The index of the high-score tables' replays: entering a game, and the index's text.
#include "game/shell/HighScoreReplays.h"

#include <sstream>

#include "base/StringUtil.h"

namespace Vela {

namespace {

// The exact first line of an index; ParseHighScoreReplays returns false when the text's first line
// differs from it in any way.
const char kHeader[] = "saltreach-high-score-replays 1";

// A file name the game made: no folder, nothing hidden or odd.
bool PlainFileName(const std::string& name) {
    // Rejects an empty name, any name starting with '.' (which covers "." and ".."), and names
    // over 128 characters. The loop below then allows only letters, digits, '-', '_' and '.', so
    // no '/' or '\\' can reach another folder.
    if (name.empty() || name[0] == '.' || name.size() > 128)
        return false;
    for (char c : name) {
        bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                  c == '-' || c == '_' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

// "SLOT SCORE DAILY FILE NAME…" into a slot number (0..4, or TODAY) and its replay.
bool ParseSlotLine(const std::string& line, int& slot, HighScoreReplay& replay) {
    std::istringstream fields(line);
    std::string slotText, scoreText, dailyText;
    // Four whitespace-separated fields must be present. The name is whatever follows them, so "1
    // 4100 0 a.replay" still parses, with an empty name.
    if (!(fields >> slotText >> scoreText >> dailyText >> replay.file))
        return false;
    // "today" maps to slot TODAY and "1".."5" map to places 0..4; for example "3" gives slot 2.
    // Anything else, such as "0", "6" or "10", rejects the line.
    if (slotText == "today")
        slot = HighScoreReplays::TODAY;
    else if (slotText.size() == 1 && slotText[0] >= '1' && slotText[0] <= '5')
        slot = slotText[0] - '1';
    else
        return false;
    if (!StringToInt(scoreText, &replay.score) || (dailyText != "0" && dailyText != "1") ||
        !PlainFileName(replay.file))
        return false;
    replay.dailySea = dailyText == "1";
    // Skips the separating whitespace and then takes the rest of the line, so a name with inner
    // spaces, such as "Ann Lee", stays whole.
    std::getline(fields >> std::ws, replay.name);
    return true;
}

}  // namespace

const HighScoreReplay* HighScoreReplays::For(int slot, const HighScoreTables& tables) const {
    // An empty file name marks a slot with no replay.
    if (slot < 0 || slot >= SLOTS || slots[slot].file.empty())
        return nullptr;
    const HighScoreReplay& replay = slots[slot];
    const std::string& name = slot == TODAY ? tables.todayName : tables.allTimeNames[slot];
    const int score = slot == TODAY ? tables.todayScore : tables.allTimeScores[slot];
    // The replay counts only while the row still shows the same name and score; any other change
    // to the tables hides it.
    return replay.name == name && replay.score == score ? &replay : nullptr;
}

// Today's slot is set regardless of `place`, and the all-time shift below never touches slot
// TODAY.
void HighScoreReplays::Enter(const HighScoreReplay& game, bool today, int place) {
    if (today)
        slots[TODAY] = game;
    if (place < 1 || place > HIGH_SCORE_PLACES)
        return;
    // Example with place 2: slots 4←3, 3←2, 2←1, then slot 1 takes the game, and the old slot 4
    // falls off.
    for (int i = HIGH_SCORE_PLACES - 1; i >= place; --i) slots[i] = slots[i - 1];
    slots[place - 1] = game;
}

std::string SerializeHighScoreReplays(const HighScoreReplays& replays, int day) {
    std::ostringstream text;
    text << kHeader << "\nday " << day << "\n";
    for (int slot = 0; slot < HighScoreReplays::SLOTS; ++slot) {
        const HighScoreReplay& replay = replays.slots[slot];
        if (replay.file.empty())
            continue;
        std::string name = replay.name;
        // Line breaks in the name become spaces, because the reader takes the name with getline
        // and would otherwise split the entry.
        for (char& c : name)
            if (c == '\n' || c == '\r')
                c = ' ';
        // All-time slot 0 is written as "1", which is the numbering ParseSlotLine maps back with
        // '1' → 0.
        text << (slot == HighScoreReplays::TODAY ? std::string("today") : std::to_string(slot + 1))
             << ' ' << replay.score << ' ' << (replay.dailySea ? 1 : 0) << ' ' << replay.file << ' '
             << name << "\n";
    }
    return text.str();
}

bool ParseHighScoreReplays(const std::string& text, int today, HighScoreReplays& replays) {
    // Starts from empty slots, so any slot without a valid line ends up with no replay.
    replays = HighScoreReplays();
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kHeader)
        return false;
    int day = -1;
    while (std::getline(lines, line)) {
        // When there are several "day" lines, the last one wins. A day line whose number does not
        // parse sets day to -1.
        if (line.rfind("day ", 0) == 0) {
            if (!StringToInt(line.substr(4), &day))
                day = -1;
            continue;
        }
        int slot = 0;
        HighScoreReplay replay;
        // A damaged line is skipped. A later valid line for the same slot overwrites an earlier
        // one.
        if (ParseSlotLine(line, slot, replay))
            replays.slots[slot] = replay;
    }
    // Today's slot is also cleared when the index has no day line, because day then stays -1.
    if (day != today)
        replays.slots[HighScoreReplays::TODAY] = HighScoreReplay();
    return true;
}

}  // namespace Vela
