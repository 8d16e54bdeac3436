/*
 * Runs the pet carousel: the player pages through the pets, buys, picks and names them, and starts
 * the game with the current one. newCharIDSorted holds the order, IdCurrent the position in the
 * centre and prevCharSelected the id of the pet shown there. Show starts Arrive, which calls
 * MakeCharacter to fill the five holders; each load ends in Delivered, and the last one allows
 * paging again. A page turn slides the models over and then calls MakeCharacter for the new
 * centre. Selecting goes through BuyClick until the shown pet is the current one, and Leave drops
 * the models and returns to the main menu.
 */
#include "screens/MenuCharacterSelect.h"

#include <algorithm>

#include "core/Characters.h"
#include "core/GameConstants.h"
#include "core/KVDebug.h"
#include "core/KVUtility.h"
#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Utf8Text.h"
#include "events/EventData.h"
#include "events/Mission.h"
#include "frontend/GameAudioController.h"
#include "frontend/MenuLinks.h"
#include "frontend/MenuTopBarNew.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"
#include "petcare/PetTitleCharacterManager.h"
#include "runner/InputManager.h"
#include "core/records/IAPButtonType.h"
#include "services/FirebaseManager.h"
#include "services/KVBillingManager.h"

namespace {
using Keys = GameConstants::LocalizationKeys;
using Costs = GameConstants::Costs;

// Display order of the carousel, by position.
constexpr std::array<Characters, CharacterCount> DisplayOrder = {
    Characters::Labrador,     Characters::BlackKitten,  Characters::Piglet,     Characters::Rabbit,
    Characters::XmasCat,      Characters::ElfCat,       Characters::Lioness,    Characters::LoveHeartCat,
    Characters::EasterDuckling, Characters::EasterRabbit, Characters::Dalmatian, Characters::SpottedPig,
    Characters::YellowLamb,   Characters::Zebra,        Characters::Pug,        Characters::Lamb,
    Characters::Donkey,       Characters::WhiteKitten,  Characters::GingerKitten, Characters::Reindeer,
    Characters::Dachshund,    Characters::Unicorn,      Characters::Duckling,   Characters::Husky,
    Characters::Lion,
};

// Indexed by pet id, unlike DisplayOrder, which is indexed by position: entry 1 here is
// WhiteKitten, while position 1 shows BlackKitten.
constexpr std::array<const char*, CharacterCount> CharacterWords = {
    "Labrador", "WhiteKitten", "BlackKitten", "GingerKitten", "Husky",        "Pug",          "Rabbit",
    "Dachshund", "Reindeer",   "Unicorn",     "Donkey",       "Piglet",       "Duckling",     "Lamb",
    "Lion",     "XmasCat",     "ElfCat",      "Lioness",      "LoveHeartCat", "EasterDuckling", "EasterRabbit",
    "Dalmatian", "SpottedPig", "YellowLamb",  "Zebra",
};

// The store pets: pet id, product, gem price for pass or PC players, the name sent with the purchase.
struct StorePet {
    int id;
    IAPButtonType product;
    int gems;
    const char* name;
};
// The ids have to agree with the values of Characters, because they are compared with ids cast
// from that enum.
constexpr std::array<StorePet, 6> StorePets = {{
    {8, IAPButtonType::Reindeer, Costs::ReindearGemCost, "Reindeer"},
    {10, IAPButtonType::Donkey, Costs::DonkyGemCost, "Donkey"},
    {11, IAPButtonType::Piglet, Costs::PigletGemCost, "Piglet"},
    {12, IAPButtonType::Duckling, Costs::DuckGemCost, "Duck"},
    {13, IAPButtonType::Lamb, Costs::LambGemCost, "Lamb"},
    {14, IAPButtonType::Lion, Costs::LionGemCost, "Lion"},
}};

// Null means the pet is not a store pet, and callers use that to go on to the next way of selling
// it.
const StorePet* FindStorePet(int id) {
    for (const StorePet& pet : StorePets) {
        if (pet.id == id) return &pet;
    }
    return nullptr;
}

// Depends on the event pets being one unbroken run in Characters; a value inserted between XmasCat
// and Zebra becomes an event pet too.
bool IsEventPet(int id) { return id >= static_cast<int>(Characters::XmasCat) && id <= static_cast<int>(Characters::Zebra); }

// An id outside the table gives its number, so an analytics event still carries something that
// identifies the pet.
std::string Word(int id) { return id >= 0 && id < CharacterCount ? CharacterWords[id] : std::to_string(id); }

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* go = object.Get()) go->SetActive(active);
}

FirebaseManager* Analytics() { return FirebaseManager::FirebaseInstance(); }

MenuPetCare* House() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager ? manager->menuPetCare.Get() : nullptr;
}

bool HouseChangingRooms() {
    MenuPetCare* house = House();
    return house && house->changingRooms;
}

// A code point that is a line break or other control character.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

// Decodes each code point by hand, because some control characters take several bytes: E2 80 A8
// gives 2, then 0x80, then 0x2028, a line separator. The length comes from the lead byte alone, so
// the text must be valid UTF-8; IsAcceptableName checks that first.
bool HasControlCharacter(const std::string& text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = s[i];
        const std::size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        char32_t point = length == 1 ? c : length == 2 ? (c & 0x1Fu) : length == 3 ? (c & 0x0Fu) : (c & 0x07u);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) point = (point << 6) | (s[i + k] & 0x3Fu);
        if (IsControl(point)) return true;
        i += length;
    }
    return false;
}

