// Opening, closing and translating game pads.
#include "platform/Gamepads.h"

#include <filesystem>
#include <map>
#include <string>

#include "base/Diagnostics.h"
#include "framework/app/SettingsStore.h"
#include "framework/app/VelaApp.h"
#include "framework/port/InputEvent.h"

namespace Vela {

namespace {

// One open pad: its controller handle and the last values of the left stick's two axes, kept so
// that a move of one axis can be reported together with the other.
struct OpenPad {
    SDL_GameController* controller = nullptr;
    int stickX = 0;
    int stickY = 0;
};

bool started = false;
// Keyed by the instance id that SDL's button, axis and removal events carry, which is what Button,
// Axis and Detach look up.
std::map<SDL_JoystickID, OpenPad> pads;  // by SDL's instance id

// The file is optional: a missing file, or one whose existence cannot be checked (the error_code
// overload does not throw), is skipped silently; a file SDL cannot read gets one debug line.
void LoadExtraDescriptions() {
    const std::filesystem::path file =
        std::filesystem::path(SettingsStore::Shared().GetPath()).parent_path() /
        "gamecontrollerdb.txt";
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return;
    if (SDL_GameControllerAddMappingsFromFile(file.c_str()) < 0)
        OutputDebugString(("Pad descriptions in " + file.string() +
                           " could not be read: " + SDL_GetError() + "\n")
                              .c_str());
}

InputEvent PadEvent(InputEvent::Kind kind, SDL_JoystickID pad) {
    InputEvent event;
    event.kind = kind;
    event.pad = static_cast<int>(pad);
    return event;
}

// A device index that has become a game controller: open it, once.
void Attach(VelaApp* app, int deviceIndex) {
    // Devices SDL knows only as joysticks, without a controller mapping, are ignored.
    if (!SDL_IsGameController(deviceIndex))
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        OutputDebugString(
            (std::string("A pad could not be opened: ") + SDL_GetError() + "\n").c_str());
        return;
    }
    // The device index only names the device for opening; the pad is recorded under its instance
    // id, the id later events use.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads.count(id)) {
        SDL_GameControllerClose(controller);  // already open: SDL counts the second open
        return;
    }
    pads[id].controller = controller;
    app->DispatchInputEvent(PadEvent(InputEvent::PAD_ADDED, id));
}

// A removal for a pad never opened here, such as a joystick without a mapping, sends no event.
void Detach(VelaApp* app, SDL_JoystickID id) {
    auto found = pads.find(id);
    if (found == pads.end())
        return;
    SDL_GameControllerClose(found->second.controller);
    pads.erase(found);
    app->DispatchInputEvent(PadEvent(InputEvent::PAD_REMOVED, id));
}

void Button(VelaApp* app, const SDL_ControllerButtonEvent& event) {
    const int button = PadButtonFromSdl(event.button);
    // Buttons without a pad counterpart and events from pads not in the map are dropped.
    if (button == PAD_BUTTON_NONE || !pads.count(event.which))
        return;
    InputEvent input = PadEvent(event.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::PAD_BUTTON_DOWN
                                                                       : InputEvent::PAD_BUTTON_UP,
                                event.which);
    input.padButton = button;
    app->DispatchInputEvent(input);
}

// Only the left stick sails; each of its moves reports both axes.
void Axis(VelaApp* app, const SDL_ControllerAxisEvent& event) {
    auto found = pads.find(event.which);
    if (found == pads.end())
        return;
    OpenPad& pad = found->second;
    // Values below -STICK_MAX are raised to it; all others pass through unchanged.
    const int value = event.value < -InputEvent::STICK_MAX ? -InputEvent::STICK_MAX : event.value;
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTX)
        pad.stickX = value;
    else if (event.axis == SDL_CONTROLLER_AXIS_LEFTY)
        pad.stickY = value;
    else
        return;
    InputEvent input = PadEvent(InputEvent::PAD_STICK, event.which);
    input.stickX = pad.stickX;
    input.stickY = pad.stickY;
    app->DispatchInputEvent(input);
}

}  // namespace

// Calling again after success does nothing and returns true; after a failure started stays false,
// so the next call tries again.
bool LinuxStartGamepads() {
    if (started)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        OutputDebugString((std::string("Pads cannot be used: ") + SDL_GetError() + "\n").c_str());
        return false;
    }
    started = true;
    LoadExtraDescriptions();
    return true;
}

// Pads are closed without PAD_REMOVED events, and started is reset so the layer can be started
// again later.
void LinuxStopGamepads() {
    if (!started)
        return;
    for (auto& [id, pad] : pads) SDL_GameControllerClose(pad.controller);
    pads.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started = false;
}

// Buttons such as the guide button and the stick presses map to PAD_BUTTON_NONE.
int PadButtonFromSdl(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            return PAD_BUTTON_A;
        case SDL_CONTROLLER_BUTTON_B:
            return PAD_BUTTON_B;
        case SDL_CONTROLLER_BUTTON_X:
            return PAD_BUTTON_X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PAD_BUTTON_Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PAD_BUTTON_BACK;
        case SDL_CONTROLLER_BUTTON_START:
            return PAD_BUTTON_START;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PAD_BUTTON_LEFT_SHOULDER;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PAD_BUTTON_RIGHT_SHOULDER;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PAD_BUTTON_DPAD_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PAD_BUTTON_DPAD_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PAD_BUTTON_DPAD_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PAD_BUTTON_DPAD_RIGHT;
        default:
            return PAD_BUTTON_NONE;
    }
}

// True for every controller event type, even when the handler below drops the event.
bool LinuxHandleGamepadEvent(VelaApp* app, const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Attach(app, event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Detach(app, event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            Button(app, event.cbutton);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            Axis(app, event.caxis);
            return true;
        default:
            return false;
    }
}

}  // namespace Vela
