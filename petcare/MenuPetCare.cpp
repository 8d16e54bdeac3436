/*
 * Runs the pet house: it shows and hides the controls, loads the pet's model, moves between rooms,
 * picks what the pet needs and keeps the idle animations, sounds and dirt going. The first Show
 * connects buttons and listeners, and OnUpdate does nothing until that has happened. A tap on the
 * thought bubble goes through CheckRoom, perhaps a room change, and then ActOnNeed to the matching
 * action. While an action runs, waitingForAction pauses the house's timers, and OnActionComplete
 * clears a need that was met. The flags changingRooms and animating, with the manager's
 * canNavigate, keep these flows from overlapping.
 */
#include "petcare/MenuPetCare.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameConstants.h"
#include "core/KVUtility.h"
#include "core/RemoteConfigData.h"
#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Animation.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Button.h"
#include "engine/Tweens.h"
#include "engine/NumberText.h"
#include "events/DailyTaskManager.h"
#include "events/EventData.h"
#include "events/MenuMissions.h"
#include "events/MenuSeasonalEvent.h"
#include "frontend/ExclamationShaker.h"
#include "frontend/GameAudioController.h"
#include "frontend/MenuTopBarNew.h"
#include "frontend/NMenuManager.h"
#include "minigames/MenuPinata.h"
#include "frontend/CameraTouchArea.h"
#include "petcare/HouseReturns.h"
#include "screens/MenuDeveloperOptions.h"
#include "screens/MenuStoreNew.h"
#include "petcare/NewAnimationStatePicker.h"
#include "petcare/PetCareSceneBuilder.h"
#include "petcare/PlaceholderPetCareAction.h"
#include "runner/CsDashmere.h"
#include "runner/InputManager.h"
#include "runner/PoolingManager.h"
#include "screens/MenuStoreNew.h"
#include "services/FirebaseManager.h"
#include "services/KVNativeUtilsManager.h"

namespace {
// Indexed by the room's enum value, so the order must follow PetCareRoom. The names go into
// analytics and into object names that the living room builder makes.
constexpr const char* RoomNames[] = {"PetSelect", "LivingRoom", "Bathroom", "RecRoom", "ComingSoon"};
// Indexed by the action's enum value. PetCareActionName uses Health as the last valid entry, so a
// type added after it needs a name here and a new limit there.
constexpr const char* ActionNames[] = {"None",  "Feed", "Poop",       "Bath",   "Stroke",   "Ball",
                                       "Brush", "Game", "Photobooth", "Rhythm", "Gallowin", "Health"};
// Indexed by the saved pet number. OnActionComplete checks that number against CharacterCount
// first, so the table needs a name for every pet below that count.
constexpr const char* PetNames[] = {
    "Labrador",  "WhiteKitten", "BlackKitten", "GingerKitten", "Husky",          "Pug",          "Rabbit",
    "Dachshund", "Reindeer",    "Unicorn",     "Donkey",       "Piglet",         "Duckling",     "Lamb",
    "Lion",      "XmasCat",     "ElfCat",      "Lioness",      "LoveHeartCat",   "EasterDuckling", "EasterRabbit",
    "Dalmatian", "SpottedPig",  "YellowLamb",  "Zebra",
};

NMenuManager* Manager() { return NMenuManager::Manager.Get(); }

// Without a Firebase instance the event is dropped, so callers need not check for one.
void LogAnalytics(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogEvent(name, std::move(parameters));
}

int RoomIndex(PetCareRoom room) { return static_cast<int>(room); }
bool ValidRoom(int index) { return index >= 0 && index < PetCareRoomCount; }

// Changes whether the button reacts, not whether it is seen. A missing object or one without a
// Button is left alone.
void SetUsable(const Ref<GameObject>& go, bool usable) {
    if (Button* button = go ? go->GetComponent<Button>() : nullptr) button->interactable = usable;
}

using Anim = GameConstants::PetCareAnimations;

template <std::size_t N>
void RotateLeft(std::array<PetCareActionType, N>& order) {
    // Neighbour swaps carry the first entry to the end: A B C becomes B A C, then B C A. Writing i
    // + 1 < N avoids the unsigned wrap that N - 1 would give for an empty array.
    for (std::size_t i = 0; i + 1 < N; ++i) std::swap(order[i], order[i + 1]);
}
}  // namespace

const char* PetCareRoomName(PetCareRoom room) {
    const int i = RoomIndex(room);
    return ValidRoom(i) ? RoomNames[i] : "?";
}

const char* PetCareActionName(PetCareActionType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i <= static_cast<int>(PetCareActionType::Health) ? ActionNames[i] : "?";
}

// A missing manager counts as permission, so a house without one can still be moved through.
bool MenuPetCare::CanNavigate() const {
    NMenuManager* manager = Manager();
    return (!manager || manager->canNavigate) && !IsDoingPetCareAction();
}

float MenuPetCare::FovModifierFor(float aspect) {
    // Written as a negated test so that NaN is caught as well as zero and negative values. The
    // result 0 keeps the default view.
    if (!(aspect > 0.0f)) return 0.0f;
    // Applies half of the change that the aspect would ask for. If defaultAspectRatio times aspect
    // is 1, nothing changes. If it is 0.8, the full correction is a quarter of defaultFOV and the
    // modifier is an eighth of it.
    return (defaultFOV / (defaultAspectRatio * aspect) - defaultFOV) * 0.5f;
}

void MenuPetCare::ApplyCameraFov(float aspect) {
    if (!(aspect > 0.0f)) Log::Warning("MenuPetCare: camera aspect is not positive; the default view is kept");
    cameraFovModifier = FovModifierFor(aspect);
    for (auto& camera : roomCameras)
        if (camera) camera->fieldOfView = defaultFOV + cameraFovModifier;
    // The close-up has a narrower base view of 24.5, so it takes less than a third of the
    // modifier.
    if (pettingTutorialCamera) pettingTutorialCamera->fieldOfView = cameraFovModifier / 3.33f + 24.5f;
}

void MenuPetCare::Start() {
    // The edge hints move outwards by half the screen multiplier, the left ones to lower x and the
    // right ones to higher x.
    const float shift = TempData::screenSizeMultiplier * 0.5f;
    auto move = [](const Ref<GameObject>& hint, float by) {
        if (!hint) return;
        const Vector3 p = hint->GetTransform().GetPosition();
        hint->GetTransform().SetPosition(Vector3{p.x + by, p.y, p.z});
    };
    for (const auto& hint : leftTransitions) move(hint, -shift);
    for (const auto& hint : rightTransitions) move(hint, shift);
    if (LoadingIndicator* spinner = LoadingIndicator::instance.Get()) {
        // The spinner is remembered because OnDestroy has to disconnect from this very object,
        // even if the static instance has changed by then.
        adSource = spinner;
        adCompleteConnection = spinner->RewardedAdComplete.Connect([this](RewardedVideoType type) { VideoCompleted(type); });
        adFailedConnection = spinner->RewardedAdFailed.Connect([this](RewardedVideoType type) { VideoFailed(type); });
    }
    if (EventData* events = EventData::Instance.Get()) events->SetEventIcon(imgEventIcon.Get());
    if (SaveData::CompletedPettingTutorial()) SetUpDailyReward();
    // The first Show came while the scene was being built, too early for a tutorial step's routine.
    else if (IsPanelShowing()) TutorialCheck();
    HouseReturns::OnSceneRebuilt(*this);
}

void MenuPetCare::OnDestroy() {
    // Both handlers capture this directly, so they are cut before the house goes away. Otherwise a
    // finished ad would call into a destroyed object.
    if (LoadingIndicator* spinner = adSource.Get()) {
        spinner->RewardedAdComplete.Disconnect(adCompleteConnection);
        spinner->RewardedAdFailed.Disconnect(adFailedConnection);
    }
    IMenu::OnDestroy();
}

