/*
 * Keeps the photo booth's stickers in locked and unlocked lists by category and runs the walk that
 * opens the booth's screen. The save holds only a count for each category, so the order of the
 * locked lists decides which stickers that count means. OnSystemStart rebuilds the lists from the
 * counts, and UnlockNewCosmetic takes from the front and raises the count to match. Fashion pack
 * stickers follow the purchase flag instead and are not counted.
 */
#include "minigames/PhotoBooth.h"

#include <algorithm>

#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "engine/Log.h"
#include "frontend/GameAudioController.h"
#include "frontend/NMenuManager.h"
#include "minigames/MenuPhotobooth.h"
#include "petcare/MenuPetCare.h"

namespace {
MenuPetCare* House() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager ? manager->menuPetCare.Get() : nullptr;
}

// Moves `sticker` from the locked to the unlocked list when it is still locked.
void MoveIfLocked(std::vector<std::string>& from, std::vector<std::string>& to, const std::string& sticker) {
    // An empty name stands for no sticker. `sticker` must not refer into `from`, because it is
    // read again after the erase.
    if (sticker.empty()) return;
    auto it = std::find(from.begin(), from.end(), sticker);
    if (it == from.end()) return;
    from.erase(it);
    to.push_back(sticker);
}
}  // namespace

int PhotoBooth::StoredCount(CosmeticType type) {
    switch (type) {
        case CosmeticType::Hat: return SaveData::PhotoboothHatsUnlocked();
        case CosmeticType::Glasses: return SaveData::PhotoboothGlassesUnlocked();
        case CosmeticType::Ribbon: return SaveData::PhotoboothRibbonsUnlocked();
        case CosmeticType::Misc: return SaveData::PhotoboothMiscUnlocked();
        case CosmeticType::Background: return SaveData::PhotoboothBackgroundsUnlocked();
    }
    return 0;
}

void PhotoBooth::SetStoredCount(CosmeticType type, int count) {
    switch (type) {
        case CosmeticType::Hat: SaveData::SetPhotoboothHatsUnlocked(count); break;
        case CosmeticType::Glasses: SaveData::SetPhotoboothGlassesUnlocked(count); break;
        case CosmeticType::Ribbon: SaveData::SetPhotoboothRibbonsUnlocked(count); break;
        case CosmeticType::Misc: SaveData::SetPhotoboothMiscUnlocked(count); break;
        case CosmeticType::Background: SaveData::SetPhotoboothBackgroundsUnlocked(count); break;
    }
}

void PhotoBooth::OnSystemStart() {
    // The flag keeps a repeated call from connecting the button a second time, which would start
    // the action twice per press.
    if (Button* button = photoboothBtn.Get(); button && !bound) {
        button->onClick.Connect([this] { GoToPhotoBooth(); });
        bound = true;
    }
    // The pack leaves the locked lists first: the counts then name the stickers a pinata unlocked. Had
    // a pack sticker been counted earlier, one sticker too many unlocks; none is ever lost.
    CheckBoughtPetPack();
    for (int i = 0; i < CategoryCount; ++i) {
        std::vector<std::string>& from = locked[static_cast<std::size_t>(i)];
        // The clamp keeps a negative count, or one larger than the list, from reaching past its
        // ends. With A, B, C locked and a count of 2, A and B move and C stays locked.
        const int n = std::clamp(StoredCount(static_cast<CosmeticType>(i)), 0, static_cast<int>(from.size()));
        auto& to = unlocked[static_cast<std::size_t>(i)];
        to.insert(to.end(), from.begin(), from.begin() + n);
        from.erase(from.begin(), from.begin() + n);
    }
}

bool PhotoBooth::AvailableCosmetics() const {
    return std::any_of(locked.begin(), locked.end(), [](const auto& list) { return !list.empty(); });
}

// Tries the asked category first and then the following ones, wrapping round: with five
// categories, 3 tries 3, 4, 0, 1, 2. An index out of range or no sticker left gives nullopt.
std::optional<std::string> PhotoBooth::UnlockNewCosmetic(int listToModify) {
    if (listToModify < 0 || listToModify >= CategoryCount) return std::nullopt;
    for (int step = 0; step < CategoryCount; ++step) {
        const int k = (listToModify + step) % CategoryCount;
        std::vector<std::string>& from = locked[static_cast<std::size_t>(k)];
        if (from.empty()) continue;
        // Copied out first, as the erase destroys the element.
        std::string sticker = from.front();
        from.erase(from.begin());
        unlocked[static_cast<std::size_t>(k)].push_back(sticker);
        const auto type = static_cast<CosmeticType>(k);
        // Taking the front sticker and adding one to the count belong together: the next start
        // unlocks that many from the front and so finds the same stickers.
        SetStoredCount(type, SaturatingInt::Add(StoredCount(type), 1));
        return sticker;
    }
    Log::Warning("PhotoBooth: no sticker left to unlock");
    return std::nullopt;
}

