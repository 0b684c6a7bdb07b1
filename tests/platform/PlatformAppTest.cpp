// The real SDL platform layer under the dummy video driver, driving a real application:
// the window, presenting, injected input, activation, the quit request and the splash.
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/FileSystem.h"
#include "framework/app/VelaApp.h"
#include "framework/port/InputEvent.h"
#include "framework/port/LinuxClipboard.h"
#include "framework/port/Platform.h"
#include "framework/widgets/EditListener.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "graphics/DDImage.h"
#include "graphics/DDInterface.h"
#include "graphics/Graphics.h"
#include "graphics/ImageLib.h"
#include "platform/EventPump.h"
#include "platform/Gamepads.h"
#include "platform/LinuxWindow.h"
#include "platform/Screenshot.h"
#include "platform/Splash.h"
#include "platform/VideoState.h"
#include "support/TempFolder.h"
#include "support/VirtualPad.h"

namespace Vela {
namespace {

// The process's own folder, removed when the process ends.
const std::filesystem::path& TestDirectory() {
    // A function-local static is built on the first call only, so every test in the process shares
    // one folder and each later call returns the same path.
    static TempFolder folder("saltreach-platform-test-");
    return folder.Path();
}

// Keeps the test's files out of the user's directories; run once per process.
void PrepareFileSystem() {
    // The flag is checked and set before any work, so later fixtures' SetUp calls skip it all and
    // LinuxInitializeStaticFilesystemData runs only once per process.
    static bool done = false;
    if (done)
        return;
    done = true;
    std::filesystem::create_directories(TestDirectory() / "resources");
    // The three variables are set before LinuxInitializeStaticFilesystemData runs, so it sees the
    // test folder. Only the resources subfolder is created here; the splash test later writes its
    // picture into it.
    setenv("XDG_DATA_HOME", (TestDirectory() / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (TestDirectory() / "config").c_str(), 1);
    setenv("SALTREACH_DATA_DIR", (TestDirectory() / "resources").c_str(), 1);
    LinuxInitializeStaticFilesystemData();
}

// An application whose ConfirmQuit only counts calls, so a quit request can be observed without
// shutting down. It also records each pad event before passing it on.
class TestApp : public VelaApp {
public:
    TestApp() { title = "Platform test"; }
    void ConfirmQuit() override { ++confirmQuitCalls; }
    bool PadInput(const InputEvent& event) override {
        padEvents.push_back(event);
        // Passing the event on keeps the base handling. The pad test relies on that for
        // attachedPads and for the D-pad reaching the focused widget as an arrow key.
        return VelaApp::PadInput(event);
    }
    int confirmQuitCalls = 0;
    std::vector<InputEvent> padEvents;
};

// Fills itself with one colour and records every input call it receives.
class RecordingWidget : public Widget {
public:
    // Returning true lets SetUp's SetFocus make this widget the target of key events, which is how
    // they reach its log.
    bool WantsFocus() override { return true; }
    // Green covers the whole 640x480 widget and a 4x4 red square sits at (100,50). The presenting
    // test checks pixel (101,51) inside that square and the two far corners for green.
    void Draw(Graphics* g) override {
        g->SetColor(Color(0, 255, 0));
        g->FillRect(0, 0, width, height);
        g->SetColor(Color(255, 0, 0));
        g->FillRect(100, 50, 4, 4);
    }
    void MouseDown(int x, int y, int clicks) override { Log("MouseDown", x, y, clicks); }
    void MouseUp(int x, int y) override { Log("MouseUp", x, y); }
    void MouseMove(int x, int y) override { Log("MouseMove", x, y); }
    void MouseDrag(int x, int y) override { Log("MouseDrag", x, y); }
    void KeyDown(KeyCode key) override { Log("KeyDown", int(key)); }
    void KeyUp(KeyCode key) override { Log("KeyUp", int(key)); }
    void KeyChar(char ch) override { Log("KeyChar", int(ch)); }

    // Each integer is appended after a space by the fold expression. For example, Log("MouseDown",
    // 10, 20, 1) stores "MouseDown 10 20 1", the form the expected vectors use.
    template <typename... Ints>
    void Log(const char* what, Ints... values) {
        std::string line = what;
        ((line += " " + std::to_string(values)), ...);
        log.push_back(line);
    }
    std::vector<std::string> log;
};

// Every test gets a freshly initialised application whose only widget covers the whole 640x480
// screen and holds focus.
class PlatformAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareFileSystem();
        // Zero durations keep Init from waiting on a splash. The splash test raises them to 60
        // seconds and sets them back to zero afterwards.
        LinuxSetSplashDurations(0, 0);
        app = std::make_unique<TestApp>();
        app->Init();
        // Every helper below stamps events with CurrentSdlWindow's ID, so a missing window stops
        // the test here.
        ASSERT_NE(app->window, nullptr);
        widget.Resize(0, 0, 640, 480);
        app->widgetManager->AddWidget(&widget);
        app->widgetManager->SetFocus(&widget);
        // Events queued during Init are dropped, so each test's log holds only what that test
        // sends itself.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // The window pointer is read before app.reset() and destroyed only after the application that
    // used it has gone.
    void TearDown() override {
        app->widgetManager->RemoveWidget(&widget);
        void* window = app->window;
        app.reset();
        LinuxDestroyWindow(window);
    }

    // Injected events carry this ID so they are taken as coming from the application's window.
    Uint32 WindowID() { return SDL_GetWindowID(CurrentSdlWindow()); }

    // Pushes a fresh event (SDL rewrites mouse coordinates in place) and dispatches it.
    void Send(SDL_Event event) {
        // SDL_PushEvent returns 1 on success, and SDL_GetError explains a failure.
        // LinuxProcessEvents then drains the queue at once, so the effect can be checked on the
        // next line.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        LinuxProcessEvents();
    }
    // The keysym's sym is derived from the scancode through SDL's current keymap, as a real press
    // would carry it. The state follows the type, and mod defaults to none.
    void Key(Uint32 type, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
        SDL_Event event{};
        event.key.type = type;
        event.key.windowID = WindowID();
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        event.key.keysym.mod = mod;
        Send(event);
    }
    // SDL_strlcpy truncates to the event's fixed text buffer and always terminates it. The tests
    // send at most three UTF-8 bytes.
    void Text(const char* utf8) {
        SDL_Event event{};
        event.text.type = SDL_TEXTINPUT;
        event.text.windowID = WindowID();
        SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
        Send(event);
    }
    // The clicks field is always 1 here. The -1 that a right-button press logs in the mouse test
    // therefore comes from the platform's translation, not from this field.
    void Button(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event event{};
        event.button.type = type;
        event.button.windowID = WindowID();
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        Send(event);
    }
    // The state is the SDL mask of the buttons held during the move. With SDL_BUTTON_LMASK the
    // move logs MouseDrag, while the right-button mask and 0 both log MouseMove in the mouse test.
    void Motion(Uint32 buttons, int x, int y) {
        SDL_Event event{};
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.windowID = WindowID();
        event.motion.state = buttons;
        event.motion.x = x;
        event.motion.y = y;
        Send(event);
    }
    // Sends a window notification, such as focus change, minimise, restore or close, as the window
    // manager would deliver it.
    void WindowEvent(Uint8 what) {
        SDL_Event event{};
        event.window.type = SDL_WINDOWEVENT;
        event.window.windowID = WindowID();
        event.window.event = what;
        Send(event);
    }

    std::unique_ptr<TestApp> app;
    RecordingWidget widget;
};

// The widget manager draws, Redraw presents, and the presented pixels are read back. The lambdas
// show that the read-back format holds red in the low byte, green in the next and blue in the
// third.
TEST_F(PlatformAppTest, OpensTheWindowAndPresentsTheWidgetsDrawing) {
    SDL_Window* sdlWindow = CurrentSdlWindow();
    ASSERT_NE(sdlWindow, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), "Platform test");
    int w = 0, h = 0;
    SDL_GetWindowSize(sdlWindow, &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_FALSE(LinuxWindowIsMiniaturizedOrHidden(app->window));

    // MarkAllDirty gives DrawScreen a full repaint to do on a fresh application, so the assertion
    // on its result holds.
    app->widgetManager->MarkAllDirty();
    ASSERT_TRUE(app->widgetManager->DrawScreen());
    app->Redraw();
    std::vector<uint32_t> presented;
    ASSERT_TRUE(LinuxReadPresentedPixels(app->window, &presented));
    ASSERT_EQ(presented.size(), 640u * 480u);
    // The bounds 2 and 254 leave one step of slack on each channel for rounding in the present
    // path.
    auto green = [](uint32_t p) {
        return (p & 0xFF) < 2 && (p >> 8 & 0xFF) >= 254 && (p >> 16 & 0xFF) < 2;
    };
    auto red = [](uint32_t p) {
        return (p & 0xFF) >= 254 && (p >> 8 & 0xFF) < 2 && (p >> 16 & 0xFF) < 2;
    };
    EXPECT_TRUE(green(presented[0])) << std::hex << presented[0];
    EXPECT_TRUE(green(presented[479 * 640 + 639])) << std::hex << presented[479 * 640 + 639];
    // Index 51*640+101 is row 51, column 101, inside the red square that Draw puts at (100,50).
    EXPECT_TRUE(red(presented[51 * 640 + 101])) << std::hex << presented[51 * 640 + 101];

    // The screenshot of the screen image shows the same picture.
    std::string path = (TestDirectory() / "screen.png").string();
    // The screen image is written to PNG and read back. Its pixels must equal the presented ones
    // at the same three indices, so both paths agree on channel order.
    ASSERT_TRUE(WriteImagePNG(app->ddInterface->GetScreenImage(), path));
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::unique_ptr<ImageLib::Image> shot(ImageLib::ReadPNG(file));
    std::fclose(file);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->GetWidth(), 640);
    for (size_t i : {size_t(0), size_t(51 * 640 + 101), size_t(479 * 640 + 639)})
        EXPECT_EQ(shot->GetBits()[i], presented[i]) << i;
}

struct KeyRow {
    const char* name;
    std::vector<std::string> expected;
};

// Each Expect compares and then clears the log, so every group is checked on its own. The numbers
// are the virtual key codes listed in the scancode table of PlatformServicesTest.
TEST_F(PlatformAppTest, KeyEventsArriveAsVirtualKeysAndCharacters) {
    auto Press = [&](SDL_Scancode s, Uint16 mod = KMOD_NONE) {
        Key(SDL_KEYDOWN, s, mod);
        Key(SDL_KEYUP, s, mod);
    };
    auto Expect = [&](const char* name, std::vector<std::string> expected) {
        EXPECT_EQ(widget.log, expected) << name;
        widget.log.clear();
    };
    Press(SDL_SCANCODE_KP_0);
    Press(SDL_SCANCODE_KP_9);
    Expect("keypad", {"KeyDown 96", "KeyUp 96", "KeyDown 105", "KeyUp 105"});
    for (SDL_Scancode s :
         {SDL_SCANCODE_HOME, SDL_SCANCODE_END, SDL_SCANCODE_PAGEUP, SDL_SCANCODE_PAGEDOWN})
        Key(SDL_KEYDOWN, s);
    Expect("Home/End/Page", {"KeyDown 36", "KeyDown 35", "KeyDown 33", "KeyDown 34"});
    Press(SDL_SCANCODE_DELETE);
    Expect("forward delete", {"KeyDown 46", "KeyUp 46"});
    Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
    Key(SDL_KEYUP, SDL_SCANCODE_LSHIFT);
    Expect("shift", {"KeyDown 16", "KeyUp 16"});
    Key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, KMOD_LCTRL);
    Key(SDL_KEYDOWN, SDL_SCANCODE_C, KMOD_LCTRL);
    Text("c");  // typed text under Control is the control character alone
    Key(SDL_KEYUP, SDL_SCANCODE_C, KMOD_LCTRL);
    Key(SDL_KEYUP, SDL_SCANCODE_LCTRL);
    Expect("control+c", {"KeyDown 17", "KeyDown 67", "KeyChar 3", "KeyUp 67", "KeyUp 17"});
    Key(SDL_KEYDOWN, SDL_SCANCODE_E);
    // The two UTF-8 bytes for e-acute become the single Latin-1 byte 0xE9. KeyChar receives it as
    // a signed char, so it logs 233 - 256 = -23.
    Text("\xC3\xA9");
    Expect("e acute", {"KeyDown 69", "KeyChar -23"});
    // KeyChar is logged only where a text event is sent. Return, sent without one, logs just its
    // KeyDown, while a and space each log their character.
    Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    Key(SDL_KEYDOWN, SDL_SCANCODE_A);
    Text("a");
    Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    Text(" ");
    Key(SDL_KEYUP, SDL_SCANCODE_SPACE);
    Expect("return, a, space",
           {"KeyDown 13", "KeyDown 65", "KeyChar 97", "KeyDown 32", "KeyChar 32", "KeyUp 32"});
    // The euro sign has no Latin-1 code, so its text event yields nothing. The application key
    // maps to virtual key 0, which yields no KeyDown either, hence the empty expectation.
    Text("\xE2\x82\xAC");
    Key(SDL_KEYDOWN, SDL_SCANCODE_APPLICATION);
    Expect("no Latin-1 character, no virtual key", {});
}