void MenuPetCare::Show() {
    // The daily reward shows the house itself once it is taken.
    if (dailyRewardPanel && dailyRewardPanel->activeSelf()) return;
    // Back to the front of a running house (not its first show while the scene is built).
    const bool returning = hasSetUpButtons && IsActiveAndEnabled();
    TempData::maxPetCareRoom = PetCareRoomCount - 1;
    if (NMenuManager* manager = Manager()) manager->canUseBackButton = true;
    const int room = RoomIndex(CurrentRoom);
    Refs::SetActive(perRoomInteractables[room], true);
    Refs::SetActive(petRoomHolder[room], true);
    // One-time setup. A second pass would connect the button and menu-change handlers again, and
    // one click would then act twice. The flag also opens OnUpdate.
    if (!hasSetUpButtons) {
        TempData::gameState = GameState::MainMenu;
        SetUpButtons();
        OnStartPetCareSystems();
        if (NMenuManager* manager = Manager(); manager && manager->menuStoreNew) manager->menuStoreNew->SetUpDailyOffer();
        ListenForSlowTicks();
        if (NMenuManager* manager = Manager()) manager->onMenuChange.Connect([this] { UpdateContent(); });
        // Before the petting tutorial is done, neither the poo timer nor swipes are started.
        // OnUpdate picks up the swipes once it is.
        if (SaveData::CompletedPettingTutorial()) {
            CheckPoopTimer();
            ListenForSwipes();
        }
        // Every room camera is lowered first and then the current one raised, so just one of them
        // ends up with priority 10.
        for (auto& camera : roomCameras)
            if (camera) camera->SetPriority(-1);
        if (roomCameras[room]) roomCameras[room]->SetPriority(10);
        hasSetUpButtons = true;
    }
    if (!TempData::NotPlayPassOrPcUser()) Refs::SetActive(btnGiftBox, false);
    // The model is loaded again if none was made or if the saved pet differs from the one shown.
    // Passing -1 means the saved pet.
    if (!hasCreatedCharacter || SaveData::CurrentCharacter() != currentPetCareCharacter) {
        CreateCharacterModels(-1);
        // Set after the call, because CreateCharacterModels starts with DestroyOldPet, which
        // clears this flag.
        hasCreatedCharacter = true;
    } else if (Animation* legacy = petAnimation.Get(); legacy && !legacy->isPlaying()) {
        // A pet with clips that has stopped playing is put back to idle. An animator pet that
        // StopPetAnim switched off is switched on again below.
        UpdatePetAnimation(Anim::petIdleAnim, true, false, PetCareAnimationState::Idle, false);
    } else if (Animator* animator = petNewAnimation.Get(); animator && !animator->enabled()) {
        animator->SetEnabled(true);
    }
    // During the scene's build the house is not running yet: nothing to slide in.
    if (IsActiveAndEnabled()) StartRoutine(AnimatedShow());
    else animating = false;
    if (TempData::HasPlayPassOrSub && !RemoteConfigData::SceneGiftBox() &&
        TempData::cachedNow > SaveData::GetPlayPassTimerSave("GiftBoxPlayPass"))
        Refs::SetActive(btnGiftBoxPlayPass, true);
    TutorialCheck();
    Refs::SetActive(btnTransitionHint, false);
    if (txtMultiplier) txtMultiplier->text = "x" + NumberText::Format(TempData::ScoreMultiplier());
    if (txtHighscore) txtHighscore->text = NumberText::Format(static_cast<double>(SaveData::BestScore()));
    SetArrowsVisible();
    if (DailyTaskManager* words = DailyTaskManager::Manager.Get()) words->CheckForWordReset();
    if (NMenuManager* manager = Manager(); manager && manager->menuMissions)
        manager->menuMissions->awardPanel.CheckCompletion(Awards::PetFriends,
                                                          static_cast<float>(SaveData::TotalPetsUnlocked()));
    IMenu::Show();
    TempData::gameState = GameState::MainMenu;
    if (fromEOL) {
        // Cleared before use, so one return from a run picks a random room once and later shows
        // keep the current room.
        fromEOL = false;
        RandomRoomSelect();
    }
    // A game left open overnight: the new day's reward and the dog show's lock, as a start gives them.
    if (returning && SaveData::CompletedPettingTutorial()) SetUpDailyReward();
}

void MenuPetCare::Hide() {
    IMenu::Hide();
    // The bark loop and a held ball would outlive the visible house, so the loop is stopped and
    // the ball let go along with the tutorial routines.
    tutorials.Forget(*this);
    StopRoutine(cachedBarkLoop);
    cachedBarkLoop = 0;
    ReleaseBall();
}

// The back key over the house opens the developer panel, in in-house builds only; the house stays.
void MenuPetCare::OnBackButtonPressed() {
    if (!CanNavigate() || !KVNativeUtilsManager::IsInHouseDevBuild()) return;
    NMenuManager* manager = Manager();
    // The panel lays itself over the house; it is not pushed on the stack.
    if (IMenu* panel = manager ? static_cast<IMenu*>(manager->menuDeveloperOptions.Get()) : nullptr) panel->Show();
}

Routine MenuPetCare::AnimatedShow(std::function<void()> onFinish) {
    // Cleared at the start, not at the end: the pet's actions can already be triggered while the
    // controls slide in.
    animating = false;
    // During a room change the controls wait 0.3 seconds before they slide in, except when the
    // target is the pet selection.
    const float delay = changingRooms && CurrentRoom != PetCareRoom::PetSelect ? 0.3f : 0.0f;
    auto slideIn = [delay](const Ref<GameObject>& go, Vector3 offset) {
        if (GameObject* object = go.Get())
            KVUtility::TweenPositionEaseInOutWithOffset(object, 0.1f, object->GetTransform().localPosition, offset, delay,
                                                        false, nullptr);
    };
    slideIn(bottomPanel, DownOffset);
    slideIn(headerHolder, UpOffset);
    slideIn(seasonalEvents, UpOffset);
    if (MenuTopBarNew* bar = MenuTopBarNew::instance.Get()) bar->AnimatedShow(0.1f, delay);
    co_await waitForTweenTime;
    co_await Seconds(0.2f);
    if (onFinish) onFinish();
}

Routine MenuPetCare::AnimatedHide(std::function<void()> onFinish) {
    // While this is set, TriggerPetAction and MoveToCharacterSelectMenu refuse to start, so
    // nothing opens over controls that are leaving.
    animating = true;
    auto slideOut = [](const Ref<GameObject>& go, Vector3 offset) {
        if (GameObject* object = go.Get())
            KVUtility::TweenPositionEaseInOutWithOffset(object, 0.1f, object->GetTransform().localPosition, offset, 0.0f,
                                                        true, nullptr);
    };
    slideOut(bottomPanel, DownOffset);
    slideOut(headerHolder, UpOffset);
    slideOut(seasonalEvents, UpOffset);
    if (MenuTopBarNew* bar = MenuTopBarNew::instance.Get()) bar->AnimatedHide(0.1f, 0.0f);
    co_await Seconds(0.1f);
    // The wait matches the 0.1 second slide, so the callback runs once the controls are out. The
    // flag is still set at that moment and is cleared afterwards.
    if (onFinish) onFinish();
    animating = false;
}

// May be called every frame: it connects once. If the input manager is not there yet, the flag
// stays false and the next call tries again.
void MenuPetCare::ListenForSwipes() {
    if (swipeListening) return;
    InputManager* input = InputManager::instance.Get();
    if (!input) return;
    input->touchSwipe.Add(InputManager::SwipeEvents::Of<&MenuPetCare::CheckForRoomChange>(this));
    swipeListening = true;
}

void MenuPetCare::ListenForSlowTicks() {
    CsDashmere* run = CsDashmere::Instance.Get();
    // Compares with the controller already connected, so the same one is not joined twice, while a
    // new controller after a scene rebuild is.
    if (!run || run == slowTickSource.Get()) return;
    // OnDestroy does not disconnect this handler, so it checks the life token before touching the
    // house.
    run->onSlowUpdate.Connect([this, life = LifeToken()] {
        if (*life) UpdatePetCareSystems();
    });
    slowTickSource = run;
}

// The arrows and the living room tutorial exclude each other: one appears exactly when the other
// goes.
void MenuPetCare::SetArrowsVisible() {
    const bool done = SaveData::CompletedPettingTutorial();
    Refs::SetActive(btnChangeRoomLeft, done);
    Refs::SetActive(btnChangeRoomRight, done);
    Refs::SetActive(livingroomTutorial, !done);
}

// ---- the pet model ----

namespace {
template <std::size_t N>
bool In(const std::array<Characters, N>& group, int pet) {
    return std::find(group.begin(), group.end(), static_cast<Characters>(pet)) != group.end();
}
}  // namespace

// Decides which model to show. A bad saved number, or a saved pet without support here, gives the
// Labrador even if another pet was requested. Otherwise a negative request means the saved pet,
// and a request at or past CharacterCount also ends as the Labrador.
int MenuPetCare::CareModelPet(int requested, int savedCurrent) {
    using Checks = GameConstants::PetChecks;
    if (savedCurrent < 0 || savedCurrent >= CharacterCount) {
        Log::Warning("MenuPetCare: saved pet " + std::to_string(savedCurrent) + " is not a pet; showing the Labrador");
        return static_cast<int>(Characters::Labrador);
    }
    if (In(Checks::incompatiblePets, savedCurrent)) return static_cast<int>(Characters::Labrador);
    const int pet = requested < 0 ? savedCurrent : requested;
    return pet < CharacterCount ? pet : static_cast<int>(Characters::Labrador);
}

PetType MenuPetCare::DefinePetType(int savedCurrent) {
    using Checks = GameConstants::PetChecks;
    // Unsupported pets count as dogs because CareModelPet shows them as the Labrador, so sounds
    // and hints fit the model on screen.
    if (In(Checks::dogs, savedCurrent) || In(Checks::incompatiblePets, savedCurrent)) return PetType::Dog;
    if (In(Checks::lions, savedCurrent)) return PetType::Lion;
    if (In(Checks::ducks, savedCurrent)) return PetType::Duckling;
    if (In(Checks::rabbits, savedCurrent)) return PetType::Rabbit;
    if (savedCurrent < 0 || savedCurrent >= CharacterCount) return PetType::Dog;  // shown as the Labrador
    // Whatever is in none of the groups above is treated as a cat, so a new pet of another kind
    // must be added to a group.
    return PetType::Cat;
}

void MenuPetCare::SetPetObjectParent() {
    GameObject* model = PetObject.Get();
    GameObject* holder = petRoomHolder[static_cast<std::size_t>(RoomIndex(CurrentRoom))].Get();
    if (!model || !holder) return;
    // The local pose is reset after the parent changes, so the pet takes its place and facing from
    // the room's holder, raised by 0.02.
    model->SetParent(holder, false);
    Transform& t = model->GetTransform();
    t.localScale = Vector3{1, 1, 1};
    t.localPosition = Vector3{0, 0.02f, 0};
    t.localRotation = Quaternion::identity();
}

