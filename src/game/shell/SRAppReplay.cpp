// Recorded games in the window: watching one (from the command line or the high-score
// screen) and coming back where the player was, the result compared with the recorded
// one, the seed of today's sea, and saving a finished game's replay for the player.
#include "base/FileSystem.h"
#include "base/UserDocuments.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/DailySea.h"
#include "game/board/GameJournal.h"
#include "game/board/Pirate.h"
#include "game/shell/HelpWidget.h"
#include "game/shell/HighScoreWidget.h"
#include "game/shell/IntroScreen.h"
#include "game/shell/JournalStore.h"
#include "game/shell/ReplayBoard.h"
#include "game/shell/ReplayDirector.h"
#include "game/shell/ReplayExport.h"
#include "game/shell/SRApp.h"

namespace Vela {

namespace {

// A path as the player knows it: the home folder as "~".
std::string ShownPath(const std::string& path) {
    std::string home = UserHomeDirectory();
    if (home.size() > 1 && path.rfind(home + "/", 0) == 0)
        return "~" + path.substr(home.size());
    return path;
}

std::string ResultLine(const GameResult& result) {
    return "Level " + std::to_string(result.level) + ", score " + std::to_string(result.score) +
           ",\n" + std::to_string(result.sunk) + " pirates sunk.";
}

}  // namespace

// --- Starting and ending a replay ---------------------------------------------------------

void SRApp::StartReplayFile(const std::string& path, ReplayOrigin origin) {
    GameJournal journal;
    std::string error;
    if (JournalStore::Load(path, journal, error)) {
        StartReplay(journal, origin);
        return;
    }
    // The player stays where they were (on the intro when nothing is shown yet) and is
    // told why.
    if (!highScoreWidget && !introScreen && !board)
        DoIntro();
    DoDialog(DIALOG_REPLAY, true, "Replay", "Cannot replay " + ShownPath(path) + ": " + error, "OK",
             3);
}

void SRApp::StartReplay(const GameJournal& journal, ReplayOrigin origin) {
    DropReplay();
    KillDialog(DIALOG_REPLAY);
    RemoveScreen(introScreen);
    RemoveScreen(helpWidget);
    if (origin == ReplayOrigin::HIGH_SCORES && highScoreWidget) {
        // The high-score screen and its finished game wait, off the screen, for the return.
        widgetManager->RemoveWidget(highScoreWidget);
        if (board)
            widgetManager->RemoveWidget(board);
        parkedBoard = board;
        board = nullptr;
    } else {
        origin = ReplayOrigin::INTRO;
        RemoveScreen(highScoreWidget);
        RemoveScreen(board);
    }
    replayOrigin = origin;
    if (pirate) {
        pirate->talkState = 0;
        pirate->SetVisible(false);
    }
    pirateShown = false;
    // The board asks for its seed and skill as it is made: the replay must answer already.
    replay = std::make_unique<ReplayDirector>(this, journal);
    ShowBoard(new ReplayBoard(this, replay.get()));
}

void SRApp::ReplayFinished() {
    if (!replay || !board)
        return;
    const GameResult replayed = board->JournalWithResult().result;
    const GameJournal& recorded = replay->Journal();
    std::string text;
    if (replay->Error().empty() && replayed == recorded.result)
        text = "The replay matches the recorded game.\n" + ResultLine(recorded.result);
    else
        text = "This replay does not match the recorded score.";
    if (!replay->Error().empty())
        text += "\nIt stopped because " + replay->Error() + ".";
    DoDialog(DIALOG_REPLAY, true, "Replay", text, "OK", 3);
}

void SRApp::EndReplay() {
    if (!replay)
        return;
    const ReplayOrigin origin = replayOrigin;
    DropReplay();
    if (origin == ReplayOrigin::HIGH_SCORES && highScoreWidget) {
        widgetManager->AddWidget(highScoreWidget);
        pirateShown = true;
        if (pirate) {
            pirate->talkState = 1;
            pirate->SetVisible(true);
            widgetManager->BringToFront(pirate);
        }
        DoMusic(MUSIC_HIGH_SCORES, true);
        return;
    }
    DoIntro();
}

void SRApp::DropReplay() {
    if (!replay)
        return;
    KillDialog(DIALOG_REPLAY);
    KillDialog(DIALOG_NEXT_LEVEL);
    if (auto* replayBoard = dynamic_cast<ReplayBoard*>(board))
        replayBoard->director = nullptr;
    RemoveScreen(board);
    replay.reset();
    board = parkedBoard;
    parkedBoard = nullptr;
}

// --- What the board and the sidebar ask ---------------------------------------------------

BoardHost::GameStart SRApp::NewGameStart() {
    if (replay) {
        const GameJournal& journal = replay->Journal();
        return GameStart{journal.seed, journal.startTime, journal.dailySea};
    }
    GameStart start = BoardHost::NewGameStart();
    if (nextSeedSet) {
        nextSeedSet = false;
        start.seed = nextGameStart.seed;
        start.dailySea = nextGameStart.dailySea;
    } else if (dailySea && !tutorialMode) {
        start.seed = DailySeaSeed(LocalCalendarDate(static_cast<std::time_t>(start.startTime)));
        start.dailySea = true;
    }
    return start;
}

std::string SRApp::SidebarNotice() const {
    if (replay)
        return replay->Notice();
    if (board && board->journal.dailySea)
        return "TODAY'S SEA";
    return std::string();
}

int SRApp::SkillLevel() const {
    return replay ? replay->Journal().skill : skillLevel;
}

// --- Saving a finished game's replay ------------------------------------------------------

void SRApp::SaveReplay() {
    if (!board || replay) {
        DoDialog(DIALOG_REPLAY_SAVED, true, "Save Replay", "There is no finished game to save.",
                 "OK", 3);
        return;
    }
    const GameJournal journal = board->JournalWithResult();
    const std::string name = ReplayFileName(static_cast<std::time_t>(journal.startTime),
                                            journal.result.level, journal.result.score);
    const ReplayExportResult saved = ExportReplay(journal.Serialize(), UserDocumentsFolder(), name);
    if (saved.saved) {
        const std::size_t slash = saved.path.rfind('/');
        DoDialog(DIALOG_REPLAY_SAVED, true, "Replay Saved",
                 "The replay of this game is saved in\n" + ShownPath(saved.path.substr(0, slash)) +
                     "\nas the file\n" + saved.path.substr(slash + 1),
                 "OK", 3);
    } else {
        DoDialog(DIALOG_REPLAY_SAVED, true, "Save Replay",
                 "The replay could not be saved: " + saved.error + ".", "OK", 3);
    }
}

}  // namespace Vela
