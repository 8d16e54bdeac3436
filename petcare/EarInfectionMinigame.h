#pragma once
#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "frontend/MiniGameMenu.h"

class Image;
class MenuPetHealth;
class RectTransform;
class SwipeInputButton;

// The ear treatment: a torch lit while the finger is down shrinks the bacteria in its light; after
// two seconds of light in all a bacterium dies and fades. All three dead wins. Main thread.
class EarInfectionMinigame : public MiniGameMenu {
public:
    static constexpr int BacteriaCount = 3;
    // Canvas units the light sits above the finger.
    static constexpr float YOffset = 30.0f;
    // Scale lost per second of light.
    static constexpr float ShrinkRate = 0.5f;
    static constexpr float FadeRate = 1.5f;

    Ref<SwipeInputButton> torch;
    Ref<RectTransform> torchLightHolder;
    std::array<Ref<RectTransform>, BacteriaCount> bacteriaHitbox;
    std::array<Ref<Image>, BacteriaCount> bacteriaImage;
    Ref<Image> torchRect;
    std::array<std::string, 2> bacteriaSprites{"EarGermAlive", "EarGermDead"};
    Vector2 torchStartPosition;
    std::array<bool, BacteriaCount> bacteriaIsFinished{};
    std::array<bool, BacteriaCount> bacteriaIsShrinking{};
    bool isFinished = false;
    Ref<MenuPetHealth> healthScreen;

    void Initialise() override;
    void Show() override;
    void Hide() override;
    void ShowHelp(GameObject* helperHand) override;

    // Handlers, canvas units; the bindings of Initialise call these for the first finger.
    void SetTorch(Vector3 canvasPoint);
    void MoveTorch(Vector3 canvasPoint);
    void TurnOffTorch();

    // One frame of light while the torch is held; deltaTime in seconds.
    void LightStep(float deltaTime);
    Routine FadeBacteriaToDeath(int bacterium);
    bool AllDead() const;

protected:
    void Update() override;

private:
    void Kill(int bacterium);
    bool ended = false;
};
