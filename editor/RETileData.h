#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "editor/RECoinCurveData.h"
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
    std::vector<RECoinSetData> CoinSetData;
    std::vector<RECoinCurveData> CoinCurveData;
    // Set on creation and by structural changes; reading clears it.
    bool IsDirty = true;

    // Reads one tile node. Obstacles that fail are skipped with a log line; a coin set or coin
    // curve whose position is no vector fails the whole tile (`error` set).
    static RETileData CreateFromJSONNode(const nlohmann::json& node, float minRunSpeed, std::string& error);

    // The compact tile record.
    std::string ConstructJSONString() const;
};
