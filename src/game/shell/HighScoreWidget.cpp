// The high-score screen: ranks, places, the opening animation, the pre-drawn statistics
// panel and the tables, and the saving of a recorded score.
#include "game/shell/HighScoreWidget.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "base/AtomicFile.h"
#include "base/FileSystem.h"
#include "fonts/ImageFont.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/shell/JournalStore.h"
#include "game/shell/SRApp.h"
#include "graphics/DDImage.h"
#include "graphics/Graphics.h"
#include "graphics/HSL.h"

namespace Vela {

// Ascending thresholds. GetRankIndex counts how many lie strictly below a score, so a score equal
// to a cutoff stays at the lower rank.
const int gRankCutoffs[RANK_CUTOFF_COUNT] = {100,   200,   500,   1000,  2000,  4000,
                                             6000,  8000,  10000, 12500, 15000, 18000,
                                             22000, 25000, 30000, 40000, 50000, 75000};

// Indexed by GetRankIndex. GetRankName caps the index at RANK_CUTOFF_COUNT - 1, so the trailing
// empty name is never shown.
const char* const gRankNames[RANK_CUTOFF_COUNT + 1] = {"Landlubber",
                                                       "Wharf Rat",
                                                       "Bilge Dog",
                                                       "Swabbie",
                                                       "Cabin Boy",
                                                       "Sailor",
                                                       "Gunner",
                                                       "Helmsman",
                                                       "Mate",
                                                       "First Mate",
                                                       "Lieutenant",
                                                       "Captain",
                                                       "Pirate Hunter",
                                                       "Pirate Scourge",
                                                       "Buccaneer",
                                                       "Swashbuckler",
                                                       "Admiral",
                                                       "Grand Admiral",
                                                       ""};

// Empty by default, which makes FilePath fall back to the per-user folder.
std::string HighScoreWidget::mFilePath;

namespace {

// Pixels the opening edge moves down on each Update.
constexpr int kRevealStep = 6;
constexpr int kButtonHeight = 30;
// The part of the backdrop drawn behind the screen, both into the cached panel and on every Draw.
const TRect<int> kBackdropPart(173, 0, 467, 480);
const TRect<int> kStatsRect(145, 68, 293, 86);
const Color kBlack(0, 0, 0);
const Color kLabelColor(207, 184, 0);
const Color kValueColor(255, 255, 0);
// Lightness of the table's drifting colours: names a little darker than scores, both
// light enough to read on the panel's dark wood in every hue of the drift.
constexpr int kNameLightness = 140;
constexpr int kScoreLightness = 150;
// The all-time table: scores end here, leaving room for the watch links after them.
constexpr int kScoreRight = 222;
constexpr int kTableTop = 247;
constexpr int kRowHeight = 20;
// Each row's watch link is 48×19, with its top 15 pixels above the row's text baseline;
// PlaceWatchLinks adds the widget's own x and y.
const TRect<int> kWatchLinkPlace(228, -15, 48, 19);  // x, and y from the row's baseline
// Today's box: its lines are centred here; its watch link sits at the parchment's top.
constexpr int kTodayCentre = 345;
constexpr int kTodayWatchBaseline = 224;
const Color kTodayLabelColor(108, 0, 0);
const Color kWatchColor(255, 226, 60);

// The message when the file cannot be written; it names where to report only when the build
// has a web address.
std::string FailedToSaveText(const std::string& webAddress) {
    std::string text = "Failed to create high score file!";
    if (!webAddress.empty())
        text += "\nPlease report to " + webAddress + ".";
    return text;
}

void DrawText(Graphics* g, const std::string& text, int x, int y, const Color& color) {
    g->SetColor(color);
    g->DrawString(text, x, y);
}

// 24 black copies around the text, then the text itself in colour.
void DrawOutlined(Graphics* g, const std::string& text, int x, int y, const Color& color) {
    static const int kOffsets[] = {-2, -1, 1, 2, 0};
    for (int dx : kOffsets) {
        for (int dy : kOffsets) {
            if (dx != 0 || dy != 0)
                DrawText(g, text, x + dx, y + dy, kBlack);
        }
    }
    DrawText(g, text, x, y, color);
}

// The drifting table colours: the hue swings between 0 and 85 (red to green) as
// colorCycle + row grows, ten steps at a time.
Color TableColor(int colorCycle, int row, int lightness) {
    // Example: with colorCycle + row = 0, (0·10 + 20) % 170 = 20 and |20 − 85| = 65. At 6 the hue
    // reaches 5 and at 8 it reaches 15, so the hue falls and rises again every 17 steps.
    int hue = std::abs(((colorCycle + row) * 10 + 20) % 170 - 85);
    return Color(HSLToRGB(hue, 255, lightness));
}

// Formats a single integer into a 32-byte buffer; snprintf truncates anything longer.
std::string Format(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

// Example: 150 passes only the cutoff 100, giving k = 1 ("Wharf Rat"). 100 gives k = 0, and
// anything above 75000 gives k = 18.
int GetRankIndex(int score) {
    int k = 0;
    while (k < RANK_CUTOFF_COUNT && gRankCutoffs[k] < score) ++k;
    return k;
}

std::string GetRankName(int score) {
    // A score past the last cutoff (k = 18) is shown as entry 17, "Grand Admiral", not as the
    // empty trailing name.
    return gRankNames[std::min(GetRankIndex(score), RANK_CUTOFF_COUNT - 1)];
}

HighScoreWidget::HighScoreWidget(SRApp* app) : app(app) {
    saveReplayButton = MakeButton(SAVE_REPLAY_BUTTON, "Save replay");
    newGameButton = MakeButton(NEW_GAME_BUTTON, "Click Here to Start a New Game!");
    // One link per row plus today's box. Each link's id is WATCH_LINK + slot, which lets
    // ButtonDepress recover the slot. All links start hidden until ShowWatchLinks finds a replay
    // and the opening has passed them.
    for (int slot = 0; slot < SLOTS; ++slot) {
        auto* link = new HyperlinkWidget(WATCH_LINK + slot, this);
        link->label = "Watch";
        if (app->font2)
            link->SetFont(app->font2);
        const bool today = slot == TODAY_SLOT;
        link->color = today ? kTodayLabelColor : kWatchColor;
        link->overColor = today ? Color(220, 0, 0) : Color(255, 255, 255);
        link->doFinger = true;
        link->SetVisible(false);
        watchLinks[slot] = link;
    }
    // Reading the file also runs FindWatchableGames, unless the file is missing.
    ReadFromFile();
}

HighScoreWidget::~HighScoreWidget() {
    if (widgetManager)
        widgetManager->RemoveWidget(this);
    delete panelImage;
    delete saveReplayButton;
    delete newGameButton;
    for (HyperlinkWidget* link : watchLinks) delete link;
    // Saving happens last, after the child widgets are deleted; WriteToFile needs only the tables,
    // app and the file state.
    if (unsaved)
        WriteToFile();
}

DialogButton* HighScoreWidget::MakeButton(int id, const char* label) {
    auto* button = new DialogButton(app->images[IMAGE_DBUTTONWOOD], id, this);
    button->label = label;
    if (app->font2)
        button->SetFont(app->font2);
    button->SetColor(DialogButton::COLOR_LABEL, Color(255, 226, 60));
    return button;
}

std::string HighScoreWidget::FilePath() {
    if (!mFilePath.empty())
        return mFilePath;
    // The returned path is not cached, so a later change to mFilePath takes effect on the next
    // read or write.
    return std::string(LinuxUserLibraryDirectory()) + "hiscores.dat";
}

const std::string& HighScoreWidget::JournalOf(int slot) const {
    // Callers pass 0..4 or TODAY_SLOT; other values would index outside allTimeJournals.
    return slot == TODAY_SLOT ? tables.todayJournal : tables.allTimeJournals[slot];
}

std::string HighScoreWidget::ReplayPathFor(int slot) const {
    // Only rows that FindWatchableGames found on disk give a path; anything else returns empty,
    // which ButtonDepress treats as nothing to play.
    if (slot < 0 || slot >= SLOTS || !watchable[slot])
        return std::string();
    return JournalStore(app->JournalFolder()).PathOf(JournalOf(slot));
}

void HighScoreWidget::FindWatchableGames() {
    const JournalStore store(app->JournalFolder());
    for (int slot = 0; slot < SLOTS; ++slot) {
        struct stat status {};
        const std::string& name = JournalOf(slot);
        // A row is watchable when it names a journal and stat finds that file. A journal deleted
        // since the tables were written turns the row's link off.
        watchable[slot] = !name.empty() && stat(store.PathOf(name).c_str(), &status) == 0;
    }
    GameJournal today;
    std::string error;
    // Today's box reads "Today's sea" only when today's journal both exists and loads with
    // dailySea set. A load error just leaves todaysSea false.
    todaysSea = watchable[TODAY_SLOT] &&
                JournalStore::Load(store.PathOf(tables.todayJournal), today, error) &&
                today.dailySea;
}
int HighScoreWidget::GetDayNum() {
    return HighScoreDayNum(std::time(nullptr));
}

void HighScoreWidget::ReadFromFile() {
    std::string path = FilePath();
    RemoveStaleTemporaries(path);
    std::string bytes;
    damagedBytes.clear();
    // With no file, the tables keep the defaults they started with. The early return also skips
    // FindWatchableGames, so watchable keeps its earlier values.
    if (!ReadHighScoreBytes(path, bytes)) {
        fileState = HighScoreFileState::MISSING;
        return;
    }
    // Today's entry survives only if the file's stamp equals today's day number, so yesterday's
    // best reads as "N/A".
    fileState = ParseHighScores(bytes, GetDayNum(), tables);
    if (fileState == HighScoreFileState::DAMAGED) {
        std::cerr << "High scores: " << path << " is damaged (" << bytes.size()
                  << " bytes); keeping what could be read\n";
        // The damaged bytes are kept so that the next WriteToFile can copy them to ".bad" before
        // overwriting the file.
        damagedBytes = bytes;
    }
    FindWatchableGames();
}

bool HighScoreWidget::WriteToFile() {
    std::string path = FilePath();
    // A damaged file is kept aside once before anything replaces it.
    if (fileState == HighScoreFileState::DAMAGED && !damagedBytes.empty()) {
        // A failed copy is only reported; the main file is still written.
        if (!ReplaceFileAtomically(path + ".bad", damagedBytes))
            std::perror(("High scores: cannot keep a copy in " + path + ".bad").c_str());
    }
    // The whole file is replaced in one step, stamped with the current day so that today's entry
    // stays valid until the date changes.
    if (!ReplaceFileAtomically(path, SerializeHighScores(tables, GetDayNum()))) {
        std::perror(("High scores: cannot write " + path).c_str());
        app->Popup(FailedToSaveText(app->webAddress));
        return false;
    }
    // Clearing the damaged state and bytes here means a later save writes no further ".bad" copy.
    // After a failed save both remain, and the next attempt tries the copy again.
    fileState = HighScoreFileState::COMPLETE;
    damagedBytes.clear();
    unsaved = false;
    return true;
}

int HighScoreWidget::GetScorePlace(int score) {
    // Scans from the last place upward and keeps the highest place whose score is beaten. With the
    // default scores, 850 gives 3; 900 also gives 3, because tying 900 does not pass it.
    int place = 0;
    for (int i = HIGH_SCORE_PLACES - 1; i >= 0; --i) {
        if (tables.allTimeScores[i] < score)
            place = i + 1;
    }
    return place;
}

std::string HighScoreWidget::GetOrderSuffix(int n) {
    // The teens take "th": 11 → "th" and 112 → "th", but 21 → "st" and 102 → "nd".
    if ((n % 100) / 10 == 1)
        return "th";
    switch (n % 10) {
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
        default:
            return "th";
    }
}

int HighScoreWidget::FinalScore() const {
    return app->board ? app->board->score : 0;
}

void HighScoreWidget::ProcessScoreStuff() {
    int score = FinalScore();
    int place = GetScorePlace(score);
    std::string ord = std::to_string(place) + GetOrderSuffix(place);
    std::string message;
    // A score of 0 never beats today's initial 0, so an empty game opens no dialog. Today's best
    // only needs to beat the current best, not tie it.
    if (score > tables.todayScore && place == 0)
        message = "You got the highest score\nof the day!";
    else if (score > tables.todayScore)
        message = "You got the highest score\nof the day and " + ord + "\nplace of all time!";
    else if (place > 0)
        message = "You got " + ord + " place of all time!";
    // The dialog appears only when some place is earned. The name it collects comes back through
    // NameEntered, which recomputes the place from the same score.
    if (!message.empty())
        app->DoRecordScoreDialog(message);
}

void HighScoreWidget::NameEntered(const std::string& name) {
    if (name.empty())
        return;
    int score = FinalScore();
    int place = GetScorePlace(score);
    // The entry links to its game's journal, which the game's end has written.
    const Board* board = app->board;
    const std::string journal =
        board && board->journalSaved ? JournalStore::FileNameFor(board->journal) : "";
    // Today's best and the all-time place are checked separately, so one name can update both,
    // either or neither.
    if (score > tables.todayScore) {
        tables.todayScore = score;
        tables.todayName = name;
        tables.todayJournal = journal;
        unsaved = true;
    }
    if (place > 0) {
        // Moves places below `place` down one, carrying the names, scores and journals together so
        // each row keeps its own replay. The old fifth place is dropped.
        for (int i = HIGH_SCORE_PLACES - 1; i >= place; --i) {
            tables.allTimeNames[i] = tables.allTimeNames[i - 1];
            tables.allTimeScores[i] = tables.allTimeScores[i - 1];
            tables.allTimeJournals[i] = tables.allTimeJournals[i - 1];
        }
        tables.allTimeNames[place - 1] = name;
        tables.allTimeScores[place - 1] = score;
        tables.allTimeJournals[place - 1] = journal;
        unsaved = true;
    }
    // Also writes when an earlier change was still unsaved, even if this score earned nothing.
    if (unsaved)
        WriteToFile();
    // Runs even when the save fails, so the new entry's link can show at once.
    FindWatchableGames();
}

void HighScoreWidget::AddedToManager(WidgetManager* manager) {
    Widget::AddedToManager(manager);
    // The buttons and links are separate widgets, so they must join and leave the manager together
    // with this one.
    manager->AddWidget(saveReplayButton);
    manager->AddWidget(newGameButton);
    for (HyperlinkWidget* link : watchLinks) manager->AddWidget(link);
}

void HighScoreWidget::RemovedFromManager(WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    manager->RemoveWidget(saveReplayButton);
    manager->RemoveWidget(newGameButton);
    for (HyperlinkWidget* link : watchLinks) manager->RemoveWidget(link);
}

void HighScoreWidget::ButtonPress(int id) {
    (void)id;
    // Every press clicks, whichever button or link it is. The action waits for the release in
    // ButtonDepress.
    app->PlaySample(SOUND_CLICK);
}

void HighScoreWidget::ButtonDepress(int id) {
    if (id == NEW_GAME_BUTTON)
        app->DoIntro();
    else if (id == SAVE_REPLAY_BUTTON)
        app->SaveReplay();
    else if (std::string path = ReplayPathFor(id - WATCH_LINK); !path.empty())
        app->StartReplayFile(path, SRApp::ReplayOrigin::HIGH_SCORES);
}

void HighScoreWidget::PlaceWatchLinks() {
    for (int row = 0; row < HIGH_SCORE_PLACES; ++row) {
        // Row r's link sits beside its score: for example, row 2's top is y + 247 + 40 − 15 = y +
        // 272.
        watchLinks[row]->Resize(x + kWatchLinkPlace.x,
                                y + kTableTop + kRowHeight * row + kWatchLinkPlace.y,
                                kWatchLinkPlace.width, kWatchLinkPlace.height);
    }
    watchLinks[TODAY_SLOT]->Resize(x + kTodayCentre - kWatchLinkPlace.width / 2,
                                   y + kTodayWatchBaseline + kWatchLinkPlace.y,
                                   kWatchLinkPlace.width, kWatchLinkPlace.height);
}

void HighScoreWidget::ShowWatchLinks() {
    for (int slot = 0; slot < SLOTS; ++slot) {
        HyperlinkWidget* link = watchLinks[slot];
        // A link appears only once the opening edge (y + revealHeight) has passed its bottom, and
        // only for a watchable row.
        const bool shown = watchable[slot] && y + revealHeight >= link->y + link->height;
        if (link->visible != shown)
            link->SetVisible(shown);
    }
}

void HighScoreWidget::Resize(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
    // The panel is built once, at the first Resize, using the size at that time; later size
    // changes keep the old picture.
    if (!panelImage)
        BuildPanel();
    // The buttons are centred horizontally on the widget, but their y is a fixed screen position
    // that does not add the widget's y.
    saveReplayButton->Resize(x + width / 2 - 185, 356, 370, kButtonHeight);
    newGameButton->Resize(x + width / 2 - 185, 388, 370, kButtonHeight);
    PlaceWatchLinks();
}

void HighScoreWidget::BuildPanel() {
    // The static parts are drawn once into an image: background, frame, statistics, rank and the
    // empty table panel. Draw then puts only the changing tables on top.
    panelImage = new DDImage(app->ddInterface);
    panelImage->Create(width, height);
    panelImage->SetImageMode(false, false);
    Graphics g(panelImage);
    g.DrawImage(app->images[IMAGE_BACKDROP], 0, 0, kBackdropPart);
    g.DrawImage(app->images[IMAGE_GRID], 4, 12);
    g.DrawImageBox(TRect<int>(20, 20, width - 40, height - 40), app->images[IMAGE_DIALOG]);
    g.SetFont(app->mediumFont);
    // Without the medium font, the statistics and rank line are left out rather than drawn with no
    // font.
    if (app->mediumFont) {
        DrawStatistics(&g);
        DrawRankLine(&g);
    }
    g.DrawImage(app->images[IMAGE_HIGHSCOREPANEL], 36, 185);
    panelImage->GenerateDDSurface();
}

void HighScoreWidget::DrawStatistics(Graphics* g) {
    const Board* board = app->board;
    int seconds = board ? board->gameSeconds : 0;
    char time[32];
    // Example: 125 seconds formats as " 2:05".
    std::snprintf(time, sizeof time, "%2d:%02d", seconds / 60, seconds % 60);
    const std::string rows[4][2] = {
        {"Total Game Time", time},
        {"Pirates Sunk", Format("%d", board ? board->totalSunk : 0)},
        {"Treasures Found", Format("%d", board ? board->treasuresFound : 0)},
        {"Final Score", Format("%d", FinalScore())},
    };
    // Baselines of the four rows below the top of kStatsRect. Labels are left-aligned and values
    // right-aligned 16 pixels inside the rectangle.
    static const int kRowOffsets[4] = {13, 35, 57, 79};
    const int left = kStatsRect.x + 16;
    const int right = kStatsRect.x + kStatsRect.width - 16;
    for (int i = 0; i < 4; ++i) {
        int y = kStatsRect.y + kRowOffsets[i];
        DrawOutlined(g, rows[i][0], left, y, kLabelColor);
        DrawOutlined(g, rows[i][1], right - g->StringWidth(rows[i][1]), y, kValueColor);
    }
}

void HighScoreWidget::DrawRankLine(Graphics* g) {
    const std::string prefix = "Rank: ";
    const std::string rank = GetRankName(FinalScore());
    // Centres the whole line, draws it in the label colour, then overdraws the rank part in the
    // value colour at the prefix's width.
    int x = (width - g->StringWidth(prefix + rank)) / 2;
    DrawText(g, prefix + rank, x, 178, kLabelColor);
    DrawText(g, rank, x + g->StringWidth(prefix), 178, kValueColor);
}

// The table unrolls and its links change at any update; the colours cycle slowly.
int HighScoreWidget::UpdatesUntilPictureDue() const {
    return 1;
}

void HighScoreWidget::Update() {
    Widget::Update();
    if (revealHeight < height) {
        // The opening grows by 6 per update and is clamped to the widget's height. Reaching
        // exactly that height happens once, so ProcessScoreStuff runs once per opening.
        revealHeight = std::min(revealHeight + kRevealStep, height);
        if (revealHeight == height)
            ProcessScoreStuff();
        for (DialogButton* button : {saveReplayButton, newGameButton}) {
            // Each button's visible height grows as the edge, less 28 pixels, passes its top,
            // clamped to 0..30, so the buttons unroll with the panel.
            int shown = std::clamp(y + revealHeight - 28 - button->y, 0, kButtonHeight);
            button->Resize(button->x, button->y, button->width, shown);
        }
        MarkDirty();
    }
    ShowWatchLinks();
    // The colours advance one step every ten updates, independent of the opening.
    if (updateCnt % 10 == 0) {
        ++colorCycle;
        MarkDirty();
    }
}

void HighScoreWidget::Draw(Graphics* g) {
    g->DrawImage(app->images[IMAGE_BACKDROP], 0, 0, kBackdropPart);
    g->DrawImage(app->images[IMAGE_GRID], 4, 12);
    // A copy of the graphics so that the clip applies only to the panel and tables, not to the
    // backdrop drawn above.
    Graphics opened(*g);
    // Content shows only above the opening edge and between 25 pixels in from each side.
    opened.ClipRect(25, 0, width - 50, revealHeight);
    if (panelImage)
        opened.DrawImage(panelImage, 0, 0);
    if (app->mediumFont) {
        opened.SetFont(app->mediumFont);
        DrawAllTimeTable(&opened);
        DrawTodayBox(&opened);
    }
    // The separate lower edge is drawn while revealHeight is 452 or less.
    if (revealHeight - 19 <= 433)
        DrawLowerEdge(g);
}

void HighScoreWidget::DrawAllTimeTable(Graphics* g) {
    for (int i = 0; i < HIGH_SCORE_PLACES; ++i) {
        int y = kTableTop + kRowHeight * i;
        DrawText(g, Format("%d.", i + 1), 65, y, kBlack);
        std::string score = Format("%d", tables.allTimeScores[i]);
        const int scoreX = kScoreRight - g->StringWidth(score);
        // A long name stops short of its score.
        Graphics name(*g);
        // Clips each name to a row-high band that ends 6 pixels before its right-aligned score, so
        // a long name is cut off instead of overlapping the score.
        name.ClipRect(83, y - kRowHeight, scoreX - 6 - 83, kRowHeight + 6);
        DrawText(&name, tables.allTimeNames[i], 83, y, TableColor(colorCycle, i, kNameLightness));
        DrawText(g, score, scoreX, y, TableColor(colorCycle, i, kScoreLightness));
    }
}

void HighScoreWidget::DrawTodayBox(Graphics* g) {
    auto centred = [g](const std::string& text, int y, const Color& color) {
        DrawText(g, text, kTodayCentre - g->StringWidth(text) / 2, y, color);
    };
    // Today's best made on today's sea says so.
    centred(todaysSea ? "Today's sea" : "Today's", 251, kTodayLabelColor);
    centred("Top Score:", 275, kTodayLabelColor);
    // A today's score of 0 means no entry and is shown as "N/A".
    centred(tables.todayScore == 0 ? "N/A" : Format("%d", tables.todayScore), 305,
            Color(252, 0, 10));
    centred(tables.todayName, 333, Color(250, 0, 0));
}

// The frame's bottom row follows the opening edge down the screen.
void HighScoreWidget::DrawLowerEdge(Graphics* g) {
    Image* frame = app->images[IMAGE_DIALOG];
    if (!frame)
        return;
    // The frame image is a 3×3 grid of corners, edges and centre; the bottom row (corners and
    // bottom edge) is drawn here.
    const int cw = frame->GetWidth() / 3;
    const int ch = frame->GetHeight() / 3;
    if (cw < 1 || ch < 1)
        return;
    // Places the frame's bottom row so that its last pixel row sits at revealHeight, following the
    // opening edge down.
    const int y = revealHeight + 1 - ch;
    Graphics edge(*g);
    edge.ClipRect(13, 41, 464, 412);
    edge.DrawImage(frame, 20, y, TRect<int>(0, 2 * ch, cw, ch));
    edge.DrawImage(frame, width - 20 - cw, y, TRect<int>(2 * cw, 2 * ch, cw, ch));
    // The second clip limits the bottom-edge tiles to the space between the two corners and to
    // above revealHeight + 1.
    edge.ClipRect(20 + cw, 20, width - 40 - 2 * cw, revealHeight - 19);
    // Draws enough middle tiles to span the width between the corners; the clip trims the last
    // one.
    for (int k = 0; k < (width - 40 - cw - 1) / cw; ++k)
        edge.DrawImage(frame, 20 + cw * (1 + k), y, TRect<int>(cw, 2 * ch, cw, ch));
}

}  // namespace Vela
