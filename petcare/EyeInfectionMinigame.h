#pragma once
#include <vector>

#include "engine/GameObject.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "frontend/MiniGameMenu.h"

class MenuPetHealth;
class RectTransform;
class SwipeInputButton;

// The eye treatment: drag the pipette through a random zigzag channel (descend, along the bottom,
// climb, along the top, ...) to the bacterium at its end. The pipette never leaves the current
// piece. Main thread.
class EyeInfectionMinigame : public MiniGameMenu {
public:
    static constexpr float XOffset = 35.0f;
    static constexpr float XClamp = 10.0f;
    static constexpr float YClamp = 5.0f;
    static constexpr float WaterClamp = 40.0f;
    // How far the channel may reach below its start height.
    static constexpr float MaxDepth = 500.0f;
    // A horizontal piece is done this close to its end.
    static constexpr float ArriveAlong = 7.0f;
    // From a touch in canvas units to the maze's anchored frame: puts the pipette's tip at the finger.
    static constexpr Vector2 TouchOffset{181.0f, -200.0f};
    static constexpr Vector2 PipetteStart{35.0f, -50.0f};

    struct MazePiece {
        Ref<RectTransform> rect;
        // Vertical: climbs back up from its bottom end. Horizontal: runs along the bottom of the
        // previous vertical piece.
        bool isBottom = false;
        bool isVertical = false;
        float length = 0.0f;
        float startPos = 0.0f;
    };

    // In path order: vertical at even indices, horizontal at odd ones.
    std::vector<MazePiece> mazePieces;
    Ref<SwipeInputButton> pipette;
    Ref<RectTransform> bacteria;
    Ref<RectTransform> pipetteRect;
    Vector2 currPath, prevPath, prevAnchoredPos;
    float maxDistanceUp = 0.0f;
    float maxDistanceDown = MaxDepth;
    int currPiece = 0;
    Ref<MenuPetHealth> healthScreen;

    void Initialise() override;
    void Show() override;
    void Hide() override;
    void ShowHelp(GameObject* helperHand) override;

    // Handlers, canvas units; the bindings of Initialise call these for the first finger.
    void StartPipette();
    void MovePipette(Vector3 canvasPoint);
    void StopPipette();

    // Lays out a new random channel and puts the pipette at its start.
    void BuildChannel();
    // The anchored point that ends the current piece, where a drag should head next.
    Vector2 CurrentGoal() const;
    Vector2 PipettePosition() const;
    // Completed games since the scene was built (each win also reports to the health screen).
    int wins = 0;

private:
    void SetPathForVertical(int piece);
    void EndGame();
};
