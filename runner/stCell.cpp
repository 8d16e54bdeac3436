#include "runner/stCell.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/TempData.h"
#include "runner/GameCoinManager.h"
#include "runner/PoolingManager.h"

namespace {
// At most this many cells' storage is kept; a course holds fewer cells than that.
constexpr std::size_t MaxSpareCells = 32;

// The emptied lists and model address of cells gone, with the room they had grown. Main thread.
struct SpareLists {
    std::vector<std::shared_ptr<HXObstacle>> obstacleList;
    std::vector<std::shared_ptr<CoinCircleGenerator>> coinCircles;
    std::vector<std::shared_ptr<PowerUpObject>> powerUps;
    std::vector<Ref<Coin>> coins;
    std::string modelAddress;
};

// Never destroyed: a cell held by a static may go after the statics at exit.
std::vector<SpareLists>& Spares() {
    static std::vector<SpareLists>& spares = *new std::vector<SpareLists>();
    return spares;
}

// Blocks that held a cell and its holders' count, linked through their first bytes. Main thread.
struct SpareBlock {
    SpareBlock* next;
};
struct SpareBlocks {
    SpareBlock* first = nullptr;
    std::size_t count = 0;
};

// One list per block type, so a block is only handed out at its own size.
template <typename T>
SpareBlocks& Blocks() {
    static SpareBlocks blocks;
    return blocks;
}

// Hands out the blocks of cells gone before new ones; the shared pointer's one block per cell.
template <typename T>
struct CellAllocator {
    using value_type = T;
    static_assert(sizeof(T) >= sizeof(SpareBlock) && alignof(T) >= alignof(SpareBlock));

    CellAllocator() = default;
    template <typename U>
    CellAllocator(const CellAllocator<U>&) {}  // rebinding converts implicitly

    T* allocate(std::size_t n) {
        SpareBlocks& blocks = Blocks<T>();
        if (n == 1 && blocks.first) {
            SpareBlock* block = blocks.first;
            blocks.first = block->next;
            --blocks.count;
            return reinterpret_cast<T*>(block);
        }
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) {
        SpareBlocks& blocks = Blocks<T>();
        if (n == 1 && blocks.count < MaxSpareCells) {
            blocks.first = ::new (static_cast<void*>(p)) SpareBlock{blocks.first};
            ++blocks.count;
            return;
        }
        std::allocator<T>().deallocate(p, n);
    }
    template <typename U>
    bool operator==(const CellAllocator<U>&) const {
        return true;
    }
};
}  // namespace

stCell::stCell(Vector3 position, enCellDir direction, EnCellType type, const std::shared_ptr<stCell>& previousCell)
    : cellPosition(position), cellDirection(direction), cellType(type), previous(previousCell) {
    std::vector<SpareLists>& spares = Spares();
    if (!spares.empty()) {
        SpareLists& spare = spares.back();
        obstacleList.swap(spare.obstacleList);
        coinCircles.swap(spare.coinCircles);
        powerUps.swap(spare.powerUps);
        coins.swap(spare.coins);
        cellModelAddress.swap(spare.modelAddress);
        cellModelAddress.clear();
        spares.pop_back();
    }
    // A sprint's rings join the cell mid-run: room made with the cell keeps those frames free of allocations.
    coinCircles.reserve(4);
    coins.reserve(32);
}

stCell::~stCell() {
    // Only lists a release emptied are kept: anything still in them goes with the cell as before.
    if (!obstacleList.empty() || !coinCircles.empty() || !powerUps.empty() || !coins.empty()) return;
    std::vector<SpareLists>& spares = Spares();
    if (spares.size() >= MaxSpareCells) return;
    spares.reserve(MaxSpareCells);
    spares.push_back(SpareLists{std::move(obstacleList), std::move(coinCircles), std::move(powerUps), std::move(coins),
                                std::move(cellModelAddress)});
}

std::shared_ptr<stCell> stCell::Make(Vector3 position, enCellDir direction, EnCellType type,
                                     const std::shared_ptr<stCell>& previous) {
    return std::allocate_shared<stCell>(CellAllocator<stCell>(), position, direction, type, previous);
}

enCellDir stCell::Opposite(enCellDir direction) {
    switch (direction) {
        case enCellDir::North: return enCellDir::South;
        case enCellDir::East: return enCellDir::West;
        case enCellDir::South: return enCellDir::North;
        case enCellDir::West: return enCellDir::East;
        default: return enCellDir::None;
    }
}