// Can be called again at will: a sticker already moved is no longer found in the locked list. The
// walk calls it too, which picks up a pack bought since the start.
void PhotoBooth::CheckBoughtPetPack() {
    if (!SaveData::BoughtFashionPack()) return;
    auto move = [this](CosmeticType type, const std::string& sticker) {
        const auto i = static_cast<std::size_t>(type);
        MoveIfLocked(locked[i], unlocked[i], sticker);
    };
    move(CosmeticType::Hat, fashionPackAfro);
    move(CosmeticType::Hat, fashionPackUncle);
    move(CosmeticType::Glasses, fashionPackGlasses);
    move(CosmeticType::Misc, fashionPackWings);
}

// WalkToBooth clears canNavigate while it waits, so this also refuses an action during the walk.
bool PhotoBooth::CanDoAction() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager && manager->canNavigate;
}

void PhotoBooth::Update() {
    Button* button = photoboothBtn.Get();
    MenuPetCare* house = House();
    if (!button || !house) return;
    // Hidden while an activity runs (a walk to the booth, the console or the drums), which refuses presses.
    const bool shown = house->CurrentRoom == PetCareRoom::RecRoom && house->Panel && house->Panel->activeSelf() &&
                       !house->IsDoingPetCareAction();
    // Set only on a change, since this runs every frame.
    if (button->gameObject().activeSelf() != shown) button->gameObject().SetActive(shown);
}

// The press only asks the house for the action; the walk itself begins in OnActionStarted.
void PhotoBooth::GoToPhotoBooth() {
    if (MenuPetCare* house = House()) house->TriggerPetAction(PetCareActionType::Photobooth);
}

void PhotoBooth::OnActionStarted() { StartRoutine(WalkToBooth()); }

// Hides the pet and the house's buttons, turns navigation off and the booth camera on, waits out
// the walk, then pushes the booth's screen and restores what it hid.
Routine PhotoBooth::WalkToBooth() {
    walking = true;
    CheckBoughtPetPack();
    GameAudioController::PlayPetCareSound(PetCareSound::PhotoboothEnter);
    if (GameObject* pet = petHolder.Get()) pet->SetActive(false);
    MenuPetCare* house = House();
    NMenuManager* manager = NMenuManager::Manager.Get();
    if (house) house->ClearUI();
    // The trophy case's button is the house's and stays up through ClearUI: it waits out the walk too.
    GameObject* trophies = house ? house->gallowinTrophiesHolder.Get() : nullptr;
    // Remembered so that the end of the walk does not show a trophy holder that was hidden before
    // it.
    const bool trophiesShown = trophies && trophies->activeSelf();
    if (trophiesShown) trophies->SetActive(false);
    if (manager) manager->canNavigate = false;
    if (VirtualCamera* camera = photoboothCam.Get()) camera->SetPriority(BoothCameraPriority);
    co_await Seconds(WalkSeconds);
    // Fetched again because the menus may have gone during the wait; the pointers from before it
    // must not be used.
    manager = NMenuManager::Manager.Get();
    house = House();
    if (manager) {
        if (MenuPhotobooth* screen = manager->menuPhotobooth.Get()) {
            // Set before the push, so the screen has its sticker lists when it is shown.
            screen->photoBoothData = this;
            manager->PushMenu(screen, true);
        }
        manager->canNavigate = true;
    }
    if (house) house->ResetUI();
    if (trophiesShown)
        if (GameObject* holder = house ? house->gallowinTrophiesHolder.Get() : nullptr) holder->SetActive(true);
    // The house's buttons bring back its own top bar; the booth's screen keeps its close button.
    if (MenuPhotobooth* screen = manager ? manager->menuPhotobooth.Get() : nullptr; screen && manager->Top() == screen)
        screen->ResetTopBar();
    // The camera and the pet go back only once the screen has been pushed, so the change happens
    // behind it.
    if (VirtualCamera* camera = photoboothCam.Get()) camera->SetPriority(-1);
    if (GameObject* pet = petHolder.Get()) pet->SetActive(true);
    if (house) house->GoToPhotobooth();
    walking = false;
}
