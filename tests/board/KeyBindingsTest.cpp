// The player's key bindings: rebinding, refusals, and the stored text read back or
// refused when damaged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/widgets/KeyCode.h"
#include "game/board/KeyBindings.h"

using namespace Vela;

// Rebind replaces all of an action's keys with the one given.
TEST(KeyBindings, RebindTakesTheKeyUnlessAnotherActionHoldsIt) {
    KeyBindings bindings = KeyBindings::Defaults();
    EXPECT_EQ(bindings.Rebind(ACTION_NORTH, 'W'), KeyBindings::REBOUND);
    EXPECT_EQ(bindings.Keys(ACTION_NORTH), std::vector<int>{'W'});
    EXPECT_EQ(bindings.ActionOf('W'), ACTION_NORTH);
    // -1 means no action holds the key.
    EXPECT_EQ(bindings.ActionOf(KEYCODE_UP), -1) << "the old keys are let go";

    // Taken: refused, naming the holder, and nothing changes.
    const KeyBindings before = bindings;
    int holder = -1;
    // The optional out-parameter receives the action that holds the key.
    EXPECT_EQ(bindings.Rebind(ACTION_FIRE, 'W', &holder), KeyBindings::KEY_TAKEN);
    EXPECT_EQ(holder, ACTION_NORTH);
    EXPECT_EQ(bindings.Rebind(ACTION_SOUTH, KEYCODE_SPACE, &holder), KeyBindings::KEY_TAKEN);
    EXPECT_EQ(holder, ACTION_FIRE);
    // Kept for the menus, or no key at all.
    for (int key : {int(KEYCODE_RETURN), int(KEYCODE_ESCAPE), int(KEYCODE_TAB), 0, -5, 300})
        EXPECT_EQ(bindings.Rebind(ACTION_HELP, key), KeyBindings::KEY_RESERVED) << key;
    // Action ids outside 0 to ACTION_COUNT - 1 are refused with the same result as reserved keys.
    EXPECT_EQ(bindings.Rebind(-1, 'Q'), KeyBindings::KEY_RESERVED);
    EXPECT_EQ(bindings.Rebind(ACTION_COUNT, 'Q'), KeyBindings::KEY_RESERVED);
    EXPECT_EQ(bindings, before);

    // An action's own key may be chosen again: it becomes the only one.
    EXPECT_EQ(bindings.Rebind(ACTION_FIRE, KEYCODE_INSERT), KeyBindings::REBOUND);
    EXPECT_EQ(bindings.Keys(ACTION_FIRE), std::vector<int>{KEYCODE_INSERT});
    // Defaults start with no key shared, and the successful rebinds above keep that rule.
    EXPECT_TRUE(bindings.NoKeyShared());
}

// Every action has at least one default key, and no key serves two actions.
TEST(KeyBindings, TheDefaultsShareNoKey) {
    const KeyBindings defaults = KeyBindings::Defaults();
    EXPECT_TRUE(defaults.NoKeyShared());
    for (int action = 0; action < ACTION_COUNT; ++action)
        EXPECT_FALSE(defaults.Keys(action).empty()) << action;
    EXPECT_EQ(defaults.ActionOf('P'), ACTION_PAUSE);
    EXPECT_EQ(defaults.ActionOf(KEYCODE_F1), ACTION_HELP);
}

// SettingText and SetFromText round-trip each action's keys.
TEST(KeyBindings, StoredTextReadsBackOrIsRefused) {
    KeyBindings bindings = KeyBindings::Defaults();
    bindings.Rebind(ACTION_EAST, 'D');
    KeyBindings read = KeyBindings::Defaults();
    for (int action = 0; action < ACTION_COUNT; ++action)
        ASSERT_TRUE(read.SetFromText(action, bindings.SettingText(action))) << action;
    EXPECT_EQ(read, bindings);
    // The stored form lists key codes in decimal, comma-separated, in binding order.
    EXPECT_EQ(bindings.SettingText(ACTION_FIRE), "32,45,101,96");

    struct Case {
        const char* text;
        bool accepted;
    };
    // Accepted: one to four codes. Refused: empty parts, signs, leading zeros, other separators or
    // characters, a repeated code, more than four codes, codes outside the key range, and values
    // too large for an int.
    const Case cases[] = {
        {"38", true},           {"38,104", true}, {"", false},       {",", false},
        {"38,", false},         {",38", false},   {"abc", false},    {"38x", false},
        {"0", false},           {"255", false},   {"-38", false},    {"13", false},
        {"27", false},          {"38,38", false}, {"1,2,3,4", true}, {"1,2,3,4,5", false},
        {"99999999999", false}, {"38;40", false}, {"0038", false},   {"3\n8", false},
    };
    for (const Case& c : cases) {
        KeyBindings target = KeyBindings::Defaults();
        EXPECT_EQ(target.SetFromText(ACTION_NORTH, c.text), c.accepted) << '"' << c.text << '"';
        if (!c.accepted) {
            // A refused text leaves the target exactly at the defaults.
            EXPECT_EQ(target, KeyBindings::Defaults()) << '"' << c.text << '"';
        }
    }
}

// Letters and digits name themselves, known keys have names, and any other code reads as "key N".
TEST(KeyBindings, KeyNames) {
    EXPECT_EQ(KeyName('W'), "W");
    EXPECT_EQ(KeyName('7'), "7");
    EXPECT_EQ(KeyName(KEYCODE_NUMPAD0 + 7), "keypad 7");
    EXPECT_EQ(KeyName(KEYCODE_F1 + 11), "F12");
    EXPECT_EQ(KeyName(KEYCODE_PRIOR), "Page Up");
    EXPECT_EQ(KeyName(19), "Pause");
    EXPECT_EQ(KeyName(250), "key 250");
}
