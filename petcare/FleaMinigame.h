#pragma once
#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/Vector3.h"
#include "frontend/MiniGameMenu.h"

class Image;
class MenuPetHealth;
class RectTransform;
class SwipeInputButton;

// The flea treatment: sweep the magnifier over the fur to find fleas, then pick each found one with
// the tweezers and drop it in the jar. All three in the jar wins. Main thread.
class FleaMinigame : public MiniGameMenu {
public:
    static constexpr int FleaCount = 3;
    // Canvas units the magnifier sits above the finger.
    static constexpr float GlassLift = 30.0f;
    static constexpr float FoundScale = 3.0f;

    bool holdingFlea = false;
    std::array<bool, FleaCount> isFleaFound{};
    std::array<bool, FleaCount> isFleaCaught{};
    int fleasFound = 0;
    int currentFlea = 0;
    std::array<Ref<RectTransform>, FleaCount> fleasOnDog;
    Ref<RectTransform> magnifyingGlassHitbox, tweezersHitbox;
    Ref<RectTransform> magnifyingGlassHolder, tweezersHolder;
    Ref<SwipeInputButton> magnifyingGlass, tweezers;
    std::array<Ref<GameObject>, FleaCount> fleasInJar;
    std::array<std::string, 2> tweezerSprites{"TweezersEmpty", "TweezersHolding"};
    Ref<Image> tweezerImage;
    Vector3 magnifyingGlassStartPos, tweezersStartPos;
    Ref<MenuPetHealth> healthScreen;

    void Initialise() override;
    void Show() override;
    void Hide() override;
    void ShowHelp(GameObject* helperHand) override;

    // Handlers, canvas units; the bindings of Initialise call these for the first finger.
    void GlassDown(Vector3 canvasPoint);
    void GlassDrag(Vector3 canvasPoint);
    void GlassUp();
    void TweezersDown(Vector3 canvasPoint);
    void TweezersDrag(Vector3 canvasPoint);
    void TweezersUp();

    bool GlassShowing() const;
    int FleasCaught() const;

private:
    void ShowGlass(bool glass);
};
