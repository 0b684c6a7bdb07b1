// The application's internet services: the internet manager, its own HTTP transfer and
// the advertisement shown on exit. The net library is not part of this build yet, so the
// application runs without them: the pointers stay null and these steps do nothing.
#include "framework/app/VelaApp.h"

namespace Vela {

void VelaApp::CreateInternetManager() {}

void VelaApp::AbortTransfer() {}

void VelaApp::MaybeShowAdOnExit() {}

void VelaApp::DeleteInternetServices() {
    httpTransfer = nullptr;
    internetManager = nullptr;
}

}  // namespace Vela
