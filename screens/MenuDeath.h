#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "frontend/IMenu.h"
#include "runner/PoolingManager.h"
#include "services/RewardedVideoType.h"
#include "engine/TestResets.h"

class DailyTaskPanel2;

class Button;
class Image;
class Label;
class PetTitleCharacterManager;
class Rate1;
class RewardedAdsBuy;
class RunPointsBuyPets;

// The run-end screen: counts up the run's score and coins, shows the multiplier and the challenge,
// grants the challenge bonus and the run points, offers to double the coins for an advert, shows the
// current pet, offers a pet, and leads to the house, the pet carousel, the shop or the pinata vault.
// During the early tutorials it shows only the tutorial's way on. Main thread.
class MenuDeath : public IMenu {
public:
    const PetTitleCharacterManager* characterManager = nullptr;
    Vector3 mainPanelYOffset{0.0f, 800.0f, 0.0f};
    Vector3 buttonPanelYOffset{0.0f, -800.0f, 0.0f};
    Vector3 petHolderYOffset;
    int currentSelectedSkin = 0;
    // The total run count at the last showing; guards the run points. Not saved.
    static inline int runsToday = 0;

    Ref<GameObject> mainPanelParent, worldSpacePanel, buttonPanel, petHolder, tutorialImg, pinataExclamationMark,
        shopExclamationMark, pinataMask, powerupMask, dailyWordWindow, cameraRendererHolder, rate1, dailyTask,
        pinataAnimationTut, petWindowBuy, petXPWindow;
    Ref<Image> highscoreImg;
    // The daily word's panel inside dailyTask.
    Ref<DailyTaskPanel2> dailyTaskPanel;
    std::array<Ref<Image>, 2> tutorialImgArray;
    Ref<Label> scoreValue, coinsValue, petNameText, multiplierText, coinsDoubledText, challengeText, petXPText;
    Ref<Button> shopButton, playButton, addCharactersButton, doubleScoreButton, pinataButton;
    // The rating prompt on the panel `rate1`.
    Ref<Rate1> ratePrompt;
    // The run-points offer on petXPWindow and the advert offer on petWindowBuy.
    Ref<RunPointsBuyPets> runPointsBuyPets;
    Ref<RewardedAdsBuy> rewardedAdsBuy;
    Ref<GameObject> petObject;
    std::string previousPath;
    // Gift-box screens are stacked above it by the post-run sequence.
    bool fromGiftBox = false;
    // Seconds the pinata tutorial's animation plays.
    float pinataAnimationSeconds = 1.0f;

    ~MenuDeath() override;
    // Wires the buttons and the advert listener; called once when "Main" is built.
    void SetUp();

    void Show() override;
    void Hide() override;
    void OnBackButtonPressed() override;
    void DoubleUpScore();
    void VideoWatchedDoubleScore(RewardedVideoType type);
    void NoVideoDoubleScore(RewardedVideoType type);
    // Replaces the shown pet model with the current pet's; a load still on its way is disowned.
    void CreateCharacterModels();
    void PreviousPetObjectCheck();
    void UpdateLowerPanel();
    // The pet of an advert-offer index 0-5; -1 (logged) for any other.
    static int GetCharacterId(int offerIndex);
    void HomeButtonOnClick();
    void CharactersButtonOnClick();
    void ShopButtonOnClick();
    void PinataButtonOnClick();
    static bool NavigationCheck();
    // Advances the offer slot and sets up the run-points or advert pet offer.
    void ChooseOffer();

    // The finished run as the screen shows it: distance, score, coins, and the best run so far.
    std::string Tally() const;
    // The tally has counted up (or a later showing wrote the totals at once).
    bool TallyDone() const { return tallyDone; }
    bool CoinsDoubled() const { return doubledRun == runId; }

private:
    Routine ShowSequence();
    Routine SlideIn();
    Routine RunTally();
    Routine Hint(int image);
    Routine AnimatedHide(std::function<void()> finish);
    void SetCoinsText(int coins, bool sprite);
    // The offered pet's model in the pop-up manager's pet view.
    static void ShowOfferedPet(int pet);
    void PlaceModel(GameObject& model);
    PoolingManager::Request petRequest;
    std::uint64_t adConnection = 0, failConnection = 0;
    bool connected = false;
    // An advert asked by this showing has not answered yet.
    bool doubleAsked = false;
    bool tallyDone = false;
    // The run this showing belongs to (SaveData::TotalRuns after its count), and the run whose coins
    // were doubled: once doubled, the button stays hidden for the rest of that run.
    int runId = -1;
    int doubledRun = -2;
};
HOPLARK_TEST_RESET(Game, MenuDeath, [] { MenuDeath::runsToday = 0; });