// Typing into a text field through the real key translation: each key arrives as a key
// code, then its character, then the key's release. A typed character replaces the
// selected text; Shift only changes the case.
TEST_F(PlatformAppTest, TypingIntoATextFieldReplacesThePreselectedText) {
    // A listener that ignores text changes, needed only because EditWidget takes one.
    struct Listener : EditListener {
        void EditWidgetText(int, const std::string&) override {}
    } listener;
    struct Typed {
        SDL_Scancode key;
        const char* text;
    };
    struct Case {
        const char* name;
        bool shift;
        std::vector<Typed> keys;
        const char* expected;
    };
    const Case cases[] = {
        {"digit", false, {{SDL_SCANCODE_7, "7"}}, "7"},
        {"letter z", false, {{SDL_SCANCODE_Z, "z"}}, "z"},
        {"space then letters", false, {{SDL_SCANCODE_SPACE, " "}, {SDL_SCANCODE_A, "a"}}, " a"},
        {"keypad digits", false, {{SDL_SCANCODE_KP_4, "4"}, {SDL_SCANCODE_KP_2, "2"}}, "42"},
        {"JOE with Shift held",
         true,
         {{SDL_SCANCODE_J, "J"}, {SDL_SCANCODE_O, "O"}, {SDL_SCANCODE_E, "E"}},
         "JOE"},
    };
    // Each case makes a new field holding "Player". The expected results show that the first typed
    // character replaces the whole text, so SetText leaves it all selected.
    for (const Case& c : cases) {
        EditWidget field(1, &listener);
        field.Resize(10, 10, 200, 24);
        app->widgetManager->AddWidget(&field);
        app->widgetManager->SetFocus(&field);
        field.SetText("Player");
        // Shift is pressed as a key of its own first, and each letter then carries KMOD_LSHIFT.
        // The capital itself comes in the text event.
        if (c.shift)
            Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
        const Uint16 mod = c.shift ? KMOD_LSHIFT : KMOD_NONE;
        for (const Typed& t : c.keys) {
            Key(SDL_KEYDOWN, t.key, mod);
            Text(t.text);
            Key(SDL_KEYUP, t.key, mod);
        }
        if (c.shift)
            Key(SDL_KEYUP, SDL_SCANCODE_LSHIFT);
        EXPECT_EQ(field.text, c.expected) << c.name;
        // The field lives on the stack inside the loop, so it is removed from the manager before
        // it is destroyed at the end of each case.
        app->widgetManager->RemoveWidget(&field);
    }
}