void MenuPetCare::DestroyOldPet() {
    if (GameObject* model = PetObject.Get()) {
        // The model goes back to the pool under the path it was loaded from. That is why
        // previousPath is replaced only when the next model has arrived.
        if (PoolingManager* pool = PoolingManager::instance.Get()) pool->DestroyAsset(model, previousPath);
    }
    PetObject = nullptr;
    petAnimation = nullptr;
    petNewAnimation = nullptr;
    // PetsMaterial points into the instance released on the next line, so it is cleared with it.
    // SetPetDirtyLevel then skips the skin until a new model has one.
    PetsMaterial = nullptr;
    petsMaterialInstance.reset();
    hasCreatedCharacter = false;
}

// Drops the old model at once and loads the new one through a callback. Between the two there is
// no pet, and the animation methods return early or do nothing.
void MenuPetCare::CreateCharacterModels(int pet) {
    DestroyOldPet();
    const int id = CareModelPet(pet, SaveData::CurrentCharacter());
    currentPetCareCharacter = id;
    // Raised before the early returns below, so a load still under way is overtaken even if this
    // request finds no model.
    const unsigned token = ++modelLoadToken;
    if (!characterBikeManager) return;
    auto entry = characterBikeManager->GetCharacter(static_cast<Characters>(id), CareModelSlot);
    if (!entry) {
        Log::Warning("MenuPetCare: no care model for pet " + std::to_string(id));
        return;
    }
    const std::string path = entry->path;
    entry->Load([this, token, path, id, life = LifeToken()](GameObject& model) {
        // The life token is tested first because modelLoadToken is a member and may be read only
        // while the house exists. With two quick requests, the first load carries token 1 while
        // the member is 2, and its model is returned.
        if (!*life || token != modelLoadToken) {
            // Overtaken by a newer request, or the house is gone: straight back to the pool.
            if (PoolingManager* pool = PoolingManager::instance.Get()) pool->DestroyAsset(&model, path);
            return;
        }
        PetObject = &model;
        // The touch area over the pet and the bubble's parent follow the model, so they have to be
        // pointed at each new one.
        for (GameObject* follower : {btnPet.Get(), thoughtBubble ? thoughtBubble->GetParent() : nullptr})
            if (auto* area = follower ? follower->GetComponent<CameraTouchArea>() : nullptr) area->target = &model;
        previousPath = path;
        ActivePetCategory = DefinePetType(SaveData::CurrentCharacter());
        SetPetObjectParent();
        petAnimation = model.GetComponentInChildren<Animation>();
        petNewAnimation = model.GetComponentInChildren<Animator>();
        petsMaterialInstance = std::make_unique<Material>();
        petsMaterialInstance->name = path + " (instance)";
        PetsMaterial = petsMaterialInstance.get();
        // The remembered name belongs to the old model. Kept, it could make UpdatePetAnimation
        // believe that the new one is already playing that clip.
        lastAnimation.clear();
        GameAudioController::StopPetCareSound(PetCareSound::SnoringSound);
        GameAudioController::StopPetCareSound(PetCareSound::RunningSound);
        for (PetCareAction* action : allPetCareActions)
            if (action) action->OnCharacterChange(static_cast<Characters>(id));
        // The need's animation is on offer only while the pet has a need: a need's arrival offers it.
        if (currentNeed == PetCareActionType::None) RemoveAnimationStateToList(PetCareAnimationState::Need);
        // Back after two hours or more, an animator pet wakes up as the player returns.
        const long long now = Clock::UnixSeconds();
        // The stored time is kept within MaxDirtAgeSeconds of now, which bounds the subtraction
        // below. A time in the future gives a negative span and so the normal idle. A time three
        // hours ago gives 10800, above the limit of 7200.
        const long long stamp = std::clamp<long long>(SaveData::LastDirtyUpdate().time_since_epoch().count(),
                                                      now - MaxDirtAgeSeconds, now + MaxDirtAgeSeconds);
        const long long away = now - stamp;
        if (HasNewAnims() && away >= 2 * 3600)
            UpdatePetAnimation(Anim::petIdleAnim, true, false, PetCareAnimationState::Return, true);
        else
            UpdatePetAnimation(Anim::petIdleAnim, true, false, PetCareAnimationState::Idle, false);
        // Comes after the material has been made, since the dirt is written into it.
        SetPetDirtyLevel(SaveData::PetsDirtiness());
    });
}

// ---- the action life cycle ----

PetCareAction* MenuPetCare::FirstActionOf(PetCareActionType type) const {
    // A slot's placeholder stands for no action: an activity added after the slots is still found.
    for (PetCareAction* action : allPetCareActions)
        if (action && action->ActionType() == type && !dynamic_cast<PlaceholderPetCareAction*>(action)) return action;
    return nullptr;
}

void MenuPetCare::TriggerPetAction(PetCareActionType type) {
    // Checks run from the house's state to the action's own: nothing busy, navigation open, an
    // action of this type present, and that action willing. A refusal is silent.
    if (IsDoingPetCareAction() || animating) return;
    if (NMenuManager* manager = Manager(); manager && !manager->canNavigate) return;
    PetCareAction* action = FirstActionOf(type);
    if (!action || !action->CanDoAction()) return;
    action->TriggerAction();
}

void MenuPetCare::AssignActiveAction(PetCareAction* action) {
    ActiveAction = action;
    ++actionsStarted;
    // From here on OnUpdate stops early each frame, until DeActivateAction or
    // ClearWaitingForAction clears the flag.
    waitingForAction = true;
}

void MenuPetCare::DeActivateAction() {
    waitingForAction = false;
    if (PetCareAction* action = ActiveAction) {
        // OnActionEnd runs while ActiveAction still points at the action, and the pointer is
        // cleared afterwards.
        action->OnActionEnd();
        ActiveAction = nullptr;
    }
}

void MenuPetCare::ClearWaitingForAction() {
    // Leaves the flag alone while an action is running, so a late call cannot restart the house's
    // timers in the middle of it.
    if (!IsDoingPetCareAction()) waitingForAction = false;
}

void MenuPetCare::OnActionComplete(PetCareActionType completed) {
    if (completed == PetCareActionType::None) return;
    // The saturating add stops the counter at its largest value instead of letting it overflow.
    SaveData::SetTotalTimesInteracted(SaturatingInt::Add(SaveData::TotalTimesInteracted(), 1));
    int pet = SaveData::CurrentCharacter();
    if (pet < 0 || pet >= CharacterCount) {
        Log::Warning("MenuPetCare: saved pet " + std::to_string(pet) + " is not a pet; reporting the Labrador");
        pet = static_cast<int>(Characters::Labrador);
    }
    LogAnalytics("PetInteract", {{"Character", PetNames[pet]}, {"action", PetCareActionName(completed)}});
    // Any finished action counts and is reported, but only the one the pet asked for clears the
    // need.
    if (completed != currentNeed) return;
    // Remembered so that SetNeed can avoid asking for the same thing twice in a row.
    lastNeed = ActiveAction ? ActiveAction->ActionType() : completed;
    currentNeed = PetCareActionType::None;
    RemoveAnimationStateToList(PetCareAnimationState::Need);
    if (thoughtBubble && SaveData::CompletedPettingTutorial()) {
        TweenArgs args;
        args.time = 0.5f;
        args.isLocal = true;
        GameObject* bubble = thoughtBubble.Get();
        // The bubble is switched off after it has shrunk to nothing. Doing so at once would cut
        // the half-second animation.
        args.onComplete = [bubble] { bubble->SetActive(false); };
        Tweens::ScaleTo(bubble, Vector3{0, 0, 0}, std::move(args));
    }
}

// ---- rooms ----

void MenuPetCare::StartRoomChange(PetCareRoom target, std::string_view method) { StartRoutine(ChangeRoom(target, method)); }

// Switches camera, pet and touch areas in two stages. The old room is closed and the pet moved at
// once, the new room opens after RoomChangeWait, and a further change is accepted after
// RoomChangeSettle. Navigation opens again between the two waits, earlier than changingRooms
// clears.
Routine MenuPetCare::ChangeRoom(PetCareRoom target, std::string_view method) {
    const int to = RoomIndex(target);
    // A change to the same room, a second change during the first, and a room number out of range
    // all end here before any state is touched.
    if (target == CurrentRoom || changingRooms || !ValidRoom(to)) co_return;
    // A view does not own its text, and the name is needed again after the first wait, so it is
    // copied.
    const std::string methodName(method);
    NMenuManager* manager = Manager();
    if (manager) manager->canNavigate = false;
    changingRooms = true;
    Refs::SetActive(btnTransitionHint, false);
    // The last room has nothing to decorate, so the button is hidden there and shown in the
    // others.
    Refs::SetActive(btnDecoration, to != TempData::maxPetCareRoom);
    if (!methodName.empty()) LogAnalytics("RoomChange", {{"value", PetCareRoomName(target)}, {"Method", methodName}});
    if (thoughtBubble) Tweens::Stop(thoughtBubble.Get());
    roomAnimTimer = 0.0f;
    SetPetFlag(Anim::transitionHintActive, false);
    HideActiveHints();
    if (thoughtBubble) thoughtBubble->GetTransform().localScale = Vector3{0, 0, 0};
    const int from = RoomIndex(CurrentRoom);
    // The new camera is raised before the old one is lowered, so there is no moment without a room
    // camera at priority 10.
    if (roomCameras[to]) roomCameras[to]->SetPriority(10);
    if (roomCameras[from]) roomCameras[from]->SetPriority(-1);
    Refs::SetActive(btnPet, false);
    ShowRoomTouchAreas(false);
    Refs::SetActive(roomHitBoxes[from], false);
    // Set before SetPetObjectParent, which looks up the holder of CurrentRoom. The old room's hit
    // box and touch areas are already off by then.
    CurrentRoom = target;
    SetPetObjectParent();
    ReleaseBall();
    co_await Seconds(RoomChangeWait);
    CheckPoopTimer();
    Refs::SetActive(roomHitBoxes[to], true);
    if (target == PetCareRoom::RecRoom) GameAudioController::PlayPetCareSound(PetCareSound::EnterRecRoom);
    Refs::SetActive(btnPet, target != PetCareRoom::ComingSoon);
    ShowRoomTouchAreas(true);
    SetArrowsVisible();
    // The manager is looked up again because it may have changed during the wait. Navigation has
    // to open before ActOnNeed, since TriggerPetAction refuses while it is closed.
    if ((manager = Manager())) manager->canNavigate = true;
    // A change started from the thought bubble goes straight on to the need. Any other change just
    // shows the bubble again in the new room.
    if (methodName == changeRoomThoughtBubble) ActOnNeed();
    else if (!IsDoingPetCareAction() && currentNeed != PetCareActionType::None) ScaleAndBounceThoughBubble();
    co_await Seconds(RoomChangeSettle);
    changingRooms = false;
}

