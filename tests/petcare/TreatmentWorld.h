#pragma once
// Shared by the treatment tests: the real "Main" scene with the health screen open and a fixed seed;
// treatments are driven through their touch handlers in canvas units.
#include <cmath>

#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "petcare/FirstAidGeometry.h"
#include "petcare/MenuPetCare.h"
#include "petcare/MenuPetHealth.h"
#include "tests/frontend/MenuWorld.h"

class TreatmentWorld : public MenuWorld {
protected:
    using T = PetHealthMinigameType;

    void SetUp() override {
        Start();
        SaveData::SetCompletedPettingTutorial(true);
        SaveData::SetCompletedPetCareTutorial(true);
        SaveData::SetLastDirtyUpdate(Clock::UtcNow());
        TempData::timeSinceLastInterstitisal = 0.0f;
        Frames(1);
        M().menuPetCare->TriggerPetAction(PetCareActionType::Health);
        Wait(1.7f);
        ASSERT_EQ(M().Top(), &Health());
        Random::Seed(3);
    }
    MenuPetHealth& Health() { return *M().menuPetHealth.Get(); }
    template <typename G>
    G& Begin(T type) {
        Health().OnItemUp(static_cast<int>(type));
        EXPECT_TRUE(Health().isMinigameActive);
        return dynamic_cast<G&>(*Health().PetHealthMinigames[static_cast<std::size_t>(type)].Get());
    }
    // Where the object stands in its panel, in canvas units.
    static Vector3 At(const Component* c, const MiniGameMenu& game) {
        return FirstAidGeometry::PositionIn(&c->gameObject(), game.Panel.Get());
    }
    static void Place(Component* c, const MiniGameMenu& game, Vector3 at) {
        FirstAidGeometry::PlaceIn(&c->gameObject(), game.Panel.Get(), at);
    }
    // The treatment reported a win the health screen accepted (paid once the return sequence runs).
    bool Won() const {
        const MenuPetHealth& health = *M().menuPetHealth.Get();
        return !health.isMinigameActive && (health.didFinishMinigame || health.coinsPaid > 0);
    }
    void Wait(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
};
