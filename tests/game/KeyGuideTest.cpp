// The key guide against the keys the board really reads, and the places that show it:
// --help and the manual page.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/widgets/KeyCode.h"
#include "game/CommandLine.h"
#include "game/board/GameIds.h"
#include "game/board/KeyBindings.h"
#include "game/board/KeyGuide.h"

namespace Vela {
namespace {

std::set<int> GuideCodes(const std::vector<KeyGuideRow>& guide, KeyGuideRow::Kind kind) {
    std::set<int> codes;
    for (const KeyGuideRow& row : guide)
        if (row.kind == kind)
            codes.insert(row.codes.begin(), row.codes.end());
    return codes;
}

// The keys that hold each way of the board's key table: its arrow, the keypad digits on
// that side and the corner keys that include it.
const std::set<int> kSideKeys[4] = {
    {KEYCODE_LEFT, KEYCODE_END, KEYCODE_HOME, KEYCODE_NUMPAD1, KEYCODE_NUMPAD4, KEYCODE_NUMPAD7},
    {KEYCODE_RIGHT, KEYCODE_PRIOR, KEYCODE_NEXT, KEYCODE_NUMPAD3, KEYCODE_NUMPAD6, 105},
    {KEYCODE_UP, KEYCODE_HOME, KEYCODE_PRIOR, KEYCODE_NUMPAD7, KEYCODE_NUMPAD8, 105},
    {KEYCODE_DOWN, KEYCODE_END, KEYCODE_NEXT, KEYCODE_NUMPAD1, KEYCODE_NUMPAD2, KEYCODE_NUMPAD3},
};

// The default bindings hold each side with exactly the keys of the table: an action's
// keys count for west when the action heads west, and so on.
TEST(KeyGuide, DefaultBindingsAreTheBoardsKeyTable) {
    const KeyBindings defaults = KeyBindings::Defaults();
    std::set<int> sides[4];
    for (int action = ACTION_NORTH; action <= ACTION_NORTH_WEST; ++action) {
        const GameActionInfo& info = ActionInfo(action);
        for (int key : defaults.Keys(action)) {
            if (info.dx < 0)
                sides[0].insert(key);
            if (info.dx > 0)
                sides[1].insert(key);
            if (info.dy < 0)
                sides[2].insert(key);
            if (info.dy > 0)
                sides[3].insert(key);
        }
    }
    for (int side = 0; side < 4; ++side) EXPECT_EQ(sides[side], kSideKeys[side]) << side;
    const std::vector<int>& fire = defaults.Keys(ACTION_FIRE);
    EXPECT_EQ(std::set<int>(fire.begin(), fire.end()),
              (std::set<int>{KEYCODE_SPACE, KEYCODE_NUMPAD5, KEYCODE_NUMPAD0, KEYCODE_INSERT}));
}

TEST(KeyGuide, NamesExactlyTheKeysBound) {
    KeyBindings bindings = KeyBindings::Defaults();
    for (bool rebound : {false, true}) {
        SCOPED_TRACE(rebound ? "rebound" : "defaults");
        if (rebound) {
            ASSERT_EQ(bindings.Rebind(ACTION_NORTH, 'W'), KeyBindings::REBOUND);
            ASSERT_EQ(bindings.Rebind(ACTION_FIRE, 'F'), KeyBindings::REBOUND);
        }
        const std::vector<KeyGuideRow> guide = KeyGuide(bindings);
        std::set<int> sail, fire;
        for (int action = ACTION_NORTH; action <= ACTION_NORTH_WEST; ++action)
            sail.insert(bindings.Keys(action).begin(), bindings.Keys(action).end());
        fire.insert(bindings.Keys(ACTION_FIRE).begin(), bindings.Keys(ACTION_FIRE).end());
        EXPECT_EQ(GuideCodes(guide, KeyGuideRow::SAIL), sail);
        EXPECT_EQ(GuideCodes(guide, KeyGuideRow::FIRE), fire);
        EXPECT_EQ(GuideCodes(guide, KeyGuideRow::DIALOG),
                  (std::set<int>{KEYCODE_RETURN, KEYCODE_ESCAPE}));
    }
}

// The rows read as the keyboard's legend with the defaults, and name each key of a
// rebound action in its place.
TEST(KeyGuide, RowsReadAsThePlayerExpects) {
    const std::vector<KeyGuideRow> defaults = KeyGuide();
    EXPECT_EQ(defaults[0].keys, "Up, Down, Left, Right, keypad 8 2 4 6");
    EXPECT_EQ(defaults[1].keys, "Home, Page Up, End, Page Down, keypad 7 9 1 3");
    EXPECT_EQ(defaults[2].keys, "Space, Insert, keypad 5, keypad 0");
    KeyBindings bindings = KeyBindings::Defaults();
    bindings.Rebind(ACTION_NORTH, 'W');
    bindings.Rebind(ACTION_FIRE, KEYCODE_F1 + 1);
    const std::vector<KeyGuideRow> rebound = KeyGuide(bindings);
    EXPECT_EQ(rebound[0].keys, "W, Down or keypad 2, Left or keypad 4, Right or keypad 6");
    EXPECT_EQ(rebound[2].keys, "F2");
}

std::string ManualPage() {
    std::ifstream file(std::string(SALTREACH_TEST_DIR) + "../dist/saltreach.6.in");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(KeyGuide, HelpAndTheManualPageListEveryRow) {
    const std::string usage = CommandLineUsage("saltreach");
    const std::string manual = ManualPage();
    ASSERT_FALSE(manual.empty()) << "the manual page is read from the source tree";
    for (const KeyGuideRow& row : KeyGuide()) {
        SCOPED_TRACE(row.keys);
        EXPECT_NE(usage.find(row.keys), std::string::npos);
        EXPECT_NE(manual.find(row.keys), std::string::npos);
        EXPECT_NE(usage.find(row.action), std::string::npos);
    }
}

}  // namespace
}  // namespace Vela
