#pragma once

class MenuPetCare;

// What the house does when the player comes back from a run or the main scene is built again: a
// random room, and every so many returns a pop-up over the house (bathe a dirty pet, or try a
// minigame). Main thread.
class HouseReturns {
public:
    // Below this dirt level (1 clean, 0 dirty) the pet is dirty enough for the clean-pet pop-up.
    static constexpr float DirtyLevel = 0.3f;
    // The clean-pet pop-up waits for more returns than this since the last one.
    static constexpr int ReturnsBetweenCleanPopUps = 2;

    static void RandomRoomSelect(MenuPetCare& house);
    // Counts a return and opens at most one pop-up.
    static void ReturnFromRunChecks();
    // Moves the house to the bathroom for the clean-pet pop-up's bath; hit boxes and buttons stay.
    static void SetPetFromCleanPopUp(MenuPetCare& house);
    // A new build of the main scene that came through the loading screen: the return is shown
    // without being counted.
    static void OnSceneRebuilt(MenuPetCare& house);
};
