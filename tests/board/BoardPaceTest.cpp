// When the board's next picture is due: at the next update while anything moves; while
// only the sea's slow animations run, late enough to draw several together and soon
// enough that none of their frames is missed. The talking pirate's bobbing the same.
#include <map>
#include <string>

#include "DrawFixture.h"
#include "game/board/Anim.h"
#include "game/board/BoardDrawLayers.h"
#include "game/board/EnemyKinds.h"
#include "game/board/Pirate.h"
#include "game/board/Whirlpool.h"

namespace Vela {
namespace {

// The main loop draws at most eight updates apart.
constexpr int kMostUpdatesPerWait = 8;

struct BoardPace : DrawFixture {
    // The frame every animation of the calm sea shows, by a name for it.
    static std::map<std::string, int> Frames(const Board& b) {
        std::map<std::string, int> frames;
        int i = 0;
        for (const Whirlpool* w : b.whirlpools)
            frames["whirlpool " + std::to_string(i++)] = w->frame;
        frames["islands"] = b.updateCnt / BoardLayers::kIslandFrameUpdates;
        frames["wrecks"] = b.updateCnt / BoardLayers::kWreckFrameUpdates;
        frames["ship"] = b.shipFrame / BoardLayers::kShipFrameUpdates;
        i = 0;
        for (const Enemy* e : b.enemies) {
            const std::string name = "enemy " + std::to_string(i++);
            frames[name] = e->frame / BoardLayers::kShipFrameUpdates;
            if (EnemyKindOf(e->kind).ghostly)
                frames[name + " bob"] = e->frame / BoardLayers::kGhostBobUpdates;
        }
        for (const AnimInstance& a : b.anims) frames[Key(a)] = a.frameIndex;
        return frames;
    }
    static std::string Key(const AnimInstance& a) {
        return "effect " + std::to_string(reinterpret_cast<uintptr_t>(a.anim)) + " at " +
               std::to_string(a.x) + "," + std::to_string(a.y);
    }
};

// Drawing only when a picture is due, every frame of every animation is still drawn: each
// frame number moves on by one at most between two drawings, a new effect is first drawn
// at its first frame, and an ended one was last drawn at its last.
TEST_F(BoardPace, DrawingWhenDueMissesNoFrameOfTheCalmSea) {
    for (unsigned seed : {1u, 5u, 9u}) {
        SCOPED_TRACE(seed);
        MakeDrawnBoard(2, seed);
        board->enemies.push_back(NewEnemy(ENEMY_GHOST_SHIP, 0, 10));
        Step(60);  // faded in
        ASSERT_TRUE(board->OnlyAmbientMotion());
        ASSERT_FALSE(board->whirlpools.empty());
        std::map<std::string, int> drawn = Frames(*board);
        std::map<std::string, size_t> lastFrame;
        for (const AnimInstance& a : board->anims) lastFrame[Key(a)] = a.anim->frames.size() - 1;
        int updates = 0, drawings = 0;
        while (updates < 1000) {
            const int due = board->UpdatesUntilPictureDue();
            ASSERT_GE(due, 1);
            ASSERT_TRUE(board->OnlyAmbientMotion()) << "at update " << updates;
            const int wait = std::min(due, kMostUpdatesPerWait);
            Step(wait);
            updates += wait;
            ++drawings;
            const std::map<std::string, int> now = Frames(*board);
            for (const auto& [name, frame] : now) {
                const auto before = drawn.find(name);
                if (before == drawn.end()) {
                    EXPECT_EQ(frame, 0) << name << " first drawn late, update " << updates;
                    continue;
                }
                const int step = name.rfind("whirlpool", 0) == 0
                                     ? (frame - before->second + 16) % 16
                                     : frame - before->second;
                EXPECT_TRUE(step == 0 || step == 1 || (frame == 0 && name.rfind("effect", 0) == 0))
                    << name << " went from " << before->second << " to " << frame << ", update "
                    << updates;
            }
            for (const auto& [name, frame] : drawn) {
                if (name.rfind("effect", 0) == 0 && now.count(name) == 0) {
                    EXPECT_EQ(static_cast<size_t>(frame), lastFrame[name])
                        << name << " ended unseen, update " << updates;
                }
            }
            drawn = now;
            for (const AnimInstance& a : board->anims)
                lastFrame[Key(a)] = a.anim->frames.size() - 1;
        }
        // Not at every update: the sparkles' frames of three updates set the pace.
        EXPECT_LT(drawings, updates * 2 / 5);
    }
}

TEST_F(BoardPace, ThePictureIsDueAtTheNextUpdateWhileAnythingMoves) {
    struct Case {
        const char* what;
        std::function<void(Board&)> make;
    };
    const Case cases[] = {
        {"the ship sailing", [](Board& b) { b.phase = PHASE_SAILING; }},
        {"the level fading in", [](Board& b) { b.levelStartTick = b.updateCnt; }},
        {"a cannonball flying", [](Board& b) { b.projectiles.push_back(new Projectile); }},
        {"scores to show", [](Board& b) { b.scoresDue = true; }},
        {"threats flashing", [](Board& b) { b.threatFlashTimer = 10; }},
        {"the crosshairs over the ship",
         [](Board& b) { b.hover[b.shipCol][b.shipRow] = b.hoverDelay + 1; }},
        {"a gun firing", [](Board& b) { b.shipGuns[0][0] = 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeDrawnBoard(2, 3);
        Step(60);
        ASSERT_GT(board->UpdatesUntilPictureDue(), 1);
        c.make(*board);
        EXPECT_EQ(board->UpdatesUntilPictureDue(), 1);
    }
}

TEST_F(BoardPace, AnArrowIsDueTheUpdateItShowsAndAPausedBoardIsStill) {
    MakeDrawnBoard(2, 3);
    Step(60);
    const int col = board->shipCol + 1, row = board->shipRow;
    board->hover[col][row] = board->hoverDelay - 1;
    EXPECT_EQ(board->UpdatesUntilPictureDue(), 2) << "shown when the count passes the delay";
    board->SetPaused(true);
    EXPECT_EQ(board->UpdatesUntilPictureDue(), Widget::kNoPictureDue);
}

// Drawn when due, the bobbing head takes every position it takes at every update.
TEST_F(BoardPace, DrawingThePirateWhenDueShowsEveryPositionOfItsHead) {
    Pirate pirate(&app);
    pirate.fade = 1;
    pirate.talkState = 0;
    std::vector<std::pair<int, int>> everyUpdate, whenDue;
    auto note = [&pirate](std::vector<std::pair<int, int>>& seen) {
        const auto at = Pirate::BobOffset(pirate.bobX, pirate.bobY);
        if (seen.empty() || seen.back() != at)
            seen.push_back(at);
    };
    note(everyUpdate);
    note(whenDue);
    int untilDrawn = std::min(pirate.UpdatesUntilPictureDue(), kMostUpdatesPerWait);
    int drawings = 0;
    for (int update = 1; update <= 3000; ++update) {
        pirate.Update();
        note(everyUpdate);
        if (--untilDrawn == 0) {
            note(whenDue);
            ++drawings;
            untilDrawn = std::min(pirate.UpdatesUntilPictureDue(), kMostUpdatesPerWait);
            ASSERT_GE(untilDrawn, 1);
        }
    }
    // The last position may come after the last drawing.
    if (everyUpdate.size() == whenDue.size() + 1)
        everyUpdate.pop_back();
    EXPECT_EQ(whenDue, everyUpdate);
    EXPECT_LT(drawings, 3000 / Pirate::kBobUpdates);
    pirate.talking = true;
    EXPECT_EQ(pirate.UpdatesUntilPictureDue(), 1) << "talking";
}

}  // namespace
}  // namespace Vela
