// SRDialog: the game's generic dialog (confirmations and messages) and the base of the
// game's own dialogs: the framework's dialog with the skull on top, plus the wooden
// frame with mermaids and skull that the level-complete, options and warning dialogs use.
#pragma once

#include <string>

#include "framework/widgets/Dialog.h"

namespace Vela {

class SRApp;

class SRDialog : public Dialog {
public:
    SRDialog(SRApp* app, Image* componentImage, Image* buttonComponentImage, int id, bool isModal,
             const std::string& dialogHeader, const std::string& dialogLines,
             const std::string& dialogFooter, int buttonMode);

    // The framework's dialog, the skull at the top centre, then the header again on its
    // plate (when there is one), in front of the skull's lower edge.
    void Draw(Graphics* g) override;

    SRApp* app = nullptr;
    // A pale nine-part plate drawn behind the header, so a dark header reads on the dark
    // frame; none by default. Not owned.
    Image* headerPlate = nullptr;

protected:
    void DrawHeaderOnPlate(Graphics* g);
    // The wooden frame drawn instead of the framework's: the frame image boxed below a
    // 55-pixel band, the mermaids at the top centre and the skull at the bottom centre.
    void DrawWoodFrame(Graphics* g);
    // One click sound for any button: the dialog's own go to the application, which plays
    // it; the dialog's other buttons play it here.
    void PressWithClick(int id);
    // The text drawn in font, colour at (x, y), y a baseline.
    static void DrawLine(Graphics* g, Font* font, const Color& color, const std::string& text,
                         int x, int y);
    // The text centred on the dialog's width at baseline y.
    void DrawCentredLine(Graphics* g, Font* font, const Color& color, const std::string& text,
                         int y);
};

}  // namespace Vela
