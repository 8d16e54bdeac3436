/*
 * Fills a course cell with what its tile describes: obstacle models, pickups and coins. Obstacle
 * models are asked of the pool and put on the cell in a callback, while coins are spawned within
 * the call. CreateCoins reads the obstacle list that PlaceObstacle fills, so coins ride only on
 * obstacles whose models were delivered before it runs.
 */
#include "runner/RunPopulation.h"

#include <algorithm>

#include "core/GameConstants.h"
#include "core/TempData.h"
#include "runner/CoinCurveGenerator.h"
#include "runner/CsDashmere.h"
#include "runner/GameCoinManager.h"
#include "runner/GamePlayer.h"
#include "runner/HXObstacle.h"
#include "runner/PoolingManager.h"
#include "runner/PowerupSpawner.h"

// Finds the shared pointer for a cell passed by reference, comparing addresses in the controller's
// list. Null means the controller no longer lists the cell, and the callers then place nothing.
std::shared_ptr<stCell> RunPopulation::Owning(const stCell& cell) const {
    for (const std::shared_ptr<stCell>& c : controller->cells)
        if (c.get() == &cell) return c;
    return nullptr;
}

void RunPopulation::PlaceObstacle(const std::weak_ptr<stCell>& cellRef, GameObject& model, const HXObstacleDefinition& definition) {
    std::shared_ptr<stCell> cell = cellRef.lock();
    if (!cell || cell->released) {
        PoolingManager::Recycle(&model, false);
        return;
    }
    cell->obstacleList.push_back(std::make_shared<HXObstacle>(&model, definition, cell));
}

void RunPopulation::CreateObstacles(stCell& cell) {
    std::shared_ptr<stCell> owner = Owning(cell);
    std::shared_ptr<KVTile> tile = cell.TileDefinition;
    if (!owner || !tile) return;
    // The callback holds the cell weakly, so a pending model does not keep it alive. It holds the
    // tile strongly, so index i stays valid even if the cell is given another tile meanwhile.
    std::weak_ptr<stCell> cellRef = owner;
    for (std::size_t i = 0; i < tile->obstacles.size(); ++i) {
        PoolingManager::CreateMeshForObstacleType(tile->obstacles[i].Type, &cell, [cellRef, tile, i](GameObject& model) {
            PlaceObstacle(cellRef, model, tile->obstacles[i]);
        });
    }
}

void RunPopulation::CreatePowerups(stCell& cell) {
    if (std::shared_ptr<stCell> owner = Owning(cell)) PowerupSpawner::CreatePowerups(*controller, owner);
}

void RunPopulation::CreateCoins(stCell& cell) {
    GameCoinManager* pool = GameCoinManager::GetInstance();
    const std::shared_ptr<KVTile>& tile = cell.TileDefinition;
    if (!pool || !tile || TempData::coinSprintEnabled) return;
    GameObject* model = cell.cellModel.Get();
    for (Vector3 local : tile->coinLocations) {
        const Vector3 world = model ? model->GetTransform().TransformPoint(local) : cell.cellPosition + cell.rotation * local;
        cell.coins.emplace_back(pool->SpawnCoin(world));
    }
    GamePlayer* pet = controller->gamePlayer.Get();
    const float multiplier = pet ? pet->playerUpdateTimeMultiplier() : 1.0f;
    const float boost = pet ? pet->BoostMult : 1.0f;
    using GC = GameConstants::GameplayConstants;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    const float speed = std::clamp(TempData::playerRunSpeed, GC::MinSpeed(), std::max(GC::MinSpeed(), GC::MaxSpeed()));
    // With multiplier 1, clamped speed 10 and boost 2 the length is 10 / 2 * 25 = 125. A boost of
    // zero skips the division.
    const float length = multiplier * (boost != 0.0f ? speed / boost : speed) * 25.0f;
    for (const KVCoinCurveDefinition& curve : tile->coinCurves) {
        CoinCurveGenerator::GenerateCurve(cell.cellPosition + curve.Position, length, cell, *pool, curve.MinCoins,
                                          curve.MaxCoins, curve.JumpType, curve.FromCenter, boost, curve.offset);
    }
    const Quaternion turn = model ? model->GetTransform().GetRotation() : cell.rotation;
    for (const std::shared_ptr<HXObstacle>& obstacle : cell.obstacleList) {
        GameObject* carrier = obstacle->model.Get();
        if (!carrier) continue;
        const Vector3 at = carrier->GetTransform().GetPosition();
        for (Vector3 location : obstacle->definition.CoinLocations) {
            // Turns the coin's offset around the carrier, then takes the carrier's position off
            // again, because the coin is spawned relative to it. Carrier at (5, 0, 0), location
            // (1, 2, 0) and a half turn about the vertical give (4, 2, 0), so the offset is (-1,
            // 2, 0).
            const Vector3 world = CsDashmere::RotatePointAroundPivot(location + at, at, turn);
            cell.coins.emplace_back(pool->SpawnCoin(world - at, carrier));
        }
    }
}
