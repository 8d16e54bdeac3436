#pragma once
#include <array>
#include <utility>
#include <vector>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/ScrollRect.h"
#include "engine/Signal.h"
#include "engine/TestResets.h"
#include "services/SeasonalEvent.h"
#include "frontend/IMenu.h"
#include "services/PlayPassTimer.h"
#include "services/RewardedVideoType.h"

class MenuPhotobooth;

// The event shop: for the current event's tokens it sells the event's pets (two for a fixed-date event,
// one for a hunt), two extra photo poses per pet, a premium pinata, a super boost and two coin packs; for
// gems two token packs; an advert (or, for pass holders, a timed claim) gives free tokens. It refreshes
// its countdowns on every menu change. Every failed token check scrolls to the token packs at the
// bottom. Main thread.
class MenuSeasonalEvent : public IMenu {
public:
    // The event's pets; written by the calendar's skin (its pet icons table).
    static inline int bestCharacterId = -1;
    static inline int secondCharacterId = -1;
    static constexpr int amountEarnedRewardedAd = 35;
    // Canvas units the panel groups move up by when the pass panel or the second pose panel is hidden.
    static constexpr float PassPanelShift = 70.0f;
    static constexpr float SecondPoseShift = 277.0f;
    // The pose routine's steps, seconds of game time.
    static constexpr float FirstPoseWait = 1.0f, NextPoseWait = 0.4f;

    Ref<GameObject> characterPanelOne, characterSeasonalPanelOne, characterSeasonalPanelTwo, playPassPanel,
        secondCharacterPosePanel;
    Ref<Image> backgroundImage, bestCharacterIcon, bestSeasonalCharacterIcon, secondCharacterIcon, menuBackground,
        bigCollectableIcon, smallCollectableIcon;
    // Every picture of the event's token in the shop (on the prices).
    std::vector<Ref<Image>> eventIcon;
    Ref<RawImage> bestPetPose2, bestPetPose3, secondPetPose2, secondPetPose3;
    Ref<Button> bestCharacterButton, bestSeasonalCharacterButton, secondCharacterButton, premiumPinataButton,
        superBoostButton, stackOfCoinsButton, smallCoinsButton, stackOfCollectablesButton, smallCollectablesButton,
        watchAdButton, playPassTokensButton, bestCharacterPose2Button, bestCharacterPose3Button,
        secondCharacterPose2Button, secondCharacterPose3Button;
    Ref<PlayPassTimer> playPassTimer;
    Ref<Label> titleText, pet1Name, pet1SeasonalName, breed1Name, pet2Name, bestCharacterText, bestSeasonalCharacterText,
        secondCharacterText, premiumPinataText, superBoostText, stackOfCoinsText, smallCoinsText, stackOfCollectablesText,
        smallCollectablesText, stackOfCoinsName, smallCoinsName, stackOfCollectablesName, smallCollectablesName,
        bestPetPose2Cost, bestPetPose3Cost, secondPetPose2Cost, secondPetPose3Cost, eventTimer, spendText;
    // [0] best pet of a hunt, [1] best pet of a fixed-date event, [2] second pet, [3] [4] the best pet's
    // poses 2 and 3, [5] [6] the second pet's.
    std::array<Ref<GameObject>, 7> purchasedText;
    Ref<GameObject> exclamationShaker;
    Ref<ScrollRect> scrollRectEvents;
    Ref<Camera> poseCam;
    Ref<RectTransform> upperPanels, lowerPanels;

    // Binds the buttons and the advert's completion, picks the layout, and renders the pose pictures.
    void SetUp();
    void Show() override;
    void Hide() override;
    void OnBackButtonPressed() override;

    void SetEvent();
    void UpdateContent();
    // The button shows exactly when not unlocked, the label exactly when unlocked.
    static void CheckPurchasedText(bool isUnlocked, Button* button, GameObject* label);

    void CharacterClick(int cost, int petId, Button* button, GameObject* label);
    void UnlockPose(int petId, int pose, Button* button, GameObject* label);
    void PremiumPinataClick();
    void SuperBoostClick();
    void StackCoinsClick();
    void SmallCoinsClick();
    void StackCollectablesClick();
    void SmallCollectablesClick();
    void WatchAdClick();
    void VideoComplete(RewardedVideoType type);
    void PlayPassClick();
    Routine SetUpPoses();
    void ResetPanelsPos();

    // The current event runs on fixed dates (two pets), else it is a hunt (one pet).
    static bool FixedDateLayout();
    Button* BestCharacterButton() const;
    Label* PetName1() const;
    Label* BestCharacterText() const;
    Image* BestCharacterIcon() const;
    GameObject* BestCharacterPurchasedText() const;

    // The pass claim is open: the pass panel shows and its timer has run out.
    bool PassClaimOpen() const;
    // The lower panel group's remembered start.
    Vector2 LowerStart() const { return lowerStart; }
    bool setUp = false;
    bool doOnce = false;
    // Pose routine runs started, for checks.
    int poseRenders = 0;

    static void ResetStatics() {
        bestCharacterId = -1;
        secondCharacterId = -1;
    }

protected:
    void OnDestroy() override;

private:
    // True when T covers the cost; otherwise the list scrolls to the token packs.
    bool HasTokens(int cost);
    void SpendTokens(int cost, const char* item);
    // The click, then the token check; spends and logs the cost when it passes.
    bool BuyForTokens(int cost, const char* item);
    void ApplyEventPets();
    // Asks the calendar for the event's pictures (once per image; it re-skins them on a new event).
    void ApplySkin();
    MenuPhotobooth* Booth() const;

    Vector2 upperStart, lowerStart, viewportStart, viewportPosition;
    SignalConnection adConnection = 0, menuConnection = 0;
    RoutineHandle poseRoutine = 0;
};
HOPLARK_TEST_RESET(Game, MenuSeasonalEvent, &MenuSeasonalEvent::ResetStatics);
