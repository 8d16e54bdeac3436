#pragma once
#include <array>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"
#include "frontend/IMenu.h"
#include "petcare/PetHealthMinigameType.h"

class Image;
class MiniGameMenu;
class PetHealth;
class RectTransform;
class Slider;
class SwipeInputButton;

// The health screen behind the first-aid cabinet: the health bar, the six first-aid items and the
// six treatment panels. One treatment plays at a time; it ends through FinishMinigame (won) or the
// back key, then the interstitial gate, the bar's refill and the reward. Main thread.
class MenuPetHealth : public IMenu {
public:
    static constexpr int MinigameCount = PetHealthMinigameCount;
    static constexpr float SlowTickLoss = 0.2f;
    static constexpr int FinishedCoins = 10;
    // Seconds without a touch before the help hand shows.
    static constexpr float HelpAfter = 5.0f;
    // Frame seconds the gate waits for an interstitial to be ready before asking anyway.
    static constexpr float AdReadyWait = 1.0f;
    static constexpr float RefillSeconds = 1.0f;
    static constexpr float HeartDelay = 0.4f;

    Ref<PetHealth> petHealth;
    // Scene data, indexed by PetHealthMinigameType.
    std::array<Ref<SwipeInputButton>, MinigameCount> firstAidButtons;
    std::array<Ref<RectTransform>, MinigameCount> firstAidIcons;
    std::array<Ref<MiniGameMenu>, MinigameCount> PetHealthMinigames;
    Ref<RectTransform> petHitBox;
    // Its first child is the coin image.
    Ref<RectTransform> coinRect;
    Ref<GameObject> instructionalHand;
    std::array<Ref<GameObject>, 2> heartPoofs;
    Ref<Slider> healthBar;
    Ref<Image> healthBarFill;
    Color originalHealthBarColour = Color::white();

    bool isMinigameActive = false;
    bool didFinishMinigame = false;
    bool isHelpActive = false;
    // The return sequence runs: the back key and new treatments are refused.
    bool animating = false;
    std::array<Vector3, MinigameCount> originalIconPositions{};
    PetHealthMinigameType typeForNeed = PetHealthMinigameType::None;
    PetHealthMinigameType currentMinigameType = PetHealthMinigameType::None;
    float idleTimer = 0.0f;

    // What a finished treatment has paid since the scene was built; read by tests and scripts.
    int coinsPaid = 0;

    // "When the screen object is created": binds the first-aid items and initialises every panel.
    // The scene builder calls it once the fields are filled.
    void SetUp();

    void Show() override;
    void OnUpdate(float deltaTime) override;
    void Hide() override;
    void OnBackButtonPressed() override;

    // A treatment reports its win. Accepted only from the panel being played while a treatment is
    // active; anything else (a late routine of a panel already left) is dropped with a log line.
    void FinishMinigame(const MiniGameMenu* from);

    // Item input: pointer down, drag (canvas units) and up on first-aid item `index`.
    void OnItemDown(int index);
    void OnItemDrag(int index, Vector3 canvasPoint);
    void OnItemUp(int index);

    // The bar loses SlowTickLoss (never below 0).
    void ReduceFillBar();
    float Health() const;
    void StartMinigame(PetHealthMinigameType type);
    Routine ShowInterstitial(PetHealthMinigameType type);
    Routine ReturnFromMinigame(PetHealthMinigameType type);
    void ShowCoin();
    // The panel of a treatment; null (with a log line) for None, a value outside the range or an
    // empty slot.
    MiniGameMenu* PanelOf(PetHealthMinigameType type) const;
    // The interstitial is due: enabled remotely and the time since the last one exceeds the gap.
    static bool InterstitialDue();

private:
    void ResetCoin();
    void StopHelp();
    void SetFill(Color colour);
    bool setUp = false;
};
