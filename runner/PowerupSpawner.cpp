/*
 * Decides which pickups a cell gets and hands each one to the run controller or, for a letter, to
 * the daily task manager. CreatePowerups first asks EventTokenOffset for a separate event token,
 * then walks the tile's entries in order. Rolls decide many placements, while the ladybird and
 * gift box timers in TempData and the shared CsDashmere::tokensSpawned flag decide others, so
 * placing a pickup on one cell affects what later cells can get.
 */
#include "runner/PowerupSpawner.h"

#include <array>

#include "core/RemoteConfigData.h"
#include "core/TempData.h"
#include "engine/Random.h"
#include "events/DailyTaskManager.h"
#include "events/EventData.h"
#include "runner/CsDashmere.h"
#include "runner/stCell.h"

namespace {
constexpr float GiftBoxInterval = 200.0f;  // seconds of play between gift boxes

bool IsCorner(const stCell& cell) { return cell.cellType == EnCellType::CornerLeft || cell.cellType == EnCellType::CornerRight; }
}  // namespace

bool PowerupSpawner::EventTokenOffset(CsDashmere& controller, stCell& cell, Vector3& offset, bool& stop) {
    // These two themes get a token here only when the course rules allow it; other themes go
    // straight to the roll below.
    const enCellSubTheme sub = TempData::currentSubTheme;
    if ((sub == enCellSubTheme::WildWest || sub == enCellSubTheme::MinecartMinigame) &&
        !controller.courseRules.eventTokensOnMineThemes)
        return false;
    // With a roll spread evenly over 0 to 1, about 38 cells in 100 pass; the event, the tile and
    // the cell's shape must allow a token too.
    if (!(Random::Value() > 0.62f) || !EventData::EventActive || !cell.TileDefinition->shouldSpawnTokens || IsCorner(cell))
        return false;
    float lane = 0.0f;
    // The flag works once: it forces the middle lane and clears itself, so a later token on this
    // cell rolls a lane again. It stays set when an earlier check returns first.
    if (cell.resetCollectablePosX) {
        cell.resetCollectablePosX = false;
    } else {
        lane = static_cast<float>(Random::Range(-1, 2)) * 1.5f;
    }
    controller.collectablePosX = lane;
    const bool northSouth = cell.cellDirection == enCellDir::North || cell.cellDirection == enCellDir::South;
    switch (cell.cellSubTheme) {
        // A tutorial cell gets no token, and stop keeps the tile's own entries off it as well.
        case enCellSubTheme::Tutorial: stop = true; return false;
        case enCellSubTheme::Park3: offset = {0.0f, 0.5f, 10.0f}; break;
        default: offset = northSouth ? Vector3{lane, 0.5f, 10.0f} : Vector3{10.0f, 0.5f, lane}; break;
    }
    if (!cell.CheckIfCollideWithAnObstacle(cell.cellPosition + offset, false)) return true;
    // Blocked: the other two lanes in a fixed order.
    std::array<float, 2> others = {-1.5f, 1.5f};
    if (offset.x == -1.5f) others = {0.0f, 1.5f};
    else if (offset.x == 1.5f) others = {-1.5f, 0.0f};
    for (float other : others) {
        const Vector3 probe{cell.cellPosition.x + other, cell.cellPosition.y + offset.y, cell.cellPosition.z + offset.z};
        if (!cell.CheckIfCollideWithAnObstacle(probe, false)) {
            offset.x = other;
            return true;
        }
    }
    // The first spot and both probes were blocked, so the caller skips the tile's own entries too.
    stop = true;
    return false;
}

void PowerupSpawner::CreatePowerups(CsDashmere& controller, const std::shared_ptr<stCell>& cell) {
    if (!cell || !cell->TileDefinition || cell->TileDefinition->powerups.empty() || TempData::coinSprintEnabled) return;
    Vector3 offset;
    bool stop = false;
    if (EventTokenOffset(controller, *cell, offset, stop)) controller.CreateAndPlacePowerUp(PowerUpType::SeasonalEvent, offset, cell);
    // A false result without stop means just that no token was placed, and the tile's entries are
    // still handled.
    if (stop) return;
    // The tile is shared: hold it while pickups are requested.
    const std::shared_ptr<KVTile> tile = cell->TileDefinition;
    for (const KVPowerupDefinition& entry : tile->powerups) {
        if (entry.Type == PowerUpType::SeasonalEvent) {
            // Leaves the loop rather than skipping one entry: entries before this one keep their
            // pickups, and those after it are not looked at.
            if (!EventData::EventActive && !controller.courseRules.tileEventTokensWithoutEvent) break;
            controller.CreateAndPlacePowerUp(PowerUpType::SeasonalEvent, entry.Position, cell);
            continue;
        }
        // A Random entry tries a letter, then a treasure-hunt token, then a gift box. The first
        // that applies takes the entry's position and skips the chance roll; otherwise the entry
        // goes on to that roll.
        if (entry.Type == PowerUpType::Random) {
            DailyTaskManager* words = controller.courseRules.dailyWordLetters ? DailyTaskManager::Manager.Get() : nullptr;
            if (words && words->LetterCanSpawn()) {
                words->SpawnLetter(controller, cell, entry.Position);
                continue;
            }
            if (TempData::currentTimeWithoutSpawningLadyBird >= static_cast<float>(RemoteConfigData::GetLadybirdTokenTime()) &&
                (!CsDashmere::tokensSpawned || !controller.courseRules.oneHuntTokenAtATime)) {
                // The timer restarts and the flag goes up together. With oneHuntTokenAtATime set,
                // the next token must wait both for the timer and for PowerUpObject::Release to
                // lower the flag.
                TempData::currentTimeWithoutSpawningLadyBird = 0.0f;
                CsDashmere::tokensSpawned = true;
                controller.CreateAndPlacePowerUp(PowerUpType::TreasureHuntToken, entry.Position, cell);
                continue;
            }
            if (TempData::currentTimeWithoutSpawningGiftBox >= GiftBoxInterval) {
                TempData::currentTimeWithoutSpawningGiftBox = 0.0f;
                controller.CreateAndPlacePowerUp(PowerUpType::MysteryBox, entry.Position, cell);
                continue;
            }
        }
        // Two ways to pass: with the global chance, a roll of 2 to 9 out of 0 to 9 places the
        // pickup, which is 8 in 10. If that fails or is not used, the entry's own Chance gets a
        // separate roll.
        const bool placed = (entry.UseGlobalPowerupChance && Random::Range(0, 10) > 1) ||
                            static_cast<float>(Random::Range(0, 100)) <= entry.Chance;
        if (!placed) continue;
        PowerUpType type = entry.Type;
        if (type == PowerUpType::Random) {
            // The pool must hold at least one type, since the rolled index is used directly. A
            // pool of four gives an index from 0 to 3.
            const auto& pool = controller.randomPowerupsForSpawn;
            type = pool[static_cast<std::size_t>(Random::Range(0, static_cast<int>(pool.size())))];
        }
        controller.CreateAndPlacePowerUp(type, entry.Position, cell);
    }
}
