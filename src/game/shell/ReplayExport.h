// Saving a finished game's journal as a replay file in the user's documents folder, named
// "saltreach-DATE-LEVEL-SCORE.replay", so that the player can hand it to anyone.
#pragma once

#include <ctime>
#include <string>

namespace Vela {

// "saltreach-2026-12-13-12-4530.replay": the local date of `played`, the final level and
// the final score.
std::string ReplayFileName(std::time_t played, int level, int score);

struct ReplayExportResult {
    bool saved = false;
    std::string path;   // where the file is, when saved
    std::string error;  // why not, when not
};

// Writes `journal` into `folder` (made when missing) under `fileName`. A file of that name
// holding the same bytes is this game saved before and is kept; one holding another game
// is kept too, and this one gets "-2", "-3", … before the extension.
ReplayExportResult ExportReplay(const std::string& journal, const std::string& folder,
                                const std::string& fileName);

}  // namespace Vela
