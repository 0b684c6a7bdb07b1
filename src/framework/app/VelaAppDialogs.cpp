// The dialog registry (dialogs by id, with the modal barrier on the right one), deferred
// widget deletion and the fatal-error message box.
#include <algorithm>

#include "framework/app/VelaApp.h"
#include "framework/port/Platform.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"

namespace Vela {

Dialog* VelaApp::NewDialog(int, bool, const std::string&, const std::string&, const std::string&,
                           int) {
    return nullptr;
}

Dialog* VelaApp::DoDialog(int id, bool isModal, const std::string& header, const std::string& lines,
                          const std::string& footer, int buttonMode) {
    KillDialog(id);
    Dialog* dialog = NewDialog(id, isModal, header, lines, footer, buttonMode);
    AddDialog(id, dialog);
    return dialog;
}

Dialog* VelaApp::GetDialog(int id) {
    auto found = dialogMap.find(id);
    return found == dialogMap.end() ? nullptr : found->second;
}

void VelaApp::AddDialog(int id, Dialog* dialog) {
    // Adding the registered dialog again must not queue it for deletion.
    if (GetDialog(id) != dialog)
        KillDialog(id);
    if (!dialog)
        return;
    dialogMap[id] = dialog;
    if (widgetManager)
        widgetManager->AddWidget(dialog);
    if (dialog->IsModal()) {
        if (widgetManager)
            widgetManager->SetBaseModal(dialog);
        ModalOpen();
    }
}

bool VelaApp::KillDialog(int id) {
    auto found = dialogMap.find(id);
    if (found == dialogMap.end())
        return false;
    Dialog* dialog = found->second;
    if (dialog->IsModal())
        ModalClose();
    if (widgetManager)
        widgetManager->RemoveWidget(dialog);
    SafeDeleteWidget(dialog);
    dialogMap.erase(found);
    if (!widgetManager || widgetManager->baseModalWidget)
        return true;
    // The barrier went: the modal dialog with the highest id takes it over.
    for (auto entry = dialogMap.rbegin(); entry != dialogMap.rend(); ++entry) {
        if (entry->second->IsModal()) {
            widgetManager->SetBaseModal(entry->second);
            break;
        }
    }
    return true;
}

int VelaApp::GetDialogCount() {
    return static_cast<int>(dialogMap.size());
}

Dialog* VelaApp::GetTopDialog() {
    if (!widgetManager)
        return nullptr;
    Dialog* top = nullptr;
    for (auto& [id, dialog] : dialogMap) {
        if (!dialog->visible || !widgetManager->HasWidget(dialog))
            continue;
        if (!top || widgetManager->IsBelow(top, dialog))
            top = dialog;
    }
    return top;
}

void VelaApp::DeleteRegisteredDialogs() {
    for (auto& [id, dialog] : dialogMap) {
        if (widgetManager)
            widgetManager->RemoveWidget(dialog);
        delete dialog;
    }
    dialogMap.clear();
}

void VelaApp::SafeDeleteWidget(Widget* widget) {
    // Queued once only: a second delete of the same widget would be fatal.
    if (std::find(deferredDeleteWidgets.begin(), deferredDeleteWidgets.end(), widget) ==
        deferredDeleteWidgets.end())
        deferredDeleteWidgets.push_back(widget);
}

void VelaApp::Popup(const std::string& text) {
    if (!shutdown)
        PopUpAMessageBox(text.c_str(), "Fatal Error");
}

}  // namespace Vela
