/*
 * Ends a pickup's life: it first updates the bookkeeping its type needs, then recycles the model
 * and drops the reference to it.
 */
#include "runner/PowerUpObject.h"

#include "events/DailyTaskManager.h"
#include "runner/CsDashmere.h"
#include "runner/PoolingManager.h"

void PowerUpObject::Release() {
    if (type == PowerUpType::DailyTaskLetter) {
        if (DailyTaskManager* words = DailyTaskManager::Manager.Get()) words->KillLetter();
    } else if (type == PowerUpType::TreasureHuntToken) {
        CsDashmere::tokensSpawned = false;
    }
    PoolingManager::Recycle(model.Get(), false);
    model.Reset();
}
