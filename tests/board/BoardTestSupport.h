// A seeded board on the fake game application, with helpers to step it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "FakeGameApp.h"

namespace Vela {

// Where a click on square (col, row) lands, in the board widget's coordinates: the
// middle of the square, below the sea's shift.
inline int SquareClickX(int col) {
    return Board::GetXAt(col) + 20;
}
inline int SquareClickY(int row) {
    return Board::GetYAt(row) + 12 + 20;
}
inline void ClickOnSquare(Board& board, int col, int row) {
    board.MouseDown(SquareClickX(col), SquareClickY(row), 1);
}

struct BoardFixture : ::testing::Test {
    FakeGameApp app;
    std::unique_ptr<Board> board;

    // A new game at the given skill level, seeded so that it is the same every run.
    Board& MakeBoard(int skill = 2, unsigned seed = 1, bool tutorial = false) {
        srandom(seed);
        app.skillLevel = skill;
        app.tutorialMode = tutorial;
        board = std::make_unique<Board>(&app);
        app.board = board.get();
        return *board;
    }

    void Step(int updates = 1) {
        for (int i = 0; i < updates; ++i) board->Update();
    }

    // Updates until pred holds; the count of updates, or -1 after limit updates.
    int StepUntil(const std::function<bool()>& pred, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            board->Update();
            if (pred())
                return i;
        }
        return -1;
    }

    void Click(int col, int row) { ClickOnSquare(*board, col, row); }

    // Brings the update counter to an odd value, so the next update is even.
    void AlignToOdd() {
        if (board->updateCnt % 2 == 0)
            board->updateCnt += 1;
    }

    ~BoardFixture() override { app.board = nullptr; }
};

}  // namespace Vela
