// Recorded games: the board's journal is written when its game ends, is left for
// another screen, or the program quits during it; the journal folder then keeps the
// newest games and those the high-score tables link to.
#include <ctime>
#include <iostream>
#include <set>

#include "game/board/Board.h"
#include "game/shell/HighScoreFile.h"
#include "game/shell/HighScoreWidget.h"
#include "game/shell/JournalStore.h"
#include "game/shell/SRApp.h"

namespace Vela {

namespace {

// The journals the saved high-score tables link to.
std::set<std::string> LinkedJournals(const std::string& highScorePath) {
    std::set<std::string> linked;
    std::string bytes;
    if (!ReadHighScoreBytes(highScorePath, bytes))
        return linked;
    HighScoreTables tables;
    ParseHighScores(bytes, HighScoreDayNum(std::time(nullptr)), tables);
    linked.insert(tables.todayJournal);
    for (const std::string& name : tables.allTimeJournals) linked.insert(name);
    linked.erase("");
    return linked;
}

}  // namespace

void SRApp::SetNextGameSeed(uint64_t seed, bool dailySea) {
    nextSeedSet = true;
    nextGameStart.seed = seed;
    nextGameStart.dailySea = dailySea;
}

std::string SRApp::JournalFolder() const {
    return journalFolder.empty() ? JournalStore::DefaultFolder() : journalFolder;
}

void SRApp::SaveJournal() {
    if (!board || board->journalSaved || tutorialMode || board->journal.commands.empty())
        return;
    board->journalSaved = true;
    JournalStore store(JournalFolder());
    std::string error;
    if (!store.Save(board->JournalWithResult(), error)) {
        std::cerr << "Game journal: " << error << "\n";
        return;
    }
    store.Prune(LinkedJournals(HighScoreWidget::FilePath()));
}

}  // namespace Vela
