#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/ProfanityFilter.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "frontend/IMenu.h"
#include "runner/PoolingManager.h"
#include "runner/Swipe.h"
#include "services/RewardedAdsBuy.h"

class Button;
class Image;
class InputField;
class InputManager;
class Label;
class PetTitleCharacterManager;

// The pet carousel: five title models on holders (second left, left, centre, right, second right),
// the centre one shown with its name, price or requirement, currency and select button. Pages through
// the 25 pets, owned ones first, skipping locked pets of events that are not on; buys, selects and
// names them. Main thread.
class MenuCharacterSelect : public IMenu {
public:
    // One pet of the carousel.
    struct Pet {
        int id = 0;
        bool isUnlocked = false;
        // Display rank: the display position, less 1000 once the pet is found owned.
        int sortOrder = 0;

        Pet(int petId, int order);
        void UpdateUnlocked();
    };

    // Holder slots, in the order models move through them when paging forward.
    enum Slot { Previous2 = 0, Previous = 1, Current = 2, Next = 3, Next2 = 4, SlotCount = 5 };

    static inline Ref<MenuCharacterSelect> Manager;

    // The 25 records in display order, re-sorted (owned first) when a show finds a pet newly owned.
    std::vector<Pet> newCharIDSorted;
    // Position in newCharIDSorted of the centre pet.
    int IdCurrent = 0;
    // Pet id of the centre pet, the pet shown; -1 before the first arrangement.
    int prevCharSelected = -1;
    bool canScrollCharacters = true;
    // Models delivered (or failed) since the last complete arrangement.
    int charsLoaded = 0;
    bool inPetTut = false;
    bool isLeft = false;
    // How the player left the carousel ("Button" or "Swipe"), reported with the house's room change.
    std::string returnMethod;
    std::string oldName;
    // Seconds without a key or touch; the idle animation replays after 20.
    float roomAnimTimer = 0.0f;
    RoutineHandle showMask = 0;
    ProfanityFilter profranityFilter;

    // Scene objects.
    std::array<Ref<GameObject>, SlotCount> holders;
    std::array<Ref<GameObject>, SlotCount> models;
    // Index 0 the left pet, 1 the centre pet, 2 the right pet.
    std::array<Ref<GameObject>, 3> ownedPodiums, unlockGlows;
    Ref<Button> nextCharButton, previousCharButton, selectCharButton, selectCharButtonSmall, rightArrowButton, leftArrowButton;
    Ref<Label> petName, selectCharButtonText, selectCharButtonTextSmall, freeReviveText;
    Ref<GameObject> freeReviveBanner, goImg, ballTransition, headerHolder, bottomHolder, petTutImage, mask1, mask2;
    Ref<Image> currencyIcon1, currencyIcon2;
    std::string currencyCoins = "CoinIcon", currencyCarrot = "CarrotIcon", currencyFish = "FishIcon",
                currencyBones = "BoneIcon", currencyGems = "GemIcon";
    // Localisation keys of the select button's label and the free-revive banner.
    std::string playButtonEvent, reviveEvent;
    Ref<InputField> inputField;
    // The watch-adverts panel of the store pets.
    Ref<RewardedAdsBuy> rewardedAdsBuy;
    const PetTitleCharacterManager* characterBikeManager = nullptr;

    MenuCharacterSelect();
    ~MenuCharacterSelect() override;

    void Show() override;
    void OnUpdate(float deltaTime) override;
    void Hide() override;
    void OnBackButtonPressed() override;

    bool CanNavigate() const;
    // Position of the pet in newCharIDSorted; -1 when none.
    int IndexOfPet(int id) const;
    void MakeCharacter(int index, int costume);
    void GetCharacterDetails(int id);
    void UpdatePetDetails() { GetCharacterDetails(prevCharSelected); }
    void UpdatePetDetails(int id) { GetCharacterDetails(id); }
    void SetPodium(int id, int podium);
    // Moves the position past locked pets of events that are not on, forwards or backwards.
    void ForwardSkipCharacter(int& position) const { SkipCharacter(position, 1); }
    void BackwardSkipCharacter(int& position) const { SkipCharacter(position, -1); }
    void SetCurrency(bool show, const std::string& sprite);
    void NextCharButtonOnClick();
    void PreviousCharButtonOnClick();
    void OnSwipeReceived(InputManager* sender, Swipe::SwipeDirection direction);
    void ResetPetCareCamera(int room);

    // The select buttons: start a run with the current pet, or act on the shown one.
    void SelectCharButtonOnClick();
    void BuyClick();
    void UnlockCoinsCharacter(int cost);
    void PlayPassBuyPet(int gemCost, const std::string& name, int characterId);
    // Validates the typed name and stores it on the shown pet; false when it was refused.
    bool CheckName(const std::string& input);
    // A name the carousel stores: valid UTF-8 of at most 10 code points, no comma, markup bracket or
    // control character, and nothing profane.
    bool IsAcceptableName(const std::string& input) const;

    // Reads the shown pet as a pet id (-1 before the first arrangement).
    int ShownPet() const { return prevCharSelected; }

protected:
    void Start() override;
    void Update() override;

private:
    Routine AfterTwoFrames(void (MenuCharacterSelect::*action)());
    Routine Arrive();
    Routine Leave();
    Routine ChangeCharacter(bool forward);
    Routine TutorialMask(bool firstPart);
    void WireOnce();
    void LoadInto(Slot slot, int petId, int costume);
    void AssignCharToHolder(Slot slot, GameObject& model);
    void Delivered();
    void RestartTutorialMask();
    bool SlotMissing(Slot slot) const;
    // The pet at the position is owned, of no event, or of the event that is on.
    bool ShowsAt(int position) const;
    void SkipCharacter(int& position, int step) const;
    void SetSelectLabel(std::string_view key);
    void SetPriceTexts(const std::string& text);
    int CoinPrice(int id) const;

    bool wired = false;
    bool swipeListening = false;
    std::array<PoolingManager::Request, SlotCount> requests;
    std::array<bool, SlotCount> failed{};
};
