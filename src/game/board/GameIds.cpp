// The image file names by id: the one table the game loads from and the tests check.
#include "game/board/GameIds.h"

namespace Vela {

// Each name sits at the position of its ImageId, so this list must keep the enum's order exactly.
// Its declared size IMAGE_COUNT makes the compiler refuse extra names. A missing name, though,
// leaves the last entries null by aggregate initialisation. Two swapped names would load each
// other's picture with no error.
const char* const IMAGE_NAMES[IMAGE_COUNT] = {
    "saltreachtitle", "titleeyeglow",   "smsparkle",    "backdrop",
    "font1",          "font2",          "titlefont",    "dialog",
    "dialogwood",     "editbox",        "pirate",       "goodship",
    "islands",        "rubble",         "redpirate",    "whirl",
    "monster",        "scorefont",      "buttonstrip",  "eyeglow",
    "dialogskull",    "dbuttonblack",   "yesno",        "greenbar",
    "slidertrack",    "sliderthumb",    "unchecked",    "checked",
    "optionback",     "optionsbutton",  "mermaids",     "cannon",
    "extralife",      "bonusback",      "bonuschest",   "bonusx",
    "goodshipwhirl",  "bluepirate",     "bonusship",    "introscreen",
    "introwheels",    "introbuttons",   "grid",         "mediumfont",
    "cannonshadow",   "cannonblast",    "wake",         "wakebright",
    "highscorepanel", "gameover",       "dbuttonwood",  "piratehead",
    "pirateeye",      "piratemouth2",   "piratemouth3", "piratemouth4",
    "piratemouth5",   "tutfont",        "next",         "arrowvert",
    "arrowdiag",      "crosshair",      "cursorshovel", "difflevel",
    "whirlappear",    "whirldisappear", "light",        "internethighscore",
    "enemyarrows",    "grave",          "dbuttonclear", "cursor1",
    "pointer2",       "overhand",       "typer",
};

}  // namespace Vela