constexpr float ModelScale = 2.0f;
// The models face the room camera (which looks along +z), turned a little to show their side.
constexpr float ModelTurnDegrees = 160.0f;
constexpr float PageSeconds = 0.35f;
constexpr float IdleReplaySeconds = 20.0f;
constexpr int MaxNameCodePoints = 10;
}  // namespace

MenuCharacterSelect::Pet::Pet(int petId, int order) : id(petId), sortOrder(order) { isUnlocked = SaveData::IsPetUnlocked(id); }

void MenuCharacterSelect::Pet::UpdateUnlocked() { isUnlocked = SaveData::IsPetUnlocked(id); }

MenuCharacterSelect::MenuCharacterSelect() {
    Manager = this;
    // The sort order starts as the display position, 0 to 24, and Show relies on it being
    // non-negative for pets not yet moved to the front.
    for (int i = 0; i < CharacterCount; ++i) newCharIDSorted.emplace_back(static_cast<int>(DisplayOrder[i]), i);
    // IndexOfPet gives -1 for an id that is not in the list, and max turns that into the first
    // position.
    IdCurrent = std::max(0, IndexOfPet(SaveData::CurrentCharacter()));
}

MenuCharacterSelect::~MenuCharacterSelect() {
    // Clears the shared pointer only if it still refers to this screen, so destroying an old
    // screen does not unhook a newer one.
    if (Manager.Get() == this) Manager.Reset();
    // The load callbacks capture this, so requests still under way are given up before the object
    // goes.
    for (const PoolingManager::Request& request : requests) request.Disown();
}

// False during the pet tutorial, which therefore blocks leaving and renaming as well; a missing
// menu manager counts as no.
bool MenuCharacterSelect::CanNavigate() const {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return !inPetTut && manager && manager->canNavigate;
}

