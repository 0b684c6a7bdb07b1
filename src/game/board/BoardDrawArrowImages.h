// The eight move arrows the board draws toward the squares around the ship, made from
// the two arrow pictures: straight up and up-right.
#pragma once

namespace Vela {

class GraphicsHost;
class Image;
class MemoryImage;

// Fills arrows[dx + 1][dy + 1] with new images owned by the caller; the centre stays
// null. The straight arrows are the up picture transposed and mirrored, the diagonal
// ones the up-right picture mirrored; row 0 and column 0 of every derived arrow stay
// transparent. A missing or too small picture leaves its arrows transparent.
void BuildArrowImages(GraphicsHost* host, Image* arrowVert, Image* arrowDiag,
                      MemoryImage* (&arrows)[3][3]);

}  // namespace Vela
