// SilentBoardHost: a game application for a board that nobody watches: no sound, no
// music, no dialogs, no pirate, no pictures and no animations (so no effect holds the
// game up), the skill level and the game's start taken from a journal. Replays that
// only check a game, and players that try moves out on a scratch board, use it.
#pragma once

#include <string>

#include "game/board/BoardResources.h"
#include "game/board/GameIds.h"
#include "game/board/GameJournal.h"
#include "game/board/QuietBoardHost.h"

namespace Vela {

class SilentBoardHost : public QuietBoardHost {
public:
    // The journal gives the skill level, program version and the game's start; it is
    // copied, so the host needs nothing kept alive.
    explicit SilentBoardHost(const GameJournal& journal) : journal(journal) {
        this->journal.commands.clear();
    }

    int SkillLevel() const override { return journal.skill; }
    bool TutorialMode() const override { return false; }
    const BoardResources& Resources() const override { return resources; }
    std::string GetProductName() const override { return GAME_PRODUCT_NAME; }
    std::string GetProductVersion() const override { return journal.programVersion; }
    GameStart NewGameStart() override {
        return GameStart{journal.seed, journal.startTime, journal.dailySea};
    }

private:
    GameJournal journal;
    BoardResources resources;
};

}  // namespace Vela
