// The layers of the board's picture, shared by the BoardDraw*.cpp files. Board::Draw
// paints them in order; each reads the board and draws through the context it is given.
#pragma once

#include <vector>

#include "graphics/Color.h"
#include "graphics/Rect.h"

namespace Vela {

class Board;
class GhostSheet;
class Graphics;
class Image;
class SeaCache;

namespace BoardLayers {

// The sea is drawn this far below the widget's top; GetRowAt undoes it.
constexpr int kSeaShift = 12;
// Updates per frame of a ship's sheet.
constexpr int kShipFrameUpdates = 14;
// Updates per step of a ghost ship's bobbing.
constexpr int kGhostBobUpdates = 7;
// Updates per frame of the islands' and the wrecks' swell.
constexpr int kIslandFrameUpdates = 14;
constexpr int kWreckFrameUpdates = 30;
// The start hint blinks off and on every this many updates, and goes after the last one.
constexpr int kHintBlinkUpdates = 38;
constexpr int kHintLastUpdate = 700;

// --- Small drawing tools ---
// Draws image at (x, y) through a copy of g narrowed to clip; g itself is unchanged.
// This is how one cell of a sheet is shown: the clip is the cell's place on the board
// and the sheet is drawn offset so that the cell falls into it.
void DrawClipped(Graphics* g, Image* image, const TRect<int>& clip, int x, int y);
// Cell (column, row) of a sheet of cellW x cellH cells, placed with its corner at (x, y).
void DrawCell(Graphics* g, Image* image, int x, int y, int cellW, int cellH, int column, int row);
// Images drawn from now on are multiplied by color.
void Tint(Graphics* g, const Color& color);
void TintOff(Graphics* g);
// The game's image of that id, or null before the application has loaded it.
Image* BoardImage(const Board& board, int id);

// --- Overlays (BoardDrawOverlays.cpp) ---
// The squares that threaten a move safe moves refused, blinking red while the flash lasts.
void DrawThreatFlash(const Board& board, Graphics* g);

// --- The sea (BoardDrawSea.cpp) ---
void DrawBackdrop(const Board& board, Graphics* g);
// The alpha of the fade-in of a new level or the fade-out after a game over; -1 when
// neither runs.
int FadeAlpha(const Board& board);
// The fade as a tint over what is drawn next (and the colour white).
void ApplyFade(const Board& board, Graphics* g);
void DrawGrid(const Board& board, Graphics* g);
// The backdrop with the grid over it, from the board's cache; null when the images
// cannot be composed.
Image* ComposeSea(const Board& board, SeaCache& cache);
// The backdrop, the background animations and the grid, from the composed picture: g is
// the widget's context, sea the one shifted to the sea.
void DrawComposedSea(const Board& board, Image* composed, Graphics* g, Graphics* sea);
void DrawWhirlpools(const Board& board, Graphics* g);
void DrawIslandsAndWrecks(const Board& board, Graphics* g);

// --- Ships (BoardDrawShips.cpp) ---
void DrawPlayerShip(const Board& board, Graphics* g);
// The ghost ship is drawn from ghostSheet, made from its ship sheet on first use.
void DrawEnemies(const Board& board, Graphics* g, GhostSheet& ghostSheet);
// How far the ghost ship of that animation counter is drawn below its square: a
// triangle wave from -4 to 4 pixels.
int GhostBob(int frame);

// --- Effects (BoardDrawEffects.cpp) ---
// The running animations of one layer: under the grid (background) or over the ships.
void DrawAnims(const Board& board, Graphics* g, bool background);
// Where the running animations of one layer draw now, in sea coordinates.
std::vector<TRect<int>> AnimBounds(const Board& board, bool background);
void DrawCannonballs(const Board& board, Graphics* g);

// --- Arrows and hints (BoardDrawArrows.cpp) ---
void DrawHoverArrows(Board& board, Graphics* g);
// The keys' or pad's aim: a lit square, with the move arrow or crosshairs on the sea.
void DrawAimSquare(Board& board, Graphics* g);
void DrawStartHint(Board& board, Graphics* g);
// The square the start hint's arrow points at, update by update.
void StartHintSquare(int updateCnt, int& col, int& row);
// Updates from updateCnt until the start hint's arrow moves to its next square (a large
// number after its last).
int UpdatesToNextHintSquare(int updateCnt);

// --- Overlays in widget coordinates (BoardDrawOverlays.cpp) ---
void DrawExtraLifeBanner(const Board& board, Graphics* g);
void DrawGameOverPicture(const Board& board, Graphics* g);

}  // namespace BoardLayers
}  // namespace Vela
