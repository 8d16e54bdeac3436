#include "runner/RunPopulation.h"

#include "runner/CsDashmere.h"
#include "runner/HXObstacle.h"
#include "runner/PoolingManager.h"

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
    std::weak_ptr<stCell> cellRef = owner;
    for (std::size_t i = 0; i < tile->obstacles.size(); ++i) {
        PoolingManager::CreateMeshForObstacleType(tile->obstacles[i].Type, &cell, [cellRef, tile, i](GameObject& model) {
            PlaceObstacle(cellRef, model, tile->obstacles[i]);
        });
    }
}