void MenuPetCare::ActOnNeed() {
    // Brushing needs something built first, so with nothing unlocked the bubble leads to the
    // hairbrush's build prompt instead of the action.
    if (currentNeed == PetCareActionType::Brush && SaveData::BuildableObjectsUnlocked() <= 0) {
        HairbrushBuildPress();
        return;
    }
    TriggerPetAction(currentNeed);
}

bool MenuPetCare::ShopFreebieReady() {
    NMenuManager* manager = Manager();
    const MenuStoreNew* shop = manager ? manager->menuStoreNew.Get() : nullptr;
    return shop && shop->FreebieReady();
}

void MenuPetCare::MoveToCharacterSelectMenu(std::string_view method) {
    // Stricter than CanNavigate alone: it also waits for sliding controls and for a room change
    // that has yet to settle.
    if (!CanNavigate() || animating || changingRooms) return;
    StartRoomChange(PetCareRoom::PetSelect, method);
    if (NMenuManager* manager = Manager()) manager->canNavigate = false;
    // Makes the next Show load the model afresh after the visit to the selection.
    hasCreatedCharacter = false;
    // The selection screen opens from the hide animation's callback, so the house's controls have
    // left before it appears.
    StartRoutine(AnimatedHide([] {
        if (NMenuManager* manager = Manager()) manager->DisplayCharSelectPrototype();
    }));
}

// Moves straight to the next or previous room for decorating, without the waits, hints and
// navigation lock of ChangeRoom.
void MenuPetCare::ChangeCameraAndRoomOnly(bool up) {
    const int from = RoomIndex(CurrentRoom);
    Refs::SetActive(roomHitBoxes[from], false);
    if (roomCameras[from]) roomCameras[from]->SetPriority(-1);
    Refs::SetActive(perRoomInteractables[from], true);
    Refs::SetActive(petRoomHolder[from], true);
    int to = up ? from + 1 : from - 1;
    // Wraps around within the rooms that can be decorated. With a maximum of 4, going up from room
    // 3 leads to room 1, and going down from room 1 leads to room 3.
    if (up && to >= TempData::maxPetCareRoom) to = RoomIndex(PetCareRoom::LivingRoom);
    if (!up && to < RoomIndex(PetCareRoom::LivingRoom)) to = TempData::maxPetCareRoom - 1;
    if (!ValidRoom(to)) {
        Log::Warning("MenuPetCare: no room " + std::to_string(to) + " to decorate; staying");
        to = from;
    }
    CurrentRoom = static_cast<PetCareRoom>(to);
    // The entered room's pet and activities are hidden, and those of the room being left were
    // shown again above. A single room is therefore bare at a time.
    Refs::SetActive(petRoomHolder[to], false);
    Refs::SetActive(perRoomInteractables[to], false);
    Refs::SetActive(roomHitBoxes[to], true);
    if (roomCameras[to]) roomCameras[to]->SetPriority(10);
    SetPetObjectParent();
}

bool MenuPetCare::roomChangeBlocked() const { return changingRooms || !CanNavigate(); }

bool MenuPetCare::ControlLayerShown() const {
    // ClearUI takes the Go button with the rest of the layer while an activity has the screen.
    return !btnPlay || btnPlay->activeSelf();
}

bool MenuPetCare::SwipeGuarded() const {
    // A finger rubbing the pet, or holding the ball, moves far enough to read as a swipe.
    if (const PettingDetector* pet = pettingDetector.Get(); pet && (pet->pressed || pet->currentlyPetting)) return true;
    if (const SwipeInputButton* ball = btnBall.Get(); ball && ball->isPressed) return true;
    // Hidden controls mean an activity has the screen, and its own finger movements must not
    // change the room.
    if (!ControlLayerShown()) return true;
    const auto open = [](const Ref<GameObject>& panel) { return panel && panel->activeSelf(); };
    return open(purchaseBuildableScreen) || open(dailyRewardPanel);
}

// Arrow keys come through here too, with no input manager, so they obey the same guards as a
// finger.
void MenuPetCare::CheckForRoomChange(InputManager*, Swipe::SwipeDirection direction) {
    if (!IsPanelShowing() || roomChangeBlocked() || SwipeGuarded()) return;
    const int room = RoomIndex(CurrentRoom);
    // A swipe to the right pulls in the room on the left. From the living room that is the pet
    // selection, and in the pet selection itself the swipe does nothing.
    if (direction == Swipe::SwipeDirection::Right) {
        if (CurrentRoom == PetCareRoom::LivingRoom) MoveToCharacterSelectMenu(changeRoomSwipe);
        else if (CurrentRoom != PetCareRoom::PetSelect) StartRoomChange(static_cast<PetCareRoom>(room - 1), changeRoomSwipe);
    } else if (direction == Swipe::SwipeDirection::Left) {
        // Past the last room the way leads round to the pet selection.
        if (room >= TempData::maxPetCareRoom) MoveToCharacterSelectMenu(changeRoomSwipe);
        else StartRoomChange(static_cast<PetCareRoom>(room + 1), changeRoomSwipe);
    }
}

void MenuPetCare::OnLeftArrow() {
    if (changingRooms) return;
    const int room = RoomIndex(CurrentRoom) - 1;
    // Covers both the living room, where 1 - 1 is 0, and the pet selection, where the result is
    // -1. The bathroom gives 1 and goes to the living room.
    if (room <= 0) MoveToCharacterSelectMenu(changeRoomButton);
    else StartRoomChange(static_cast<PetCareRoom>(room), changeRoomButton);
}

void MenuPetCare::OnRightArrow() {
    if (changingRooms) return;
    const int room = RoomIndex(CurrentRoom);
    if (room < TempData::maxPetCareRoom) StartRoomChange(static_cast<PetCareRoom>(room + 1), changeRoomButton);
    else MoveToCharacterSelectMenu(changeRoomButton);
}

// ---- needs ----

PetCareActionType MenuPetCare::RepeatedNeed(PetCareActionType drawn) {
    using T = PetCareActionType;
    // Gives another need when the drawn one repeats the last. A repeated Ball becomes Brush.
    // Photobooth and Rhythm lead to each other, so neither can repeat itself. Types not listed
    // come back unchanged.
    switch (drawn) {
        case T::Stroke: return T::Ball;
        case T::Ball: return T::Brush;
        case T::Brush: return T::Game;
        case T::Game: return T::Photobooth;
        case T::Photobooth: return T::Rhythm;
        case T::Rhythm: return T::Photobooth;
        case T::Health: return T::Rhythm;
        default: return drawn;
    }
}

PetCareRoom MenuPetCare::RoomOfNeed(PetCareActionType need, PetCareRoom current) {
    // A stroke happens wherever the pet is, except in the empty room.
    if (need == PetCareActionType::Stroke)
        return current == PetCareRoom::ComingSoon ? PetCareRoom::LivingRoom : current;
    return PetCareSceneBuilder::RoomOfAction(need);
}

// Needs are ranked: hunger, then a bath once dirtiness has fallen below 0.5 (1 is clean), then the
// poo, then the daily dog show, and at last a random one. A need is not chosen during an action or
// before the care tutorial is done.
void MenuPetCare::SetNeed() {
    if (IsDoingPetCareAction() || !SaveData::CompletedPetCareTutorial()) return;
    if (needsFeeding) currentNeed = PetCareActionType::Feed;
    else if (SaveData::PetsDirtiness() < 0.5f) currentNeed = PetCareActionType::Bath;
    else if (needsCleaning) currentNeed = PetCareActionType::Poop;
    // The dog-show cabinet's need waits for the cabinet: asked for without one, it would never be met.
    else if (!SaveData::HasCompletedGallowinNeedToday() && FirstActionOf(PetCareActionType::Gallowin))
        currentNeed = PetCareActionType::Gallowin;
    else {
        const int count = static_cast<int>(randomPetCareActions.size());
        int index = Random::Range(0, count);
        // A drawn index outside the list falls back to the first entry.
        if (index < 0 || index >= count) index = 0;
        currentNeed = randomPetCareActions[static_cast<std::size_t>(index)];
        if (currentNeed == lastNeed) currentNeed = RepeatedNeed(currentNeed);
    }
    if (thoughtBubble) {
        // Shrunk before it is switched on, so the bubble does not flash at full size before it
        // grows.
        thoughtBubble->GetTransform().localScale = Vector3{0, 0, 0};
        thoughtBubble->SetActive(true);
    }
    const auto needIndex = static_cast<std::size_t>(currentNeed);
    if (needIndex < allNeedSprites.size()) {
        if (Image* image = currentNeedSprite.Get()) image->sprite = allNeedSprites[needIndex];
    } else {
        Log::Warning("MenuPetCare: no bubble picture for need " + std::to_string(needIndex) + "; kept the last");
    }
    ScaleAndBounceThoughBubble();
    // Without snap this just offers the state to the picker. If Need is already on the list,
    // AddAnimationStateToList switches to it at once.
    AddAnimationStateToList(PetCareAnimationState::Need, false);
}

