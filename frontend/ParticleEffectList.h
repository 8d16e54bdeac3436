#pragma once
#include "services/SeasonalEvent.h"

class GameObject;

// An effect object and the seasonal event it belongs to.
struct ParticleEffectList {
    GameObject* particleEffect = nullptr;
    SeasonalEvent key = SeasonalEvent::None;
};
