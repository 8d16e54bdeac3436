#pragma once
#include "engine/GameObject.h"

// The photo booth; the interstitial timer runs while its panel shows.
class MenuPhotobooth {
public:
    Ref<GameObject> Panel;
};