// Shift with a movement key still selects, and the next character replaces the selection.
TEST_F(PlatformAppTest, ShiftWithAMovementKeySelects) {
    struct Listener : EditListener {
        void EditWidgetText(int, const std::string&) override {}
    } listener;
    EditWidget field(1, &listener);
    field.Resize(10, 10, 200, 24);
    app->widgetManager->AddWidget(&field);
    app->widgetManager->SetFocus(&field);
    field.SetText("Anne");
    Key(SDL_KEYDOWN, SDL_SCANCODE_END);  // drops the selection, cursor at the end
    Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
    // Worked through: End puts the cursor after "Anne" at 4, and two Shift+Left moves select "ne"
    // from 2 to 4. Typing y then replaces the selection, giving "Any".
    Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, KMOD_LSHIFT);
    Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, KMOD_LSHIFT);
    // Shift is released before Y, so the letter is lowercase and the selection made under Shift is
    // still there when it is typed.
    Key(SDL_KEYUP, SDL_SCANCODE_LSHIFT);
    Key(SDL_KEYDOWN, SDL_SCANCODE_Y);
    Text("y");
    EXPECT_EQ(field.text, "Any");
    app->widgetManager->RemoveWidget(&field);
}

// The expected log shows that a left-button move arrives as a drag and a right-button press logs
// -1 clicks. The middle-button press logs nothing, and the last motion, with no button held, is a
// plain move to the far corner.
TEST_F(PlatformAppTest, MouseEventsReachTheWidgetUnderThePointer) {
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    Motion(SDL_BUTTON_LMASK, 15, 25);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 15, 25);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 40);
    Motion(SDL_BUTTON_RMASK, 31, 41);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 31, 41);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 5, 5);
    Motion(0, 639, 479);
    const std::vector<std::string> expected = {
        // The widget manager moves the mouse to a press before reporting it.
        "MouseMove 10 20", "MouseDown 10 20 1", "MouseDrag 15 25",
        "MouseUp 15 25",   "MouseMove 30 40",   "MouseDown 30 40 -1",
        "MouseMove 31 41", "MouseUp 31 41",     "MouseMove 639 479"};
    EXPECT_EQ(widget.log, expected);
}

