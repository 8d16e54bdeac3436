/*
 * Runs a pop-up's showing from OnEnable to its return to the pool; without an animator it still
 * moves and returns.
 */
#include "minigames/rhythm/AccuracyPopUp.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "minigames/rhythm/PoolManager.h"

void AccuracyPopUp::Awake() { animator = gameObject().GetComponentInChildren<Animator>(); }

void AccuracyPopUp::OnEnable() {
    if (animator) animator->SetTrigger(AnimPop);
    StartRoutine(Show());
}

Routine AccuracyPopUp::Show() {
    // A position given in the frame of enabling is thus in place before the offset is added.
    co_await NextFrame{};
    Transform& transform = gameObject().GetTransform();
    transform.SetPosition(transform.GetPosition() + m_SpawnPosOffset);
    co_await Seconds(m_LifeTime);
    if (PoolManager::HasObject(&gameObject())) PoolManager::Destroy(&gameObject());
}
