// "ShowFrameRate" straight from the settings store; nothing in the program writes it.
#include "platform/WindowSettings.h"

#include "framework/app/SettingsStore.h"

namespace Vela {

bool ReadShowFrameRateSetting() {
    const SettingsStore::Value* value = SettingsStore::Shared().Find("ShowFrameRate");
    if (!value)
        return false;
    if (value->kind == SettingsStore::Value::NUMBER)
        return value->number != 0;
    return value->text == "1" || value->text == "true" || value->text == "YES";
}

}  // namespace Vela
