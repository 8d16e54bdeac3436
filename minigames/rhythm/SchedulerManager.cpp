/*
 * Runs delayed actions as coroutines on one shared scheduler component, created on demand.
 */
#include "minigames/rhythm/SchedulerManager.h"

#include <utility>

#include "engine/GameObject.h"

SchedulerManager* SchedulerManager::Instance() {
    if (SchedulerManager* live = instance.Get()) return live;
    return GameObject::Create("Schedule Manager")->AddComponent<SchedulerManager>();
}

void SchedulerManager::Awake() {
    // A second scheduler leaves the live one in place.
    if (!instance) instance = this;
}

void SchedulerManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void SchedulerManager::Schedule(std::function<void()> action, float delay) {
    Instance()->StartRoutine(Wait(std::move(action), delay));
}

// Takes the action by value: the coroutine frame must own it after Schedule has returned.
Routine SchedulerManager::Wait(std::function<void()> action, float delay) {
    co_await Seconds(delay);
    if (action) action();
}
