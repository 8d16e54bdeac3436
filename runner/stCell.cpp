#include "runner/stCell.h"

#include "core/TempData.h"
#include "runner/GameCoinManager.h"
#include "runner/PoolingManager.h"

stCell::stCell(Vector3 position, enCellDir direction, EnCellType type, const std::shared_ptr<stCell>& previousCell)
    : cellPosition(position), cellDirection(direction), cellType(type), previous(previousCell) {
    // A sprint's rings join the cell mid-run: room made with the cell keeps those frames free of allocations.
    coinCircles.reserve(4);
    coins.reserve(32);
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
