// The help screen: its picture of a board, the notes around it, and its buttons.
#include "game/shell/HelpWidget.h"

#include <algorithm>
#include <vector>

#include "fonts/ImageFont.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/TextHelpers.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/BoardDrawLayers.h"
#include "game/board/KeyGuide.h"
#include "game/board/Pirate.h"
#include "game/shell/SRApp.h"
#include "graphics/Graphics.h"
#include "graphics/ImageTransforms.h"

namespace Vela {

namespace {

// kCell is a sprite cell's size in the sheets; kSquare is the board's square pitch, the 42 used by
// GetXAt and GetYAt.
constexpr int kCell = 40;
constexpr int kSquare = 42;

// A group of note lines drawn at one x, each line kNoteSpacing below the one before.
struct NoteBlock {
    int x;
    int firstBaseline;
    const char* lines[6];  // unused entries stay null
};

// Seven notes placed around the pieces of the picture; they are drawn through the sea's Graphics,
// so their positions sit 12 pixels lower on the widget.
const NoteBlock kNotes[] = {
    {135,
     65,
     {"Destroy all Pirate Ships to", "advance to the next level!", "An extra life is awarded",
      "for every 1000 points."}},
    {353,
     55,
     {"Sail into a", "whirlpool to", "be transported", "to a random", "square. Good",
      "for escapes!"}},
    {320, 220, {"The Sea Monster", "is indestructible!", "Watch out for it."}},
    {317,
     330,
     {"Islands cannot be", "fired over or sailed", "through, but you", "can lure pirates into",
      "colliding with them."}},
    {168,
     310,
     {"This is your ship!", "Click on an adjacent", "square to sail there.", "Click directly on",
      "your ship to fire", "broadsides."}},
    {18,
     300,
     {"Crimson Pirates", "are smarter! They", "will never collide", "with obstacles.",
      "You must destroy", "them with cannons."}},
    {18,
     145,
     {"Shoot Pirates with", "cannons, or lure them", "into collisions with",
      "islands or each other."}},
};
// Line spacing for the notes and for the Keys page.
constexpr int kNoteSpacing = 17;
constexpr int kKeysLeft = 24;
constexpr int kKeysTop = 70;
constexpr int kKeysBottom = 410;   // the rows share the page down to here, above the buttons
constexpr int kButtonWidth = 150;  // the face image's size
constexpr int kButtonHeight = 38;

// Where each move arrow sits in its square, by [dx + 1][dy + 1].
const int kArrowOffsets[3][3][2] = {
    {{4, 4}, {0, 4}, {4, -4}},   // up-left, left, down-left
    {{4, 0}, {0, 0}, {4, -4}},   // up, (the ship), down
    {{0, 4}, {-4, 4}, {0, -4}},  // up-right, right, down-right
};

// One 40 x 40 cell of a sheet, chosen by column and row, drawn on a square.
void DrawCell(Graphics* g, Image* sheet, int x, int y, int column, int row) {
    // Draws cell (column, row) of a sheet laid out in 40-pixel cells at x, y.
    BoardLayers::DrawCell(g, sheet, x, y, kCell, kCell, column, row);
}

}  // namespace

// Slots 0 to 2 index buttonFonts and buttonImages, one font and one face for each button.
HelpWidget::HelpWidget(SRApp* app) : app(app) {
    playButton = MakeButton(BUTTON_PLAY_TUTORIAL, "Play the Tutorial", 0);
    returnButton = MakeButton(BUTTON_RETURN, "Return to Game", 1);
    pageButton = MakeButton(BUTTON_PAGE, "Keys", 2);
}

ButtonWidget* HelpWidget::MakeButton(int id, const char* label, int slot) {
    ButtonWidget* button = new ButtonWidget(id, this);
    button->label = label;
    button->doFinger = true;
    Image* tutfont = app->images[IMAGE_TUTFONT];
    if (tutfont) {
        // Each button gets its own ImageFont from the same sheet, kept in buttonFonts so the
        // destructor can free it.
        buttonFonts[slot] = new ImageFont(tutfont, "data/tutfont.txt");
        button->SetFont(buttonFonts[slot]);
    }
    if (Image* face = app->images[IMAGE_DBUTTONBLACK]) {
        // The face is a copy of the shared image, kept in buttonImages and freed in the
        // destructor.
        buttonImages[slot] = CopyImage(app, face);
        button->buttonImage = buttonImages[slot];
    }
    // One colour row for the label, a pale yellow.
    int labelColor[1][3] = {{255, 228, 55}};
    button->SetColors(labelColor, 1);
    button->mouseInsets = Insets(-1, -1, -1, -1);
    return button;
}

HelpWidget::~HelpWidget() {
    // A button still in a manager is taken out before it is deleted, so the manager is left
    // holding no deleted button.
    for (ButtonWidget* button : Buttons()) {
        if (button->widgetManager)
            button->widgetManager->RemoveWidget(button);
        delete button;
    }
    // The fonts and faces are freed after the buttons that used them.
    for (int i = 0; i < 3; ++i) {
        delete buttonFonts[i];
        delete buttonImages[i];
    }
}

void HelpWidget::AddedToManager(WidgetManager* manager) {
    Widget::AddedToManager(manager);
    // The buttons join the same manager right after the page; RemovedFromManager mirrors this.
    for (ButtonWidget* button : Buttons()) manager->AddWidget(button);
}

void HelpWidget::RemovedFromManager(WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    for (ButtonWidget* button : Buttons()) manager->RemoveWidget(button);
}

// The three buttons side by side along the bottom, the page button in the middle.
void HelpWidget::Resize(int newX, int newY, int newWidth, int newHeight) {
    Widget::Resize(newX, newY, newWidth, newHeight);
    // The leftover width is split into four equal gaps: at width 640 the gap is (640 - 450) / 4 =
    // 47, so the buttons start at 47, 244 and 443, the last placed from the right edge.
    const int gap = (newWidth - 3 * kButtonWidth) / 4;
    // All three buttons have their tops 60 pixels above the widget's height.
    playButton->Resize(newX + gap, newHeight - 60, kButtonWidth, kButtonHeight);
    pageButton->Resize(newX + 2 * gap + kButtonWidth, newHeight - 60, kButtonWidth, kButtonHeight);
    returnButton->Resize(newX + newWidth - gap - kButtonWidth, newHeight - 60, kButtonWidth,
                         kButtonHeight);
}

// Keeps the talking pirate's fades moving while the page covers the board.
// It follows the pirate's fading at every update.
int HelpWidget::UpdatesUntilPictureDue() const {
    // Returning 1 asks for an update on every tick.
    return 1;
}

void HelpWidget::Update() {
    Widget::Update();
    Pirate* pirate = app->pirate;
    if (app->pirateShown && pirate) {
        // When talkState is 1 and fade has reached 1, or talkState is -1 and fade has reached 0,
        // the fade is over and talkState returns to 0; after the fade to 0 the pirate is also
        // marked as not shown.
        if (pirate->talkState == 1 && pirate->fade == 1) {
            pirate->talkState = 0;
        } else if (pirate->talkState == -1 && pirate->fade == 0) {
            pirate->talkState = 0;
            app->pirateShown = false;
        }
    }
    // The page is marked dirty on every update, since the pirate's fade may have changed.
    MarkDirty();
}

void HelpWidget::ButtonPress(int id) {
    (void)id;
    // A press only plays the click; the buttons act on release, in ButtonDepress.
    app->PlaySample(SOUND_CLICK);
}

void HelpWidget::ButtonDepress(int id) {
    if (id == BUTTON_PLAY_TUTORIAL) {
        // The flag is set first, so it is already on when NewGame runs.
        app->tutorialMode = true;
        app->NewGame();
    } else if (id == BUTTON_RETURN) {
        app->KillHelp();
    } else if (id == BUTTON_PAGE) {
        // The page button switches between the two pages.
        ShowPage(!showingKeys);
    }
}

void HelpWidget::ShowPage(bool keys) {
    showingKeys = keys;
    // The button names the other page, the one a press would show.
    pageButton->label = keys ? "How to Play" : "Keys";
    pageButton->MarkDirty();
    MarkDirty();
}

void HelpWidget::DrawArrow(int shipCol, int shipRow, int col, int row, Graphics* g) {
    int x = GetXAt(col), y = GetYAt(row);
    int dx = col - shipCol, dy = row - shipRow;
    // Only the ship's square and its eight neighbours get anything drawn; every other square
    // returns here.
    if (dx < -1 || dx > 1 || dy < -1 || dy > 1)
        return;
    if (dx == 0 && dy == 0) {
        Graphics tinted(*g);
        BoardLayers::Tint(&tinted, Color(255, 55, 0));
        // Crosshairs three squares to the left and right of the ship, each drawn 8 pixels inside
        // its square and tinted orange-red.
        for (int side : {-1, 1}) {
            int cx = x + side * 3 * kSquare;
            BoardLayers::DrawClipped(&tinted, app->images[IMAGE_CROSSHAIR],
                                     TRect<int>(cx, y, kSquare, kSquare), cx + 8, y + 8);
        }
        return;
    }
    // kArrowOffsets and arrowImages share the index [dx + 1][dy + 1]: square (6, 4) against a ship
    // at (5, 5) gives dx 1, dy -1, so index [2][0] and the offset (0, 4).
    const int* offset = kArrowOffsets[dx + 1][dy + 1];
    BoardLayers::DrawClipped(g, app->arrowImages[dx + 1][dy + 1],
                             TRect<int>(x, y, kSquare, kSquare), x + offset[0], y + offset[1]);
}

void HelpWidget::DrawPieces(Graphics* g) {
    Graphics additive(*g);
    // The whirlpools are drawn additively, so their cells brighten the sea beneath them.
    additive.SetDrawMode(DRAWMODE_ADDITIVE);
    Image* whirl = app->images[IMAGE_WHIRL];
    // Whirlpools sit on squares (0, 0) and (10, 0); the second uses row 5 of the sheet.
    DrawCell(&additive, whirl, GetXAt(0), GetYAt(0), 0, 0);
    DrawCell(&additive, whirl, GetXAt(10), GetYAt(0), 0, 5);

    // The ship's square (5, 5) is the same one that Draw passes to DrawArrow.
    DrawCell(g, app->images[IMAGE_GOODSHIP], GetXAt(5), GetYAt(5), 8, 0);
    DrawCell(g, app->images[IMAGE_PIRATE], GetXAt(1), GetYAt(2), 4, 0);
    DrawCell(g, app->images[IMAGE_REDPIRATE], GetXAt(1), GetYAt(6), 4, 0);
    DrawCell(g, app->images[IMAGE_MONSTER], GetXAt(9), GetYAt(4), 4, 0);
    // Look 2 is the sheet's second row; only its top 32 pixels are shown.
    BoardLayers::DrawClipped(g, app->images[IMAGE_ISLANDS],
                             TRect<int>(GetXAt(9) - 2, GetYAt(7) - 2, kSquare, 32), GetXAt(9) - 2,
                             GetYAt(7) - 2 * kSquare + 40);
}

// The page's title; false when the notes' font is missing (nothing more is drawn).
bool HelpWidget::DrawTitle(Graphics* g, const char* title) {
    // Without font1 the title is skipped, but the page's body still draws as long as tutFont
    // exists.
    if (app->font1) {
        g->SetFont(app->font1);
        g->SetColor(Color(255, 0, 0));
        // The title is centred across the widget's width at baseline 35.
        WriteCenteredLine(g, width, 35, title);
    }
    return app->tutFont != nullptr;
}

void HelpWidget::DrawNotes(Graphics* g) {
    if (!DrawTitle(g, "HOW TO PLAY"))
        return;
    g->SetFont(app->tutFont);
    g->SetColor(Color(255, 255, 0));
    for (const NoteBlock& block : kNotes) {
        int baseline = block.firstBaseline;
        for (const char* line : block.lines) {
            // A block ends at its first null entry, so it may have fewer than six lines.
            if (!line)
                break;
            g->DrawString(line, block.x, baseline);
            baseline += kNoteSpacing;
        }
    }
}

// Each key group in yellow, what it does in white under it.
void HelpWidget::DrawKeys(Graphics* g) {
    if (!DrawTitle(g, "KEYS"))
        return;
    g->SetFont(app->tutFont);
    g->SetColor(Color::White);
    g->DrawString("The mouse plays too: click a square next to", kKeysLeft, kKeysTop);
    g->DrawString("your ship to sail there, or the ship to fire.", kKeysLeft,
                  kKeysTop + kNoteSpacing);
    // The key rows start one blank line below the two mouse lines, at 70 + 3 * 17 = 121.
    int baseline = kKeysTop + 3 * kNoteSpacing;
    const std::vector<KeyGuideRow> rows = KeyGuide(app->keyBindings);
    // The rows close up when there are more than the page holds at full spacing.
    const int pitch =
        std::min(2 * kNoteSpacing + 8, (kKeysBottom - baseline) / static_cast<int>(rows.size()));
    for (const KeyGuideRow& row : rows) {
        g->SetColor(Color(255, 255, 0));
        g->DrawString(row.keys, kKeysLeft, baseline);
        g->SetColor(Color::White);
        // What the keys do is indented 16 pixels, one line below them.
        g->DrawString(row.action, kKeysLeft + 16, baseline + kNoteSpacing);
        baseline += pitch;
    }
}

void HelpWidget::Draw(Graphics* g) {
    g->SetColor(Color::White);
    // The background is a 467 by 480 slice of the backdrop, starting 173 pixels in.
    g->DrawImage(app->images[IMAGE_BACKDROP], 0, 0, TRect<int>(173, 0, 467, 480));
    {
        // The copy moves everything on the page 12 pixels down; its settings end with the block
        // and leave g unchanged.
        Graphics sea(*g);
        sea.Translate(0, 12);
        sea.SetColor(Color::White);
        sea.DrawImage(app->images[IMAGE_GRID], 4, 0);
        if (showingKeys) {
            DrawKeys(&sea);
        } else {
            DrawPieces(&sea);
            // The ship's own square gives the crosshairs, the eight around it the arrows.
            for (int i = -1; i <= 1; ++i)
                for (int j = -1; j <= 1; ++j) DrawArrow(5, 5, 5 + i, 5 + j, &sea);
            DrawNotes(&sea);
        }
    }
    // Black fills under the buttons, in widget coordinates, give them a plain background to draw
    // on.
    g->SetColor(Color::Black);
    for (ButtonWidget* button : Buttons())
        g->FillRect(button->x - x, button->y - y, button->width, button->height);
}

}  // namespace Vela
