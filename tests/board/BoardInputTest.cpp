// Board input: clicks to moves and broadsides, hover counters, the keyboard
// table and the tutorial's click filter.
#include "BoardTestSupport.h"
#include "framework/widgets/WidgetManager.h"

using namespace Vela;

namespace {

const std::vector<std::string> kSea = {
    ". . . . . . . . . . .", ". . . . . . . . . . .", ". . . . . . . . . . .",
    ". . . . . . . . . . .", ". . . . . # . . . . .", ". . . . . S . . . . .",
    ". . . . . . . . . . .", ". . . . . . . . . . .", ". . . . . . . . . . .",
    ". . . . . . . . . . .", ". . . . . . . . . . r",
};

struct BoardInput : BoardFixture {
    WidgetManager manager{nullptr};

    void SetUp() override {
        MakeBoard(2, 31);
        manager.AddWidget(board.get());
        SetSea(*board, kSea);
        AlignToOdd();
    }
    void TearDown() override { manager.RemoveWidget(board.get()); }

    // Holds the keys for one even update and reports where the ship is going.
    void PressForOneUpdate(std::initializer_list<int> keys) {
        for (int k : keys) manager.keyDown[k] = true;
        Step(1);
        for (int k : keys) manager.keyDown[k] = false;
    }
};

}  // namespace

TEST_F(BoardInput, ClickOnANeighbourStartsTheMove) {
    Click(6, 6);
    EXPECT_EQ(board->phase, PHASE_TURNING);
    EXPECT_EQ(board->shipDestCol, 6);
    EXPECT_EQ(board->shipDestRow, 6);
    EXPECT_EQ(board->shipTargetHeading, 6);
    EXPECT_EQ(app.sounds.back(), std::make_pair(int(SOUND_MOVEGOOD), Board::GetPanAt(5)));
}

TEST_F(BoardInput, ClicksThatDoNothing) {
    Click(7, 5);  // two squares away
    Click(5, 4);  // an island
    Click(5, 7);
    board->MouseDown(Board::GetXAt(5) + 20, 5, 1);  // above the sea, row 0 by truncation
    EXPECT_EQ(board->phase, PHASE_PLAYER);
    for (int phase : {PHASE_ENEMY_MOVE, PHASE_SHIP_FIRE, PHASE_SAILING, PHASE_GAME_OVER}) {
        board->phase = phase;
        Click(6, 6);
        Click(5, 5);
        EXPECT_EQ(board->phase, phase);
    }
    board->phase = PHASE_PLAYER;
    board->shipSunk = true;
    Click(6, 6);
    EXPECT_EQ(board->phase, PHASE_PLAYER);
    EXPECT_TRUE(app.sounds.empty());
}

TEST_F(BoardInput, ClickOnTheShipDuringRespawnFiresAtOnce) {
    board->phase = PHASE_RESPAWN;
    board->shipBlink = true;
    Click(5, 5);
    EXPECT_EQ(board->phase, PHASE_SHIP_FIRE);
    EXPECT_FALSE(board->shipBlink);
    EXPECT_EQ(board->projectiles.size(), 1u);  // north is blocked by the island
}

TEST_F(BoardInput, HoverCountsUpdatesOnTheSquareUnderTheMouse) {
    board->MouseMove(SquareClickX(3), SquareClickY(2));
    EXPECT_EQ(board->hover[3][2], 1);
    Step(5);
    EXPECT_EQ(board->hover[3][2], 6);
    board->MouseMove(SquareClickX(3) + 5, SquareClickY(2));
    EXPECT_EQ(board->hover[3][2], 6);
    board->MouseMove(SquareClickX(4), SquareClickY(2));
    EXPECT_EQ(board->hover[3][2], 0);
    EXPECT_EQ(board->hover[4][2], 1);
    board->MouseMove(465, 477);  // the strips beside the sea lie on no square
    EXPECT_EQ(board->hover[4][2], 1);
    EXPECT_EQ(app.GetCursor(), 0);
}

