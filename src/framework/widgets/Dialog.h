// Dialog: the framework's message box as a widget — a nine-part frame, a header, word-
// wrapped body text, a footer and up to two buttons, draggable and optionally modal. Its
// buttons report id + 2000 (yes) and id + 3000 (no) to the application object.
#pragma once

#include <string>

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"

namespace Vela {

class DialogButton;
class Font;
class Image;

class Dialog : public Widget, public ButtonListener {
public:
    // The colour table's slots; setting COLOR_BUTTON_TEXT also colours the buttons' labels.
    enum ColorSlot : int { COLOR_HEADER, COLOR_LINES, COLOR_FOOTER, COLOR_BUTTON_TEXT };

    // buttonMode: 0 no buttons, 1 "YES"/"NO", 2 "OK"/"CANCEL", 3 one button labelled with
    // the footer (which is then not drawn as text).
    Dialog(Image* componentImage, Image* buttonComponentImage, int id, bool isModal,
           const std::string& dialogHeader, const std::string& dialogLines,
           const std::string& dialogFooter, int buttonMode);
    ~Dialog() override;

    virtual void SetButtonFont(Font* font);
    virtual void SetHeaderFont(Font* font);
    virtual void SetLinesFont(Font* font);
    // The height that fits the content at this width, with the fonts set so far.
    virtual int GetPreferredHeight(int width);
    virtual bool IsModal() { return isModal; }
    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;
    void ButtonDownTick(int id) override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void SetColor(int index, const Color& color) override;
    void Resize(int x, int y, int width, int height) override;
    using Widget::Resize;
    void Draw(Graphics* g) override;
    void Update() override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y) override;
    void MouseDrag(int x, int y) override;
    // Return answers the first (default) button; Escape the second, or the only one when
    // there is one. Answers as a click on that button would; false for other keys or
    // without buttons.
    virtual bool AnswerKey(KeyCode key);

    Image* componentImage = nullptr;  // not owned
    DialogButton* yesButton = nullptr;
    DialogButton* noButton = nullptr;
    std::string dialogHeader;
    std::string dialogFooter;
    std::string dialogLines;
    int buttonMode = 0;
    Font* headerFont = nullptr;
    Font* linesFont = nullptr;
    int textAlign = 0;
    Insets contentInsets{24, 24, 24, 24};
    bool dragging = false;
    int dragMouseX = 0;
    int dragMouseY = 0;
    int id = 0;
    bool isModal = false;

protected:
    // One of the two buttons, reported to the application.
    bool IsOwnButton(int buttonId) const;

private:
    void MakeButtons(Image* buttonComponentImage);
    void LayoutButtons();
    void EnsureFonts();
    void DrawFrame(Graphics* g);
};

}  // namespace Vela
