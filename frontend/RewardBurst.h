#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TestResets.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "frontend/RewardBurstVersions.h"

class GameObject;
class Label;
class Transform;
class UIBurstParticles;

// The scene's reward-burst service: each burst is a clone of a prepared, inactive template, adjusted
// to its version; the end-of-run versions count a coin label up as the icons arrive.
class RewardBurst : public Component {
public:
    // The last RewardBurst created.
    static inline Ref<RewardBurst> Instance;

    UIBurstParticles* template_ = nullptr;  // the template (inactive); clones go under its parent
    Ref<UIBurstParticles> cachedParticle;   // the latest clone
    Ref<GameObject> endPoint;               // the icon that pulses as end-of-run icons arrive

    // Makes and starts one burst on the registered service; nothing (one log line) without one.
    static void SpawnRewardBurst(GameObject* start, GameObject* end, RewardBurstVersions version, Vector2 size,
                                 const std::string& sprite, int amount, Label* label);
    void SetTemplate(GameObject* start, GameObject* end, RewardBurstVersions version, Vector2 size,
                     const std::string& sprite, int amount, Label* label);
    // Snaps the icon to the size and eases it back to 1 in a tenth of a second of the run-time clock;
    // ignored while the icon's x scale is already 1.3 or more.
    Routine PulseIcon(Ref<GameObject> icon, Vector3 size);

    static void ResetForTests() { Instance.Reset(); }

protected:
    void Awake() override { Instance = this; }
};
HOPLARK_TEST_RESET(Game, RewardBurst, &RewardBurst::ResetForTests);
