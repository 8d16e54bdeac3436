#pragma once
#include <array>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Vector3.h"
#include "frontend/MiniGameMenu.h"

class Image;
class MenuPetHealth;
class RectTransform;
class SwipeInputButton;

// The teeth treatment: brush six dirty teeth clean and wipe four bacteria away. The brush mirrors
// itself far to the left so its head points at the mouth. Main thread.
class ToothBrushingMinigame : public MiniGameMenu {
public:
    static constexpr int TeethCount = 6;
    static constexpr int BacteriaCount = 4;
    static constexpr float CleanAlpha = 0.1f;
    static constexpr float NearlyCleanAlpha = 0.2f;
    static constexpr float EarlyFinishSeconds = 1.0f;
    static constexpr float MirrorBelowX = -65.0f;
    static constexpr float UnmirrorAboveX = 55.0f;
    static constexpr float MirrorShift = 120.0f;

    // The dirt layer of each tooth: its alpha is the dirt (1 dirty).
    std::array<Ref<Image>, TeethCount> teeth;
    std::array<Ref<Image>, BacteriaCount> bacteria;
    Ref<SwipeInputButton> brush;
    Ref<RectTransform> brushTip;
    Ref<RectTransform> brushRect;
    Ref<ParticleSystem> sparkle;
    std::array<bool, TeethCount> teethDone{};
    std::array<bool, BacteriaCount> bacteriaDone{};
    bool isFlipped = false;
    bool startedFlipped = false;
    float earlyFinishCheck = 0.0f;
    Vector3 toothBrushStartingPosition;
    Ref<MenuPetHealth> healthScreen;

    void Initialise() override;
    void Show() override;
    void Hide() override;
    void ShowHelp(GameObject* helperHand) override;

    // Handlers, canvas units; the bindings of Initialise call these for the first finger.
    void SetBrush(Vector3 canvasPoint);
    void MoveBrush(Vector3 canvasPoint);
    void StopBrush();

    // One frame of cleaning while the brush is held; deltaTime in seconds.
    void CleaningStep(float deltaTime);
    void EndMiniGame();

protected:
    void Update() override;

private:
    void SetMirrored(bool mirrored);
};