TEST_F(BoardInput, KeyboardTable) {
    struct Case {
        std::vector<int> keys;
        int dx, dy;
    };
    const Case cases[] = {
        {{37}, -1, 0},  {{39}, 1, 0},  {{40}, 0, 1},    {{36}, -1, -1}, {{33}, 1, -1},
        {{35}, -1, 1},  {{34}, 1, 1},  {{97}, -1, 1},   {{98}, 0, 1},   {{99}, 1, 1},
        {{100}, -1, 0}, {{102}, 1, 0}, {{103}, -1, -1}, {{105}, 1, -1}, {{37, 40}, -1, 1},
    };
    for (const Case& c : cases) {
        SetSea(*board, kSea);
        for (int k : c.keys) manager.keyDown[k] = true;
        Step(2);
        for (int k : c.keys) manager.keyDown[k] = false;
        EXPECT_EQ(board->phase, PHASE_TURNING) << c.keys[0];
        EXPECT_EQ(board->shipDestCol - board->shipCol, c.dx) << c.keys[0];
        EXPECT_EQ(board->shipDestRow - board->shipRow, c.dy) << c.keys[0];
        EXPECT_EQ(app.sounds.back().second, Board::GetPanAt(5 + c.dx));
    }
}

TEST_F(BoardInput, OppositeKeysCancelAndBlockedMovesFallBackToFire) {
    manager.keyDown[37] = manager.keyDown[39] = true;
    Step(2);
    EXPECT_EQ(board->phase, PHASE_PLAYER);
    manager.keyDown[37] = manager.keyDown[39] = false;
    manager.keyDown[38] = true;  // up: the island
    Step(2);
    EXPECT_EQ(board->phase, PHASE_PLAYER);
    manager.keyDown[32] = true;
    Step(2);
    EXPECT_EQ(board->phase, PHASE_SHIP_FIRE);
}

TEST_F(BoardInput, FireKeys) {
    for (int key : {32, 101, 96, 45}) {
        SetSea(*board, kSea);
        PressForOneUpdate({key});
        if (board->phase != PHASE_SHIP_FIRE)
            PressForOneUpdate({key});
        EXPECT_EQ(board->phase, PHASE_SHIP_FIRE) << key;
    }
}

TEST_F(BoardInput, NoKeyActsWhileADialogIsOpen) {
    app.dialogCount = 1;
    manager.keyDown[39] = manager.keyDown[32] = true;
    Step(4);
    EXPECT_EQ(board->phase, PHASE_PLAYER);
}

TEST_F(BoardInput, TutorialNextBoxAndCursor) {
    app.tutorialMode = true;
    board->DoNextLevel();
    ASSERT_EQ(board->tutorialStep, 0);
    Click(6, 6);  // anything but NEXT does nothing
    Click(5, 5);
    EXPECT_EQ(board->phase, PHASE_PLAYER);
    EXPECT_EQ(board->tutorialStep, 0);
    int x = Board::GetXAt(8) + 10;
    board->MouseMove(x, 80);
    EXPECT_EQ(app.GetCursor(), 0);  // the cursor's box starts at 84
    board->MouseMove(x, 90);
    EXPECT_EQ(app.GetCursor(), 1);
    board->MouseDown(x, 80, 1);  // clicks count from 80
    EXPECT_EQ(board->tutorialStep, 1);
    board->MouseDown(x, 80, 1);  // step 1 wants a move south, not NEXT
    EXPECT_EQ(board->tutorialStep, 1);
}

TEST_F(BoardInput, TutorialStepOneTakesOnlyTheMoveSouth) {
    app.tutorialMode = true;
    board->DoNextLevel();
    board->tutorialStep = 1;
    Click(6, 5);
    EXPECT_EQ(board->phase, PHASE_PLAYER);
    EXPECT_EQ(board->tutorialStep, 1);
    Click(5, 6);
    EXPECT_EQ(board->phase, PHASE_TURNING);
    EXPECT_EQ(board->tutorialStep, 2);
    EXPECT_EQ(board->hover[5][6], 1);
}

