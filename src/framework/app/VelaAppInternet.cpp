// The application's internet services: its own HTTP transfer, the internet manager made in
// Init, the transfer's outcome at shutdown, and the advertisement that may be shown on exit.
#include <cstdlib>

#include "framework/app/VelaApp.h"
#include "net/HTTPTransfer.h"
#include "net/InternetManager.h"

namespace Vela {

void VelaApp::CreateHttpTransfer() {
    httpTransfer = new HTTPTransfer();
}

void VelaApp::CreateInternetManager() {
    if (!internetManager)
        internetManager = new InternetManager();
}

void VelaApp::AbortTransfer() {
    if (!httpTransfer)
        return;
    httpTransfer->Abort();
    if (httpTransfer->GetResultCode() == HTTP_RESULT_DONE)
        itSuccess = true;
}

// An ad is shown when either of two draws succeeds: an even draw while a new ad is ready,
// or else one draw in ten.
void VelaApp::MaybeShowAdOnExit() {
    if (!internetManager)
        return;
    bool show = internetManager->HasNewAds() && random() % 2 == 0;
    if (!show)
        show = random() % 10 == 0;
    if (show)
        internetManager->TryShowAd();
}

void VelaApp::DeleteInternetServices() {
    delete httpTransfer;
    httpTransfer = nullptr;
    delete internetManager;
    internetManager = nullptr;
}

}  // namespace Vela
