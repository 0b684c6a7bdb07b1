// SavedGameFile: the file that keeps a game in progress between two runs ("savedgame" in
// the user's data folder). It is replaced atomically, like the settings, and a file that
// cannot be read is set aside as "savedgame.bad" so that it is neither lost nor read again.
#pragma once

#include <string>
#include <utility>

#include "game/board/SavedGame.h"

namespace Vela {

class SavedGameFile {
public:
    enum class Found {
        NOTHING,    // no saved game
        GAME,       // a whole saved game
        SET_ASIDE,  // a file that could not be read, now kept as path + ".bad"
    };

    // The file in the user's data folder.
    static std::string DefaultPath();

    explicit SavedGameFile(std::string path = DefaultPath()) : path(std::move(path)) {}

    // Reads the file into game. A file that cannot be read, or whose game its journal does
    // not play back to (SavedGamePlaysBack), is renamed to path + ".bad" (replacing an
    // older one there), with one line on the debug output saying why.
    Found Load(SavedGame& game) const;
    // False (with a line on the debug output) when the file could not be written; the old
    // one is then left as it was.
    bool Write(const SavedGame& game) const;
    void Remove() const;
    bool Exists() const;
    const std::string& Path() const { return path; }

private:
    std::string path;
};

}  // namespace Vela
