#pragma once
#include <memory>

class REBaseInstance;
class RETileInstance;
class REPowerupData;
class REObstacleData;
class RECoinData;
class RECoinSetData;
class RECoinCurveData;

// Makes the workspace object of one child record: subscribed to the record, not yet in the
// scene. `owner` is the tile (or, for a coin set, the tile or obstacle) that will hold it. Null
// while a kind has no object: the owner then shows nothing for that record. Main thread.
class REChildFactory {
public:
    static std::shared_ptr<REBaseInstance> MakePowerup(RETileInstance& owner, REPowerupData& record);
    static std::shared_ptr<REBaseInstance> MakeObstacle(RETileInstance& owner, REObstacleData& record);
    static std::shared_ptr<REBaseInstance> MakeCoin(RETileInstance& owner, RECoinData& record);
    static std::shared_ptr<REBaseInstance> MakeCoinSet(REBaseInstance& owner, RECoinSetData& record);
    static std::shared_ptr<REBaseInstance> MakeCoinCurve(RETileInstance& owner, RECoinCurveData& record);
};
