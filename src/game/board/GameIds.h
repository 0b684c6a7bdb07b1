// GameIds: the game's numbers in one place: images, sounds, dialogs, buttons,
// warnings, cursors, music positions, the keys the board reads and the tutorial's
// steps. The values are positions in the game's resource tables and ids that stored
// settings and dialogs rely on; never renumber them.
#pragma once

#include "framework/widgets/KeyCode.h"

namespace Vela {

// Positions in the image name table, IMAGE_NAMES.
enum ImageId {
    IMAGE_SALTREACHTITLE = 0,
    IMAGE_TITLEEYEGLOW = 1,
    IMAGE_SMSPARKLE = 2,
    IMAGE_BACKDROP = 3,
    IMAGE_FONT1 = 4,
    IMAGE_FONT2 = 5,
    IMAGE_TITLEFONT = 6,
    IMAGE_DIALOG = 7,
    IMAGE_DIALOGWOOD = 8,
    IMAGE_EDITBOX = 9,
    IMAGE_PIRATE = 10,
    IMAGE_GOODSHIP = 11,
    IMAGE_ISLANDS = 12,
    IMAGE_RUBBLE = 13,
    IMAGE_REDPIRATE = 14,
    IMAGE_WHIRL = 15,
    IMAGE_MONSTER = 16,
    IMAGE_SCOREFONT = 17,
    IMAGE_BUTTONSTRIP = 18,
    IMAGE_EYEGLOW = 19,
    IMAGE_DIALOGSKULL = 20,
    IMAGE_DBUTTONBLACK = 21,
    IMAGE_YESNO = 22,
    IMAGE_GREENBAR = 23,
    IMAGE_SLIDERTRACK = 24,
    IMAGE_SLIDERTHUMB = 25,
    IMAGE_UNCHECKED = 26,
    IMAGE_CHECKED = 27,
    IMAGE_OPTIONBACK = 28,
    IMAGE_OPTIONSBUTTON = 29,
    IMAGE_MERMAIDS = 30,
    IMAGE_CANNON = 31,
    IMAGE_EXTRALIFE = 32,
    IMAGE_BONUSBACK = 33,
    IMAGE_BONUSCHEST = 34,
    IMAGE_BONUSX = 35,
    IMAGE_GOODSHIPWHIRL = 36,
    IMAGE_BLUEPIRATE = 37,
    IMAGE_BONUSSHIP = 38,
    IMAGE_INTROSCREEN = 39,
    IMAGE_INTROWHEELS = 40,
    IMAGE_INTROBUTTONS = 41,
    IMAGE_GRID = 42,
    IMAGE_MEDIUMFONT = 43,
    IMAGE_CANNONSHADOW = 44,
    IMAGE_CANNONBLAST = 45,
    IMAGE_WAKE = 46,
    IMAGE_WAKEBRIGHT = 47,
    IMAGE_HIGHSCOREPANEL = 48,
    IMAGE_GAMEOVER = 49,
    IMAGE_DBUTTONWOOD = 50,
    IMAGE_PIRATEHEAD = 51,
    IMAGE_PIRATEEYE = 52,
    IMAGE_PIRATEMOUTH2 = 53,
    IMAGE_PIRATEMOUTH3 = 54,
    IMAGE_PIRATEMOUTH4 = 55,
    IMAGE_PIRATEMOUTH5 = 56,
    IMAGE_TUTFONT = 57,
    IMAGE_NEXT = 58,
    IMAGE_ARROWVERT = 59,
    IMAGE_ARROWDIAG = 60,
    IMAGE_CROSSHAIR = 61,
    IMAGE_CURSORSHOVEL = 62,
    IMAGE_DIFFLEVEL = 63,
    IMAGE_WHIRLAPPEAR = 64,
    IMAGE_WHIRLDISAPPEAR = 65,
    IMAGE_LIGHT = 66,
    IMAGE_INTERNETHIGHSCORE = 67,
    IMAGE_ENEMYARROWS = 68,
    IMAGE_GRAVE = 69,
    IMAGE_DBUTTONCLEAR = 70,
    IMAGE_CURSOR1 = 71,
    IMAGE_POINTER2 = 72,
    IMAGE_OVERHAND = 73,
    IMAGE_TYPER = 74,
    IMAGE_COUNT = 75,
};

// The file name of each image, under images/ and without its extension, by id.
extern const char* const IMAGE_NAMES[IMAGE_COUNT];

// Positions in the sound name table (SRApp::mSoundNames).
enum SoundId {
    SOUND_CLICK = 0,
    SOUND_MOVEEVIL = 1,
    SOUND_MOVEGOOD = 2,
    SOUND_BOOM = 3,
    SOUND_EXPLODE = 4,
    SOUND_EXPLODE2 = 5,
    SOUND_BONUSDIG = 6,
    SOUND_BONUSGRAVES = 7,
    SOUND_WHIRLOUT = 8,
    SOUND_WHIRLIN = 9,
    SOUND_SINK = 10,
    SOUND_REAPPEAR = 11,
    SOUND_BONUSSHIP = 12,
    SOUND_MONSTER = 13,
    SOUND_TALKDAVYJONESLOCKER = 14,
    SOUND_TALKWELCOMETOSALTREACH = 15,
    SOUND_TALKARRMATEY = 16,
    SOUND_TALKWALKTHEPLANK = 17,
    SOUND_TALKLANDLUBBER = 18,
    SOUND_TALKHOISTSAIL = 19,
    SOUND_TALKALLHANDS = 20,
    SOUND_TALKAYEAYE = 21,
    SOUND_BONUSLOSE = 22,
    SOUND_COUNT = 23,
    // The game's "no": the falling wah of a lost bonus level, also for a refused move or name.
    SOUND_REFUSED = SOUND_BONUSLOSE,
};

// Dialog ids in the framework's dialog registry. A dialog's first button reports
// id + 2000, its second id + 3000.
enum DialogId {
    DIALOG_NEW_GAME = 0,
    DIALOG_QUIT = 2,
    DIALOG_OPTIONS = 4,
    DIALOG_NEXT_LEVEL = 5,
    DIALOG_RECORD_SCORE = 10,
    DIALOG_HIGH_SCORES = 12,
    DIALOG_NO_WINDOWED_MODE = 13,
    DIALOG_BONUS_LEVEL = 14,
    DIALOG_WARNING = 15,
    DIALOG_ABANDON_SAVE = 16,  // "Abandon the saved game?" before a new game
    DIALOG_CONTROLS = 17,
    // Where a saved replay went, or why it could not be saved.
    DIALOG_REPLAY_SAVED = 20,
    // The end of a replay (its result), or why a recorded game cannot be replayed.
    DIALOG_REPLAY = 21,
};

enum ControlButtonId { BUTTON_NEW_GAME = 10, BUTTON_OPTIONS = 12, BUTTON_QUIT = 14 };

// How fast the sailing and the explosions play; the rules and their chance are the same at
// every speed. Stored in the settings under "AnimationSpeed".
enum AnimationSpeed {
    ANIMATION_NORMAL = 0,
    ANIMATION_FAST = 1,
    ANIMATION_INSTANT = 2,
    ANIMATION_SPEED_COUNT = 3
};

enum WarningType {
    WARN_BLUE_PIRATE = 0,
    WARN_GHOST_SHIP = 1,
    WARN_SEA_MONSTER = 2,
    WARN_WHIRLPOOLS = 3
};

// The game's own cursor number beside the framework's 0..3.
constexpr int CURSOR_SHOVEL = 4;

// Positions in the music module (music/game.it) for each moment of the game, as
// SRApp::DoMusic takes them. DoMusic alternates between two slots; a switch without
// fading is always called twice in a row: the second call stops the first and starts
// the same position again in the other slot, so the slot in use ends where it began
// and the next fade leaves from the slot the game expects.
enum MusicPosition {
    // Ordinary level n plays MUSIC_LEVEL_FIRST + (n - 1) mod MUSIC_LEVEL_TUNES.
    MUSIC_LEVEL_FIRST = 0,
    MUSIC_LEVEL_TUNES = 11,
    MUSIC_LEVEL_COMPLETE = 12,
    MUSIC_GAME_OVER = 14,
    MUSIC_BONUS_CHEST_FOUND = 16,
    MUSIC_BONUS_LOST = 18,
    MUSIC_TUTORIAL = 20,
    MUSIC_TITLE = 22,
    MUSIC_INTRO = 25,
    MUSIC_HIGH_SCORES = 28,
    // Bonus level n (every tenth) plays MUSIC_BONUS_FIRST + (n / 10) mod MUSIC_BONUS_TUNES.
    MUSIC_BONUS_FIRST = 31,
    MUSIC_BONUS_TUNES = 4,
};

// The keypad's digits (the game's default keys, KeyBindings::Defaults).
constexpr int KEYCODE_NUMPAD1 = KEYCODE_NUMPAD0 + 1;
constexpr int KEYCODE_NUMPAD2 = KEYCODE_NUMPAD0 + 2;
constexpr int KEYCODE_NUMPAD3 = KEYCODE_NUMPAD0 + 3;
constexpr int KEYCODE_NUMPAD4 = KEYCODE_NUMPAD0 + 4;
constexpr int KEYCODE_NUMPAD5 = KEYCODE_NUMPAD0 + 5;
constexpr int KEYCODE_NUMPAD6 = KEYCODE_NUMPAD0 + 6;
constexpr int KEYCODE_NUMPAD7 = KEYCODE_NUMPAD0 + 7;
constexpr int KEYCODE_NUMPAD8 = KEYCODE_NUMPAD0 + 8;

// The tutorial's steps (Board::tutorialStep) and the action each one waits for.
enum TutorialStep {
    TUTORIAL_STEP_WELCOME = 0,       // NEXT
    TUTORIAL_STEP_MOVE_SOUTH = 1,    // sail south
    TUTORIAL_STEP_FIRE = 2,          // click the ship
    TUTORIAL_STEP_CANNON_SIDES = 3,  // NEXT
    TUTORIAL_STEP_MOVE_EAST = 4,     // sail east, luring the pirate onto the reef
    TUTORIAL_STEP_SOUTH_EAST_1 = 5,  // sail south-east, four times over: the fourth
    TUTORIAL_STEP_SOUTH_EAST_2 = 6,  // move ends in the whirlpool in the corner
    TUTORIAL_STEP_SOUTH_EAST_3 = 7,
    TUTORIAL_STEP_SOUTH_EAST_4 = 8,
    TUTORIAL_STEP_LINE_UP = 9,       // sail south
    TUTORIAL_STEP_FIRE_AGAIN = 10,   // click the ship
    TUTORIAL_STEP_BASICS_DONE = 11,  // NEXT
    TUTORIAL_STEP_EXTRA_SHIPS = 12,  // NEXT
    TUTORIAL_STEP_OPTIONS = 13,      // NEXT
    TUTORIAL_STEP_START = 14,        // the "Click here to start playing!" button
};

// The game record (Board::record): its format version, written first, and the code
// byte of each event that follows the header.
constexpr int RECORD_FORMAT_VERSION = 1;
// The product name the game record's header carries.
constexpr const char* GAME_PRODUCT_NAME = "LinuxSaltreach";
enum RecordEvent {
    RECORD_GAME_END = 0,     // then the level, the score and the ships sunk, as longs
    RECORD_COLLISION = 1,    // an enemy lost ramming a ship
    RECORD_RAN_AGROUND = 3,  // an enemy lost on an island or a wreck
    RECORD_SHOT_PIRATE = 4,  // sunk by the player's cannonball, by kind
    RECORD_SHOT_CRIMSON = 5,
    RECORD_SHOT_BLUE = 6,
    RECORD_SHOT_GHOST = 7,
    RECORD_TREASURE = 8,  // a bonus level's chest found
};

}  // namespace Vela