int MenuCharacterSelect::IndexOfPet(int id) const {
    for (std::size_t i = 0; i < newCharIDSorted.size(); ++i) {
        if (newCharIDSorted[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

void MenuCharacterSelect::Start() { WireOnce(); }

// Called from both Start and Show, so the buttons work whichever comes first. The flag keeps the
// handlers from being connected twice, which would make one tap act twice.
void MenuCharacterSelect::WireOnce() {
    if (wired) return;
    wired = true;
    if (InputField* field = inputField.Get()) {
        field->onSelect.Connect([this](const std::string&) {
            // Keeps the name as it was before editing, for CheckName to put back if the new one is
            // refused.
            if (CanNavigate() && petName) oldName = petName->text;
        });
        field->onEndEdit.Connect([this](const std::string& text) {
            if (CanNavigate()) CheckName(text);
        });
    }
    if (nextCharButton) nextCharButton->onClick.Connect([this] { StartRoutine(AfterTwoFrames(&MenuCharacterSelect::NextCharButtonOnClick)); });
    if (previousCharButton)
        previousCharButton->onClick.Connect([this] { StartRoutine(AfterTwoFrames(&MenuCharacterSelect::PreviousCharButtonOnClick)); });
    // The large and the small select button do the same thing; GetCharacterDetails decides which
    // of them is visible.
    for (const Ref<Button>& select : {selectCharButton, selectCharButtonSmall}) {
        if (Button* b = select.Get())
            b->onClick.Connect([this] { StartRoutine(AfterTwoFrames(&MenuCharacterSelect::SelectCharButtonOnClick)); });
    }
    if (rightArrowButton) rightArrowButton->onClick.Connect([this] {
        returnMethod = "Button";
        OnBackButtonPressed();
    });
    // isLeft has to be set before the back handler runs, since Leave reads it to choose the room
    // to return to.
    if (leftArrowButton) leftArrowButton->onClick.Connect([this] {
        isLeft = true;
        returnMethod = "Button";
        OnBackButtonPressed();
    });
    if (!swipeListening) {
        if (InputManager* input = InputManager::instance.Get()) {
            input->touchSwipe.Add(InputManager::SwipeEvents::Of<&MenuCharacterSelect::OnSwipeReceived>(this));
            swipeListening = true;
        }
    }
}

// The flag is tested after the wait, not at the tap. If two taps land within those frames, the
// first action clears it and the second finds it false and does nothing.
Routine MenuCharacterSelect::AfterTwoFrames(void (MenuCharacterSelect::*action)()) {
    co_await NextFrame();
    co_await NextFrame();
    if (canScrollCharacters) (this->*action)();
}

// A left swipe leaves the screen just as the right arrow does. It is ignored while the house is
// changing rooms, so a swipe made during that change does not also close the carousel.
void MenuCharacterSelect::OnSwipeReceived(InputManager*, Swipe::SwipeDirection direction) {
    if (direction != Swipe::SwipeDirection::Left || HouseChangingRooms()) return;
    if (!IsPanelShowing()) return;
    returnMethod = "Swipe";
    OnBackButtonPressed();
}

void MenuCharacterSelect::Show() {
    WireOnce();
    if (FirebaseManager* firebase = Analytics()) firebase->LogPageView("CharSelectPrototype");
    TempData::gameState = GameState::MainMenu;
    bool changed = false;
    // Owned pets move to the front: taking 1000 from an order of 0 to 24 puts it below each pet
    // not owned and keeps the owned ones in their relative order. Orders 3 and 14 become -997 and
    // -986. The test for a non-negative order stops a pet from being moved again on the next
    // visit.
    for (Pet& pet : newCharIDSorted) {
        pet.UpdateUnlocked();
        if (pet.sortOrder >= 0 && pet.isUnlocked) {
            pet.sortOrder -= 1000;
            changed = true;
        }
    }
    if (changed) {
        std::stable_sort(newCharIDSorted.begin(), newCharIDSorted.end(),
                         [](const Pet& a, const Pet& b) { return a.sortOrder < b.sortOrder; });
        // The centre follows the pet it shows, not the position it had before the sort.
        if (prevCharSelected >= 0) IdCurrent = std::max(0, IndexOfPet(prevCharSelected));
    }
    // A current pet that is no longer unlocked falls back to pet 0. Arrive reads the current pet
    // to choose the centre, so this has to happen before it starts.
    if (!inPetTut && !SaveData::IsPetUnlocked(SaveData::CurrentCharacter())) SaveData::SetCurrentCharacter(0);
    IMenu::Show();
    // Leaving stops the running routines, which can cut off a page turn that had cleared this
    // flag; without setting it here the arrows could stay dead.
    canScrollCharacters = true;
    StartRoutine(Arrive());
    if (inPetTut) {
        // Renaming is closed during the tutorial and opens again in SelectCharButtonOnClick once
        // the tutorial is completed.
        if (InputField* field = inputField.Get()) field->interactable = false;
        showMask = StartRoutine(TutorialMask(false));
        if (Button* b = selectCharButton.Get()) b->interactable = true;
    }
}

// Sets up the carousel on arrival. During a room change it also blocks navigation while the
// screen's parts slide in, then allows it again at the end; without a room change the slide and
// its wait are skipped.
Routine MenuCharacterSelect::Arrive() {
    MenuPetCare* house = House();
    if (house && house->CurrentRoom != PetCareRoom::PetSelect) ResetPetCareCamera(static_cast<int>(PetCareRoom::PetSelect));
    NMenuManager* manager = NMenuManager::Manager.Get();
    // A carousel shown without the house's room change (a scene rebuilt under it) still arranges its
    // pets, or it would show none.
    const bool arrange = HouseChangingRooms() || !models[Current];
    if (arrange) {
        IdCurrent = std::max(0, IndexOfPet(SaveData::CurrentCharacter()));
        MakeCharacter(IdCurrent, 0);
    }
    if (HouseChangingRooms()) {
        if (manager) manager->canNavigate = false;
        if (MenuTopBarNew* bar = MenuTopBarNew::instance.Get()) bar->AnimatedShow(0.4f, 0.1f);
        // offsets[i] belongs to parts[i], so both arrays must keep the same order: the header
        // comes from above, the arrows from the sides and the bottom part from below. A part that
        // is not set is null and is skipped.
        const Vector3 offsets[] = {UpOffset, RightOffset, LeftOffset, DownOffset};
        GameObject* parts[] = {headerHolder.Get(), nextCharButton ? &nextCharButton->gameObject() : nullptr,
                               previousCharButton ? &previousCharButton->gameObject() : nullptr, bottomHolder.Get()};
        for (int i = 0; i < 4; ++i) {
            if (parts[i])
                KVUtility::TweenPositionEaseInOutWithOffset(parts[i], TweenPositionTime, parts[i]->GetTransform().localPosition,
                                                            offsets[i], 0.1f, false, {});
        }
        co_await Seconds(0.6f);
    }
    // Repeated here because MakeCharacter may not have run, or may have returned early, and
    // ownership or prices can have changed since the last visit.
    GetCharacterDetails(prevCharSelected);
    co_await EndOfFrame();
    // The manager is looked up again after the waits, since the one found earlier may be gone by
    // now.
    if (NMenuManager* m = NMenuManager::Manager.Get()) m->canNavigate = true;
    SetActive(holders[Next2], true);
}

// An owned pet shows whatever the season, as does one that belongs to no event. An event pet not
// yet owned shows only while its own event is the current one and is active or in its spending
// time.
bool MenuCharacterSelect::ShowsAt(int position) const {
    const Pet& pet = newCharIDSorted[static_cast<std::size_t>(position)];
    const EventData* events = EventData::Instance.Get();
    if (pet.isUnlocked || !events || events->GetCharacterEvent(pet.id) == SeasonalEvent::None) return true;
    return events->EventActiveOrSpend() && events->GetCharacterEvent(pet.id) == events->currentEvent;
}

// Moves the position to the nearest pet that shows, in the direction of step. With 25 pets, step 1
// and positions 22 and 23 hidden, 22 becomes 24, even if 24 is hidden too. A position that shows
// already, or lies outside the list, stays as it is.
void MenuCharacterSelect::SkipCharacter(int& position, int step) const {
    const int count = static_cast<int>(newCharIDSorted.size());
    if (position < 0 || position >= count || ShowsAt(position)) return;
    // The walk ends at the end of the list whatever stands there; it does not wrap around.
    const int last = step > 0 ? count - 1 : 0;
    for (int at = position + step; at >= 0 && at < count; at += step) {
        position = at;
        if (at == last || ShowsAt(at)) return;
    }
}

// Puts the pet at index in the centre and fills the two holders on each side with its nearest
// visible neighbours. It does not change IdCurrent; callers that move the centre set that
// themselves.
void MenuCharacterSelect::MakeCharacter(int index, int costume) {
    const int count = static_cast<int>(newCharIDSorted.size());
    if (count == 0) return;
    // The plain step wraps around the ends before hidden pets are skipped: from position 24 of 25
    // it goes to 0 and then on to the first one that shows.
    auto forward = [&](int from) {
        int at = from + 1 >= count ? 0 : from + 1;
        ForwardSkipCharacter(at);
        return at;
    };
    auto backward = [&](int from) {
        int at = from - 1 < 0 ? count - 1 : from - 1;
        BackwardSkipCharacter(at);
        return at;
    };
    const int right = forward(index);
    const int right2 = forward(right);
    const int left = backward(index);
    const int left2 = backward(left);
    const int centre = newCharIDSorted[index >= 0 && index < count ? index : 0].id;
    // The same pet with its model in place needs no reload. A purchase of the shown pet usually
    // ends here, so its button and podium are refreshed by GetCharacterDetails and not by this
    // method.
    if (centre == prevCharSelected && models[Current]) return;
    prevCharSelected = centre;
    // Old requests are given up first, so a late model cannot land in a holder that now belongs to
    // another pet. Old models are hidden and let go here, not destroyed.
    for (std::size_t slot = 0; slot < SlotCount; ++slot) {
        requests[slot].Disown();
        if (GameObject* model = models[slot].Get()) model->SetActive(false);
        models[slot].Reset();
        failed[slot] = false;
    }
    // Has to be zero before the first LoadInto, because a pet without a model counts as delivered
    // within that very call.
    charsLoaded = 0;
    LoadInto(Current, centre, costume);
    // Only the centre and its direct neighbours have podiums, numbered 0 to 2 from left to right;
    // the outer two models have none.
    SetPodium(centre, 1);
    GetCharacterDetails(centre);
    GameAudioController::PlayCurrentPetSound(centre);
    LoadInto(Previous, newCharIDSorted[left].id, costume);
    SetPodium(newCharIDSorted[left].id, 0);
    LoadInto(Previous2, newCharIDSorted[left2].id, costume);
    LoadInto(Next, newCharIDSorted[right].id, costume);
    SetPodium(newCharIDSorted[right].id, 2);
    LoadInto(Next2, newCharIDSorted[right2].id, costume);
}

// Starts loading one holder's model. A pet with no entry or path is marked as failed and still
// counted, since otherwise Delivered would never reach its total and paging would stay locked.
void MenuCharacterSelect::LoadInto(Slot slot, int petId, int costume) {
    const PetTitleCharacterManager& registry = characterBikeManager ? *characterBikeManager : PetTitleCharacterManager::Standard();
    std::optional<VornCharacterAssetData> entry = registry.GetCharacter(static_cast<Characters>(petId), costume);
    if (!entry || entry->path.empty() || !PoolingManager::instance) {
        Log::Warning("Carousel: no title model for pet " + std::to_string(petId));
        failed[slot] = true;
        Delivered();
        return;
    }
    requests[slot] = entry->Load([this, slot](GameObject& model) { AssignCharToHolder(slot, model); });
}

void MenuCharacterSelect::AssignCharToHolder(Slot slot, GameObject& model) {
    models[slot] = &model;
    model.SetActive(true);
    // The local position, scale and turn are all set afterwards, so the model stands the same way
    // in each holder, whatever values it arrived with.
    if (GameObject* holder = holders[slot].Get()) model.SetParent(holder, false);
    Transform& t = model.GetTransform();
    t.localPosition = Vector3::zero();
    t.localScale = {ModelScale, ModelScale, ModelScale};
    t.localRotation = Quaternion::Euler(0.0f, ModelTurnDegrees, 0.0f);
    if (slot == Next2 && HouseChangingRooms()) model.SetActive(false);
    Delivered();
}

// Counts successes and failures alike. Once all holders are settled it starts again from zero for
// the next MakeCharacter and opens paging.
void MenuCharacterSelect::Delivered() {
    if (++charsLoaded >= SlotCount) {
        charsLoaded = 0;
        canScrollCharacters = true;
    }
}

void MenuCharacterSelect::Update() {
    // A title model whose load failed never arrives: it counts as delivered and its holder stays empty.
    for (std::size_t slot = 0; slot < SlotCount; ++slot) {
        if (!requests[slot].IsPending() || !requests[slot].LoadFailed()) continue;
        // Giving the request up also keeps the next frame from finding the same failure and
        // counting it twice.
        requests[slot].Disown();
        failed[slot] = true;
        Log::Warning("Carousel: the title model of holder " + std::to_string(slot) + " did not load");
        Delivered();
    }
}

// True only while a model is still on its way; a failed holder is empty but not missing, so it
// does not hold up a page turn.
bool MenuCharacterSelect::SlotMissing(Slot slot) const { return !models[slot] && !failed[slot]; }

void MenuCharacterSelect::NextCharButtonOnClick() {
    if (!canScrollCharacters || inPetTut) return;
    // Cleared before the routine starts, so further taps are ignored until the models of the new
    // page have been delivered.
    canScrollCharacters = false;
    StartRoutine(ChangeCharacter(true));
}

void MenuCharacterSelect::PreviousCharButtonOnClick() {
    if (!canScrollCharacters || inPetTut) return;
    canScrollCharacters = false;
    StartRoutine(ChangeCharacter(false));
}

Routine MenuCharacterSelect::ChangeCharacter(bool forward) {
    for (int slot = 0; slot < SlotCount; ++slot) {
        // A page turn is dropped while a model is still loading. The click has already cleared
        // canScrollCharacters, and the last delivery sets it again.
        if (SlotMissing(static_cast<Slot>(slot))) co_return;
    }
    // Each model moves one holder towards the centre's far side; the outermost one stays.
    std::array<Ref<GameObject>, SlotCount> moved = models;
    std::vector<std::pair<Ref<GameObject>, Vector3>> sliding;
    for (int slot = 0; slot < SlotCount; ++slot) {
        const int to = forward ? slot - 1 : slot + 1;
        if (to < 0 || to >= SlotCount) continue;
        GameObject* model = models[slot].Get();
        GameObject* holder = holders[to].Get();
        if (!model || !holder) continue;
        // The model keeps its place in the world while its parent changes, so its new local
        // position is exactly the distance left to travel. Shrinking that to zero brings it to the
        // centre of the new holder.
        model->SetParent(holder, true);
        sliding.emplace_back(model, model->GetTransform().localPosition);
    }
    co_await NextFrame();
    co_await NextFrame();
    float elapsed = 0.0f;
    while (elapsed < PageSeconds) {
        co_await EndOfFrame();
        elapsed += Time::deltaTime();
        // The share left falls evenly from 1 to 0: 0.07 s into the 0.35 s it is 0.8. The clamp
        // makes a long last frame end on the holder instead of beyond it.
        const float share = std::max(0.0f, 1.0f - elapsed / PageSeconds);
        for (auto& [model, start] : sliding) {
            if (GameObject* go = model.Get()) go->GetTransform().localPosition = start * share;
        }
    }
    const int count = static_cast<int>(newCharIDSorted.size());
    // Steps and skips the same way as MakeCharacter does for its neighbours. If the two differed,
    // the pet that just slid into the centre would be replaced by another.
    int next = forward ? (IdCurrent + 1 >= count ? 0 : IdCurrent + 1) : (IdCurrent - 1 < 0 ? count - 1 : IdCurrent - 1);
    if (forward) ForwardSkipCharacter(next);
    else BackwardSkipCharacter(next);
    IdCurrent = next;
    MakeCharacter(IdCurrent, 0);
}

// Shows the owned podium, or a glow under a pet the player can pay for now. The ways of paying are
// tried in the same order as in GetCharacterDetails and BuyClick. Pets unlocked by collecting
// fish, bones or carrots match none of them, so they get no glow.
void MenuCharacterSelect::SetPodium(int id, int podium) {
    if (podium < 0 || podium >= 3) return;
    const bool owned = SaveData::IsPetUnlocked(id);
    SetActive(ownedPodiums[podium], owned);
    if (owned) {
        SetActive(unlockGlows[podium], false);
        return;
    }
    bool canPay = false;
    if (const int coins = CoinPrice(id); coins > 0) {
        canPay = SaveData::CanPurchase(coins, PurchaseType::Coins);
    } else if (const StorePet* pet = FindStorePet(id)) {
        // Gems buy a store pet only for pass or PC players; for others the price is real money,
        // which cannot be checked here, so the glow stays off.
        canPay = !TempData::NotPlayPassOrPcUser() && SaveData::CanPurchase(pet->gems, PurchaseType::Gems);
    } else if (IsEventPet(id)) {
        canPay = EventData::GetCurrentEventPetCost(id) <= SaveData::SeasonalEventTokensCollected();
    }
    SetActive(unlockGlows[podium], canPay);
}

int MenuCharacterSelect::CoinPrice(int id) const {
    const std::vector<int>& prices = RemoteConfigData::CharactersPrices();
    // A remote list that is too short gives 0, which callers read as not sold for coins. The order
    // of the entries is fixed by the cases below and is not the order of pet ids.
    auto remote = [&](std::size_t entry) { return entry < prices.size() ? prices[entry] : 0; };
    switch (static_cast<Characters>(id)) {
        case Characters::BlackKitten: return remote(0);
        case Characters::Pug: return remote(1);
        case Characters::GingerKitten: return remote(2);
        case Characters::Unicorn: return remote(3);
        case Characters::Dachshund: return Costs::DaschundCost;
        default: return 0;
    }
}

void MenuCharacterSelect::SetCurrency(bool show, const std::string& sprite) {
    for (const Ref<Image>& icon : {currencyIcon1, currencyIcon2}) {
        Image* image = icon.Get();
        if (!image) continue;
        // The sprite is replaced only when showing, so callers that hide the icons can pass an
        // empty one.
        if (show) image->sprite = sprite;
        image->gameObject().SetActive(show);
    }
}

// Also keeps the key in playButtonEvent. SetPriceTexts leaves that alone, because a price is
// finished text and has no key.
void MenuCharacterSelect::SetSelectLabel(std::string_view key) {
    playButtonEvent = std::string(key);
    const std::string text = Localization::Get(key);
    if (Label* label = selectCharButtonText.Get()) label->text = text;
    if (Label* label = selectCharButtonTextSmall.Get()) label->text = text;
}

void MenuCharacterSelect::SetPriceTexts(const std::string& text) {
    if (Label* label = selectCharButtonText.Get()) label->text = text;
    if (Label* label = selectCharButtonTextSmall.Get()) label->text = text;
}

// Rebuilds the name, price, icon and buttons for one pet. It first puts the controls back to a
// neutral state, then finds the price, and lastly chooses between the owned and the unowned look.
// Because it can also unlock a pet whose tokens are complete, calling it is more than a redraw.
void MenuCharacterSelect::GetCharacterDetails(int id) {
    std::string price = Localization::Get(Keys::buy);
    SetActive(goImg, false);
    if (Image* icon = currencyIcon1.Get()) icon->sprite.clear();
    if (Label* revive = freeReviveText.Get()) revive->text.clear();
    if (Button* select = selectCharButton.Get()) {
        select->interactable = true;
        select->gameObject().SetActive(true);
        if (Image* picture = select->gameObject().GetComponent<Image>()) picture->color = Color::white();
    }
    if (selectCharButtonSmall) selectCharButtonSmall->gameObject().SetActive(false);
    SetActive(freeReviveBanner, false);
    if (rewardedAdsBuy) SetActive(rewardedAdsBuy->panel, false);
    // Comes after the icon was cleared and before the switch, because the event pets read their
    // sprite back from this icon further down.
    if (EventData* events = EventData::Instance.Get()) events->SetEventIcon(currencyIcon1.Get());

    // Stops before the id is used as an index into the name tables; the controls have already been
    // reset by then.
    if (id < 0 || id >= CharacterCount) {
        KVDebug::LogError("Invalid Pet ID!!");
        return;
    }
    bool owned = SaveData::IsPetUnlocked(id);
    if (petName) petName->text = std::string(GameConstants::CharacterNames::petNameArray[id]);
    std::string sprite;
    // Handles the pets that unlock by collecting. Merely showing such a pet with enough tokens
    // unlocks it, and owned is updated so that the rest of the method treats it as owned.
    // Otherwise the price tells what is lacking: 18 of 25 carrots gives 7.
    auto collected = [&](int have, int need, const char* icon, const char* word, const char* currency) {
        if (!owned && have >= need) {
            if (FirebaseManager* firebase = Analytics()) {
                firebase->LogSpendVirtualCurrency(word, have, currency);
                firebase->LogCharacterUnlockEvent(word, "MysteryBoxTokens", false);
            }
            SaveData::UnlockPetById(id);
            owned = true;
        }
        price = Localization::Get(Keys::need) + " " + std::to_string(std::max(0, need - have));
        sprite = icon;
    };
    switch (static_cast<Characters>(id)) {
        case Characters::Labrador:
            price = "0";
            sprite = currencyCoins;
            break;
        case Characters::WhiteKitten: collected(SaveData::Fish(), 100, currencyFish.c_str(), "WhiteKitten", "petTokensFish"); break;
        case Characters::Husky: collected(SaveData::Bones(), 500, currencyBones.c_str(), "Husky", "petTokensBones"); break;
        case Characters::Rabbit: collected(SaveData::Carrots(), 25, currencyCarrot.c_str(), "Rabbit", "petTokensCarrots"); break;
        default:
            if (const int coins = CoinPrice(id); coins > 0) {
                price = std::to_string(coins);
                sprite = currencyCoins;
            } else if (const StorePet* pet = FindStorePet(id)) {
                // The banner depends on the pet: none for the reindeer, two free revives for the
                // lion and one for the other store pets.
                if (id != static_cast<int>(Characters::Reindeer)) {
                    SetActive(freeReviveBanner, true);
                    reviveEvent = std::string(id == static_cast<int>(Characters::Lion) ? Keys::twoFreeRevive : Keys::oneFreeRevive);
                    if (Label* revive = freeReviveText.Get()) revive->text = Localization::Get(reviveEvent);
                }
                if (rewardedAdsBuy) rewardedAdsBuy->SetAdsNeeded(std::to_string(id), 0);
                // A real-money price has no currency icon and uses the small button; a gem price
                // keeps the large button with the gem icon.
                if (TempData::NotPlayPassOrPcUser()) {
                    price = TempData::GetIAPPriceFromType(pet->product);
                    sprite.clear();
                    if (selectCharButton) selectCharButton->gameObject().SetActive(false);
                    if (selectCharButtonSmall) selectCharButtonSmall->gameObject().SetActive(true);
                } else {
                    price = std::to_string(pet->gems);
                    sprite = currencyGems;
                }
            } else if (IsEventPet(id)) {
                price = EventData::GetCurrentEventPetCostText(id);
                sprite = currencyIcon1 ? currencyIcon1->sprite : std::string();
            }
            break;
    }
    if (Image* icon = currencyIcon1.Get()) icon->sprite = sprite;

    // The list is indexed by pet id, so it needs an entry for each pet. An empty entry means no
    // custom name, and the field then shows the pet's standard name.
    const std::vector<std::string> names = SaveData::CustomNames();
    const std::string& custom = names[static_cast<std::size_t>(id)];
    if (InputField* field = inputField.Get()) field->SetTextWithoutNotify(!custom.empty() ? custom : (petName ? petName->text : std::string()));

    if (owned) {
        // The centre podium is set here as well as in SetPodium, because the pet may have been
        // unlocked a moment ago, above or by a purchase that reloaded nothing.
        SetActive(ownedPodiums[1], true);
        SetActive(unlockGlows[1], false);
        if (InputField* field = inputField.Get()) field->interactable = !inPetTut;
        SetCurrency(false, {});
        const bool current = id == SaveData::CurrentCharacter();
        // The current pet gets the go image in place of a word on the button, since the next tap
        // starts the game.
        SetSelectLabel(current ? Keys::emptyString : Keys::select);
        SetActive(goImg, current);
        if (selectCharButton) selectCharButton->gameObject().SetActive(true);
        if (selectCharButtonSmall) selectCharButtonSmall->gameObject().SetActive(false);
    } else {
        const std::string iconSprite = currencyIcon1 ? currencyIcon1->sprite : std::string();
        // An empty sprite hides both currency icons, which is how a store price ends up without
        // one.
        SetCurrency(!iconSprite.empty(), iconSprite);
        if (InputField* field = inputField.Get()) field->interactable = false;
        if (price.empty()) SetSelectLabel(Keys::unlock);
        else SetPriceTexts(price);
    }
}

void MenuCharacterSelect::OnUpdate(float deltaTime) {
    roomAnimTimer += deltaTime;
    if (Input::anyKey() || Input::touchCount() > 0 || Input::GetMouseButton(0)) {
        roomAnimTimer = 0.0f;
    } else if (roomAnimTimer > IdleReplaySeconds) {
        // Switching the object off and on again restarts it. This happens after more than 20
        // seconds without a touch, key or mouse button, and then the count starts again.
        SetActive(ballTransition, false);
        SetActive(ballTransition, true);
        roomAnimTimer = 0.0f;
    }
}

void MenuCharacterSelect::Hide() {
    SetActive(ballTransition, false);
    IMenu::Hide();
}

void MenuCharacterSelect::OnBackButtonPressed() {
    if (!IsPanelShowing() || !CanNavigate()) return;
    // A page turn still sliding would otherwise call MakeCharacter after Leave has emptied the
    // holders. Leave is started afterwards so that it is not stopped too.
    StopAllRoutines();
    StartRoutine(Leave());
}

void MenuCharacterSelect::ResetPetCareCamera(int room) {
    if (MenuPetCare* house = House()) house->ResetFromCharSelect(returnMethod, static_cast<PetCareRoom>(room));
}

// Moves the house's camera first, so the room change runs while the parts slide out. The wait
// matches the 0.1 s of the slide, and the panel is hidden only after that.
Routine MenuCharacterSelect::Leave() {
    ResetPetCareCamera(isLeft ? TempData::maxPetCareRoom : static_cast<int>(PetCareRoom::LivingRoom));
    MenuTopBarNew* bar = MenuTopBarNew::instance.Get();
    const Vector3 offsets[] = {UpOffset, RightOffset, LeftOffset, DownOffset};
    GameObject* parts[] = {headerHolder.Get(), nextCharButton ? &nextCharButton->gameObject() : nullptr,
                           previousCharButton ? &previousCharButton->gameObject() : nullptr, bottomHolder.Get()};
    for (int i = 0; i < 4; ++i) {
        if (parts[i])
            KVUtility::TweenPositionEaseInOutWithOffset(parts[i], 0.1f, parts[i]->GetTransform().localPosition, offsets[i], 0.0f,
                                                        true, {});
    }
    if (bar) bar->AnimatedHide(0.1f, 0.0f);
    co_await Seconds(0.1f);
    isLeft = false;
    MenuLinks::Play(MenuLinks::Sound::MenuBack);
    Hide();
    for (std::size_t slot = 0; slot < SlotCount; ++slot) {
        requests[slot].Disown();
        models[slot].Reset();
    }
    // No pet is shown any more, so the next visit fills the holders afresh. The pooled title
    // models are cleared only after the requests and references to them have been dropped.
    prevCharSelected = -1;
    PoolingManager::NukeSpecific("Pet/TitleAnims/");
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->ClearToMainMenu();
}

// Fades the tutorial's dark picture in after a second, from clear to an opacity of 0.8 over one
// more second. Both times ignore the game's time scale, so a slowed or paused game does not hold
// it up.
Routine MenuCharacterSelect::TutorialMask(bool firstPart) {
    Image* picture = petTutImage ? petTutImage->GetComponent<Image>() : nullptr;
    if (picture) picture->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
    SetActive(petTutImage, true);
    SetActive(mask1, firstPart);
    SetActive(mask2, !firstPart);
    co_await RealSeconds(1.0f);
    // The tutorial may have ended during the wait, and then the picture must not darken again.
    if (!inPetTut) co_return;
    float t = 0.0f;
    while (t < 1.0f) {
        co_await NextFrame();
        t = std::min(1.0f, t + Time::unscaledDeltaTime());
        if (picture) picture->color.a = 0.8f * t;
    }
}

void MenuCharacterSelect::RestartTutorialMask() {
    // Two fades running together would both write the picture's opacity, so the old one is stopped
    // first.
    if (showMask) StopRoutine(showMask);
    showMask = StartRoutine(TutorialMask(false));
}

// One button with two steps: a pet that is not current is bought or picked, and the current one
// starts the game. A newly picked pet therefore needs a second tap to play.
void MenuCharacterSelect::SelectCharButtonOnClick() {
    const int shown = prevCharSelected;
    if (shown != SaveData::CurrentCharacter()) {
        if (inPetTut) SetActive(petTutImage, false);
        BuyClick();
        return;
    }
    canScrollCharacters = false;
    NMenuManager* manager = NMenuManager::Manager.Get();
    if (manager) manager->canNavigate = false;
    if (inPetTut) {
        if (InputField* field = inputField.Get()) field->interactable = true;
        // The tutorial counts as completed only when the game is started, not when a pet is
        // picked.
        SaveData::SetCompletedPetSelectTutorial(true);
        inPetTut = false;
        SetActive(petTutImage, false);
    }
    if (manager) manager->PlayGame();
}

// Picks an owned pet, or tries to get it the way it is sold: for coins, through the store or with
// gems, or for event tokens. A pet that fits none of these is left as it is, and the details are
// refreshed in each case.
void MenuCharacterSelect::BuyClick() {
    const int id = prevCharSelected;
    if (id < 0 || id >= CharacterCount) return;
    if (SaveData::IsPetUnlocked(id)) {
        SaveData::SetCurrentCharacter(id);
        MakeCharacter(IndexOfPet(id), 0);
        GameAudioController::PlayEquip();
        if (inPetTut) RestartTutorialMask();
    } else if (const int coins = CoinPrice(id); coins > 0) {
        // The pet is unlocked only when the payment succeeded, so a refused purchase changes
        // nothing about it.
        if (SaveData::AttemptToPurchase(coins, "PetUnlock", PurchaseType::Coins, true)) UnlockCoinsCharacter(coins);
    } else if (const StorePet* pet = FindStorePet(id)) {
        if (TempData::NotPlayPassOrPcUser()) {
            const auto index = static_cast<std::size_t>(pet->product);
            // This only asks the store for the purchase; the pet is not unlocked in this method.
            if (index < KVBillingManager::Products.size()) KVBillingManager::RequestPurchase(KVBillingManager::Products[index]);
            else Log::Warning("Carousel: the store has no product " + std::to_string(index) + " yet");
        } else {
            PlayPassBuyPet(pet->gems, pet->name, id);
        }
    } else if (IsEventPet(id)) {
        const int cost = EventData::GetCurrentEventPetCost(id);
        if (Device::Reachability() == InternetReachability::NotReachable) {
            // Nothing without a connection: the price cannot be trusted offline.
        } else if (cost <= 0) {
            // A price from outside data that is not above 0 would give the pet away.
            Log::Warning("Carousel: event pet " + std::to_string(id) + " has the price " + std::to_string(cost) + "; not sold");
        } else if (cost > SaveData::SeasonalEventTokensCollected()) {
            // Too few tokens leads to the seasonal event's screen instead of a purchase.
            if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->DisplaySeasonalEvent();
        } else {
            SaveData::UnlockPetById(id);
            SaveData::SetSeasonalEventTokensCollected(SaveData::SeasonalEventTokensCollected() - cost);
            SaveData::SetCurrentCharacter(id);
            if (FirebaseManager* firebase = Analytics()) {
                firebase->LogCharacterUnlockEvent(Word(id), "EventTokens", true);
                firebase->LogSpendVirtualCurrency("Character", cost, "EventTokens");
            }
            GameAudioController::PlayCurrentPetSound(-1);
            MakeCharacter(IndexOfPet(id), 0);
        }
    }
    // Needed even after MakeCharacter, which returns early when the pet is already in the centre
    // with its model.
    GetCharacterDetails(id);
}

// Runs after the coins were paid: it counts the spending towards missions, then unlocks the shown
// pet and makes it current.
void MenuCharacterSelect::UnlockCoinsCharacter(int cost) {
    Mission::AddProgressToMissions(MissionType::SpendCoins, static_cast<float>(cost));
    const int shown = prevCharSelected;
    SaveData::UnlockPetById(shown);
    SaveData::SetCurrentCharacter(shown);
    if (FirebaseManager* firebase = Analytics()) firebase->LogCharacterUnlockEvent(Word(shown), "Coins", false);
    GameAudioController::PlayCurrentPetSound(-1);
    MakeCharacter(IndexOfPet(shown), 0);
}

// Unlike a purchase with coins or event tokens, this does not make the pet current, so the
// refreshed button offers to select it.
void MenuCharacterSelect::PlayPassBuyPet(int gemCost, const std::string& name, int characterId) {
    if (!SaveData::AttemptToPurchase(gemCost, "PetUnlock", PurchaseType::Gems, true)) return;
    if (FirebaseManager* firebase = Analytics()) {
        firebase->LogSpendVirtualCurrency("PetUnlock", gemCost, "Gems");
        firebase->LogCharacterUnlockEvent(name, "Gems", false);
    }
    SaveData::UnlockPetById(characterId);
    if (rewardedAdsBuy) SetActive(rewardedAdsBuy->panel, false);
    GetCharacterDetails(prevCharSelected);
    GameAudioController::PlayBuyIAP();
    if (FirebaseManager* firebase = Analytics()) firebase->LogEvent("Pet", name, "Bought via gems");
}

bool MenuCharacterSelect::IsAcceptableName(const std::string& input) const {
    // Labels keep markup as written, so a bracket or a line break would show wrongly; the save keeps
    // names comma-separated.
    if (!Utf8Text::IsValid(input)) return false;
    if (input.find_first_of(",<>") != std::string::npos || HasControlCharacter(input)) return false;
    // The limit of 10 counts code points, not bytes, so a name of ten accented letters fits
    // although it takes more than ten bytes.
    if (Utf8Text::CodePointCount(input) > static_cast<std::size_t>(MaxNameCodePoints)) return false;
    return !profranityFilter.IsProfane(input);
}

// Stores a new name for the shown pet. A refused name empties the field and puts back the label
// from before the edit, leaving the saved names untouched. The save takes the whole list, so it is
// read, changed at one id and written back.
bool MenuCharacterSelect::CheckName(const std::string& input) {
    const int shown = prevCharSelected;
    if (!IsAcceptableName(input) || shown < 0 || shown >= CharacterCount) {
        if (InputField* field = inputField.Get()) field->SetTextWithoutNotify({});
        if (petName) petName->text = oldName;
        return false;
    }
    std::vector<std::string> names = SaveData::CustomNames();
    names[static_cast<std::size_t>(shown)] = input;
    SaveData::SetCustomNames(names);
    return true;
}
