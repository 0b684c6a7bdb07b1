// Replaying a recorded game: the same seed and the same input events, each dispatched in
// the update step it was recorded in, through the application into a board, give the same
// board every time; without the events the game goes otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "FakeGameApp.h"
#include "framework/app/VelaApp.h"
#include "framework/port/InputEvent.h"
#include "framework/widgets/WidgetManager.h"

namespace Vela {
namespace {

struct RecordedEvent {
    int step;  // the update step before which the event arrived
    InputEvent event;
};

constexpr int kBoardX = 173;

RecordedEvent Key(int step, InputEvent::Kind kind, int keyCode) {
    InputEvent event;
    event.kind = kind;
    event.keyCode = keyCode;
    return {step, event};
}

// A mouse event over the middle of a square of the sea.
RecordedEvent Mouse(int step, InputEvent::Kind kind, int col, int row, int buttons) {
    InputEvent event;
    event.kind = kind;
    event.x = kBoardX + Board::GetXAt(col) + 20;
    event.y = Board::GetYAt(row) + 12 + 20;
    event.buttons = buttons;
    return {step, event};
}

// A short game: sail east and south by the keys, fire, then hover and click around the
// middle of the sea, and fire again from the keypad.
const std::vector<RecordedEvent> kRecording = {
    Key(10, InputEvent::KEY_DOWN, KEYCODE_RIGHT),
    Key(60, InputEvent::KEY_UP, KEYCODE_RIGHT),
    Key(200, InputEvent::KEY_DOWN, KEYCODE_SPACE),
    Key(230, InputEvent::KEY_UP, KEYCODE_SPACE),
    Key(400, InputEvent::KEY_DOWN, KEYCODE_DOWN),
    Key(440, InputEvent::KEY_UP, KEYCODE_DOWN),
    Mouse(600, InputEvent::MOUSE_MOVE, 5, 5, 0),
    Mouse(620, InputEvent::MOUSE_MOVE, 6, 5, 0),
    Mouse(640, InputEvent::MOUSE_DOWN, 6, 5, InputEvent::BUTTON_LEFT),
    Mouse(642, InputEvent::MOUSE_UP, 6, 5, InputEvent::BUTTON_LEFT),
    Key(800, InputEvent::KEY_DOWN, KEYCODE_NUMPAD5),
    Key(830, InputEvent::KEY_UP, KEYCODE_NUMPAD5),
    Key(1000, InputEvent::KEY_DOWN, KEYCODE_HOME),
    Key(1040, InputEvent::KEY_UP, KEYCODE_HOME),
};
constexpr int kSteps = 1500;

// Plays the recording from the seed and describes the board it leaves, with the next
// number the random generator would give.
std::string Replay(unsigned seed, const std::vector<RecordedEvent>& recording) {
    FakeGameApp host;
    host.skillLevel = 3;
    host.autoAdvance = true;
    host.AddTestAnims();
    VelaApp app;
    app.widgetManager = new WidgetManager(&app);

    srandom(seed);
    Board board(&host);
    host.board = &board;
    board.Resize(kBoardX, 0, 467, 480);
    app.widgetManager->AddWidget(&board);

    size_t next = 0;
    for (int step = 0; step < kSteps; ++step) {
        for (; next < recording.size() && recording[next].step == step; ++next)
            app.DispatchInputEvent(recording[next].event);
        app.widgetManager->UpdateFrame();
    }

    std::string state;
    for (const std::string& row : SeaPicture(board)) state += row + "\n";
    state += "level " + std::to_string(board.level) + " score " + std::to_string(board.score) +
             " lives " + std::to_string(board.lives) + " phase " + std::to_string(board.phase) +
             " ship " + std::to_string(board.shipCol) + "," + std::to_string(board.shipRow) +
             " heading " + std::to_string(board.shipHeading) + " sounds " +
             std::to_string(host.sounds.size()) + " next draw " + std::to_string(board.Random());
    app.widgetManager->RemoveWidget(&board);
    host.board = nullptr;
    return state;
}

TEST(Replay, TheSameRecordingFromTheSameSeedGivesTheSameBoard) {
    for (unsigned seed : {1u, 77u, 4242u}) {
        std::string first = Replay(seed, kRecording);
        EXPECT_EQ(Replay(seed, kRecording), first) << "seed " << seed;
        // The recording steers the game: without it the board ends otherwise.
        EXPECT_NE(Replay(seed, {}), first) << "seed " << seed;
    }
}

}  // namespace
}  // namespace Vela
