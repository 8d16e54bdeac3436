#pragma once
#include "core/SceneEnums.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"

class MenuPetCare;

// The ways out of the house: the curtain that sweeps across the screen while the run is built
// behind it, and the pause before a minigame scene is loaded. Both hold the house's `animating`
// for their duration. Main thread; the routines advance once per frame.
class HouseDeparture {
public:
    // Seconds of frame time the curtain takes to cross.
    static constexpr float CurtainSeconds = 2.0f;
    // Unscaled seconds the curtain waits for the run's first cell and player before giving up.
    static constexpr float RunWaitLimit = 10.0f;
    static constexpr float SceneLoadDelay = 1.5f;

    // Scene data: the curtain and its local positions.
    Ref<GameObject> houseFrontTransition;
    Vector3 houseFrontTransitionOrigPos{-1000.0f, 0.0f, 0.0f};
    Vector3 houseFrontTransitionEndPos{1000.0f, 0.0f, 0.0f};
    Vector3 houseFrontTransitionCentrePos{-350.0f, 0.0f, 0.0f};

    static void OnPlayPress(MenuPetCare& house);
    // The curtain routine; the caller starts it.
    static Routine HouseTransitionToGame(Ref<MenuPetCare> house);
    static void LoadMiniScene(MenuPetCare& house, SceneEnums scene);
    static Routine WaitForSceneLoad(Ref<MenuPetCare> house, SceneEnums scene);

    // The curtain's local position at progress t (held at the end past 1).
    static Vector3 CurtainAt(const MenuPetCare& house, float t);

private:
    static void PlaceCurtain(MenuPetCare& house, float t);
    static void RecoverFromStalledRun(MenuPetCare& house);
};