TEST_F(BoardInput, TheWholeTutorialScript) {
    app.tutorialMode = true;
    board->DoNextLevel();
    auto next = [&] { board->MouseDown(Board::GetXAt(8) + 50, Board::GetYAt(2) + 10, 1); };
    auto waitForPlayer = [&] {
        return StepUntil([&] { return board->phase == PHASE_PLAYER; }, 3000);
    };
    next();
    ASSERT_EQ(board->tutorialStep, 1);
    Click(board->shipCol, board->shipRow + 1);
    ASSERT_GT(waitForPlayer(), 0);
    EXPECT_EQ(board->shipCol, 5);
    EXPECT_EQ(board->shipRow, 6);
    EXPECT_EQ(board->hover[5][6], 1);  // the ship's own square lights up at step 2
    Click(5, 6);                       // step 2: broadside
    ASSERT_GT(waitForPlayer(), 0);
    EXPECT_EQ(board->tutorialStep, 3);
    next();
    Click(board->shipCol + 1, board->shipRow);  // step 4: east
    ASSERT_GT(waitForPlayer(), 0);
    bool whirled = false;
    for (int i = 0; i < 4; ++i) {  // steps 5 to 8: south-east into the whirlpool
        ASSERT_EQ(board->tutorialStep, 5 + i);
        Click(board->shipCol + 1, board->shipRow + 1);
        ASSERT_EQ(board->phase, PHASE_TURNING) << "step " << board->tutorialStep;
        for (int n = 0; n < 3000 && board->phase != PHASE_PLAYER; ++n) {
            Step(1);
            whirled = whirled || board->phase == PHASE_WHIRL_OUT;
        }
    }
    EXPECT_TRUE(whirled);
    EXPECT_EQ(board->shipCol, 4);
    EXPECT_EQ(board->shipRow, 8);
    EXPECT_EQ(board->tutorialStep, 9);
    Click(board->shipCol, board->shipRow + 1);  // step 9: south
    ASSERT_GT(waitForPlayer(), 0);
    Click(board->shipCol, board->shipRow);  // step 10: broadside, which sinks the last pirate
    EXPECT_EQ(board->tutorialStep, 11);
    ASSERT_GT(StepUntil([&] { return board->projectiles.empty(); }), 0);
    Step(50);
    EXPECT_TRUE(board->enemies.empty());
    EXPECT_EQ(board->lives, 3);
    next();
    next();
    EXPECT_EQ(board->startButton, nullptr);
    next();
    EXPECT_EQ(board->tutorialStep, 14);
    ASSERT_NE(board->startButton, nullptr);
    EXPECT_TRUE(manager.HasWidget(board->startButton));
    EXPECT_TRUE(manager.IsBelow(board.get(), board->startButton));
    EXPECT_EQ(app.nextLevelCalls, 0);
    int phase = board->phase;
    Click(board->shipCol + 1, board->shipRow);  // no more board clicks
    EXPECT_EQ(board->phase, phase);
    board->ButtonDepress(1);
    EXPECT_FALSE(app.tutorialMode);
    EXPECT_EQ(app.skillLevel, 1);
    EXPECT_EQ(app.newGameCalls, 1);
}

namespace {

// Open water east of the ship; the one pirate starts far behind it.
const std::vector<std::string> kOpenSea = {
    ". . . . . . . . . . .", ". . . . . . . . . . .", ". . . . . . . . . . .",
    ". . . . . . . . . . .", ". . . . . # . . . . .", ". . . . . S . . . . .",
    ". . . . . . . . . . .", ". . . . . . . . . . .", ". . . . . . . . . . .",
    ". . . . . . . . . . .", "r . . . . . . . . . .",
};

struct QueuedInput : BoardInput {
    void SetUp() override {
        BoardInput::SetUp();
        SetSea(*board, kOpenSea);
    }
    // Runs the turn out: the ship's move, the enemies' and back to the player.
    void FinishTurn() {
        Step(1);
        ASSERT_GE(StepUntil([&] { return board->phase == PHASE_PLAYER; }, 600), 0);
    }
    int Moves() const {
        return static_cast<int>(std::count_if(app.sounds.begin(), app.sounds.end(),
                                              [](auto s) { return s.first == SOUND_MOVEGOOD; }));
    }
};

}  // namespace

