/*
 * Listens to one water effect at a time and answers its collisions by shrinking and then hiding
 * the object that was hit.
 */
#include "petcare/PopBubbles.h"

#include "core/TempData.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Tweens.h"

void PopBubbles::Listen(ParticleSystem& water) {
    // The handler captures this, so the old connection is dropped before the effect is replaced,
    // and again in OnDestroy.
    if (listened) listened->OnParticleCollision.Disconnect(connection);
    listened = &water;
    connection = water.OnParticleCollision.Connect([this](GameObject& other) { OnParticleCollision(other); });
}

void PopBubbles::OnDestroy() {
    if (listened) listened->OnParticleCollision.Disconnect(connection);
    listened = nullptr;
}

void PopBubbles::OnParticleCollision(GameObject& other) {
    // Hits inside the gap are dropped, not queued. Starting from -1, a hit at time 0 already
    // passes, as 1 is not below 0.1.
    if (TempData::time - lastBubblePopTime < timeBetweeenPops) return;
    lastBubblePopTime = TempData::time;
    // Switched off at once, so that its box does not take further hits during the second it
    // shrinks.
    if (auto* box = other.GetComponent<BoxCollider>()) box->SetEnabled(false);
    TweenArgs args;
    args.time = ShrinkSeconds;
    args.isLocal = true;
    args.easeType = Ease::EaseInBack;
    GameObject* bubble = &other;
    args.onComplete = [bubble] { bubble->SetActive(false); };
    Tweens::ScaleTo(bubble, Vector3{0, 0, 0}, std::move(args));
}
