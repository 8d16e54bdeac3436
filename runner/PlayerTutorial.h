#pragma once
#include <memory>
#include <string_view>

#include "runner/Swipe.h"

class GamePlayer;
class stCell;

// The first run's tutorial course: tiles whose names carry the gesture expected there. The pet slows
// to a stop where a gesture is due, only that gesture is let through, each prompt is logged once
// per scene, and the gesture blanks the tile's name to release the pet. The tile record is shared by
// every cell built from it, so a blanked tile stays blank until the level tables load again. Held
// by the pet. Main thread only.
class PlayerTutorial {
public:
    explicit PlayerTutorial(GamePlayer& player) : player(player) {}

    struct Permissions {
        bool left = false, right = false, jump = false, slide = false;
    };

    // Prompts already logged; never cleared.
    bool leftTut = false, rightTut = false, rightAirTut = false, jumpTut = false, jumpOffTut = false, slideTut = false;

    // Tutorial cells count while the pinata tutorial is not done and the pet has a cell.
    static bool CanCheckTutorialCell();
    // The speed factor on a "Tutorial Slow" tile at cell progress t; negative before the tile's
    // slow-down starts, where the factor keeps its value.
    static float SlowFactor(std::string_view name, float t, float petZ, float cellZ);

    // Once per frame of the pet update.
    void UpdateTutorial();
    // Which gestures the tile under the pet lets through; holds the pet's speed on tutorial tiles.
    Permissions TutorialCheck();
    // After a permitted gesture: blanks the tile whose gesture was made.
    void TutorialSwipe(Swipe::SwipeDirection direction);

private:
    // The cell at index 2 of the course when its tile ends with "LandAndSlide" and the pet is within
    // 42 units of it.
    std::shared_ptr<stCell> LandAndSlideAhead() const;
    float PetZ() const;
    void LogOnce(bool& flag, const char* stage, int step);

    GamePlayer& player;
};
