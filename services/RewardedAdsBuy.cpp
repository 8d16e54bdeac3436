/*
 * Counts rewarded adverts towards a pet and unlocks it when the count reaches its price. SetUp
 * indexes the remote list of code and price pairs; SetAdsNeeded fills a panel and leaves the pet's
 * name, price and unlock action in statics that all panels share. AdButtonPressed copies them into
 * asked when it opens an advert, and VideoCompleted credits that copy, so a panel filled in the
 * meantime does not redirect the advert.
 */
#include "services/RewardedAdsBuy.h"

#include <algorithm>
#include <optional>

#include "core/Characters.h"
#include "core/KVDebug.h"
#include "core/SaturatingInt.h"
#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Slider.h"
#include "services/LoadingIndicator.h"
#include "services/ServicesHost.h"

namespace {
// Indexed by the remote code, so reordering the entries would make the same remote list offer
// other pets.
constexpr Characters CodePets[6] = {Characters::Lamb, Characters::Reindeer, Characters::Piglet,
                                    Characters::Lion, Characters::Duckling, Characters::Donkey};

const char* TypeName(RewardedAdsBuy::Type) { return "PetBuyAd"; }

// Follows the panel filled last, as name is shared: pet 7 gives "PetBuyAd7". SetUp builds the same
// key by hand, so the two must change together.
std::string CountKey() { return std::string(TypeName(RewardedAdsBuy::currentType)) + RewardedAdsBuy::name; }

// The pet code at a position of the remote list, or none outside it.
std::optional<int> CodeAt(int position) {
    const std::vector<int>& pairs = RemoteConfigData::IapPopupAdsToWatch();
    if (position < 0 || position >= static_cast<int>(pairs.size())) return std::nullopt;
    return pairs[static_cast<std::size_t>(position)];
}

// The run-end screen shows the new current pet and the pop-up windows close as by the back key.
void AfterRunEndUnlock() {
    ServicesHost& host = ServicesHost::Current();
    host.RunEndPetChanged();
    host.ClosePopUps();
}

void UnlockByCode(int code) {
    const int pet = RewardedAdsBuy::PetOfCode(code);
    if (pet < 0) {
        const std::optional<int> entry = CodeAt(RewardedAdsBuy::CurrentIapPopup);
        // The code passed in may be the -1 of a missing pair, so the log shows the list entry
        // under the cursor, or "-" outside the list.
        KVDebug::Log("Unknown IAP Popup " + (entry ? std::to_string(*entry) : std::string("-")));
        return;
    }
    SaveData::CheckPetToUnlock(static_cast<Characters>(pet), "Video");
}
}  // namespace

int RewardedAdsBuy::PetOfCode(int code) { return code >= 0 && code < 6 ? static_cast<int>(CodePets[code]) : -1; }

RewardedAdsBuy::~RewardedAdsBuy() {
    // Only the panel that connected has something to disconnect. Clearing isPetsSetUp lets the
    // next panel enabled take over the listening.
    if (listening) {
        if (LoadingIndicator* indicator = LoadingIndicator::instance.Get()) indicator->RewardedAdComplete2.Disconnect(listener);
        isPetsSetUp = false;
        action = nullptr;
    }
}

void RewardedAdsBuy::SetUp() {
    charactersIndex.clear();
    const std::vector<int>& pairs = RemoteConfigData::IapPopupAdsToWatch();
    // Steps by pairs and stops before a last code without a price. The list 0, 5, 3, 10 maps Lamb
    // to position 0 and Lion to position 2.
    for (std::size_t p = 0; p + 1 < pairs.size(); p += 2) {
        const int pet = PetOfCode(pairs[p]);
        if (pet < 0) continue;
        // Stored before the unlocked test, so an owned pet keeps its price too. A later pair for
        // the same pet replaces the earlier one.
        charactersIndex[pet] = static_cast<int>(p);
        if (SaveData::IsPetUnlocked(pet)) continue;
        // A saved count of 5 unlocks the pet here, without another advert, once the remote price
        // is 5 or less.
        if (SaveData::GetInt(std::string(TypeName(Type::PetBuyAd)) + std::to_string(pet), 0) >= pairs[p + 1]) UnlockByCode(pairs[p]);
    }
}