// A key pressed and let go between two updates never shows in the key table the board
// reads, yet the press sails the ship: once, and not again at the next turn.
TEST_F(QueuedInput, ATapWithinOneUpdateMovesExactlyOnce) {
    board->ActionPressed(ACTION_EAST);  // the press; its release follows before the update
    Step(2);
    EXPECT_EQ(board->phase, PHASE_TURNING);
    EXPECT_EQ(board->shipDestCol, 6);
    FinishTurn();
    EXPECT_EQ(board->shipCol, 6);
    Step(40);
    EXPECT_EQ(board->phase, PHASE_PLAYER);
    EXPECT_EQ(board->shipCol, 6);
    EXPECT_EQ(Moves(), 1);
}

// A held key: its press moves the ship, and then each turn moves it once more, never
// twice in one turn.
TEST_F(QueuedInput, AHeldKeyMovesOnceATurnAtTheGamesPace) {
    board->ActionPressed(ACTION_EAST);
    manager.keyDown[KEYCODE_RIGHT] = true;
    for (int turn = 1; turn <= 3; ++turn) {
        FinishTurn();
        EXPECT_EQ(board->shipCol, 5 + turn) << turn;
        EXPECT_EQ(Moves(), turn);
    }
    manager.keyDown[KEYCODE_RIGHT] = false;
    Step(40);
    EXPECT_EQ(board->shipCol, 8);
    EXPECT_EQ(Moves(), 3);
}

TEST_F(QueuedInput, APressWhileADialogIsOpenIsNotKeptForLater) {
    app.dialogCount = 1;
    board->ActionPressed(ACTION_EAST);
    board->SetPadDirection(1, 0);
    board->SetPadFire(true);
    Step(4);
    app.dialogCount = 0;
    Step(4);
    EXPECT_EQ(board->phase, PHASE_PLAYER);
    EXPECT_EQ(Moves(), 0);
}

// The pad: a new direction is a press, holding it sails on each turn, letting go stops;
// A fires. Its aim square is the neighbour it points at, or the ship with none.
TEST_F(QueuedInput, ThePadSailsFiresAndShowsItsAim) {
    int col = 0, row = 0;
    EXPECT_FALSE(board->GetAimSquare(col, row)) << "no aim before the pad is used";
    board->SetPadDirection(1, 1);
    ASSERT_TRUE(board->GetAimSquare(col, row));
    EXPECT_EQ(std::make_pair(col, row), std::make_pair(6, 6));
    FinishTurn();
    FinishTurn();  // still held: a second move
    EXPECT_EQ(std::make_pair(board->shipCol, board->shipRow), std::make_pair(7, 7));
    board->SetPadDirection(0, 0);
    Step(40);
    EXPECT_EQ(Moves(), 2);
    ASSERT_TRUE(board->GetAimSquare(col, row));
    EXPECT_EQ(std::make_pair(col, row), std::make_pair(7, 7));

    board->SetPadFire(true);
    Step(2);
    EXPECT_EQ(board->phase, PHASE_SHIP_FIRE);
    board->SetPadFire(false);

    // The mouse takes the aim back; a pad that goes lets go of what it held.
    board->MouseMove(SquareClickX(2), SquareClickY(2));
    EXPECT_FALSE(board->GetAimSquare(col, row));
    board->SetPadDirection(-1, 0);
    board->ReleasePad();
    EXPECT_EQ(board->padDx, 0);
    EXPECT_FALSE(board->padFireHeld);
}
