// Board benchmarks: updates of a busy late level at skill 3, one enemy turn's
// path finding, and the distance table against the recursive relaxation it replaced.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "board/RecursiveCalcDists.h"
#include "game/board/Board.h"
#include "game/shell/SRApp.h"

using namespace Vela;

namespace {

// A silent application that starts the next level at once when one is won.
class BenchApp : public SRApp {
public:
    void LevelWon() override {
        if (board)
            board->DoNextLevel();
    }
    Board* board = nullptr;
};

// Level 39 at skill 3 is the busiest level below 40 (a bonus level): 8 red and
// 2 crimson pirates, 5 ghost ships and 6 islands.
std::unique_ptr<Board> BusyBoard(BenchApp& app, int level = 39) {
    srandom(12345);
    app.skillLevel = 3;
    app.tutorialMode = false;
    auto board = std::make_unique<Board>(&app);
    app.board = board.get();
    board->level = level - 1;
    board->DoNextLevel();
    return board;
}

void BM_BoardUpdateBusyLevel(benchmark::State& state) {
    BenchApp app;
    auto board = BusyBoard(app);
    int move = 0;
    for (auto _ : state) {
        if (board->phase == PHASE_GAME_OVER || board->level != 39) {
            state.PauseTiming();
            board = BusyBoard(app);
            state.ResumeTiming();
        }
        if (board->phase == PHASE_PLAYER && !board->shipSunk) {
            // Alternate broadsides and moves so that every phase is visited.
            int dx = (move % 3) - 1, dy = ((move / 3) % 3) - 1;
            ++move;
            int c = board->shipCol + dx, r = board->shipRow + dy;
            if ((dx || dy) && Board::OnBoard(c, r) && board->CanMoveTo(c, r) && move % 2)
                board->StartMove(dx, dy, c);
            else
                board->PrepareCannons();
        }
        board->Update();
    }
    app.board = nullptr;
}
BENCHMARK(BM_BoardUpdateBusyLevel);

void BM_EnemyTurnPathFinding(benchmark::State& state) {
    BenchApp app;
    auto board = BusyBoard(app);
    for (auto _ : state) {
        board->PrepareEnemyTurn();  // DoCalcDists for every enemy that finds paths
        benchmark::DoNotOptimize(board->dist);
    }
    state.counters["enemies"] = static_cast<double>(board->enemies.size());
    app.board = nullptr;
}
BENCHMARK(BM_EnemyTurnPathFinding);

// The worst case found for the recursive relaxation: an open sea (6112 calls,
// 99 deep, from the worst start square).
void FillOpenSea(Board::Grid& dist, int startCol, int startRow) {
    for (auto& column : dist)
        for (int& cell : column) cell = 99;
    dist[0][0] = dist[0][10] = dist[10][0] = dist[10][10] = 100;
    dist[startCol][startRow] = 0;
}

void BM_CalcDistsOpenSeaQueue(benchmark::State& state) {
    BenchApp app;
    auto board = BusyBoard(app);
    for (auto _ : state) {
        for (int start = 0; start < 121; ++start) {
            FillOpenSea(board->dist, start / 11, start % 11);
            board->DoCalcDists(start / 11, start % 11);
        }
        benchmark::DoNotOptimize(board->dist);
    }
    app.board = nullptr;
}
BENCHMARK(BM_CalcDistsOpenSeaQueue);

void BM_CalcDistsOpenSeaRecursive(benchmark::State& state) {
    Board::Grid dist;
    for (auto _ : state) {
        for (int start = 0; start < 121; ++start) {
            FillOpenSea(dist, start / 11, start % 11);
            RecursionCounters counters;
            RecursiveCalcDists(dist, start / 11, start % 11, counters);
        }
        benchmark::DoNotOptimize(dist);
    }
}
BENCHMARK(BM_CalcDistsOpenSeaRecursive);

}  // namespace