void MenuPetCare::ScaleAndBounceThoughBubble() {
    // Tells the animator whether the pet stands in the room where its need can be met.
    SetPetFlag(Anim::inNeedRoom, CurrentRoom == PetNeedsPerRoom());
    GameObject* bubble = thoughtBubble.Get();
    if (!bubble) return;
    // The bobbing of an earlier bubble is a back-and-forth loop, so it has to be stopped before
    // the position is reset. Otherwise it would keep moving the bubble.
    Tweens::Stop(bubble);
    bubble->GetTransform().localPosition = Vector3{0, 0, 0};
    TweenArgs grow;
    grow.time = 1.0f;
    grow.delay = 0.01f;
    grow.isLocal = true;
    // The bobbing starts when the growing is done, and a hungry pet's stomach growls at the same
    // moment.
    grow.onComplete = [this, bubble] {
        if (currentNeed == PetCareActionType::Feed) GameAudioController::PlayPetCareSound(PetCareSound::StomachGrowl);
        TweenArgs bob;
        bob.time = 0.7f;
        bob.isLocal = true;
        bob.loopType = LoopType::PingPong;
        bob.easeType = Ease::EaseInOutQuad;
        Tweens::MoveTo(bubble, Vector3{0, 50, 0}, std::move(bob));
    };
    Tweens::ScaleTo(bubble, Vector3{1, 1, 1}, std::move(grow));
}

void MenuPetCare::CheckRoom(PetCareActionType type) {
    // The need is stored even if the move is refused just below, so the pet still wants it at the
    // next tap.
    currentNeed = type;
    const PetCareRoom target = PetNeedsPerRoom();
    if (changingRooms || !CanNavigate()) return;
    // In another room the need is met at the end of the room change, which recognises the bubble
    // by this method name.
    if (target != CurrentRoom) StartRoomChange(target, changeRoomThoughtBubble);
    else ActOnNeed();
}

void MenuPetCare::OnStartPetCareSystems() {
    for (PetCareAction* action : allPetCareActions) {
        if (!action) continue;
        action->OnSystemStart();
        action->ResetShine();
    }
}

void MenuPetCare::UpdatePetCareSystems() {
    for (PetCareAction* action : allPetCareActions)
        if (action) action->SlowUpdate();
}

void MenuPetCare::CheckPoopTimer() {
    if (CurrentRoom != PetCareRoom::LivingRoom) return;
    // Runs the poo's slow tick right away, so its state is current on entering the room instead of
    // at the next tick.
    if (PetCareAction* poo = FirstActionOf(PetCareActionType::Poop)) poo->SlowUpdate();
}

void MenuPetCare::ShineForAction(PetCareActionType type) {
    if (PetCareAction* action = FirstActionOf(type)) action->ShineObject();
}

// Shines the first object in the current room's order and then moves it to the back, so repeated
// calls take turns. Each room keeps its own place in its order, and the list moves on even if the
// action is missing.
void MenuPetCare::CycleThroughShineList() {
    switch (CurrentRoom) {
        case PetCareRoom::LivingRoom:
            ShineForAction(livingRoomShineOrder[0]);
            RotateLeft(livingRoomShineOrder);
            break;
        case PetCareRoom::Bathroom:
            ShineForAction(bathroomShineOrder[0]);
            RotateLeft(bathroomShineOrder);
            break;
        case PetCareRoom::RecRoom:
            ShineForAction(recRoomShineOrder[0]);
            RotateLeft(recRoomShineOrder);
            break;
        default: break;
    }
}

// ---- the frame loop ----

void MenuPetCare::UpdateDirt() {
    const long long now = Clock::UnixSeconds();
    long long stored = SaveData::LastDirtyUpdate().time_since_epoch().count();
    if (stored > now) {
        // The device clock moved back: the pet stays as it is until the clock catches up with the
        // stamp. Rewriting the stamp would count the moved-back span twice once the clock is set right.
        if (!dirtAheadLogged) Log::Info("MenuPetCare: dirt time is ahead of the clock; the dirt waits for it");
        dirtAheadLogged = true;
        return;
    }
    dirtAheadLogged = false;
    // Older than the cap is as dirty as it gets; the cap keeps the hour count small and exact.
    if (stored < now - MaxDirtAgeSeconds) stored = now - MaxDirtAgeSeconds;
    const double hours = static_cast<double>(now - stored) / 3600.0;
    // Under eight hours nothing is written, so the stored time stays and the hours go on adding
    // up.
    if (hours < 8.0) return;
    // One step for each full eight hours: 20 hours give 2.5, rounded down to 2, and dirtiness
    // drops by 0.2. The stored time then starts again from now.
    const int steps = static_cast<int>(std::floor(static_cast<float>(hours) * 0.125f));
    SaveData::SetPetsDirtiness(SaveData::PetsDirtiness() - 0.1f * static_cast<float>(steps));
    SaveData::SetLastDirtyUpdate(Clock::UtcNow());
    SetPetDirtyLevel(SaveData::PetsDirtiness());
}

// Late connections and dirt are handled first, even during an action. The rest, including idle
// timers, hints, keys and the autosave check, runs only while no action is awaited.
void MenuPetCare::OnUpdate(float deltaTime) {
    if (!hasSetUpButtons) return;
    // Once the house is on screen, the scene's objects have read the save: the room objects follow it.
    if (!buildablesInitialised) {
        if (BuildableObjects* buildables = buildableObjectManager.Get()) buildables->Initialise();
        buildablesInitialised = true;
    }
    // The touch recogniser of a rebuilt scene may wake after the house's first Show.
    if (SaveData::CompletedPettingTutorial()) ListenForSwipes();
    // Likewise the run controller, whose slow tick reaches the actions.
    ListenForSlowTicks();
    UpdateDirt();
    if (waitingForAction) {
        // The shine timer restarts from zero after an action, while the idle and hint timers
        // merely pause.
        updateTimer = 0.0f;
        return;
    }
    updateTimer += deltaTime;
    idleAnimTimer += deltaTime;
    roomAnimTimer += deltaTime;
    const bool input = Input::anyKey();
    if (updateTimer > ShineEvery && SaveData::CompletedPettingTutorial()) {
        CycleThroughShineList();
        updateTimer = 0.0f;
    }
    const bool rewardOpen = dailyRewardPanel && dailyRewardPanel->activeSelf();
    // Any key, an open reward or an unfinished tutorial restarts the wait for an edge hint.
    if (input || rewardOpen || !SaveData::CompletedPettingTutorial()) {
        roomAnimTimer = 0.0f;
    } else if (roomAnimTimer >= HintAfter && currentActiveLeft == LeftTransitions::None &&
               currentActiveRight == RightTransitions::None && !changingRooms && !TempData::isDeviceAPotato &&
               ControlLayerShown()) {
        // The hint timer is not reset here. The recorded hint is what stops this branch from
        // running again in the next frame.
        ActivateTransitionHint();
    }
    if (IsPanelShowing() && HasNewAnims()) ChangePetIdleState(input);
    if (TempData::gameState == GameState::MainMenu && SaveData::CompletedPettingTutorial()) {
        // The left key counts as a swipe to the right, because both ask for the room on the left.
        if (Input::GetKeyDown(KeyCode::A) || Input::GetKeyDown(KeyCode::LeftArrow))
            CheckForRoomChange(nullptr, Swipe::SwipeDirection::Right);
        else if (Input::GetKeyDown(KeyCode::D) || Input::GetKeyDown(KeyCode::RightArrow))
            CheckForRoomChange(nullptr, Swipe::SwipeDirection::Left);
        else if (Input::GetKeyDown(KeyCode::W) || Input::GetKeyDown(KeyCode::UpArrow))
            if (NMenuManager* manager = Manager()) manager->ClearToMainMenu();
    }
    if (TempData::timeSinceLastSave > AutosaveAfter) {
        // With changes to keep, the timer restarts and a cloud save begins. Without any, the timer
        // goes back to AutosaveRetry rather than zero, and the check returns when it passes the
        // limit again.
        if (TempData::saveDataHasChanged) {
            TempData::timeSinceLastSave = 0.0f;
            SaveData::saving = true;
            SaveData::OpenCloudSave(SaveData::CloudSaveName);
        } else {
            TempData::timeSinceLastSave = AutosaveRetry;
        }
    }
}

