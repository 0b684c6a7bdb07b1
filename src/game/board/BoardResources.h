// BoardResources: the pictures, fonts and animations the board, the pirate and the
// sidebar draw with. The application loads them; they are complete once loading has
// completed, and the board's side only reads them (BoardHost::Resources).
#pragma once

#include <map>
#include <string>

#include "game/board/Anim.h"
#include "game/board/GameIds.h"

namespace Vela {

class Image;
class ImageFont;

struct BoardResources {
    Image* images[IMAGE_COUNT] = {};  // by ImageId; null until loaded
    std::map<std::string, Image*> imagesByName;
    Image* arrowImages[3][3] = {};  // the move arrows [dx + 1][dy + 1]; the centre stays null
    ImageFont* font1 = nullptr;
    ImageFont* font2 = nullptr;
    ImageFont* titleFont = nullptr;
    ImageFont* scoreFont = nullptr;
    ImageFont* yesNoFont = nullptr;
    ImageFont* mediumFont = nullptr;
    ImageFont* tutFont = nullptr;
    std::map<std::string, Anim> anims;  // the board's effects by name

    // The image of that id, or null (unknown id, or not loaded).
    Image* ImageOf(int id) const { return id >= 0 && id < IMAGE_COUNT ? images[id] : nullptr; }
    // The animation of that name, or null.
    const Anim* FindAnim(const std::string& name) const {
        auto found = anims.find(name);
        return found == anims.end() ? nullptr : &found->second;
    }
    Anim* FindAnim(const std::string& name) {
        auto found = anims.find(name);
        return found == anims.end() ? nullptr : &found->second;
    }
};

}  // namespace Vela
