// HelpWidget: the help screen. Its "HOW TO PLAY" page is a fixed picture of a board with
// notes, its "KEYS" page lists the keys; three buttons: play the tutorial, the other
// page, or return to what lay beneath.
#pragma once

#include <array>

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"

namespace Vela {

class ButtonWidget;
class Image;
class ImageFont;
class SRApp;

class HelpWidget : public Widget, public ButtonListener {
public:
    enum { BUTTON_PLAY_TUTORIAL = 0, BUTTON_RETURN = 1, BUTTON_PAGE = 2 };

    explicit HelpWidget(SRApp* app);
    ~HelpWidget() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Resize(int x, int y, int width, int height) override;
    using Widget::Resize;
    void Draw(Graphics* g) override;
    void Update() override;
    int UpdatesUntilPictureDue() const override;
    void ButtonPress(int id) override;
    using ButtonListener::ButtonPress;
    void ButtonDepress(int id) override;

    // The move arrow, or for the ship's own square the crosshairs three squares
    // to each side, as the board shows them; nothing is tested for obstacles.
    void DrawArrow(int shipCol, int shipRow, int col, int row, Graphics* g);
    static int GetXAt(int col) { return col * 42; }
    static int GetYAt(int row) { return row * 42; }

    SRApp* app = nullptr;
    ButtonWidget* playButton = nullptr;    // owned
    ButtonWidget* returnButton = nullptr;  // owned
    ButtonWidget* pageButton = nullptr;    // owned; "Keys" or "How to Play"
    bool showingKeys = false;

private:
    ButtonWidget* MakeButton(int id, const char* label, int slot);
    std::array<ButtonWidget*, 3> Buttons() const { return {playButton, pageButton, returnButton}; }
    void DrawPieces(Graphics* g);
    bool DrawTitle(Graphics* g, const char* title);
    void DrawNotes(Graphics* g);
    void DrawKeys(Graphics* g);
    void ShowPage(bool keys);

    // Each button's own font and face; the buttons keep copies of the fonts but
    // only borrow the faces, so both are freed here.
    ImageFont* buttonFonts[3] = {};
    Image* buttonImages[3] = {};
};

}  // namespace Vela