std::weak_ptr<stCell>* stCell::NeighbourOn(enCellDir side) {
    switch (side) {
        case enCellDir::North: return &neighbourN;
        case enCellDir::East: return &neighbourE;
        case enCellDir::South: return &neighbourS;
        case enCellDir::West: return &neighbourW;
        default: return nullptr;
    }
}

std::shared_ptr<stCell> stCell::Previous() {
    std::shared_ptr<stCell> cell = previous.lock();
    if (!cell && !triedToSetPrevious) {
        triedToSetPrevious = true;
        if (std::weak_ptr<stCell>* behind = NeighbourOn(Opposite(cellDirection))) {
            previous = *behind;
            cell = previous.lock();
        }
    }
    return cell;
}

std::shared_ptr<stCell> stCell::Next() {
    if (hasSetNext) return next.lock();
    std::weak_ptr<stCell>* ahead = NeighbourOn(cellDirection);
    std::shared_ptr<stCell> cell = ahead ? ahead->lock() : nullptr;
    // A missing neighbour is not cached: a later read finds the cell appended meanwhile.
    if (cell) {
        next = cell;
        hasSetNext = true;
    }
    return cell;
}

void stCell::OnUpdate() {
    for (std::size_t i = obstacleList.size(); i-- > 0;)
        if (i < obstacleList.size()) obstacleList[i]->OnUpdate();
    for (std::size_t i = coinCircles.size(); i-- > 0;)
        if (i < coinCircles.size()) coinCircles[i]->OnUpdate();
}

Transform* stCell::CheckIfCollideWithAnObstacle(Vector3 position, bool checkDefaultLayerOnly) {
    for (std::size_t i = obstacleList.size(); i-- > 0;)
        if (Transform* hit = obstacleList[i]->CheckIfCollides(position, checkDefaultLayerOnly)) return hit;
    return nullptr;
}

void stCell::StopSounds() {
    for (std::size_t i = obstacleList.size(); i-- > 0;) obstacleList[i]->StopIdleSounds();
}

void stCell::StopMovement() {
    for (std::size_t i = obstacleList.size(); i-- > 0;) obstacleList[i]->StopMovement();
}

void stCell::Mute(bool mute) {
    for (std::size_t i = obstacleList.size(); i-- > 0;) obstacleList[i]->MuteOrUnMute(mute);
}

void stCell::Pause(bool paused) {
    for (std::size_t i = obstacleList.size(); i-- > 0;) obstacleList[i]->PauseOrPlay(paused);
}

void stCell::ReleaseStandardObjects(bool andCoinCircles) {
    // Each item leaves its list before it is released, so a release that reaches back into this
    // cell never sees it again.
    while (!powerUps.empty()) {
        std::shared_ptr<PowerUpObject> p = std::move(powerUps.back());
        powerUps.pop_back();
        if (p) p->Release();
    }
    while (!obstacleList.empty()) {
        std::shared_ptr<HXObstacle> o = std::move(obstacleList.back());
        obstacleList.pop_back();
        if (o) o->Release();
    }
    if (andCoinCircles) {
        while (!coinCircles.empty()) {
            std::shared_ptr<CoinCircleGenerator> c = std::move(coinCircles.back());
            coinCircles.pop_back();
            if (c) c->Release();
        }
    } else if (const std::shared_ptr<stCell>& current = TempData::playerCurrentCell) {
        if (current.get() == this || current->Next().get() == this) return;
    }
    while (!coins.empty()) {
        Ref<Coin> coin = coins.back();
        coins.pop_back();
        GameCoinManager::RecycleCoin(coin.Get(), GameCoinManager::CoinRecycleReason::RecylingTile);
    }
}

void stCell::Release() {
    released = true;
    ReleaseStandardObjects(true);
    if (cellType == EnCellType::Portal) {
        TempData::eolPortalTimer = 0.0f;
        TempData::hasSpawnedEoLPortal = false;
    }
    PoolingManager::Recycle(cellModel.Get(), false);
    cellModel.Reset();
    hasInitialized = false;
    hasInitializedObstacles = false;
}

std::string stCell::ToString() const {
    const KVTile* tile = TileDefinition.get();
    std::string out = "Tile Name: " + (tile ? tile->name : std::string()) + " \n";
    out += "Segment Name: " + (tile ? tile->segment : std::string()) + " \n";
    out += "Type: " + std::string(LevelEnumName(tile ? tile->type : cellType)) + " \n";
    out += "Sub Theme: " + std::string(LevelEnumName(tile ? tile->subTheme : SegmentSpawnLoc::Anywhere)) + " \n";
    return out;
}