int RewardedAdsBuy::GetAdsNeededToUnlock(int petId) {
    auto it = charactersIndex.find(petId);
    const std::vector<int>& pairs = RemoteConfigData::IapPopupAdsToWatch();
    // The list is read afresh, so the position stored by SetUp is checked again against its
    // present size.
    if (it == charactersIndex.end() || it->second + 1 >= static_cast<int>(pairs.size())) return 0;
    return pairs[static_cast<std::size_t>(it->second + 1)];
}

int RewardedAdsBuy::AdsWatched() { return SaveData::GetInt(CountKey(), 0); }

void RewardedAdsBuy::OnEnable() {
    currentType = type;
    // OnEnable can run many times; a second connection would start two routines for one press.
    if (!wired && adButton) {
        wired = true;
        adButton->onClick.Connect([this] { StartRoutine(AdButtonPressed()); });
    }
    if (!isPetsSetUp) {
        if (LoadingIndicator* indicator = LoadingIndicator::instance.Get()) {
            listener = indicator->RewardedAdComplete2.Connect(
                [this](RewardedVideoType video, Type buyType, std::string* label) { VideoCompleted(video, buyType, label); });
            listening = true;
        }
        SetUp();
        isPetsSetUp = true;
    }
    // The carousel's panel gets its pet through SetAdsNeeded, not from the pop-up cursor.
    if (isCharacterSelectMenu) return;
    // The pop-up's cursor may point past the list (a bad remote list): nothing is offered then.
    const std::optional<int> code = CodeAt(CurrentIapPopup);
    if (!code) return;
    if (PetOfCode(*code) < 0) {
        KVDebug::Log("All IAP Characters are unlocked");
        return;
    }
    SetAdsNeeded(std::to_string(PetOfCode(*code)), 0);
}

void RewardedAdsBuy::SetAdsNeeded(const std::string& petId, int) {
    // Returns before the shared statics are touched, so they still describe the panel filled
    // before.
    if (petId.empty() || !TempData::NotPlayPassOrPcUser()) {
        if (panel) panel->SetActive(false);
        return;
    }
    name = petId;
    int pet = -1;
    // Builds the number digit by digit: "12" goes from -1 to 1 to 12. A character that is not a
    // digit counts as 0.
    for (char c : petId) pet = (pet < 0 ? 0 : pet) * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
    if (isCharacterSelectMenu) {
        currentid = pet;
        adsNeededToUnlock = GetAdsNeededToUnlock(pet);
        const auto found = charactersIndex.find(pet);
        // A pet without a pair gets -1, for which UnlockByCode only writes a log line.
        const int code = found == charactersIndex.end() ? -1 : CodeAt(found->second).value_or(-1);
        action = [self = Ref<RewardedAdsBuy>(this), code] {
            if (RewardedAdsBuy* panelStill = self.Get()) panelStill->UnlockPet(code);
            else UnlockByCode(code);
        };
        if (panel) panel->SetActive(!SaveData::IsPetUnlocked(pet));
    } else {
        // The cursor stands on a pair's code and the price follows it: the starting cursor 2 reads
        // the code at 2 and the price at 3.
        const std::optional<int> count = CodeAt(CurrentIapPopup + 1);
        adsNeededToUnlock = count.value_or(0);
        // The code is taken now: the advert this panel asks for unlocks the pet it names.
        const int code = CodeAt(CurrentIapPopup).value_or(-1);
        action = [self = Ref<RewardedAdsBuy>(this), code] {
            if (RewardedAdsBuy* panelStill = self.Get()) {
                panelStill->UnlockPetPopup(code);
            } else {
                UnlockByCode(code);
                AfterRunEndUnlock();
            }
        };
        if (panel) panel->SetActive(true);
    }
    ShowCount();
}

