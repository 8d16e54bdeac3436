#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "runner/Coin.h"
#include "runner/CoinCircleGenerator.h"
#include "core/records/EnCellTheme.h"
#include "runner/EnCellType.h"
#include "runner/HXObstacle.h"
#include "runner/KVTile.h"
#include "runner/PowerUpObject.h"
#include "runner/enCellDir.h"
#include "core/records/enCellSubTheme.h"

// One live course cell: the instance of a tile definition at a grid position. Cells are held by
// shared ownership (the run controller's list, the pet's current cell, pending pool requests);
// the links between cells are weak, so a cell dropped from the list goes away with its last
// holder. Main thread.
class stCell {
public:
    stCell(Vector3 position, enCellDir direction, EnCellType type, const std::shared_ptr<stCell>& previous);
    stCell(const stCell&) = default;
    stCell& operator=(const stCell&) = default;
    // Hands its emptied lists' room to the next cell made.
    ~stCell();

    // A new cell in the storage of cells gone before (the cell, its holders' count and its lists), so a
    // streaming course stops allocating for its cells once it has laid a few.
    static std::shared_ptr<stCell> Make(Vector3 position, enCellDir direction, EnCellType type,
                                        const std::shared_ptr<stCell>& previous);

    // Shared with the tile table and other cells.
    std::shared_ptr<KVTile> TileDefinition;
    std::vector<std::shared_ptr<HXObstacle>> obstacleList;
    std::vector<std::shared_ptr<CoinCircleGenerator>> coinCircles;
    std::vector<std::shared_ptr<PowerUpObject>> powerUps;
    std::vector<Ref<Coin>> coins;
    // Centre of the cell, world units.
    Vector3 cellPosition;
    Quaternion rotation = Quaternion::identity();
    // Direction in which the course leaves the cell.
    enCellDir cellDirection = enCellDir::North;
    EnCellType cellType = EnCellType::StartTile;
    EnCellTheme cellTheme = EnCellTheme::City;
    enCellSubTheme cellSubTheme = enCellSubTheme::Default;
    // The next event token placed on this cell goes to the middle lane.
    bool resetCollectablePosX = false;
    bool visited = false;
    bool triedToSetPrevious = false;
    bool hasSetNext = false;
    bool hasInitialized = false;
    bool hasInitializedObstacles = false;
    bool hasInitializedPowerups = false;
    // Set by Release: a pool delivery that arrives later returns its instance at once.
    bool released = false;
    // For an AreaTransition cell, the sub-theme the course passes into.
    enCellSubTheme ToTheme = enCellSubTheme::Default;
    std::weak_ptr<stCell> neighbourN, neighbourS, neighbourE, neighbourW;
    std::weak_ptr<stCell> previous;
    std::weak_ptr<stCell> next;
    // The pooled tile model; empty until the pool delivers it.
    Ref<GameObject> cellModel;
    // The address the model was requested from; empty for a cell without scenery.
    std::string cellModelAddress;

    // The cell before this one; for a cell made without one, the neighbour behind it, looked up
    // once.
    std::shared_ptr<stCell> Previous();
    // The neighbour in the cell's direction, cached once found.
    std::shared_ptr<stCell> Next();
    // The link on one side; null for None.
    std::weak_ptr<stCell>* NeighbourOn(enCellDir side);

    void OnUpdate();
    // The first obstacle, last to first, that occupies the position.
    Transform* CheckIfCollideWithAnObstacle(Vector3 position, bool checkDefaultLayerOnly);
    void StopSounds();
    void StopMovement();
    void Mute(bool mute);
    void Pause(bool paused);

    // Power-ups, obstacles, then (with andCoinCircles) coin rings, then loose coins, each list
    // emptied last to first. Without andCoinCircles the pet's cell and the one after it keep
    // their coins.
    void ReleaseStandardObjects(bool andCoinCircles);
    void RemoveObstacles() { ReleaseStandardObjects(true); }
    void RemoveObstaclesIfPastRainbow() { ReleaseStandardObjects(false); }
    // Empties the cell and returns its model to the pool; a Portal cell lets the end-of-level
    // portal come again. The caller drops the cell from the list.
    void Release();

    // Four lines: tile name, segment name, type, sub-theme of the tile.
    std::string ToString() const;

    static enCellDir Opposite(enCellDir direction);
};
