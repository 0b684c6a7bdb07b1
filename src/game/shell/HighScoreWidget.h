// HighScoreWidget: the screen after a game — the finished game's statistics and rank,
// the all-time table and today's best — which slides open from the top, asks for the
// player's name when the score earns a place, and keeps the tables in "hiscores.dat".
#pragma once

#include <string>

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"
#include "game/shell/HighScoreFile.h"

namespace Vela {

class DDImage;
class DialogButton;
class HyperlinkWidget;
class SRApp;

// Ranks: the rank of a score is gRankNames[k], k the number of cutoffs strictly below it.
constexpr int RANK_CUTOFF_COUNT = 18;
extern const int gRankCutoffs[RANK_CUTOFF_COUNT];
// The last name is empty: it stands past the end of the cutoffs.
extern const char* const gRankNames[RANK_CUTOFF_COUNT + 1];

// k for a score: 0..RANK_CUTOFF_COUNT.
int GetRankIndex(int score);
// The rank shown for a score. Scores past the last cutoff keep the highest rank.
std::string GetRankName(int score);

class HighScoreWidget : public Widget, public ButtonListener {
public:
    // The rows that can link to a game: the all-time places 0..4, then today's best.
    static constexpr int TODAY_SLOT = HIGH_SCORE_PLACES;
    static constexpr int SLOTS = HIGH_SCORE_PLACES + 1;
    // The watch links are WATCH_LINK + slot.
    enum ButtonId { SAVE_REPLAY_BUTTON = 0, NEW_GAME_BUTTON = 1, WATCH_LINK = 10 };

    // The high-score file's path; empty (the default) means "hiscores.dat" in the
    // per-user data folder. Tests point it elsewhere.
    static std::string mFilePath;
    // mFilePath, or the per-user file.
    static std::string FilePath();

    // Sets the default tables, creates the buttons and reads the file.
    explicit HighScoreWidget(SRApp* app);
    // Saves the tables if a change has not reached the file yet.
    ~HighScoreWidget() override;

    void ReadFromFile();
    // Replaces the file with the tables; false (after the popup) when it cannot.
    bool WriteToFile();
    static int GetDayNum();
    // The all-time place 1..5 the score takes, or 0. An equal score does not go above.
    int GetScorePlace(int score);
    // "st", "nd", "rd" or "th" for n (11th, 12th, 13th).
    static std::string GetOrderSuffix(int n);
    // Places the finished game's score: opens the name entry when it earns a place.
    void ProcessScoreStuff();
    // Records the finished game's score under name and saves at once, with its journal
    // as the entry's replay; an empty name records nothing.
    void NameEntered(const std::string& name);
    // The journal file of a row whose game can be watched (slot 0..4 or TODAY_SLOT);
    // empty for none.
    std::string ReplayPathFor(int slot) const;
    // Which rows link to a journal that is still there, and whether today's best was
    // made on today's sea; after every change of the tables.
    void FindWatchableGames();

    void Draw(Graphics* g) override;
    void Update() override;
    int UpdatesUntilPictureDue() const override;
    void Resize(int x, int y, int width, int height) override;
    using Widget::Resize;
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;

    SRApp* app = nullptr;
    HighScoreTables tables;
    int revealHeight = 0;
    int colorCycle = 0;
    DDImage* panelImage = nullptr;
    DialogButton* saveReplayButton = nullptr;
    DialogButton* newGameButton = nullptr;
    // "Watch" beside each row of the tables whose game can be replayed.
    HyperlinkWidget* watchLinks[SLOTS] = {};
    bool watchable[SLOTS] = {};
    bool todaysSea = false;
    // What the last read found, with the file's bytes when they were damaged, so the
    // next save keeps a copy of them in "hiscores.dat.bad".
    HighScoreFileState fileState = HighScoreFileState::MISSING;
    std::string damagedBytes;
    // The tables hold a change that is not in the file yet.
    bool unsaved = false;

private:
    int FinalScore() const;
    DialogButton* MakeButton(int id, const char* label);
    void BuildPanel();
    void DrawStatistics(Graphics* g);
    void DrawRankLine(Graphics* g);
    void DrawAllTimeTable(Graphics* g);
    void DrawTodayBox(Graphics* g);
    void DrawLowerEdge(Graphics* g);
    const std::string& JournalOf(int slot) const;
    void PlaceWatchLinks();
    // The links show where a row has a replay, once the opening has passed them.
    void ShowWatchLinks();
};

}  // namespace Vela