void RewardedAdsBuy::ShowCount() {
    if (Slider* slider = watchAdsForCharSlider.Get()) {
        slider->maxValue = static_cast<float>(adsNeededToUnlock);
        // A minimum below zero leaves a piece of the bar filled at a count of 0: a price of 25
        // gives -2, while a price under 10 gives 0.
        slider->minValue = -static_cast<float>(adsNeededToUnlock / 10);
        slider->SetValueWithoutNotify(static_cast<float>(AdsWatched()));
    }
    if (Label* label = adText.Get()) label->text = std::to_string(AdsWatched()) + "/" + std::to_string(adsNeededToUnlock);
}

// The screen checks come after both waits, so they judge the carousel or the run-end screen as it
// is then, not at the moment of the press.
Routine RewardedAdsBuy::AdButtonPressed() {
    co_await EndOfFrame();
    co_await NextFrame();
    // A press that was part of a swipe across the carousel starts nothing.
    if (isCharacterSelectMenu && !ServicesHost::Current().CarouselTakesPresses()) co_return;
    if (!isCharacterSelectMenu && !ServicesHost::Current().RunEndShowing()) co_return;
    // The spinner keeps the label until the advert answers: it gets one that outlives this panel.
    requestLabel = adText ? adText->text : std::string();
    LoadingIndicator::Show(RewardedVideoType::PetBuyAd, type, &requestLabel);
    const LoadingIndicator* indicator = LoadingIndicator::instance.Get();
    // Show may leave no PetBuyAd request open; asked then stays as it was.
    if (!indicator || indicator->OpenRequest() == 0 || indicator->RequestType() != RewardedVideoType::PetBuyAd) co_return;
    asked = {indicator->OpenRequest(), CountKey(), adsNeededToUnlock, action, Ref<RewardedAdsBuy>(this)};
}

void RewardedAdsBuy::VideoCompleted(RewardedVideoType video, Type, std::string* label) {
    if (video != RewardedVideoType::PetBuyAd && video != RewardedVideoType::HouseUpgrade) return;
    const LoadingIndicator* indicator = LoadingIndicator::instance.Get();
    // An id of 0 means nothing was asked, so it must not be compared with the answered request.
    const bool ours = video == RewardedVideoType::PetBuyAd && asked.request != 0 && indicator &&
                      indicator->AnsweredRequest() == asked.request;
    // A completion that does not match asked is credited to the pet in the shared statics.
    const std::string key = ours ? asked.countKey : CountKey();
    const int needed = ours ? asked.needed : adsNeededToUnlock;
    // A copy, because asked is cleared below and the action may be replaced while the unlock runs.
    std::function<void()> unlock = ours ? asked.action : action;
    // The panel that asked; none when it went while the advert was out (the advert still counts).
    RewardedAdsBuy* panelOwner = ours ? asked.asker.Get() : this;
    if (ours) asked = {};
    const int watched = SaturatingInt::Add(SaveData::GetInt(key, 0), 1);
    // Saved before the unlock, and under the key taken at the request, so the advert counts even
    // when its panel has gone.
    SaveData::SetInt(key, watched);
    const std::string count = std::to_string(watched) + "/" + std::to_string(needed);
    if (label) *label = count;
    if (panelOwner) {
        if (Label* text = panelOwner->adText.Get()) text->text = count;
        if (Slider* slider = panelOwner->watchAdsForCharSlider.Get()) slider->SetValueWithoutNotify(static_cast<float>(watched));
    }
    // With a price of 5 and 4 adverts saved, this one makes 5 and unlocks. A count already past a
    // lowered price passes as well.
    if (watched >= needed) {
        if (unlock) unlock();
        if (panelOwner && panelOwner->panel) panelOwner->panel->SetActive(false);
    }
}

void RewardedAdsBuy::UnlockPet(int code) {
    UnlockByCode(code);
    if (panel) panel->SetActive(currentid >= 0 && !SaveData::IsPetUnlocked(currentid));
    ServicesHost::Current().RefreshCarouselPet(currentid);
    if (ServicesHost::Current().RunEndShowing()) AfterRunEndUnlock();
}

// The offer is used up, so the component's whole object is switched off, not just its panel.
void RewardedAdsBuy::UnlockPetPopup(int code) {
    UnlockByCode(code);
    AfterRunEndUnlock();
    gameObject().SetActive(false);
}
