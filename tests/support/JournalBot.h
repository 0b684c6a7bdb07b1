// JournalBot: a player for tests and benchmarks. It chooses each command by trying
// every legal one out on a scratch copy of the game (which knows the game's chance, so
// it plays well), and now and then, by its own seeded whim, picks any legal command or
// takes a whirlpool, so that its games visit sinkings, broadsides and whirlpool trips.
// Header-only: the end-to-end tests, the board tests and the benchmarks all use it.
#pragma once

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "game/board/Board.h"
#include "game/board/SilentBoardHost.h"

namespace Vela {

class JournalBot {
public:
    // Picks the worst move from now on: a quick way to lose the game's ships.
    bool reckless = false;
    // Looks two turns ahead (the best answer to each of the best few moves): slower, and
    // far longer games.
    bool deeper = false;

    // `whim` is the chance, per move, of a random legal command in place of the best.
    JournalBot(uint32_t seed, double whim, int skill) : rng(seed), whim(whim) {
        GameJournal settings;
        settings.skill = skill;
        host = std::make_unique<SilentBoardHost>(settings);
        scratch = std::make_unique<Board>(host.get());
    }

    // The command for a board that waits for one (AwaitingCommand() is not Nothing).
    JournalCommand Choose(const Board& board) {
        switch (board.AwaitingCommand()) {
            case Board::Awaiting::Dig:
                return ChooseDig(board);
            case Board::Awaiting::Move:
                return ChooseMove(board);
            default:
                return Command(JOURNAL_CONTINUE);
        }
    }

    // Every sail, whirlpool and broadside the board would accept now.
    static std::vector<JournalCommand> LegalMoves(const Board& board) {
        std::vector<JournalCommand> moves{Command(JOURNAL_FIRE)};
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const int c = board.shipCol + dx, r = board.shipRow + dy;
                if ((dx == 0 && dy == 0) || !Sea::OnBoard(c, r) || !board.CanMoveTo(c, r))
                    continue;
                moves.push_back(Command(
                    board.ActiveWhirlpoolAt(c, r) ? JOURNAL_WHIRLPOOL : JOURNAL_SAIL, c, r));
            }
        return moves;
    }

    // A whole game on a silent board from the seed, played until it is lost or reaches
    // `untilLevel`, or `maxCommands` have been given. Its journal, with its result.
    static GameJournal PlayGame(uint64_t seed, int skill, int untilLevel, double whim,
                                size_t maxCommands = 100000, bool deeper = false) {
        GameJournal start;
        start.seed = seed;
        start.skill = skill;
        start.programVersion = "test";
        start.startTime = 1765584000;
        SilentBoardHost silent(start);
        Board board(&silent);
        JournalBot bot(static_cast<uint32_t>(seed), whim, skill);
        bot.deeper = deeper;
        while (board.journal.commands.size() < maxCommands && board.RunUntilAwaiting(20000)) {
            const Board::Awaiting awaiting = board.AwaitingCommand();
            if (awaiting == Board::Awaiting::GameEnd ||
                (board.level >= untilLevel && awaiting != Board::Awaiting::Continue))
                break;
            if (!board.ExecuteCommand(bot.Choose(board)))
                break;
        }
        return board.JournalWithResult();
    }

    static JournalCommand Command(unsigned char kind, int col = 0, int row = 0) {
        JournalCommand c;
        c.kind = kind;
        c.col = static_cast<signed char>(col);
        c.row = static_cast<signed char>(row);
        return c;
    }

private:
    JournalCommand ChooseMove(const Board& board) {
        const std::vector<JournalCommand> moves = LegalMoves(board);
        std::uniform_real_distribution<double> chance(0.0, 1.0);
        if (chance(rng) < whim)
            return moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(rng)];
        JournalCommand best = moves[0];
        double bestValue = -1e18;
        for (const JournalCommand& move : moves) {
            double value = Try(board, move) + chance(rng);  // the noise breaks ties
            if (deeper && !reckless && value > -1e8)
                value += 0.5 * BestAnswer();
            if (move.kind == JOURNAL_WHIRLPOOL && chance(rng) < 0.5)
                value += 50;  // a ride now and then
            if (reckless)
                value = -value;
            if (value > bestValue) {
                bestValue = value;
                best = move;
            }
        }
        return best;
    }

    // The value of the best move from where the scratch board stands now.
    double BestAnswer() {
        if (scratch->AwaitingCommand() != Board::Awaiting::Move)
            return 0;
        if (!second)
            second = std::make_unique<Board>(host.get());
        static_cast<Sea&>(*second) = static_cast<const Sea&>(*scratch);
        second->updateCnt = scratch->updateCnt;
        double best = -1e9;
        for (const JournalCommand& answer : LegalMoves(*second)) {
            const Board& from = *second;
            best = std::max(best, Try(from, answer));
        }
        return best;
    }

    // Plays the move on the scratch board to the next command and rates the result.
    double Try(const Board& board, const JournalCommand& move) {
        static_cast<Sea&>(*scratch) = static_cast<const Sea&>(board);
        scratch->updateCnt = board.updateCnt;
        scratch->levelHandedOver = false;
        scratch->DeleteAnims();
        scratch->journal.commands.clear();
        if (!scratch->ExecuteCommand(move) || !scratch->RunUntilAwaiting(5000))
            return -1e9;
        double value = 1000.0 * (scratch->lives - board.lives) + (scratch->score - board.score);
        if (scratch->level > board.level || scratch->phase == PHASE_LEVEL_DONE)
            value += 300;
        // Room to breathe: the nearest enemy (a monster counts too) far away.
        int nearest = 99;
        for (const Enemy* e : scratch->enemies)
            nearest = std::min(nearest, std::max(std::abs(e->col - scratch->shipCol),
                                                 std::abs(e->row - scratch->shipRow)));
        return value + 5.0 * std::min(nearest, 4);
    }

    JournalCommand ChooseDig(const Board& board) {
        std::vector<JournalCommand> safe, graves, chest;
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 9; ++r) {
                const int cell = board.bonusGrid[c][r];
                JournalCommand dig = Command(JOURNAL_DIG, c, r);
                if (cell == -1)
                    safe.push_back(dig);
                else if (cell == -2)
                    chest.push_back(dig);
                else if (cell == -3)
                    graves.push_back(dig);
            }
        std::uniform_real_distribution<double> chance(0.0, 1.0);
        const double roll = chance(rng);
        std::vector<JournalCommand>* pick = &safe;
        if (board.bonusGenerated && !chest.empty() && roll < 0.35)
            pick = &chest;
        else if (board.bonusGenerated && !graves.empty() && roll > 0.9)
            pick = &graves;
        if (pick->empty())
            pick = chest.empty() ? &graves : &chest;
        return (*pick)[std::uniform_int_distribution<size_t>(0, pick->size() - 1)(rng)];
    }

    std::mt19937 rng;
    double whim;
    std::unique_ptr<SilentBoardHost> host;
    std::unique_ptr<Board> scratch;
    std::unique_ptr<Board> second;
};

}  // namespace Vela