// Takes an animator pet from awake to tired to asleep as idle time grows, and back to awake on any
// key. A flag for each stage lets its change happen once.
void MenuPetCare::ChangePetIdleState(bool input) {
    using S = PetCareAnimationState;
    if (input) {
        if (isSleepy || isAsleep) {
            SetNewAnimationState(S::PickingNextState);
            SetPetFlag(Anim::isTired, false);
            SetPetFlag(Anim::isAsleep, false);
            SetPetFlag(Anim::inTiredIdleState, false);
            SetPetFlag(Anim::inAsleepIdleState, false);
            UpdatePetAnimation(Anim::petIdleAnim, true, false, S::Idle, false);
            // The two flags are read before they are cleared below. A sleeping pet still has
            // isSleepy set, so both states leave the picker's list.
            if (isSleepy) RemoveAnimationStateToList(S::IdleTired);
            if (isAsleep) RemoveAnimationStateToList(S::IdleAsleep);
        }
        isSleepy = false;
        isAsleep = false;
        idleAnimTimer = 0.0f;
    } else if (isAsleep) {
        // A sleeping pet without input needs no further checks, so it sleeps on until a key wakes
        // it.
        return;
    }
    // A need shown for ten seconds is looked at again: the pet may have reached the need's room.
    if (Animator* animator = petNewAnimation.Get(); animator && animator->GetBool(Anim::inNeedState)) {
        needAnimTimer += TempData::deltaTime;
        if (needAnimTimer >= 10.0f) {
            needAnimTimer = 0.0f;
            SetPetFlag(Anim::inNeedRoom, CurrentRoom == PetNeedsPerRoom());
            SetNewAnimationState(S::PickingNextState);
        }
    }
    if (idleAnimTimer > TiredAfter && !isSleepy) {
        // Idle is taken off the list, so the picker cannot send a tired pet back to its lively
        // animation.
        RemoveAnimationStateToList(S::Idle);
        SetPetFlag(Anim::isTired, true);
        UpdatePetAnimation(Anim::petIdleAnim, true, false, S::IdleTired, false);
        isSleepy = true;
    }
    if (idleAnimTimer > AsleepAfter && !isAsleep) {
        RemoveAnimationStateToList(S::IdleTired);
        SetPetFlag(Anim::isAsleep, true);
        // Asks with snap, so the pet falls asleep at once, while the tired state is merely
        // offered.
        UpdatePetAnimation(Anim::petIdleAnim, true, false, S::IdleAsleep, true);
        isAsleep = true;
    }
}

// ---- the control layer ----

void MenuPetCare::SetUpButtons() {
    // A button missing from the scene is skipped, so the house also works with a partial set of
    // controls. Called from the first Show alone, which keeps each handler connected once.
    auto onClick = [](const Ref<GameObject>& go, std::function<void()> handler) {
        if (Button* button = go ? go->GetComponent<Button>() : nullptr) button->onClick.Connect(std::move(handler));
    };
    onClick(btnChangeRoomLeft, [this] { OnLeftArrow(); });
    onClick(btnChangeRoomRight, [this] { OnRightArrow(); });
    onClick(btnTransitionHint, [this] { MoveToCharacterSelectMenu(changeRoomButton); });
    // The need is read when the bubble is tapped, not when the handler is connected.
    onClick(thoughtBubble, [this] { CheckRoom(currentNeed); });
    onClick(btnBuildHairbrush, [this] { HairbrushBuildPress(); });
    onClick(btnPet, [this] { OnPetClick(); });
    if (PettingDetector* detector = pettingDetector.Get())
        detector->onPointerDown.Connect([this](bool letGo, bool dragged) { OnPetPress(letGo, dragged); });
}

void MenuPetCare::OnPetPress(bool playerLetGo, bool draggedDuringPress) {
    // Acts on release without a drag, so rubbing the pet does not open the pet selection. During
    // the tutorial OnPetClick handles the pet instead and starts the stroke.
    if (!playerLetGo || draggedDuringPress || !SaveData::CompletedPettingTutorial()) return;
    MoveToCharacterSelectMenu(changeRoomPet);
}

void MenuPetCare::OnPetClick() {
    if (!SaveData::CompletedPettingTutorial()) TriggerPetAction(PetCareActionType::Stroke);
}

void MenuPetCare::ToggleUI(bool shown) {
    // Shown, the bar is the house's own (coins, gems, plus buttons), not the bottom bar alone: a load,
    // a run's return and an activity's end all come back through here.
    if (MenuTopBarNew* bar = MenuTopBarNew::instance.Get()) bar->SetShouldShow(shown ? stateOfTopBar : MenuTopBarNew::ShouldHide);
    SetUsable(btnPinata, shown);
    SetUsable(btnSettings, shown);
    SetUsable(btnPlay, shown);
    for (const Ref<GameObject>* go : {&btnPlay, &btnSettings, &btnMissions, &btnShop, &btnPinata, &highScoreWindow})
        Refs::SetActive(*go, shown);
    ShowRoomTouchAreas(shown);
    const PettingDetector* pet = pettingDetector.Get();
    // A rub that has itself hidden the menus keeps the pet's touch area active, so the finger does
    // not lose its target half-way.
    const bool petBusy = pet && (pet->draggedDuringPress || pet->hasHiddenMenus);
    Refs::SetActive(btnPet, (shown || petBusy) && CurrentRoom != PetCareRoom::ComingSoon);
    const PettingDetector* brush = brushingDetector.Get();
    // The same holds for brushing in the bathroom. This has to follow ShowRoomTouchAreas, which
    // has just switched the brush off with the rest.
    if (brush && brush->draggedDuringPress && CurrentRoom == PetCareRoom::Bathroom &&
        BuildableObjects::IsBuilt(BuildableObjectFlags::HairBrushUnlocked))
        Refs::SetActive(btnBrush, true);
    Refs::SetActive(seasonalEvents, shown && EventData::Instance && EventData::Instance->EventActiveOrSpend());
    // With a gift box standing in the room, both gift buttons stay hidden.
    const bool boxInRoom = RemoteConfigData::SceneGiftBox();
    Refs::SetActive(btnGiftBox, shown && TempData::NotPlayPassOrPcUser() && !boxInRoom);
    Refs::SetActive(btnGiftBoxPlayPass, shown && !boxInRoom && TempData::HasPlayPassOrSub &&
                                      TempData::cachedNow > SaveData::GetPlayPassTimerSave("GiftBoxPlayPass"));
    Refs::SetActive(btnDecoration, shown && RoomIndex(CurrentRoom) != TempData::maxPetCareRoom);
    const bool arrows = shown && SaveData::CompletedPettingTutorial();
    Refs::SetActive(btnChangeRoomLeft, arrows);
    Refs::SetActive(btnChangeRoomRight, arrows);
    // The trophy case goes with the controls, so it never floats over an activity; the tutorials keep it hidden.
    Refs::SetActive(gallowinTrophiesHolder, arrows);
    Refs::SetActive(pinataExclamationMark, shown && MenuPinata::ShowExclamationMark() && TempData::ctaPinataCounter > 2);
    Refs::SetActive(shopExclamationMark, shown && ShopFreebieReady());
    if (GiftBoxInScene* box = sceneGiftBox.Get()) {
        if (shown) box->SetButtonPosActive();
        else box->DisableButton();
    }
    // The edge hints and the room's hit box go with the layer: an activity owns the whole screen.
    if (currentActiveLeft != LeftTransitions::None) Refs::SetActive(leftTransitions[static_cast<std::size_t>(currentActiveLeft)], shown);
    if (currentActiveRight != RightTransitions::None)
        Refs::SetActive(rightTransitions[static_cast<std::size_t>(currentActiveRight)], shown);
    Refs::SetActive(roomHitBoxes[static_cast<std::size_t>(RoomIndex(CurrentRoom))], shown);
    // Checked when the controls return and the panel is really visible, so a poo that fell due
    // during an activity is dealt with now.
    if (shown && Panel && Panel->activeInHierarchy()) CheckPoopTimer();
}

void MenuPetCare::ShowRoomTouchAreas(bool shown) {
    // Each activity's touch area lies over its own room: elsewhere it would start the activity from a
    // room where it is not, or cover that room's own buttons.
    const bool living = shown && CurrentRoom == PetCareRoom::LivingRoom;
    const bool bathroom = shown && CurrentRoom == PetCareRoom::Bathroom;
    const bool brushBuilt = BuildableObjects::IsBuilt(BuildableObjectFlags::HairBrushUnlocked);
    Refs::SetActive(btnFoodBowl, living);
    Refs::SetActive(btnPoop, living);
    if (SwipeInputButton* ball = btnBall.Get()) ball->gameObject().SetActive(living);
    Refs::SetActive(btnBath, bathroom);
    // The brush and the button to build it share the bathroom, and the unlock flag decides between
    // them, so they are not shown together.
    Refs::SetActive(btnBrush, bathroom && brushBuilt);
    Refs::SetActive(btnBuildHairbrush, bathroom && !brushBuilt);
}

void MenuPetCare::ClearUI() {
    ToggleUI(false);
    // Covering the screen would leave a held ball without its release, so it is let go here.
    ReleaseBall();
    Refs::SetActive(thoughtBubble, false);
}

void MenuPetCare::ResetUI() {
    ToggleUI(true);
    const bool need = currentNeed != PetCareActionType::None;
    Refs::SetActive(thoughtBubble, need);
    // A room change leaves the bubble at scale zero and a stopped animation may leave it in
    // between. It is brought back at full size, or it would be active but unseen.
    if (GameObject* bubble = thoughtBubble.Get(); bubble && need && bubble->GetTransform().localScale.x < 1.0f)
        bubble->GetTransform().localScale = Vector3{1, 1, 1};
}

void MenuPetCare::UpdateContent() {
    // The two versions of the living room exclude each other, and both the setting and the season
    // are needed for the Christmas one.
    const bool christmas = SaveData::ChristmasEnabled() && SaveData::IsChristmasEvent();
    Refs::SetActive(xmasLivingRoom, christmas);
    Refs::SetActive(normalLivingRoom, !christmas);
    EventData* events = EventData::Instance.Get();
    if (events && SaveData::CompletedPettingTutorial() && (IsPanelShowing() || IsShopShowing())) RefreshEventCountdown(*events);
    // The refresh may have dated the next event after the layer was laid out without one.
    const bool running = events && events->EventActiveOrSpend();
    if (!running) Refs::SetActive(seasonalEvents, false);
    else if (SaveData::CompletedPettingTutorial() && IsPanelShowing() && btnPlay && ControlLayerShown()) Refs::SetActive(seasonalEvents, true);
}

