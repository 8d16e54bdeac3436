#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "editor/RECoinCurveData.h"
#include "editor/RECoinData.h"
#include "editor/RECoinSetData.h"
#include "editor/REObstacleData.h"
#include "editor/REPowerupData.h"
#include "runner/EnCellType.h"

// An editor tile record, as the tile file stores it.
class RETileData {
public:
    std::string Name;
    EnCellType Type = EnCellType::StartTile;
    // Variant number of the tile's kind, written as "typeVariation".
    int Variation = 0;
    // Written as "CameraEffect"; nothing acts on it.
    std::string CameraEffect;
    std::vector<REPowerupData> Powerups;
    std::vector<REObstacleData> Obstacles;
    std::vector<RECoinData> CoinData;
    std::vector<RECoinSetData> CoinSetData;
    std::vector<RECoinCurveData> CoinCurveData;
    // Set on creation and by structural changes; reading clears it.
    bool IsDirty = true;

    // Reads one tile node. Obstacles that fail are skipped with a log line; a coin set or coin
    // curve whose position is no vector fails the whole tile (`error` set).
    static RETileData CreateFromJSONNode(const nlohmann::json& node, float minRunSpeed, std::string& error);

    // The compact tile record.
    std::string ConstructJSONString() const;

    // Child records, per kind: a new default one or a duplicate appended, or one removed (when
    // the index is in range). Each marks the tile dirty, a removal even when nothing was removed.
    RECoinData& CreateNewCoin();
    RECoinSetData& CreateNewCoinSet();
    RECoinCurveData& CreateNewCoinCurve();
    REObstacleData& CreateNewObstacle();
    REPowerupData& CreateNewPowerup();
    RECoinData& DuplicateCoin(const RECoinData& source);
    RECoinSetData& DuplicateCoinSet(const RECoinSetData& source);
    RECoinCurveData& DuplicateCoinCurve(const RECoinCurveData& source);
    REObstacleData& DuplicateObstacle(const REObstacleData& source);
    REPowerupData& DuplicatePowerup(const REPowerupData& source);
    void RemoveCoin(std::size_t index);
    void RemoveCoinSet(std::size_t index);
    void RemoveCoinCurve(std::size_t index);
    void RemoveObstacle(std::size_t index);
    void RemovePowerup(std::size_t index);
};
