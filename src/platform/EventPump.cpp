// Turns SDL events into calls on the application object: mouse, keyboard, text and pad
// input as plain InputEvents through its one dispatch, activation and the quit request directly.
// Every handler does nothing while there is no application.
#include "platform/EventPump.h"

#include <string>

#include "framework/app/VelaApp.h"
#include "framework/port/InputEvent.h"
#include "framework/port/Platform.h"
#include "platform/Gamepads.h"
#include "platform/KeyTranslation.h"
#include "platform/LinuxWindow.h"
#include "platform/SdlServices.h"
#include "platform/VideoState.h"

namespace Vela {

namespace {

unsigned keyDownCount = 0;
bool terminating = false;
bool switchedOutOfFullScreen = false;
bool applicationActive = true;
bool controlHeld = false;

bool IsOurWindow(Uint32 windowID) {
    SDL_Window* window = CurrentSdlWindow();
    return window && SDL_GetWindowID(window) == windowID;
}

// A full-screen game must not stay full screen behind other applications. The window it
// drops to starts minimised, so that it does not take the focus back at once.
void DropFullScreen(VelaApp* app) {
    if (app->isWindowed)
        return;
    switchedOutOfFullScreen = true;
    LinuxCreateNextWindowMinimised();
    app->SwitchScreenMode(true);
}

void Deactivate(VelaApp* app) {
    DropFullScreen(app);
    if (!applicationActive)
        return;
    applicationActive = false;
    app->DeactivateEvent();
}

void Activate(VelaApp* app) {
    if (applicationActive)
        return;
    applicationActive = true;
    app->ActivateEvent();
    if (switchedOutOfFullScreen)
        app->SwitchScreenMode(false);
    switchedOutOfFullScreen = false;
}

void RequestQuit(VelaApp* app) {
    if (terminating)
        return;
    app->ConfirmQuit();
}

void HandleWindowEvent(VelaApp* app, const SDL_WindowEvent& event) {
    if (!IsOurWindow(event.windowID))
        return;
    switch (event.event) {
        // Shown and hidden are left alone: SDL hides and shows a window while it makes
        // its renderer.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            Deactivate(app);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            Activate(app);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            RequestQuit(app);
            break;
        default:
            break;
    }
}

// With custom cursors the game draws its own, so the system's hides inside the picture.
void ApplyCursorRule(VelaApp* app, int x, int y) {
    if (!app->customCursorsEnabled)
        return;
    bool inside = x >= 0 && y >= 0 && x < app->width && y < app->height;
    if (inside)
        SdlHideCursor();
    else
        SdlShowCursor();
}

int Modifiers(Uint16 mod) {
    int modifiers = 0;
    if (mod & KMOD_SHIFT)
        modifiers |= InputEvent::MODIFIER_SHIFT;
    if (mod & KMOD_CTRL)
        modifiers |= InputEvent::MODIFIER_CONTROL;
    if (mod & KMOD_ALT)
        modifiers |= InputEvent::MODIFIER_ALT;
    return modifiers;
}

InputEvent MakeEvent(InputEvent::Kind kind, int keyCode, int character, Uint16 mod) {
    InputEvent input;
    input.kind = kind;
    input.keyCode = keyCode;
    input.character = character;
    input.modifiers = Modifiers(mod);
    return input;
}

InputEvent MouseEvent(InputEvent::Kind kind, int x, int y, int buttons) {
    InputEvent input = MakeEvent(kind, 0, 0, static_cast<Uint16>(SDL_GetModState()));
    input.x = x;
    input.y = y;
    input.buttons = buttons;
    return input;
}

void HandleMouseButton(VelaApp* app, const SDL_MouseButtonEvent& event) {
    int button = event.button == SDL_BUTTON_LEFT    ? InputEvent::BUTTON_LEFT
                 : event.button == SDL_BUTTON_RIGHT ? InputEvent::BUTTON_RIGHT
                                                    : 0;
    if (button == 0)
        return;
    auto kind = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MOUSE_DOWN : InputEvent::MOUSE_UP;
    int x = event.x, y = event.y;
    MapWindowPointToPicture(CurrentLinuxWindow(), &x, &y);
    app->DispatchInputEvent(MouseEvent(kind, x, y, button));
}

void HandleMouseMotion(VelaApp* app, const SDL_MouseMotionEvent& event) {
    int buttons = 0;
    if (event.state & SDL_BUTTON_LMASK)
        buttons |= InputEvent::BUTTON_LEFT;
    if (event.state & SDL_BUTTON_RMASK)
        buttons |= InputEvent::BUTTON_RIGHT;
    int x = event.x, y = event.y;
    MapWindowPointToPicture(CurrentLinuxWindow(), &x, &y);
    app->DispatchInputEvent(MouseEvent(InputEvent::MOUSE_MOVE, x, y, buttons));
    if (buttons == 0)
        ApplyCursorRule(app, x, y);
}

bool IsFullScreenToggle(const SDL_KeyboardEvent& event) {
    return event.keysym.scancode == SDL_SCANCODE_RETURN && (event.keysym.mod & KMOD_ALT) &&
           !event.repeat;
}

void HandleKeyDown(VelaApp* app, const SDL_KeyboardEvent& event) {
    ++keyDownCount;
    controlHeld = (event.keysym.mod & KMOD_CTRL) != 0;
    if (IsFullScreenToggle(event)) {
        app->SwitchScreenMode(!app->isWindowed);
        return;
    }
    int keyCode = VirtualKeyFromScancode(event.keysym.scancode);
    if (keyCode != 0) {
        InputEvent input = MakeEvent(InputEvent::KEY_DOWN, keyCode, 0, event.keysym.mod);
        input.repeat = event.repeat != 0;
        app->DispatchInputEvent(input);
    }
    // Control with a letter types its control character (copy, cut, paste, undo).
    int control = controlHeld ? ControlCharacterForScancode(event.keysym.scancode) : 0;
    if (control != 0)
        app->DispatchInputEvent(MakeEvent(InputEvent::CHARACTER, 0, control, event.keysym.mod));
}

void HandleKeyUp(VelaApp* app, const SDL_KeyboardEvent& event) {
    controlHeld = (event.keysym.mod & KMOD_CTRL) != 0;
    int keyCode = VirtualKeyFromScancode(event.keysym.scancode);
    if (keyCode != 0)
        app->DispatchInputEvent(MakeEvent(InputEvent::KEY_UP, keyCode, 0, event.keysym.mod));
}

void HandleTextInput(VelaApp* app, const SDL_TextInputEvent& event) {
    if (controlHeld)
        return;  // its control character has been sent with the key
    const Uint16 mod = static_cast<Uint16>(SDL_GetModState());
    for (char c : TypedLatin1Characters(event.text))
        app->DispatchInputEvent(
            MakeEvent(InputEvent::CHARACTER, 0, static_cast<signed char>(c), mod));
}

}  // namespace

unsigned LinuxKeyDownCount() {
    return keyDownCount;
}
void LinuxSetTerminating(bool value) {
    terminating = value;
}
bool LinuxIsTerminating() {
    return terminating;
}

void LinuxDispatchEvent(const SDL_Event& event) {
    VelaApp* app = VelaApp::sharedVelaApp;
    if (!app)
        return;
    switch (event.type) {
        case SDL_QUIT:
            RequestQuit(app);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(app, event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(app, event.button);
            break;
        case SDL_MOUSEMOTION:
            HandleMouseMotion(app, event.motion);
            break;
        case SDL_KEYDOWN:
            HandleKeyDown(app, event.key);
            break;
        case SDL_KEYUP:
            HandleKeyUp(app, event.key);
            break;
        case SDL_TEXTINPUT:
            HandleTextInput(app, event.text);
            break;
        default:
            LinuxHandleGamepadEvent(app, event);
            break;
    }
}

namespace {

// Shows the window again (restored if it was minimised) above the others.
void BringWindowForward() {
    SDL_Window* window = CurrentSdlWindow();
    if (!window)
        return;
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED)
        SDL_RestoreWindow(window);
    SDL_RaiseWindow(window);
    OutputDebugString("Another start of the game asked for this window: brought to the front\n");
}

}  // namespace

void SdlProcessEvents() {
    if (!VideoIsReady())
        return;
    if (SdlPumpDue()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) LinuxDispatchEvent(event);
    }
    if (LinuxTakeComeForwardRequest())
        BringWindowForward();
    // A termination signal ends the game as a confirmed quit would, without asking.
    VelaApp* app = VelaApp::sharedVelaApp;
    if (LinuxTerminationRequested() && app && !app->shutdown)
        app->Shutdown();
}

}  // namespace Vela
