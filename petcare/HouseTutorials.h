#pragma once
#include <array>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Routine.h"

class MenuPetCare;

// The house's first-launch steps: only the Go button until the first run and the pinata tutorial
// are done, then ball and bowl, then (after the run's power-up tutorial) petting, then the full
// house. Each step is a saved flag, so the sequence resumes where it stopped; leaving the house
// forgets a running step and the next Show starts it again. Main thread.
class HouseTutorials {
public:
    // Mask slots: the Go button's, the ball's, the food bowl's and the petting mask.
    enum Mask { GoMask = 0, BallMask = 1, FoodMask = 2, PettingMask = 3, MaskCount = 4 };
    static constexpr float MaskAlpha = 0.7f;
    static constexpr float MaskFadeSeconds = 2.0f;
    static constexpr float HandSweep = 260.0f;
    static constexpr float HoleMargin = 30.0f;

    // Scene data.
    std::array<Ref<GameObject>, MaskCount> tutorialMaskParents;
    std::array<Ref<Image>, MaskCount> tutorialMasks;
    Ref<GameObject> pettingTutorialHand;

    // The running step routines (0 when none), forgotten by Hide.
    RoutineHandle cachedTutorialBall = 0;
    RoutineHandle cachedPettingTutorial = 0;

    void TutorialCheck(MenuPetCare& house);
    void FinishedTutorials(MenuPetCare& house);
    void ClearScreenTutorial(MenuPetCare& house);
    void TutorialGoMask(MenuPetCare& house);
    void PetCareTutorialStart(MenuPetCare& house);
    void PettingTutorialStart(MenuPetCare& house);
    void PostTutorialMenuReset(MenuPetCare& house);
    // Scene order of the actions the masks sit over.
    static constexpr std::size_t FoodBowlAction = 0;
    static constexpr std::size_t BallAction = 3;

    // Shows a mask and darkens it; slots outside the masks are ignored.
    void FadeTutorialMask(int slot);
    // Moves a mask's hole over an interface rectangle (a touch area kept over its thing as the
    // player's camera shows it), HoleMargin wider on each side; a slot outside the masks, or a
    // target without a rectangle, leaves the mask where the scene put it.
    void PlaceMaskOver(int slot, const GameObject* target);
    void HideMask(int slot);
    // The house is left: running steps stop and start again at the next Show.
    void Forget(MenuPetCare& house);

    static Routine BallAndBowl(Ref<MenuPetCare> house);
    static Routine PetTutorial(Ref<MenuPetCare> house);
};