bool MenuPetCare::IsShopShowing() {
    NMenuManager* menus = NMenuManager::Manager.Get();
    const MenuSeasonalEvent* shop = menus ? menus->menuSeasonalEvent.Get() : nullptr;
    return shop && shop->IsPanelShowing();
}

// Refreshing the countdown also moves the calendar on (SetTime runs SetEvent) while no event runs.
void MenuPetCare::RefreshEventCountdown(EventData& events) {
    Label* timer = eventTimer.Get();
    Label* spend = spendText.Get();
    // All three display parts are needed. Without one of them the calendar is not moved on here
    // either.
    if (!timer || !spend || !exclamationShaker) return;
    if (!events.spendWindowOpen) {
        events.SetTime(timer, exclamationShaker.Get());
        // Read after SetTime, because that call can start a new event and change the answer.
        exclamationShaker->gameObject().SetActive(events.EventActiveOrSpend());
        timer->gameObject().SetActive(EventData::EventActive);
        spend->gameObject().SetActive(false);
    } else {
        // The labels are swapped once, when the spending window is first seen. Later calls just
        // update the text.
        if (!spend->gameObject().activeSelf()) {
            timer->gameObject().SetActive(false);
            spend->gameObject().SetActive(true);
        }
        events.EventOverSpend(spend);
    }
}

void MenuPetCare::ReleaseBall() {
    SwipeInputButton* ball = btnBall.Get();
    if (!ball || !ball->isPressed) return;
    // Cleared before the event is raised, so a listener that leads back here finds the ball
    // already free. The made-up release lets the ball's listeners end the drag as if the finger
    // had lifted.
    ball->isPressed = false;
    ball->onPointerUp.Raise(PointerEventData{});
}

// ---- animation requests ----

void MenuPetCare::SetPetFlag(std::string_view name, bool value) {
    if (Animator* animator = petNewAnimation.Get()) animator->SetBool(name, value);
}

// Serves two kinds of pet. One with clips plays the named clip. For an animator pet, useName plays
// that name directly, and otherwise the name is just remembered while the state is offered to the
// picker or, with snap, set at once.
void MenuPetCare::UpdatePetAnimation(std::string_view name, bool crossFade, bool useName, PetCareAnimationState state,
                                     bool snap) {
    Animation* legacy = petAnimation.Get();
    Animator* animator = petNewAnimation.Get();
    if (!legacy && !animator) return;
    if (legacy && name == lastAnimation && legacy->isPlaying()) return;
    // Asked again for the state it is in or fading into, the animator carries on: a restart every
    // frame would hold the clip at its first frame.
    if (!legacy && animator && useName && name == lastAnimation && ShowsState(*animator, name)) return;
    lastAnimation = std::string(name);
    // The old clip's barking ends before the new one starts. A request by state returns below
    // without starting a new loop.
    BarkLoopStop();
    if (animator) {
        if (!useName) {
            AddAnimationStateToList(state, snap);
            return;
        }
        // Clears the flags of the other states, so none of them asks for the animator while a
        // named clip plays.
        SetNewAnimationState(PetCareAnimationState::OldAnim);
        if (snap) animator->SetBool(Anim::changeToNewState, true);
        if (crossFade) animator->CrossFadeInFixedTime(name, 0.2f);
        else animator->Play(name);
    } else if (crossFade) {
        legacy->CrossFade(name, 1.0f);
    } else {
        legacy->Play(name);
    }
    IdleBarkStart(name);
}

bool MenuPetCare::ShowsState(const Animator& animator, std::string_view name) {
    const AnimatorStateInfo info =
        animator.IsInTransition() ? animator.GetNextAnimatorStateInfo() : animator.GetCurrentAnimatorStateInfo();
    return info.IsName(name);
}

void MenuPetCare::SetNewAnimationState(PetCareAnimationState state) {
    Animator* animator = petNewAnimation.Get();
    if (!animator) return;
    // Clears every state flag before setting one, so the animator never keeps two states requested
    // after this call.
    for (int s = 0; s < PetCareAnimationStateCount; ++s)
        animator->SetBool(NewAnimationStatePicker::FlagOf(static_cast<PetCareAnimationState>(s)), false);
    animator->SetBool(NewAnimationStatePicker::FlagOf(state), true);
}

void MenuPetCare::AddAnimationStateToList(PetCareAnimationState state, bool snap) {
    auto& states = NewAnimationStatePicker::availableStates;
    // A first request without snap adds the state to the list and leaves the current animation
    // alone. A second one, or one with snap, changes the state at once. The list therefore gets no
    // duplicates from here.
    if (!snap && !NewAnimationStatePicker::IsAvailable(state)) {
        states.push_back(state);
        return;
    }
    if (Animator* animator = petNewAnimation.Get()) {
        animator->SetBool(Anim::changeToNewState, true);
        SetNewAnimationState(state);
    }
}

void MenuPetCare::RemoveAnimationStateToList(PetCareAnimationState state) {
    auto& states = NewAnimationStatePicker::availableStates;
    // Removing a state that is not on the list does nothing, so callers need not check first.
    if (auto it = std::find(states.begin(), states.end(), state); it != states.end()) states.erase(it);
}

void MenuPetCare::SetNodOrSad(bool happy) {
    // The need state has two outcomes chosen by this flag, so a nod or a sad look is made by
    // setting it and playing the shared clip.
    SetPetFlag(Anim::inNeedRoom, happy);
    SetNewAnimationState(PetCareAnimationState::Need);
    if (Animator* animator = petNewAnimation.Get()) animator->Play(Anim::petSadNodAnim);
}

void MenuPetCare::ResetToDefaultAnimState() {
    SetNewAnimationState(PetCareAnimationState::PickingNextState);
    UpdatePetAnimation(Anim::petIdleAnim, false, false, PetCareAnimationState::Idle, false);
}

void MenuPetCare::StopPetAnim() {
    if (Animation* legacy = petAnimation.Get()) {
        legacy->Stop();
        return;
    }
    // An animator is switched off as a whole, and the next Show of the house switches it on again.
    if (Animator* animator = petNewAnimation.Get()) animator->SetEnabled(false);
    BarkLoopStop();
}

void MenuPetCare::QueueIdleAnimation(std::string_view name, bool fromIdle, bool setUpBarkLoop) {
    if (Animator* animator = petNewAnimation.Get()) {
        // For an animator pet, idle is a state and not a clip to queue, so it is requested by flag
        // and no bark loop is set up here.
        if (name == Anim::petIdleAnim) {
            animator->SetBool(Anim::changeToNewState, true);
            SetNewAnimationState(PetCareAnimationState::Idle);
            return;
        }
        animator->Play(name);
    } else if (Animation* legacy = petAnimation.Get()) {
        legacy->CrossFadeQueued(name, 1.0f);
    }
    if (setUpBarkLoop && IsActiveAndEnabled()) waitToBark = StartRoutine(WaitToBark(fromIdle));
}

void MenuPetCare::ChangeAnimationLoopType(std::string_view clip, WrapMode wrap) {
    if (Animator* animator = petNewAnimation.Get()) {
        // An animator pet has no wrap mode to set here, so the back-and-forth mode is turned into
        // the brushing flag.
        animator->SetBool(Anim::changeToNewState, false);
        animator->SetBool(Anim::isBrushing, wrap == WrapMode::PingPong);
    } else if (Animation* legacy = petAnimation.Get()) {
        if (AnimationState* state = legacy->GetState(clip)) state->wrapMode = wrap;
    }
}

void MenuPetCare::SwitchPetCareSounds(bool on) {
    PetCareSound sound;
    switch (ActivePetCategory) {
        case PetType::Dog: sound = PetCareSound::DogPanting; break;
        case PetType::Cat:
        case PetType::Lion: sound = PetCareSound::CatPurring; break;
        case PetType::Duckling: sound = PetCareSound::DuckQuacking; break;
        // A rabbit has no such sound. Returning here also means that sound is not read without a
        // value.
        default: return;
    }
    if (on) GameAudioController::PlayPetCareSound(sound);
    else GameAudioController::StopPetCareSound(sound);
}

void MenuPetCare::IdleBarkStart(std::string_view name) {
    // Only the idle clip and the one before the bath come with barking. UpdatePetAnimation has
    // stopped the earlier loop, so the handle stored here is the only one running.
    if (name != Anim::petIdleAnim && name != Anim::petDangleToBath) return;
    if (Animation* legacy = petAnimation.Get()) legacy->Rewind();
    if (IsActiveAndEnabled()) cachedBarkLoop = StartRoutine(BarkLoop(false));
}

void MenuPetCare::BarkLoopStop() {
    StopRoutine(cachedBarkLoop);
    // The waiting routine is stopped as well, since it would otherwise start a new loop later.
    StopRoutine(waitToBark);
    cachedBarkLoop = 0;
    waitToBark = 0;
}

Routine MenuPetCare::WaitToBark(bool fromIdle) {
    if (fromIdle) co_await Seconds(1.0f);
    StopRoutine(cachedBarkLoop);
    // Looked up after the wait, so it reflects the action running when the barking begins, not the
    // one at the time of the request.
    const bool bathing = ActiveAction && ActiveAction->ActionType() == PetCareActionType::Bath;
    cachedBarkLoop = StartRoutine(BarkLoop(bathing));
}

