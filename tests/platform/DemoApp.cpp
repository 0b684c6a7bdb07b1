// The demo application: the framework's own life cycle with one widget on top.
#include "platform/DemoApp.h"

#include "framework/widgets/WidgetManager.h"
#include "platform/DemoBoard.h"

namespace Vela {

DemoApp::DemoApp() {
    productName = "Saltreach";
    title = "Saltreach";
}

DemoApp::~DemoApp() {
    if (widgetManager && board)
        widgetManager->RemoveWidget(board.get());
}

void DemoApp::Init() {
    VelaApp::Init();
    board = std::make_unique<DemoBoard>();
    board->Resize(0, 0, width, height);
    widgetManager->AddWidget(board.get());
    widgetManager->SetFocus(board.get());
}

}  // namespace Vela
