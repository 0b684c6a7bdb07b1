// Scancode -> virtual-key table; keys are mapped by position, not by the character typed.
#include "platform/KeyTranslation.h"

#include "platform/Latin1Text.h"

namespace Vela {

namespace {

// One row of the lookup: a physical key and its Windows-numbered virtual-key code.
struct KeyEntry {
    SDL_Scancode scancode;
    int keyCode;
};

// Left and right modifiers share one code, as do keypad Enter and Return; the punctuation keys get
// the codes 186 to 222 by their position.
constexpr KeyEntry kNamedKeys[] = {
    {SDL_SCANCODE_BACKSPACE, 8},      {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_RETURN, 13},        {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_LSHIFT, 16},        {SDL_SCANCODE_RSHIFT, 16},
    {SDL_SCANCODE_LCTRL, 17},         {SDL_SCANCODE_RCTRL, 17},
    {SDL_SCANCODE_LALT, 18},          {SDL_SCANCODE_RALT, 18},
    {SDL_SCANCODE_PAUSE, 19},         {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_ESCAPE, 27},        {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_PAGEUP, 33},        {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_END, 35},           {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_LEFT, 37},          {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_RIGHT, 39},         {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_PRINTSCREEN, 44},   {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_DELETE, 46},        {SDL_SCANCODE_KP_MULTIPLY, 106},
    {SDL_SCANCODE_KP_PLUS, 107},      {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PERIOD, 110},    {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144}, {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_SEMICOLON, 186},    {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_COMMA, 188},        {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_PERIOD, 190},       {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192},        {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_BACKSLASH, 220},    {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_APOSTROPHE, 222},
};

// Inclusive at both ends; it relies on SDL numbering each range used below consecutively.
bool InRange(SDL_Scancode s, SDL_Scancode first, SDL_Scancode last) {
    return s >= first && s <= last;
}

}  // namespace

// The ranges are tried first and the table is searched linearly after them; e.g. SDL_SCANCODE_C
// gives 'C' (67), KP_5 gives 101, F5 gives 116, and an unlisted key gives 0.
int VirtualKeyFromScancode(SDL_Scancode scancode) {
    if (InRange(scancode, SDL_SCANCODE_A, SDL_SCANCODE_Z))
        return 'A' + (scancode - SDL_SCANCODE_A);
    // SDL orders the digit rows 1..9, 0 (as on the keyboard).
    if (scancode == SDL_SCANCODE_0)
        return '0';
    if (InRange(scancode, SDL_SCANCODE_1, SDL_SCANCODE_9))
        return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_KP_0)
        return 96;
    if (InRange(scancode, SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_9))
        return 97 + (scancode - SDL_SCANCODE_KP_1);
    if (InRange(scancode, SDL_SCANCODE_F1, SDL_SCANCODE_F12))
        return 112 + (scancode - SDL_SCANCODE_F1);
    for (const KeyEntry& entry : kNamedKeys)
        if (entry.scancode == scancode)
            return entry.keyCode;
    return 0;
}

int ControlCharacterForScancode(SDL_Scancode scancode) {
    if (!InRange(scancode, SDL_SCANCODE_A, SDL_SCANCODE_Z))
        return 0;
    // A gives 1 and Z gives 26, so Control with C types 3.
    return 1 + (scancode - SDL_SCANCODE_A);
}

std::string TypedLatin1Characters(const char* utf8) {
    // A null string is treated as empty and gives an empty result.
    return Utf8ToLatin1(utf8 ? utf8 : "");
}

}  // namespace Vela