// Repeats until its handle is stopped. The pet's type is read on every round. Each branch takes
// two seconds, so a round lasts 7.6 seconds, or 7.15 in the bath.
Routine MenuPetCare::BarkLoop(bool bathing) {
    using Sound = PetCareSound;
    while (true) {
        switch (ActivePetCategory) {
            case PetType::Dog:
                co_await Seconds(1.0f);
                GameAudioController::PlayPetCareSound(Sound::Bark);
                co_await Seconds(1.0f);
                GameAudioController::PlayPetCareSound(Sound::Bark);
                break;
            case PetType::Cat:
            case PetType::Lion:
                co_await Seconds(2.0f);
                GameAudioController::PlayPetCareSound(Sound::Meow);
                break;
            case PetType::Duckling:
                if (bathing) {
                    // Two quacks in the tub.
                    co_await Seconds(0.5f);
                    GameAudioController::PlayPetCareSound(Sound::DuckMultiQuack);
                    co_await Seconds(1.0f);
                    co_await Seconds(0.1f);
                    GameAudioController::PlayPetCareSound(Sound::DuckMultiQuack);
                    co_await Seconds(0.4f);
                } else {
                    co_await Seconds(1.5f);
                    GameAudioController::PlayPetCareSound(Sound::DuckMultiQuack);
                    co_await Seconds(0.5f);
                }
                break;
            case PetType::Rabbit:
                co_await Seconds(1.5f);
                GameAudioController::PlayPetCareSound(Sound::Rabbit);
                co_await Seconds(0.5f);
                break;
        }
        co_await Seconds(bathing ? 5.15f : 5.6f);
    }
}

void MenuPetCare::SetAnimStateSpeed(std::string_view parameter, float speed) {
    if (Animator* animator = petNewAnimation.Get()) animator->SetFloat(parameter, speed);
}

float MenuPetCare::DirtAmountFor(float dirt) {
    if (!(dirt == dirt)) dirt = 1.0f;  // NaN reads as clean
    // Turns cleanliness into the amount of dirt drawn: 1 gives 0, 0.5 gives 0.35 and 0 gives 0.7.
    // Values outside that range are held at the ends.
    return std::clamp((1.0f - dirt) * 0.7f, 0.0f, 0.7f);
}

void MenuPetCare::SetPetDirtyLevel(float dirt) {
    // Remembered even when there is no material yet to show it on.
    shownDirtLevel = dirt;
    if (Material* skin = PetsMaterial) skin->SetFloat(dirtyPropety, DirtAmountFor(dirt));
}

// ---- room-edge hints ----

void MenuPetCare::ShowHint(LeftTransitions hint) {
    Refs::SetActive(leftTransitions[static_cast<std::size_t>(hint)], true);
    // The record lets HideActiveHints and ToggleUI find this hint again, and holds back the next
    // one until it is cleared.
    currentActiveLeft = hint;
}

void MenuPetCare::ShowHint(RightTransitions hint) {
    Refs::SetActive(rightTransitions[static_cast<std::size_t>(hint)], true);
    currentActiveRight = hint;
}

void MenuPetCare::HideActiveHints() {
    if (currentActiveLeft != LeftTransitions::None) Refs::SetActive(leftTransitions[static_cast<std::size_t>(currentActiveLeft)], false);
    if (currentActiveRight != RightTransitions::None)
        Refs::SetActive(rightTransitions[static_cast<std::size_t>(currentActiveRight)], false);
    currentActiveLeft = LeftTransitions::None;
    currentActiveRight = RightTransitions::None;
}

// Picks one hint for the current room. Those marked to slide are taken away again by
// ResetOneShotTransitions, and the others stay until HideActiveHints.
void MenuPetCare::ActivateTransitionHint() {
    bool slide = false;
    switch (CurrentRoom) {
        case PetCareRoom::PetSelect:
            ShowHint(RightTransitions::Ball);
            slide = true;
            break;
        case PetCareRoom::LivingRoom: {
            // Three equal cases: 2 shows the bubbles on the right, while 0 and 1 bring a visitor
            // on the left. The clamp keeps the number within the cases.
            const int r = std::clamp(Random::Range(0, 3), 0, 2);
            if (r == 2) {
                ShowHint(RightTransitions::RightBubbles);
                break;
            }
            Refs::SetActive(btnTransitionHint, true);
            SetPetFlag(Anim::transitionHintActive, true);
            // Dogs and cats are visited by the other kind. For the remaining pets r is 0 or 1 and
            // picks one of the first two left hints directly.
            if (ActivePetCategory == PetType::Dog) ShowHint(LeftTransitions::BlackCat);
            else if (ActivePetCategory == PetType::Cat) ShowHint(LeftTransitions::Labrador);
            else ShowHint(static_cast<LeftTransitions>(r));
            slide = true;
            break;
        }
        case PetCareRoom::Bathroom:
            // The hint points to what waits in the living room, the poo before the food. With
            // neither, it advertises the next room.
            if (needsCleaning) {
                ShowHint(LeftTransitions::Poop);
            } else if (needsFeeding) {
                ShowHint(LeftTransitions::Food);
                slide = true;
            } else if (std::clamp(Random::Range(2, 4), 2, 3) == static_cast<int>(RightTransitions::Camera)) {
                // Shown but not recorded: the next hint may come three seconds after the usual wait.
                Refs::SetActive(rightTransitions[static_cast<std::size_t>(RightTransitions::Camera)], true);
                currentActiveRight = RightTransitions::None;
                roomAnimTimer = -3.0f;
            } else {
                ShowHint(RightTransitions::Music);
            }
            break;
        case PetCareRoom::RecRoom: ShowHint(LeftTransitions::LeftBubbles); break;
        default: break;
    }
    if (slide) StartRoutine(ResetOneShotTransitions());
}

Routine MenuPetCare::ResetOneShotTransitions() {
    // Copied because a room change during the waits clears the current hints, and the clean-up
    // still has to know which ones it moved.
    prevActiveLeft = currentActiveLeft;
    prevActiveRight = currentActiveRight;
    auto parentOf = [](const Ref<GameObject>& hint) { return hint ? hint->GetParent() : nullptr; };
    auto slideIn = [](GameObject* parent, float from) {
        if (!parent) return;
        // The parent jumps aside and glides back to where it was. A parent at x = 2 with a shift s
        // starts at 2 + s and ends at 2.
        const Vector3 place = parent->GetTransform().GetPosition();
        parent->GetTransform().SetPosition(Vector3{place.x + from, place.y, place.z});
        TweenArgs args;
        args.time = 1.0f;
        Tweens::MoveTo(parent, place, std::move(args));
    };
    GameObject* left = prevActiveLeft != LeftTransitions::None
                           ? parentOf(leftTransitions[static_cast<std::size_t>(prevActiveLeft)])
                           : nullptr;
    GameObject* right = prevActiveRight != RightTransitions::None
                            ? parentOf(rightTransitions[static_cast<std::size_t>(prevActiveRight)])
                            : nullptr;
    slideIn(left, HintSlide);
    slideIn(right, -HintSlide);
    // The wait runs from the start of the one-second slide, so the time at rest is a second
    // shorter.
    co_await Seconds(HintShownFor);
    Refs::SetActive(btnTransitionHint, false);
    roomAnimTimer = 0.0f;
    SetPetFlag(Anim::transitionHintActive, false);
    auto slideOut = [](GameObject* parent, float by, std::function<void()> done) {
        const Vector3 place = parent->GetTransform().GetPosition();
        TweenArgs args;
        args.time = 1.0f;
        args.onComplete = std::move(done);
        Tweens::MoveTo(parent, Vector3{place.x + by, place.y, place.z}, std::move(args));
    };
    // Slides back the way it came. The callback then hides the hint and undoes the shift, so the
    // parent is in place for the next use.
    if (left) slideOut(left, HintSlide, [this] { LeftTransitionReset(); });
    if (right) slideOut(right, -HintSlide, [this] { RightTransitionReset(); });
}

void MenuPetCare::LeftTransitionReset() {
    if (prevActiveLeft == LeftTransitions::None) return;
    const Ref<GameObject>& hint = leftTransitions[static_cast<std::size_t>(prevActiveLeft)];
    Refs::SetActive(hint, false);
    if (GameObject* parent = hint ? hint->GetParent() : nullptr) {
        const Vector3 p = parent->GetTransform().GetPosition();
        // Undoes the slide out: the parent stood at x + HintSlide and returns to x. It is hidden
        // first, so the jump is not seen.
        parent->GetTransform().SetPosition(Vector3{p.x - HintSlide, p.y, p.z});
    }
    // If another hint has been recorded in the meantime, that record is kept.
    if (currentActiveLeft == prevActiveLeft) currentActiveLeft = LeftTransitions::None;
}

void MenuPetCare::RightTransitionReset() {
    if (prevActiveRight == RightTransitions::None) return;
    const Ref<GameObject>& hint = rightTransitions[static_cast<std::size_t>(prevActiveRight)];
    Refs::SetActive(hint, false);
    if (GameObject* parent = hint ? hint->GetParent() : nullptr) {
        const Vector3 p = parent->GetTransform().GetPosition();
        // The mirror of the left side: the slide out took HintSlide away from x, so it is added
        // back.
        parent->GetTransform().SetPosition(Vector3{p.x + HintSlide, p.y, p.z});
    }
    if (currentActiveRight == prevActiveRight) currentActiveRight = RightTransitions::None;
}

// ---- returns from a run ----

void MenuPetCare::RandomRoomSelect() { HouseReturns::RandomRoomSelect(*this); }
void MenuPetCare::ReturnFromRunChecks() { HouseReturns::ReturnFromRunChecks(); }
void MenuPetCare::SetPetFromCleanPopUp() { HouseReturns::SetPetFromCleanPopUp(*this); }
