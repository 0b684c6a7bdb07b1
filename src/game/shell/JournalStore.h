// JournalStore: the folder of recorded games, "journals/" in the user's data folder.
// A game's journal is written (atomically) when the game ends or the program quits
// during it, under a name made from its start time and seed, so writing the same game
// again replaces its file. The newest games are kept, and every game the high-score
// tables link to; older journals are removed.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "game/board/GameJournal.h"

namespace Vela {

class JournalStore {
public:
    static constexpr size_t kKeptGames = 20;
    static constexpr const char* kSuffix = ".journal";

    // `folder` ends in "/"; it is made when the first journal is written.
    explicit JournalStore(std::string folder) : folder(std::move(folder)) {}
    // The user's journal folder.
    static std::string DefaultFolder();

    // "game-YYYYMMDD-HHMMSS-SEED.journal" (UTC start time): sorting the names sorts
    // the games by their start.
    static std::string FileNameFor(const GameJournal& journal);
    std::string PathOf(const std::string& fileName) const { return folder + fileName; }

    // Writes the journal; false with `error` when it could not be written.
    bool Save(const GameJournal& journal, std::string& error) const;
    // The journal files in the folder, oldest first.
    std::vector<std::string> List() const;
    // Removes all but the newest kKeptGames journals and those named in `linked`, and the
    // temporaries of writes cut short (whose writer is gone). Returns how many journals
    // it removed.
    int Prune(const std::set<std::string>& linked) const;

    // Reads and checks a journal file; false with a reason that completes
    // "Cannot replay FILE: …".
    static bool Load(const std::string& path, GameJournal& journal, std::string& error);

private:
    void RemoveCutWrites() const;

    std::string folder;
};

}  // namespace Vela
