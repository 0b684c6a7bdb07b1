// Indexed access to a colour's components.
#include "graphics/Color.h"

namespace Vela {

namespace {
// Every write through an index outside 0..3 lands in this one integer, which all colours share,
// and changes no colour.
int gColorScratch = 0;
}

int Color::operator[](int index) const {
    switch (index) {
        case 0:
            return red;
        case 1:
            return green;
        case 2:
            return blue;
        case 3:
            return alpha;
        default:
            // Reads through any other index give 0.
            return 0;
    }
}

int& Color::operator[](int index) {
    switch (index) {
        case 0:
            return red;
        case 1:
            return green;
        case 2:
            return blue;
        case 3:
            return alpha;
        default:
            return gColorScratch;
    }
}

}  // namespace Vela