// Send processes each window event at once, so app->active can be checked straight after it.
TEST_F(PlatformAppTest, ActivationAndMinimiseDriveActivateAndDeactivate) {
    ASSERT_TRUE(app->active);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(app->active);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(app->active);
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_FALSE(app->active);
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(app->active);
}

TEST_F(PlatformAppTest, FullScreenDropsToAWindowWhileInactiveAndComesBack) {
    // SwitchScreenMode(false) requests full screen. It is the desktop-sized kind, as the
    // SDL_WINDOW_FULLSCREEN_DESKTOP flag check shows.
    app->SwitchScreenMode(false);
    ASSERT_FALSE(app->isWindowed);
    EXPECT_TRUE(SDL_GetWindowFlags(CurrentSdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(app->isWindowed);
    EXPECT_FALSE(app->active);
    EXPECT_FALSE(SDL_GetWindowFlags(CurrentSdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The window it dropped to starts minimised; restoring it brings the game back.
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(app->active);
    EXPECT_FALSE(app->isWindowed);
    // The test ends by asking for windowed mode again and checking that the request took effect.
    app->SwitchScreenMode(true);
    EXPECT_TRUE(app->isWindowed);
}

TEST_F(PlatformAppTest, FullScreenMouseLandsOnTheLogicalPixel) {
    app->SwitchScreenMode(false);
    ASSERT_FALSE(app->isWindowed);
    int w = 0, h = 0;
    SDL_GetWindowSize(CurrentSdlWindow(), &w, &h);
    app->widgetManager->MarkAllDirty();
    app->widgetManager->DrawScreen();
    app->Redraw();  // a present leaves the mapping of the mouse in place
    // The picture fills the display's height (or width), centred: map a logical point out.
    double scale = std::min(w / 640.0, h / 480.0);
    int left = int((w - 640 * scale) / 2), top = int((h - 480 * scale) / 2);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, left + int(320 * scale), top + int(240 * scale));
    ASSERT_FALSE(widget.log.empty());
    EXPECT_EQ(widget.log.back(), "MouseDown 320 240 1") << w << "x" << h;
    app->SwitchScreenMode(true);
}

// Alt+Return toggles on each press. The empty widget log shows that the platform layer keeps the
// key from reaching the focused widget.
TEST_F(PlatformAppTest, AltReturnTogglesFullScreen) {
    Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
    EXPECT_FALSE(app->isWindowed);
    Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
    EXPECT_TRUE(app->isWindowed);
    EXPECT_TRUE(widget.log.empty());
}

// The close button and SDL_QUIT each call ConfirmQuit without setting shutdown. Once
// LinuxSetTerminating(true) is set, a quit no longer asks, so the count stays at 2. It is reset
// afterwards so later tests ask again.
TEST_F(PlatformAppTest, CloseButtonAndQuitAskTheGameUntilItHasEnded) {
    WindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(app->confirmQuitCalls, 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(quit);
    EXPECT_EQ(app->confirmQuitCalls, 2);
    EXPECT_FALSE(app->shutdown);
    LinuxSetTerminating(true);
    Send(quit);
    LinuxSetTerminating(false);
    EXPECT_EQ(app->confirmQuitCalls, 2);
}

TEST_F(PlatformAppTest, ClipboardAndCursor) {
    // The pasteboard side works in Latin-1 and SDL's clipboard in UTF-8: the byte 0xE9 is stored
    // as C3 A9 and converted back to 0xE9 when read.
    LinuxClipboard::CopyToPasteboard("caf\xE9");
    char* utf8 = SDL_GetClipboardText();
    EXPECT_STREQ(utf8, "caf\xC3\xA9");
    SDL_free(utf8);
    EXPECT_EQ(LinuxClipboard::GetPasteboard(), "caf\xE9");
    app->CopyToClipboard("x");
    EXPECT_EQ(app->GetClipboard(), "x");

    LinuxHideCursor();
    LinuxHideCursor();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    LinuxShowCursor();  // one show undoes any number of hides
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    LinuxSetCursor(3);
    LinuxSetCursor(0);

    // With custom cursors the system cursor hides over the picture and shows off it.
    app->customCursorsEnabled = true;
    // (100,100) lies inside the 640x480 picture, and (700,100) lies past its right edge.
    Motion(0, 100, 100);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    Motion(0, 700, 100);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    app->customCursorsEnabled = false;
}

// Writes a 16x16 single-channel JPEG whose every sample is 200, using libjpeg's default settings.
void WriteGreyJpeg(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = 16;
    info.image_height = 16;
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(16, 200);
    // next_scanline advances by one for each jpeg_write_scanlines call, so the loop writes the
    // same row 16 times.
    while (info.next_scanline < 16) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

TEST_F(PlatformAppTest, KeyPressEndsTheMakerSplashAtOnce) {
    WriteGreyJpeg((TestDirectory() / "resources" / "loader_pelwick.jpg").string());
    // LinuxResetFirstSplash makes the next window show its splash again. With 60-second durations
    // only the queued key can end it early, which the 10-second bound checks.
    LinuxResetFirstSplash();
    LinuxSetSplashDurations(60000, 60000);
    SDL_Event key{};
    key.key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_SPACE;
    // The key is queued before the window exists, so it is already waiting when the splash begins
    // reading events.
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    Uint32 start = SDL_GetTicks();
    void* window = LinuxCreateWindow(app.get(), "Splash", 640, 480);
    EXPECT_LT(SDL_GetTicks() - start, 10000u);
    EXPECT_NE(window, nullptr);
    LinuxDestroyWindow(window);
    // Zero durations and the removed picture leave later windows in this process without a splash
    // to wait on.
    LinuxSetSplashDurations(0, 0);
    std::filesystem::remove(TestDirectory() / "resources" / "loader_pelwick.jpg");
}

// Turns a pad event into a short string so that sequences can be compared as vectors. Any kind not
// listed reads "other".
std::string Describe(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::PAD_ADDED:
            return "added";
        case InputEvent::PAD_REMOVED:
            return "removed";
        case InputEvent::PAD_BUTTON_DOWN:
            return "down " + std::to_string(e.padButton);
        case InputEvent::PAD_BUTTON_UP:
            return "up " + std::to_string(e.padButton);
        case InputEvent::PAD_STICK:
            return "stick " + std::to_string(e.stickX) + " " + std::to_string(e.stickY);
        default:
            return "other";
    }
}

// Attaching a pad, its buttons and stick, and taking it away again, all while the
// application runs: each arrives once, as the framework's own pad events.
TEST_F(PlatformAppTest, APadAttachedAtAnyTimeArrivesAsPadEvents) {
    ASSERT_TRUE(LinuxStartGamepads());
    // Draining after the start, and clearing the record, keeps pad events from before this point
    // out of the counts below.
    LinuxProcessEvents();
    app->padEvents.clear();
    VirtualPad pad;
    ASSERT_TRUE(pad.Attached()) << SDL_GetError();
    // VirtualPad attaches when constructed, but the added event reaches the application only once
    // LinuxProcessEvents runs.
    LinuxProcessEvents();
    ASSERT_EQ(app->padEvents.size(), 1u);
    EXPECT_EQ(Describe(app->padEvents[0]), "added");
    const int id = app->padEvents[0].pad;
    EXPECT_EQ(app->attachedPads.count(id), 1u);

    app->padEvents.clear();
    pad.Set(SDL_CONTROLLER_BUTTON_A, true);
    pad.Set(SDL_CONTROLLER_BUTTON_A, false);
    pad.Set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    pad.Set(SDL_CONTROLLER_BUTTON_START, true);
    // The expected list shows the stick arriving as two events, X first and then Y. Each event
    // carries both axes' current values, so the first reads 20000 0.
    pad.Stick(20000, -30000);
    LinuxProcessEvents();
    std::vector<std::string> seen;
    for (const InputEvent& e : app->padEvents) {
        EXPECT_EQ(e.pad, id);
        seen.push_back(Describe(e));
    }
    const std::vector<std::string> expected = {
        "down " + std::to_string(PAD_BUTTON_A),
        "up " + std::to_string(PAD_BUTTON_A),
        "down " + std::to_string(PAD_BUTTON_DPAD_LEFT),
        "down " + std::to_string(PAD_BUTTON_START),
        "stick 20000 0",
        "stick 20000 -30000",
    };
    EXPECT_EQ(seen, expected);
    // The D-pad drives the widgets as the arrow keys do (A as Return).
    EXPECT_NE(std::find(widget.log.begin(), widget.log.end(), "KeyDown 37"), widget.log.end());

    app->padEvents.clear();
    pad.Detach();
    LinuxProcessEvents();
    // SDL lets go of what was held first; the pad's going comes last.
    seen.clear();
    for (const InputEvent& e : app->padEvents) seen.push_back(Describe(e));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "removed") << ::testing::PrintToString(seen);
    // Removal also drops the pad's id from attachedPads.
    EXPECT_TRUE(app->attachedPads.empty());

    // Plugged in again, it is a pad again.
    app->padEvents.clear();
    // A second VirtualPad attaches when constructed and must arrive as exactly one added event.
    VirtualPad again;
    LinuxProcessEvents();
    ASSERT_EQ(app->padEvents.size(), 1u);
    EXPECT_EQ(Describe(app->padEvents[0]), "added");
    again.Detach();
    LinuxProcessEvents();
    // The gamepad service is stopped again here, because it was started inside this test.
    LinuxStopGamepads();
}

// Events pushed for a pad that was never attached (or has gone) are passed over, and a
// key held down arrives with its repeats marked.
TEST_F(PlatformAppTest, StrayPadEventsAreIgnoredAndKeyRepeatsAreMarked) {
    app->padEvents.clear();
    SDL_Event event{};
    event.cbutton.type = SDL_CONTROLLERBUTTONDOWN;
    // No pad has been attached under this id, so its button, axis and removal events must all be
    // passed over without a pad event.
    event.cbutton.which = 4321;
    event.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    Send(event);
    SDL_Event axis{};
    axis.caxis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 4321;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    axis.caxis.value = -32768;
    Send(axis);
    SDL_Event removed{};
    removed.cdevice.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 4321;
    Send(removed);
    EXPECT_TRUE(app->padEvents.empty());

    // Return held through a dialog's answer: the repeats reach the focused widget but
    // never answer a dialog (the widget here has no dialog over it, so it sees both).
    widget.log.clear();
    SDL_Event key{};
    key.key.type = SDL_KEYDOWN;
    key.key.windowID = WindowID();
    key.key.state = SDL_PRESSED;
    // A repeat value of 1 marks the event as an auto-repeat. The focused widget still logs KeyDown
    // 13 for it.
    key.key.repeat = 1;
    key.key.keysym.scancode = SDL_SCANCODE_RETURN;
    Send(key);
    EXPECT_EQ(widget.log, std::vector<std::string>{"KeyDown 13"});
}

}  // namespace
}  // namespace Vela
