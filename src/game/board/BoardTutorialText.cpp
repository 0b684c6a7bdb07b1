// The tutorial panel's lines, by step. Steps 6 to 8 repeat step 5's advice while
// the ship works its way to the whirlpool.
#include "game/board/TutorialText.h"

namespace Vela {

// The whirlpool advice is kept as three macros so that the three rows showing it carry identical
// text. They are undefined at the end of the file, so the names stay local to it.
#define SR_WHIRL_LINE1 "Can't shake him? Keep moving south-east until you run into"
#define SR_WHIRL_LINE2 "the whirlpool in the corner. Whirlpools will teleport you to a"
#define SR_WHIRL_LINE3 "random space on the map. They're a perfect emergency escape!"

// This is the first line of each step's panel, indexed by tutorialStep. DrawTutorialPanel draws it
// at y 22 and uses the last row for any step outside 0 .. TUTORIAL_STEPS - 1. Rows beyond the
// listed initializers are zero-filled and draw as empty lines. Each entry must fit in 255
// characters plus its terminator.
const char gTutorialStr1[TUTORIAL_STEPS][256] = {
    "Set sail for adventure! The object of the game is to destroy all",
    "You control the white ship with your mouse. It can move one",
    "Good! You can see that the pirate ships move after you do. If",
    "Your cannons always fire to the left and right of your ship.",
    "Pirates always take the most direct path towards you, even if it",
    "The red pirates are smarter than the regular variety, however!",
    SR_WHIRL_LINE1,
    SR_WHIRL_LINE1,
    SR_WHIRL_LINE1,
    "",
    "Fire your cannons again by clicking on your ship. Remember",
    "Good job! Now you know the basics of Saltreach, but expect",
    "You earn an extra ship for every 1000 points you score. You",
    "Remember, you can click OPTIONS at any time to change the",
    "",
};

// This is the second line, drawn at y 43. Row i here goes with row i of the other two tables, so a
// new step needs a row in all three, at the same index.
const char gTutorialStr2[TUTORIAL_STEPS][256] = {
    "Pirate Ships on each level by shooting them with your cannons",
    "square at a time, straight or diagonally. Move south now by",
    "they collide with you, you'll lose one of your three lives!",
    "You can't shoot the pirates to your north now, but you can take",
    "causes them to collide with an island, a shipwreck, or another",
    "They will avoid obstacles.  You have to destroy them with",
    SR_WHIRL_LINE2,
    SR_WHIRL_LINE2,
    SR_WHIRL_LINE2,
    "Move south now to line the red pirate up for a broadside attack!",
    "that your cannons have a range of three squares, if they're not",
    "to see some surprises as you play, like cannon-firing pirates and",
    "can choose from 3 different difficulty levels. Harder",
    "game settings, such as sound and music levels. You can also",
    "    That's it! You're ready to take on the pirate fleet now!",
};

// This is the third line, drawn at y 64. An empty string leaves that line blank, as in the last
// row, where only the middle line holds the closing message.
const char gTutorialStr3[TUTORIAL_STEPS][256] = {
    "or luring them into reefs or collisions with each other.",
    "clicking on the square below your ship.",
    "Click on your ship now to fire broadsides with your cannons.",
    "advantage of the fact that normal pirates aren't very smart...",
    "pirate! Move to the east now to lure the pirate into the reefs.",
    "your cannons. Move your ship south-east now.",
    SR_WHIRL_LINE3,
    SR_WHIRL_LINE3,
    SR_WHIRL_LINE3,
    "",
    "blocked by an island.",
    "the dreaded Sea Serpents. Click NEXT for a few more tips.",
    "difficulty levels will earn you more points... if you survive!",
    "choose to play the game in a window or in full-screen mode.",
    "",
};

#undef SR_WHIRL_LINE1
#undef SR_WHIRL_LINE2
#undef SR_WHIRL_LINE3

}  // namespace Vela
