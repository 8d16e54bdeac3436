#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "services/RewardedVideoType.h"
#include "engine/TestResets.h"

class Button;
class Label;
class Slider;

// Pets won by watching adverts: the panel that offers one of the six store pets for a number of
// watched rewarded adverts, counted per pet in the save store. One instance sits in the pet carousel,
// others in the run-end screen and the pop-up windows; the first one enabled after a scene load listens
// for the adverts. Main thread.
class RewardedAdsBuy;

// The request an advert button opened: its completion credits this pet and panel, whatever panel was
// filled since.
struct RewardedAdsBuyRequest {
    int request = 0;
    std::string countKey;
    int needed = 0;
    std::function<void()> action;
    Ref<RewardedAdsBuy> asker;
};

class RewardedAdsBuy : public Component {
public:
    enum class Type {
        PetBuyAd = 0,
    };

    // The shared cursor on the (offer slot, adverts) pairs of the remote array "IapPopupAdsToWatch".
    static inline int CurrentIapPopup = 2;
    // The first offer panel enabled after a scene load listens for the adverts; cleared before the
    // house loads another scene.
    static inline bool isPetsSetUp = false;
    // Run when enough adverts are watched; holds its panel by a weak handle (the pet is unlocked even
    // when the panel has gone).
    static inline std::function<void()> action;
    static inline Type currentType = Type::PetBuyAd;
    // The offered pet's number as text, part of the key of its advert count.
    static inline std::string name;
    static inline int adsNeededToUnlock = 0;
    static inline int currentid = -1;
    // Pet number -> position of its code in the remote list.
    static inline std::map<int, int> charactersIndex;
    static inline RewardedAdsBuyRequest asked;
    // The label handed to the advert spinner with the open request.
    static inline std::string requestLabel;

    Type type = Type::PetBuyAd;
    Ref<Button> adButton;
    Ref<Label> adText;
    Ref<Slider> watchAdsForCharSlider;
    bool isCharacterSelectMenu = false;
    Ref<GameObject> panel;

    ~RewardedAdsBuy() override;

    // Maps each offered pet to its pair and unlocks those whose count is already reached.
    static void SetUp();
    // Fills the panel for the pet (its number as text); the cost is not used.
    void SetAdsNeeded(const std::string& petId, int cost);
    // The adverts the pet needs; 0 for a pet with no pair.
    static int GetAdsNeededToUnlock(int petId);
    // The saved count of adverts watched for the pet `name`.
    static int AdsWatched();
    // The pet of a code of the remote list (0 Lamb, 1 Reindeer, 2 Piglet, 3 Lion, 4 Duckling,
    // 5 Donkey); -1 for another code.
    static int PetOfCode(int code);

protected:
    void OnEnable() override;


private:
    void VideoCompleted(RewardedVideoType video, Type buyType, std::string* label);
    void UnlockPet(int code);
    void UnlockPetPopup(int code);
    void ShowCount();
    Routine AdButtonPressed();

    bool wired = false;
    bool listening = false;
    std::uint64_t listener = 0;
};
HOPLARK_TEST_RESET(Services, RewardedAdsBuy, [] {
    RewardedAdsBuy::isPetsSetUp = false;
    RewardedAdsBuy::action = nullptr;
    RewardedAdsBuy::asked = {};
});
