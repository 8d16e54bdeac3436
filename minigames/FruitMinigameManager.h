#pragma once
#include "engine/Component.h"
#include "minigames/MenuFruitEnd.h"
#include "minigames/MenuFruitHUD.h"

// The fruit-slicing scene's manager.
class FruitMinigameManager : public Component {
public:
    static inline Ref<FruitMinigameManager> manager;

    FruitMinigameManager() { manager = this; }
    ~FruitMinigameManager() override {
        if (manager.Get() == this) manager.Reset();
    }

    MenuFruitEnd menuEnd;
    MenuFruitHUD menuFruitHUD;
};
