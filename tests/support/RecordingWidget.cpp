// The recording widget of the tests.
#include "RecordingWidget.h"

#include "graphics/Graphics.h"

namespace Vela {

// x, y, width and height belong to Widget, so they are assigned in the body instead of being
// listed with name and log.
RecordingWidget::RecordingWidget(std::string widgetName, std::vector<std::string>* eventLog,
                                 int newX, int newY, int newWidth, int newHeight)
    : name(std::move(widgetName)), log(eventLog) {
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
}

// Entries read "<name> <event>", e.g. "a MouseMove 3,4"; with a null log the event is dropped.
void RecordingWidget::Log(const std::string& event) {
    if (log)
        log->push_back(name + " " + event);
}

// Widget's Update runs first and onUpdate last, so the callback finds this Update already in the
// log.
void RecordingWidget::Update() {
    Widget::Update();
    Log("Update");
    if (onUpdate)
        onUpdate();
}

// Widget::Draw is not called; only what the drawing context held is kept.
void RecordingWidget::Draw(Graphics* g) {
    drawTransX = g->transX;
    drawTransY = g->transY;
    drawClip = g->clipRect;
    Log("Draw");
}

void RecordingWidget::GotFocus() {
    Widget::GotFocus();
    Log("GotFocus");
}

void RecordingWidget::LostFocus() {
    Widget::LostFocus();
    Log("LostFocus");
}

// The character is logged as its number, e.g. 'A' as "KeyChar 65".
void RecordingWidget::KeyChar(char ch) {
    Log("KeyChar " + std::to_string(static_cast<int>(ch)));
}

// Unlike the other handlers that forward to Widget, this one logs before calling Widget's version.
void RecordingWidget::KeyDown(KeyCode key) {
    Log("KeyDown " + std::to_string(static_cast<int>(key)));
    Widget::KeyDown(key);
}

// KeyUp, MouseMove and MouseDrag only log; Widget's versions are not called.
void RecordingWidget::KeyUp(KeyCode key) {
    Log("KeyUp " + std::to_string(static_cast<int>(key)));
}

void RecordingWidget::MouseEnter() {
    Widget::MouseEnter();
    Log("MouseEnter");
}

void RecordingWidget::MouseLeave() {
    Widget::MouseLeave();
    Log("MouseLeave");
}

void RecordingWidget::MouseMove(int mx, int my) {
    Log("MouseMove " + std::to_string(mx) + "," + std::to_string(my));
}

void RecordingWidget::MouseDown(int mx, int my, int clickCount) {
    Widget::MouseDown(mx, my, clickCount);
    Log("MouseDown " + std::to_string(mx) + "," + std::to_string(my) + " " +
        std::to_string(clickCount));
}

void RecordingWidget::MouseUp(int mx, int my) {
    Widget::MouseUp(mx, my);
    Log("MouseUp " + std::to_string(mx) + "," + std::to_string(my));
}

void RecordingWidget::MouseDrag(int mx, int my) {
    Log("MouseDrag " + std::to_string(mx) + "," + std::to_string(my));
}

}  // namespace Vela
