#pragma once
#include <array>
#include <string>

#include "engine/Material.h"
#include "core/Characters.h"
#include "engine/Object.h"
#include "frontend/IMenu.h"
#include "runner/PoolingManager.h"
#include "services/RewardedVideoType.h"

class Label;
class PetTitleCharacterManager;

// The dog-show end screen: the cup won with the pet dancing, or the pet sad; then the money bag with
// the coins, which an advert doubles; Continue pays and goes home, play-again pays and runs the level
// again. The back key is off while it shows. Main thread.
class MenuGallowinEOL : public IMenu {
public:
    enum class Page { None, Cup, NoCup, MoneyBag, Closed };
    static constexpr int layerForReward = 5;

    Ref<GameObject> doubleUpAdButton, continueButton, playAgainButton, watchAdToPlayAgainButton, closeButton;
    Ref<GameObject> petObject, trophy, moneyBag, doublePrizeText, coinObjectsHolder;
    Ref<GameObject> petDanceHolder, petSadHolder;
    Ref<Label> cupName, rewardText, continueText;
    Material eolBackground;
    // The pet model registry; without it the house's own model is shown.
    const PetTitleCharacterManager* characterBikeManager = nullptr;
    // Cup, no cup, money bag.
    std::array<std::string, 3> backgrounds{"EOLBackgroundCup", "EOLBackgroundNoCup", "EOLBackgroundMoneyBag"};
    int reward = 0;
    int cupRank = 0;
    bool canSetAnim = false;
    bool showCup = false;
    bool hasDoneFirst = false;
    bool animating = false;

    // Connects the buttons and the advert listener; called once when "Main" is built.
    void SetUp();
    ~MenuGallowinEOL() override;

    void Show() override;
    void OnBackButtonPressed() override;

    // The reward for a cup rank: 100 without a cup, else 250 a rank; doubled with the pass.
    static int RewardFor(int rank, bool pass);
    void CreateTrophy(bool earned, GameObject* trophyObject, const std::string& name);
    void SetCharacterFromMenu() { canSetAnim = true; }
    // Dogs, and pets the house has a model of its own for, dance as the house's model; the others as
    // their title model.
    bool UsesHouseModel(Characters pet) const;
    // A title model has arrived: it stands where the page wants it, twice its size.
    void MakeCharacter(GameObject& model);
    // Moves the house's model onto the page and starts its dance or its sad look; nothing while a
    // title model is shown.
    void SetHappyOrdSadAnims(bool isHappy);
    void ShowRewards();
    Routine ShowEndScreen(bool isHappy);
    Routine GrowAndSpinObject();
    void ContinueMenu();
    void PlayAgain();
    void OnAdComplete(RewardedVideoType type);

    Page CurrentPage() const { return page; }
    bool Paid() const { return paid; }

private:
    void PayOnce();
    void LoadPetModel();
    void ReleasePetModel();
    PoolingManager::Request petRequest;
    std::string petPath;
    void SetRewardText();
    Page page = Page::None;
    bool paid = false;
    bool doubled = false;
    std::uint64_t adConnection = 0;
    bool connected = false;
};

// The page's name as the show's checks print it.
const char* GallowinPageName(MenuGallowinEOL::Page page);
