/*
 * Turns each kind of child record into its workspace object by passing owner and record to that
 * class's Create, then returns it as the base type. Callers therefore need none of the concrete
 * object headers.
 */
#include "editor/REChildFactory.h"

#include "editor/REBaseInstance.h"
#include "editor/RECoinCurveInstance.h"
#include "editor/RECoinInstance.h"
#include "editor/RECoinSetInstance.h"
#include "editor/REObstacleInstance.h"
#include "editor/REPowerupInstance.h"
#include "editor/RETileInstance.h"

std::shared_ptr<REBaseInstance> REChildFactory::MakePowerup(RETileInstance& owner, REPowerupData& record) {
    return REPowerupInstance::Create(owner, record);
}

std::shared_ptr<REBaseInstance> REChildFactory::MakeObstacle(RETileInstance& owner, REObstacleData& record) {
    return REObstacleInstance::Create(owner, record);
}

std::shared_ptr<REBaseInstance> REChildFactory::MakeCoin(RETileInstance& owner, RECoinData& record) {
    return RECoinInstance::Create(owner, record);
}

// The owner is the base type here because obstacles hold coin sets too; the other kinds require a
// tile.
std::shared_ptr<REBaseInstance> REChildFactory::MakeCoinSet(REBaseInstance& owner, RECoinSetData& record) {
    return RECoinSetInstance::Create(owner, record);
}

std::shared_ptr<REBaseInstance> REChildFactory::MakeCoinCurve(RETileInstance& owner, RECoinCurveData& record) {
    return RECoinCurveInstance::Create(owner, record);
}
