// Saving a game in progress: settling the turn under way, taking the board's state as a
// SavedGame, and building a board from one.
#include "base/Clock.h"
#include "game/board/Board.h"
#include "game/board/BoardHost.h"
#include "game/board/GameIds.h"
#include "game/board/SavedGame.h"

namespace Vela {

namespace {

// The chest's points arrive this many updates after it is dug up.
constexpr int kTreasureCountedAfter = 50;

}  // namespace

Board::Board(BoardHost* app, const SavedGame& saved) : app(app), art(&app->Resources()) {
    redrawsChangesOnly = true;
    for (auto& column : hover)
        for (int& cell : column) cell = 0;
    RestoreGame(saved);
}

bool Board::IsSettled() const {
    if (levelEndPending) {
        // The tutorial's board never ends its level by itself: with its last pirate sunk it
        // stays in the turn that sank it while the closing pages are read, and rests there
        // once the cannonballs and the explosions are over.
        return app->TutorialMode() && projectiles.empty() && !FoundPostAnim();
    }
    switch (phase) {
        case PHASE_GAME_OVER:
            return true;
        case PHASE_LEVEL_DONE:
            // Until the notice is up the level's end is still under way: a ship that went
            // down with the last pirate is dealt with first, and the level's bonus comes after.
            return levelHandedOver;
        case PHASE_PLAYER:
            break;
        default:
            return false;
    }
    if (shipSunk || !projectiles.empty() || !AnimsEmpty())
        return false;
    if (bonusLevel)
        return !(bonusState == 1 && updateCnt - bonusWonTick <= kTreasureCountedAfter);
    // The enemies wait for the explosions and splashes to end before they turn.
    return !FoundPostAnim();
}

bool Board::Settle(int limit) {
    for (int done = 0; done < limit && !IsSettled(); ++done) Update();
    return IsSettled();
}

SavedGame Board::SaveGame() const {
    SavedGame saved;
    saved.sea = *this;
    saved.updateCnt = updateCnt;
    saved.skillLevel = app->SkillLevel();
    saved.tutorialMode = app->TutorialMode();
    saved.extraLifeTimer = extraLifeTimer;
    saved.hoverDelay = hoverDelay;
    unsigned now = paused ? pauseStartTick : GetTickCount();
    saved.playedMillis = now - gameStartTime;
    saved.record = record.data;
    saved.recordBitPos = record.bitPos;
    saved.journal = journal;
    saved.levelHandedOver = levelHandedOver;
    saved.cosmeticState = GetCosmeticState();
    return saved;
}

void Board::RestoreGame(const SavedGame& saved) {
    static_cast<Sea&>(*this) = saved.sea;
    updateCnt = saved.updateCnt;
    extraLifeTimer = saved.extraLifeTimer;
    hoverDelay = saved.hoverDelay;
    gameStartTime = GetTickCount() - saved.playedMillis;
    record.data = saved.record;
    record.bitPos = saved.recordBitPos;
    journal = saved.journal;
    levelHandedOver = saved.levelHandedOver;
    SetCosmeticState(saved.cosmeticState);
    for (auto& side : shipGuns)
        for (int& gun : side) gun = -1;
    scoresDue = true;
    app->SetFirstIntroDone();
}

void Board::ResumeSavedGame() {
    if (phase == PHASE_LEVEL_DONE)
        app->LevelWon();
    else
        StartLevelMusic();
    // A bonus level already decided plays the tune of its outcome, as it did when saved.
    int outcomeTune = -1;
    if (bonusLevel && bonusState == 1)
        outcomeTune = MUSIC_BONUS_CHEST_FOUND;
    else if (bonusLevel && bonusState == 2 && updateCnt - bonusLostTick >= kBonusLostTuneAfter)
        outcomeTune = MUSIC_BONUS_LOST;
    if (outcomeTune >= 0) {
        // Twice: an immediate switch leaves the music in the slot it started from.
        app->DoMusic(outcomeTune, false);
        app->DoMusic(outcomeTune, false);
    }
    if (app->TutorialMode() && tutorialStep == TUTORIAL_STEP_START)
        CreateStartButton();
}

}  // namespace Vela
