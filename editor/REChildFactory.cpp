#include "editor/REChildFactory.h"

#include "editor/REBaseInstance.h"

std::shared_ptr<REBaseInstance> REChildFactory::MakePowerup(RETileInstance& owner, REPowerupData& record) {
    (void)owner;
    (void)record;
    return nullptr;
}

std::shared_ptr<REBaseInstance> REChildFactory::MakeObstacle(RETileInstance& owner, REObstacleData& record) {
    (void)owner;
    (void)record;
    return nullptr;
}

std::shared_ptr<REBaseInstance> REChildFactory::MakeCoin(RETileInstance& owner, RECoinData& record) {
    (void)owner;
    (void)record;
    return nullptr;
}

std::shared_ptr<REBaseInstance> REChildFactory::MakeCoinSet(REBaseInstance& owner, RECoinSetData& record) {
    (void)owner;
    (void)record;
    return nullptr;
}

std::shared_ptr<REBaseInstance> REChildFactory::MakeCoinCurve(RETileInstance& owner, RECoinCurveData& record) {
    (void)owner;
    (void)record;
    return nullptr;
}
