// The fake game application and the sea pictures of the board tests.
#include "FakeGameApp.h"

#include <algorithm>

#include "framework/widgets/Widget.h"

namespace Vela {

FakeGameApp::FakeGameApp() = default;

// The fake owns every widget handed to SafeDeleteWidget and deletes them only here.
FakeGameApp::~FakeGameApp() {
    for (Widget* widget : deferredDeletes) delete widget;
}

void FakeGameApp::LevelWon() {
    ++nextLevelCalls;
    // With autoAdvance and a board set, the next level starts inside the board's own call rather
    // than later.
    if (autoAdvance && board)
        board->DoNextLevel();
}

// Counts the plays of id with any pan, with or without one.
int FakeGameApp::CountSound(int id) const {
    return static_cast<int>(
        std::count_if(sounds.begin(), sounds.end(),
                      [id](const std::pair<int, int>& s) { return s.first == id; }));
}

void FakeGameApp::AddTestAnims(int explodeFrames, int explodeDuration) {
    auto add = [this](const std::string& name, int alignX, int alignY, bool loop, int frames,
                      int duration) {
        // operator[] creates the entry or reuses an existing one, and the reset to Anim{} keeps a
        // second call from appending frames twice.
        Anim& a = anims[name];
        a = Anim{};
        a.alignX = alignX;
        a.alignY = alignY;
        a.loop = loop;
        // Frames lie side by side in one 40-pixel strip; EXPLODE with the defaults gets frames at
        // x = 0, 40 and 80, each lasting 5.
        for (int i = 0; i < frames; ++i) a.frames.push_back(AnimFrame{i * 40, 0, 40, 40, duration});
    };
    add("EXPLODE", 0, 0, false, explodeFrames, explodeDuration);
    add("SPLASH", 2, 2, false, 4, 3);
    add("GHOST", 1, 1, false, 5, 4);
    add("WAKE", 1, 0, false, 4, 4);
    add("WAKEDIM", 1, 0, false, 4, 4);
    add("WAVE2", 0, 1, false, 6, 5);
    add("SPARKLE", 2, 1, false, 4, 3);
    add("PIXELLIGHT", 1, 1, false, 3, 4);
    add("PIXELDARK", 1, 1, false, 3, 4);
    add("BLOTCH", 2, 2, false, 8, 6);
}

void SetSea(Board& board, const std::vector<std::string>& picture, int shipHeading) {
    // Clears everything the picture can describe, plus projectiles and effects, so only what the
    // picture shows remains.
    board.DeleteEnemies();
    board.DeleteWhirls();
    board.DeleteProjectiles();
    board.DeleteAnims();
    for (auto& column : board.islands)
        for (int& cell : column) cell = 0;
    for (auto& column : board.wrecks)
        for (int& cell : column) cell = 0;
    std::vector<std::string> rows;
    // Drops spaces, so "S . #" reads the same as "S.#".
    for (const std::string& line : picture) {
        std::string squares;
        for (char ch : line)
            if (ch != ' ')
                squares.push_back(ch);
        rows.push_back(squares);
    }
    // Rows and columns past BOARD_SQUARES are ignored; squares a short picture leaves out stay
    // empty.
    for (int row = 0; row < BOARD_SQUARES && row < static_cast<int>(rows.size()); ++row) {
        for (int col = 0; col < BOARD_SQUARES && col < static_cast<int>(rows[row].size()); ++col) {
            char ch = rows[row][col];
            int kind = -1;
            // '.' and any unknown character fall to default and leave the square as open sea.
            switch (ch) {
                case 'S':
                    board.shipCol = board.shipDestCol = col;
                    board.shipRow = board.shipDestRow = row;
                    break;
                case '#':
                    board.islands[col][row] = 1;
                    break;
                case 'x':
                    board.wrecks[col][row] = 1;
                    break;
                case '@':
                case 'o': {
                    Whirlpool* w = new Whirlpool;
                    w->col = col;
                    w->row = row;
                    w->active = ch == '@';
                    board.whirlpools.push_back(w);
                    break;
                }
                case 'r':
                    kind = ENEMY_RED_PIRATE;
                    break;
                case 'c':
                    kind = ENEMY_CRIMSON_PIRATE;
                    break;
                case 'b':
                    kind = ENEMY_BLUE_PIRATE;
                    break;
                case 'g':
                    kind = ENEMY_GHOST_SHIP;
                    break;
                case 'm':
                    kind = ENEMY_SEA_MONSTER;
                    break;
                default:
                    break;
            }
            // Enemies are appended as their squares are read, which gives the reading order stated
            // in the header.
            if (kind >= 0)
                board.enemies.push_back(NewEnemy(kind, col, row));
        }
    }
    // The ship ends up at rest, afloat and facing shipHeading, with the board waiting for the
    // player's move.
    board.shipHeading = board.shipTargetHeading = shipHeading;
    board.shipStep = 0;
    board.shipSunk = false;
    board.phase = PHASE_PLAYER;
}

std::vector<std::string> SeaPicture(const Board& board) {
    std::vector<std::string> rows(BOARD_SQUARES, std::string(BOARD_SQUARES, '.'));
    for (int col = 0; col < BOARD_SQUARES; ++col)
        for (int row = 0; row < BOARD_SQUARES; ++row) {
            // An island wins over a wreck on the same square, since it is checked first.
            if (board.islands[col][row])
                rows[row][col] = '#';
            else if (board.wrecks[col][row])
                rows[row][col] = 'x';
        }
    // The ship is drawn before the enemies, so an enemy sharing its square replaces the 'S';
    // anything off the board is skipped.
    if (Board::OnBoard(board.shipCol, board.shipRow))
        rows[board.shipRow][board.shipCol] = 'S';
    // Indexed directly by e->kind, so every kind must be 0 to 4, in the order r, c, m, b, g.
    static const char letters[] = {'r', 'c', 'm', 'b', 'g'};
    for (Enemy* e : board.enemies)
        if (Board::OnBoard(e->col, e->row))
            rows[e->row][e->col] = letters[e->kind];
    return rows;
}

}  // namespace Vela
