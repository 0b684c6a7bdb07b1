// The widgets' system font. WidgetHost::Shared is defined with VelaApp, which is the host.
#include "framework/widgets/WidgetHost.h"

#include "framework/port/Platform.h"

namespace Vela {

Font* CreateWidgetFont(int pointSize, bool bold) {
    if (WidgetHost* host = WidgetHost::Shared())
        return host->CreateSysFont("SansSerif", pointSize, bold, false, false);
    return LinuxCreateSysFont(nullptr, "SansSerif", pointSize, bold, false, false);
}

}  // namespace Vela
