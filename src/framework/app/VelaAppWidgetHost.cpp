// VelaApp as the widgets' host. The widgets know only WidgetHost; what turns the application
// into one is defined here, beside it: the shared host and the manager an application owns.
#include "framework/app/VelaApp.h"
#include "framework/widgets/WidgetHost.h"
#include "framework/widgets/WidgetManager.h"

namespace Vela {

WidgetHost* WidgetHost::Shared() {
    return VelaApp::sharedVelaApp;
}

WidgetManager::WidgetManager(VelaApp* owner) : WidgetManager(owner, owner) {}

}  // namespace Vela
