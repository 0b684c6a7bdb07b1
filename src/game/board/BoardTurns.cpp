// Turn sequencing: the board's update, cannonball flight and hits, points and
// extra lives, score texts, sinking and respawn, level end and game over.
#include <cstdlib>

#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/board/BoardDrawLayers.h"
#include "game/board/BoardHost.h"
#include "game/board/EnemyKinds.h"
#include "game/board/GameIds.h"
#include "game/board/Pirate.h"

namespace Vela {

// A faster animation runs more updates in one step, all of them: every rule, timer and
// draw of chance happens as at normal speed, only sooner. It stops as soon as the player
// may act again.
void Board::Update() {
    SyncNextBox();
    if (paused)
        return;
    Advance();
    const int speed = app->AnimationSpeed();
    if (speed == ANIMATION_NORMAL)
        return;
    const int extra = speed == ANIMATION_FAST ? 2 : 5000;
    for (int i = 0; i < extra && PlaysOutAnimation(); ++i) Advance();
}

bool Board::PlaysOutAnimation() const {
    switch (phase) {
        case PHASE_TURNING:
        case PHASE_SAILING:
        case PHASE_WHIRL_IN:
        case PHASE_WHIRL_OUT:
        case PHASE_SUNK:
        case PHASE_SHIP_FIRE:
        case PHASE_ENEMY_FIRE:
        case PHASE_ENEMY_TURN:
        case PHASE_ENEMY_MOVE:
            return true;
        case PHASE_PLAYER:
        case PHASE_RESPAWN:
            return shipSunk || levelEndPending;
        default:
            return false;
    }
}

void Board::Advance() {
    Widget::Update();
    if (threatFlashTimer > 0 && --threatFlashTimer == 0)
        threatSquares.clear();
    UpdateWater();
    UpdateAnims();
    UpdateWhirls();
    UpdateScores();
    UpdateArrows();
    if (phase == PHASE_GAME_OVER) {
        UpdateGameOver();
    } else {
        UpdateYou();
        UpdateProjectiles();
        UpdateEnemies();
        if (levelEndPending && !app->TutorialMode()) {
            EndLevel();
            ClearArrows();
            scoresDue = true;
        }
    }
    UpdateBonusTimers();
    UpdatePirateLine();
    if (updateCnt > BoardLayers::kHintLastUpdate)
        startHint = false;
    MarkDirty();
}

// The game-over pause keeps the pirate in front; when it ends the record is closed
// and the application takes the board away. That happens once, however long the
// board keeps being updated.
void Board::UpdateGameOver() {
    if (updateCnt - gameOverTick <= 300) {
        if (Pirate* pirate = app->GetPirate(); pirate && widgetManager)
            widgetManager->BringToFront(pirate);
        app->SetPirateShown(true);
        return;
    }
    if (gameOverReported)
        return;
    gameOverReported = true;
    scoresDue = true;
    DoBuffer(RECORD_GAME_END);
    record.WriteLong(level);
    record.WriteLong(score);
    record.WriteLong(totalSunk);
    app->DoGameOver();
}

void Board::UpdateBonusTimers() {
    if (!bonusLevel)
        return;
    if (bonusState == 1) {
        if (updateCnt % 10 == 0)
            DoSparkle(GetXAt(treasureCol + 1), GetYAt(treasureRow + 1));
        if (updateCnt - bonusWonTick == 50) {
            ++treasuresFound;
            DoAwardPoints(200 * treasuresFound, treasureCol + 1, treasureRow + 1);
            DoBuffer(RECORD_TREASURE);
            scoresDue = true;
        }
    } else if (bonusState == 2 && updateCnt - bonusLostTick == kBonusLostTuneAfter) {
        // Twice: an immediate switch leaves the music in the slot it started from.
        app->DoMusic(MUSIC_BONUS_LOST, false);
        app->DoMusic(MUSIC_BONUS_LOST, false);
    }
}

void Board::UpdatePirateLine() {
    Pirate* pirate = app->GetPirate();
    if (!app->PirateShown() || !pirate)
        return;
    if (pirate->talkState == 1 && pirate->fade == 1) {
        if (phase == PHASE_GAME_OVER) {
            static const int lines[4][2] = {{1, SOUND_TALKDAVYJONESLOCKER},
                                            {4, SOUND_TALKARRMATEY},
                                            {3, SOUND_TALKWALKTHEPLANK},
                                            {2, SOUND_TALKLANDLUBBER}};
            int r = static_cast<int>(CosmeticRandom() % 4);
            pirate->Play(lines[r][0]);
            app->PlaySample(lines[r][1]);
        }
        pirate->talkState = 0;
    }
    if (pirate->talkState == -1 && pirate->fade == 0) {
        pirate->talkState = 0;
        app->SetPirateShown(false);
    }
}

void Board::UpdateProjectiles() {
    int owner;
    if (phase == PHASE_SHIP_FIRE)
        owner = 0;
    else if (phase == PHASE_ENEMY_FIRE)
        owner = 1;
    else
        return;
    for (size_t i = 0; i < projectiles.size();) {
        Projectile* p = projectiles[i];
        bool removeIt = false;
        if (p->owner == owner)
            UpdateProjectile(p, removeIt);
        if (removeIt) {
            projectiles.erase(projectiles.begin() + static_cast<long>(i));
            delete p;
        } else {
            ++i;
        }
    }
    if (owner == 0)
        FinishShipFire();
    else
        FinishEnemyFire();
}

void Board::UpdateProjectile(Projectile* p, bool& removeIt) {
    if (p->range > 1 && p->height <= 4)
        ++p->height;
    else if (p->range == 1)
        --p->height;
    if (p->step == 0 && OnBoard(p->col, p->row)) {
        if (Enemy* e = FindEnemyAt(p->col, p->row, nullptr)) {
            const EnemyKindInfo& kind = EnemyKindOf(e->kind);
            if (!kind.canBeSunk) {
                app->PlaySample(SOUND_MONSTER, GetPanAt(p->col));
            } else {
                wrecks[p->col][p->row] = 1;
                DoExplode(p->col, p->row, true);
                DeleteEnemy(e);
                if (p->owner == 0) {
                    ++levelSunk;
                    ++totalSunk;
                    DoAwardPoints(kind.shotPoints, p->col, p->row);
                    DoBuffer(kind.shotRecord);
                }
            }
            p->range = 0;
        } else if (p->owner == 1 && p->col == shipCol && p->row == shipRow) {
            wrecks[p->col][p->row] = 1;
            DoExplode(p->col, p->row, true);
            DoKillGood();
            p->range = 0;
            removeIt = true;
            return;
        }
    }
    if ((p->range > 1 && p->step <= 41) || (p->range <= 1 && p->step <= 19)) {
        p->step += 2;
        return;
    }
    --p->range;
    int leftCol = p->col, leftRow = p->row;
    p->col += p->dCol;
    p->row += p->dRow;
    p->step = 0;
    if (p->range <= 0) {
        removeIt = true;
        if (OnBoard(leftCol, leftRow) && wrecks[leftCol][leftRow] == 0)
            DoSplash(leftCol, leftRow);
    }
}

void Board::FinishShipFire() {
    if (enemies.empty() && projectiles.empty() && lives > 0 && !app->TutorialMode()) {
        EndLevelFromBoard();
    } else if (projectiles.empty() && lives > 0) {
        PrepareEnemyTurn();
    }
}

void Board::FinishEnemyFire() {
    if (enemies.empty() && projectiles.empty() && lives > 0 && !shipSunk && !app->TutorialMode()) {
        EndLevelFromBoard();
    } else if (projectiles.empty() && lives > 0) {
        phase = PHASE_PLAYER;
        scoresDue = true;
        ClearArrows();
        if (app->TutorialMode() &&
            (tutorialStep == TUTORIAL_STEP_FIRE || tutorialStep == TUTORIAL_STEP_FIRE_AGAIN) &&
            OnBoard(shipCol, shipRow))
            hover[shipCol][shipRow] = 1;
    }
}

void Board::DoAwardPoints(int points, int col, int row) {
    if (score / 1000 < (score + points) / 1000) {
        app->PlaySample(SOUND_BONUSSHIP);
        extraLifeTimer = 130;
        ++lives;
    }
    score += points;
    if (OnBoard(col, row))
        cellPoints[col][row] += points;
}

// Texts whose alpha has run out are never drawn again and are dropped, so a long
// game does not pile them up.
void Board::UpdateScores() {
    if (updateCnt % 3 != 0)
        return;
    if (scoresDue) {
        scoresDue = false;
        for (int col = 0; col < BOARD_SQUARES; ++col)
            for (int row = 0; row < BOARD_SQUARES; ++row) {
                if (cellPoints[col][row] <= 0)
                    continue;
                ScoreText* t = new ScoreText;
                t->x = GetXAt(col);
                t->y = GetYAt(row);
                t->points = cellPoints[col][row];
                scoreTexts.push_back(t);
                cellPoints[col][row] = 0;
            }
    }
    for (size_t i = 0; i < scoreTexts.size();) {
        ScoreText* t = scoreTexts[i];
        t->y -= 1;
        t->alpha -= 10;
        if (t->alpha <= 0) {
            scoreTexts.erase(scoreTexts.begin() + static_cast<long>(i));
            delete t;
        } else {
            ++i;
        }
    }
}

void Board::DoKillGood() {
    --lives;
    app->PlaySample(SOUND_SINK);
    shipSunk = true;
    pendingAction = -1;  // a press made before the sinking is not for the new ship
    shipCol = shipRow = -1;
}

void Board::DoGameOver() {
    phase = PHASE_GAME_OVER;
    scoresDue = true;
    gameOverTick = updateCnt;
    ShowPirate();
    // Twice: an immediate switch leaves the music in the slot it started from.
    app->DoMusic(MUSIC_GAME_OVER, false);
    app->DoMusic(MUSIC_GAME_OVER, false);
}

void Board::ShowPirate() {
    if (Pirate* pirate = app->GetPirate()) {
        pirate->SetVisible(true);
        pirate->talkState = 1;
    }
    app->SetPirateShown(true);
}

void Board::DoBuffer(int code) {
    record.WriteByte(static_cast<unsigned char>(code));
}

// Sinking, the pause after it, and the blinking respawn; one of them per even update.
// A sinking is dealt with once its explosion has played out and the turn in which it
// came is over (the enemies have arrived and their cannonballs landed), so that the
// turn goes the same however long the explosion lasts. A cannonball still in the list
// when the ship went under would otherwise freeze in mid-air and hold up the player's
// next broadside.
void Board::UpdateSinkingAndRespawn() {
    const bool turnRunning =
        phase == PHASE_ENEMY_TURN || phase == PHASE_ENEMY_MOVE ||
        ((phase == PHASE_ENEMY_FIRE || phase == PHASE_SHIP_FIRE) && !projectiles.empty());
    if (shipSunk && AnimsEmpty() && !turnRunning) {
        if (lives < 1) {
            DoGameOver();
            return;
        }
        shipSunk = false;
        if ((enemies.empty() || OneUnsinkableLeft()) && !app->TutorialMode()) {
            ClearArrows();
            EndLevel();
        } else {
            phase = PHASE_SUNK;
            sunkTimer = 0;
            shipBlink = !shipBlink;
        }
    } else if (phase == PHASE_SUNK) {
        if (sunkTimer > 17) {
            phase = PHASE_RESPAWN;
            blinkCount = 0;
            sunkTimer = 0;
            PlaceShipSafe();
            app->PlaySample(SOUND_REAPPEAR, GetPanAt(shipCol));
            shipBlink = !shipBlink;
        } else {
            ++sunkTimer;
        }
    } else if (phase == PHASE_RESPAWN) {
        if (++sunkTimer % 15 == 0) {
            shipBlink = !shipBlink;
            if (!shipBlink) {
                app->PlaySample(SOUND_REAPPEAR);
                ++blinkCount;
            }
        }
        if (blinkCount == 2) {
            phase = PHASE_PLAYER;
            scoresDue = true;
            shipBlink = false;
        }
    }
}

}  // namespace Vela
