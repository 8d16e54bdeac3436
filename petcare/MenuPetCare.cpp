#include "petcare/MenuPetCare.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameConstants.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tweens.h"
#include "frontend/NMenuManager.h"
#include "runner/CsDashmere.h"
#include "runner/InputManager.h"
#include "runner/PoolingManager.h"
#include "services/FirebaseManager.h"

namespace {
constexpr const char* RoomNames[] = {"PetSelect", "LivingRoom", "Bathroom", "RecRoom", "ComingSoon"};
constexpr const char* ActionNames[] = {"None",  "Feed", "Poop",       "Bath",   "Stroke",   "Ball",
                                       "Brush", "Game", "Photobooth", "Rhythm", "Gallowin", "Health"};
constexpr const char* PetNames[] = {
    "Labrador",  "WhiteKitten", "BlackKitten", "GingerKitten", "Husky",          "Pug",          "Rabbit",
    "Dachshund", "Reindeer",    "Unicorn",     "Donkey",       "Piglet",         "Duckling",     "Lamb",
    "Lion",      "XmasCat",     "ElfCat",      "Lioness",      "LoveHeartCat",   "EasterDuckling", "EasterRabbit",
    "Dalmatian", "SpottedPig",  "YellowLamb",  "Zebra",
};

NMenuManager* Manager() { return NMenuManager::Manager.Get(); }

void LogAnalytics(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogEvent(name, std::move(parameters));
}

int RoomIndex(PetCareRoom room) { return static_cast<int>(room); }
bool ValidRoom(int index) { return index >= 0 && index < PetCareRoomCount; }

void SetActive(const Ref<GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

template <std::size_t N>
void RotateLeft(std::array<PetCareActionType, N>& order) {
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

bool MenuPetCare::CanNavigate() const {
    NMenuManager* manager = Manager();
    return (!manager || manager->canNavigate) && !IsDoingPetCareAction();
}

float MenuPetCare::FovModifierFor(float aspect) {
    if (!(aspect > 0.0f)) return 0.0f;
    return (defaultFOV / (defaultAspectRatio * aspect) - defaultFOV) * 0.5f;
}

void MenuPetCare::ApplyCameraFov(float aspect) {
    if (!(aspect > 0.0f)) Log::Warning("MenuPetCare: camera aspect is not positive; the default view is kept");
    cameraFovModifier = FovModifierFor(aspect);
    for (auto& camera : roomCameras)
        if (camera) camera->fieldOfView = defaultFOV + cameraFovModifier;
    if (pettingTutorialCamera) pettingTutorialCamera->fieldOfView = cameraFovModifier / 3.33f + 24.5f;
}

void MenuPetCare::Show() {
    TempData::maxPetCareRoom = PetCareRoomCount - 1;
    if (NMenuManager* manager = Manager()) manager->canUseBackButton = true;
    const int room = RoomIndex(CurrentRoom);
    SetActive(perRoomInteractables[room], true);
    SetActive(petRoomHolder[room], true);
    if (!hasSetUpButtons) {
        TempData::gameState = GameState::MainMenu;
        OnStartPetCareSystems();
        if (CsDashmere* run = CsDashmere::Instance.Get()) run->onSlowUpdate.Connect([this] { UpdatePetCareSystems(); });
        if (SaveData::CompletedPettingTutorial()) {
            CheckPoopTimer();
            ListenForSwipes();
        }
        for (auto& camera : roomCameras)
            if (camera) camera->SetPriority(-1);
        if (roomCameras[room]) roomCameras[room]->SetPriority(10);
        if (BuildableObjects* buildables = buildableObjectManager.Get()) buildables->Initialise();
        hasSetUpButtons = true;
    }
    if (!hasCreatedCharacter || SaveData::CurrentCharacter() != currentPetCareCharacter) {
        CreateCharacterModels(-1);
        hasCreatedCharacter = true;
    }
    TutorialCheck();
    SetArrowsVisible();
    IMenu::Show();
    TempData::gameState = GameState::MainMenu;
    if (fromEOL) {
        fromEOL = false;
        RandomRoomSelect();
    }
}

void MenuPetCare::ListenForSwipes() {
    if (swipeListening) return;
    InputManager* input = InputManager::instance.Get();
    if (!input) return;
    input->touchSwipe.Add(InputManager::SwipeEvents::Of<&MenuPetCare::CheckForRoomChange>(this));
    swipeListening = true;
}

void MenuPetCare::SetArrowsVisible() {
    const bool done = SaveData::CompletedPettingTutorial();
    SetActive(btnChangeRoomLeft, done);
    SetActive(btnChangeRoomRight, done);
    SetActive(livingroomTutorial, !done);
}

// ---- the pet model ----

namespace {
template <std::size_t N>
bool In(const std::array<Characters, N>& group, int pet) {
    return std::find(group.begin(), group.end(), static_cast<Characters>(pet)) != group.end();
}
}  // namespace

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
    if (In(Checks::dogs, savedCurrent) || In(Checks::incompatiblePets, savedCurrent)) return PetType::Dog;
    if (In(Checks::lions, savedCurrent)) return PetType::Lion;
    if (In(Checks::ducks, savedCurrent)) return PetType::Duckling;
    if (In(Checks::rabbits, savedCurrent)) return PetType::Rabbit;
    if (savedCurrent < 0 || savedCurrent >= CharacterCount) return PetType::Dog;  // shown as the Labrador
    return PetType::Cat;
}

void MenuPetCare::SetPetObjectParent() {
    GameObject* model = PetObject.Get();
    GameObject* holder = petRoomHolder[static_cast<std::size_t>(RoomIndex(CurrentRoom))].Get();
    if (!model || !holder) return;
    model->SetParent(holder, false);
    Transform& t = model->GetTransform();
    t.localScale = Vector3{1, 1, 1};
    t.localPosition = Vector3{0, 0.02f, 0};
    t.localRotation = Quaternion::identity();
}

void MenuPetCare::DestroyOldPet() {
    if (GameObject* model = PetObject.Get()) {
        if (PoolingManager* pool = PoolingManager::instance.Get()) pool->DestroyAsset(model, previousPath);
    }
    PetObject = nullptr;
    hasCreatedCharacter = false;
}

void MenuPetCare::CreateCharacterModels(int pet) {
    DestroyOldPet();
    const int id = CareModelPet(pet, SaveData::CurrentCharacter());
    currentPetCareCharacter = id;
    const unsigned token = ++modelLoadToken;
    if (!characterBikeManager) return;
    auto entry = characterBikeManager->GetCharacter(static_cast<Characters>(id), CareModelSlot);
    if (!entry) {
        Log::Warning("MenuPetCare: no care model for pet " + std::to_string(id));
        return;
    }
    const std::string path = entry->path;
    entry->Load([this, token, path, id, life = LifeToken()](GameObject& model) {
        if (!*life || token != modelLoadToken) {
            // Overtaken by a newer request, or the house is gone: straight back to the pool.
            if (PoolingManager* pool = PoolingManager::instance.Get()) pool->DestroyAsset(&model, path);
            return;
        }
        PetObject = &model;
        previousPath = path;
        ActivePetCategory = DefinePetType(SaveData::CurrentCharacter());
        SetPetObjectParent();
        for (PetCareAction* action : allPetCareActions)
            if (action) action->OnCharacterChange(static_cast<Characters>(id));
    });
}

// ---- the action life cycle ----

PetCareAction* MenuPetCare::FirstActionOf(PetCareActionType type) const {
    for (PetCareAction* action : allPetCareActions)
        if (action && action->ActionType() == type) return action;
    return nullptr;
}

void MenuPetCare::TriggerPetAction(PetCareActionType type) {
    if (IsDoingPetCareAction() || animating) return;
    if (NMenuManager* manager = Manager(); manager && !manager->canNavigate) return;
    PetCareAction* action = FirstActionOf(type);
    if (!action || !action->CanDoAction()) return;
    action->TriggerAction();
}

void MenuPetCare::AssignActiveAction(PetCareAction* action) {
    ActiveAction = action;
    waitingForAction = true;
}

void MenuPetCare::DeActivateAction() {
    waitingForAction = false;
    if (PetCareAction* action = ActiveAction) {
        action->OnActionEnd();
        ActiveAction = nullptr;
    }
}

void MenuPetCare::ClearWaitingForAction() {
    if (!IsDoingPetCareAction()) waitingForAction = false;
}

void MenuPetCare::OnActionComplete(PetCareActionType completed) {
    if (completed == PetCareActionType::None) return;
    SaveData::SetTotalTimesInteracted(SaveData::TotalTimesInteracted() + 1);
    int pet = SaveData::CurrentCharacter();
    if (pet < 0 || pet >= CharacterCount) {
        Log::Warning("MenuPetCare: saved pet " + std::to_string(pet) + " is not a pet; reporting the Labrador");
        pet = static_cast<int>(Characters::Labrador);
    }
    LogAnalytics("PetInteract", {{"Character", PetNames[pet]}, {"action", PetCareActionName(completed)}});
    if (completed != currentNeed) return;
    lastNeed = ActiveAction ? ActiveAction->ActionType() : completed;
    currentNeed = PetCareActionType::None;
    if (thoughtBubble && SaveData::CompletedPettingTutorial()) {
        TweenArgs args;
        args.time = 0.5f;
        args.isLocal = true;
        GameObject* bubble = thoughtBubble.Get();
        args.onComplete = [bubble] { bubble->SetActive(false); };
        Tweens::ScaleTo(bubble, Vector3{0, 0, 0}, std::move(args));
    }
}

// ---- rooms ----

void MenuPetCare::StartRoomChange(PetCareRoom target, std::string_view method) { StartRoutine(ChangeRoom(target, method)); }

Routine MenuPetCare::ChangeRoom(PetCareRoom target, std::string_view method) {
    const int to = RoomIndex(target);
    if (target == CurrentRoom || changingRooms || !ValidRoom(to)) co_return;
    const std::string methodName(method);
    NMenuManager* manager = Manager();
    if (manager) manager->canNavigate = false;
    changingRooms = true;
    if (!methodName.empty()) LogAnalytics("RoomChange", {{"value", PetCareRoomName(target)}, {"Method", methodName}});
    roomAnimTimer = 0.0f;
    if (thoughtBubble) {
        Tweens::Stop(thoughtBubble.Get());
        thoughtBubble->GetTransform().localScale = Vector3{0, 0, 0};
    }
    const int from = RoomIndex(CurrentRoom);
    if (roomCameras[to]) roomCameras[to]->SetPriority(10);
    if (roomCameras[from]) roomCameras[from]->SetPriority(-1);
    SetActive(btnPet, false);
    SetActive(btnBrush, false);
    SetActive(btnBuildHairbrush, false);
    SetActive(btnBath, false);
    SetActive(roomHitBoxes[from], false);
    CurrentRoom = target;
    SetPetObjectParent();
    co_await Seconds(RoomChangeWait);
    CheckPoopTimer();
    SetActive(roomHitBoxes[to], true);
    SetActive(btnPet, target != PetCareRoom::ComingSoon);
    const bool bathroom = target == PetCareRoom::Bathroom;
    const bool brushBuilt = BuildableObjects::IsBuilt(BuildableObjectFlags::HairBrushUnlocked);
    SetActive(btnBrush, bathroom && brushBuilt);
    SetActive(btnBuildHairbrush, bathroom && !brushBuilt);
    SetActive(btnBath, bathroom);
    SetArrowsVisible();
    if ((manager = Manager())) manager->canNavigate = true;
    if (methodName == changeRoomThoughtBubble) ActOnNeed();
    else if (!IsDoingPetCareAction() && currentNeed != PetCareActionType::None) ScaleAndBounceThoughBubble();
    co_await Seconds(RoomChangeSettle);
    changingRooms = false;
}

void MenuPetCare::ActOnNeed() {
    if (currentNeed == PetCareActionType::Brush && SaveData::BuildableObjectsUnlocked() <= 0) {
        HairbrushBuildPress();
        return;
    }
    TriggerPetAction(currentNeed);
}

void MenuPetCare::MoveToCharacterSelectMenu(std::string_view method) {
    if (!CanNavigate() || animating || changingRooms) return;
    StartRoomChange(PetCareRoom::PetSelect, method);
    NMenuManager* manager = Manager();
    if (manager) manager->canNavigate = false;
    if (manager) manager->DisplayCharSelectPrototype();
}

bool MenuPetCare::roomChangeBlocked() const { return changingRooms || !CanNavigate(); }

void MenuPetCare::CheckForRoomChange(InputManager*, Swipe::SwipeDirection direction) {
    if (!IsPanelShowing() || roomChangeBlocked()) return;
    if (btnPlay && !btnPlay->activeSelf()) return;
    const int room = RoomIndex(CurrentRoom);
    if (direction == Swipe::SwipeDirection::Right) {
        if (CurrentRoom == PetCareRoom::LivingRoom) MoveToCharacterSelectMenu(changeRoomSwipe);
        else if (CurrentRoom != PetCareRoom::PetSelect) StartRoomChange(static_cast<PetCareRoom>(room - 1), changeRoomSwipe);
    } else if (direction == Swipe::SwipeDirection::Left) {
        if (room >= TempData::maxPetCareRoom) MoveToCharacterSelectMenu(changeRoomSwipe);
        else StartRoomChange(static_cast<PetCareRoom>(room + 1), changeRoomSwipe);
    }
}

void MenuPetCare::OnLeftArrow() {
    if (changingRooms) return;
    const int room = RoomIndex(CurrentRoom) - 1;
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
    using T = PetCareActionType;
    switch (need) {
        case T::Bath:
        case T::Brush:
        case T::Health: return PetCareRoom::Bathroom;
        case T::Game:
        case T::Photobooth:
        case T::Rhythm: return PetCareRoom::RecRoom;
        case T::Stroke: return current == PetCareRoom::ComingSoon ? PetCareRoom::LivingRoom : current;
        default: return PetCareRoom::LivingRoom;
    }
}

void MenuPetCare::SetNeed() {
    if (IsDoingPetCareAction() || !SaveData::CompletedPetCareTutorial()) return;
    if (needsFeeding) currentNeed = PetCareActionType::Feed;
    else if (SaveData::PetsDirtiness() < 0.5f) currentNeed = PetCareActionType::Bath;
    else if (needsCleaning) currentNeed = PetCareActionType::Poop;
    else if (!SaveData::HasCompletedGallowinNeedToday()) currentNeed = PetCareActionType::Gallowin;
    else {
        const int count = static_cast<int>(randomPetCareActions.size());
        int index = randomNeedIndex ? randomNeedIndex() : Random::Range(0, count);
        if (index < 0 || index >= count) index = 0;
        currentNeed = randomPetCareActions[static_cast<std::size_t>(index)];
        if (currentNeed == lastNeed) currentNeed = RepeatedNeed(currentNeed);
    }
    if (thoughtBubble) {
        thoughtBubble->GetTransform().localScale = Vector3{0, 0, 0};
        thoughtBubble->SetActive(true);
    }
    ScaleAndBounceThoughBubble();
}

void MenuPetCare::ScaleAndBounceThoughBubble() {
    GameObject* bubble = thoughtBubble.Get();
    if (!bubble) return;
    Tweens::Stop(bubble);
    bubble->GetTransform().localPosition = Vector3{0, 0, 0};
    TweenArgs grow;
    grow.time = 1.0f;
    grow.delay = 0.01f;
    grow.isLocal = true;
    grow.onComplete = [bubble] {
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
    currentNeed = type;
    const PetCareRoom target = PetNeedsPerRoom();
    if (changingRooms || !CanNavigate()) return;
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
    if (PetCareAction* poo = FirstActionOf(PetCareActionType::Poop)) poo->SlowUpdate();
}

void MenuPetCare::ShineForAction(PetCareActionType type) {
    if (PetCareAction* action = FirstActionOf(type)) action->ShineObject();
}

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
        // A stamp ahead of the clock (the device clock moved back) starts the count again from now.
        Log::Info("MenuPetCare: dirt time is ahead of the clock; counting from now");
        SaveData::SetLastDirtyUpdate(Clock::UtcNow());
        return;
    }
    // Older than the cap is as dirty as it gets; the cap keeps the hour count small and exact.
    if (now - stored > MaxDirtAgeSeconds) stored = now - MaxDirtAgeSeconds;
    const double hours = static_cast<double>(now - stored) / 3600.0;
    if (hours < 8.0) return;
    const int steps = static_cast<int>(std::floor(static_cast<float>(hours) * 0.125f));
    SaveData::SetPetsDirtiness(SaveData::PetsDirtiness() - 0.1f * static_cast<float>(steps));
    SaveData::SetLastDirtyUpdate(Clock::UtcNow());
}

void MenuPetCare::OnUpdate(float deltaTime) {
    if (!hasSetUpButtons) return;
    // The touch recogniser of a rebuilt scene may wake after the house's first Show.
    if (SaveData::CompletedPettingTutorial()) ListenForSwipes();
    UpdateDirt();
    if (waitingForAction) {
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
    if (input || !SaveData::CompletedPettingTutorial()) roomAnimTimer = 0.0f;
    if (IsPanelShowing()) ChangePetIdleState(input);
    if (TempData::gameState == GameState::MainMenu && SaveData::CompletedPettingTutorial()) {
        if (Input::GetKeyDown(KeyCode::A) || Input::GetKeyDown(KeyCode::LeftArrow))
            CheckForRoomChange(nullptr, Swipe::SwipeDirection::Right);
        else if (Input::GetKeyDown(KeyCode::D) || Input::GetKeyDown(KeyCode::RightArrow))
            CheckForRoomChange(nullptr, Swipe::SwipeDirection::Left);
        else if (Input::GetKeyDown(KeyCode::W) || Input::GetKeyDown(KeyCode::UpArrow))
            if (NMenuManager* manager = Manager()) manager->ClearToMainMenu();
    }
    if (TempData::timeSinceLastSave > AutosaveAfter) {
        if (TempData::saveDataHasChanged) {
            TempData::timeSinceLastSave = 0.0f;
            SaveData::saving = true;
            SaveData::OpenCloudSave(SaveData::CloudSaveName);
        } else {
            TempData::timeSinceLastSave = AutosaveRetry;
        }
    }
}

void MenuPetCare::ChangePetIdleState(bool input) {
    if (input) {
        isSleepy = false;
        isAsleep = false;
        idleAnimTimer = 0.0f;
    } else if (isAsleep) {
        return;
    }
    if (idleAnimTimer > TiredAfter && !isSleepy) isSleepy = true;
    if (idleAnimTimer > AsleepAfter && !isAsleep) isAsleep = true;
}

Routine MenuPetCare::HouseTransitionToGame() { co_return; }

// ---- the button layer and the hairbrush panel ----

void MenuPetCare::ToggleUI(bool shown) {
    const bool bathroom = CurrentRoom == PetCareRoom::Bathroom;
    const bool brushBuilt = BuildableObjects::IsBuilt(BuildableObjectFlags::HairBrushUnlocked);
    SetActive(btnPlay, shown);
    SetActive(btnPet, shown && CurrentRoom != PetCareRoom::ComingSoon);
    SetActive(btnBrush, shown && bathroom && brushBuilt);
    SetActive(btnBuildHairbrush, shown && bathroom && !brushBuilt);
    SetActive(btnBath, shown && bathroom);
    const bool arrows = shown && SaveData::CompletedPettingTutorial();
    SetActive(btnChangeRoomLeft, arrows);
    SetActive(btnChangeRoomRight, arrows);
    SetActive(roomHitBoxes[static_cast<std::size_t>(RoomIndex(CurrentRoom))], shown);
}

void MenuPetCare::ClearUI() {
    ToggleUI(false);
    SetActive(thoughtBubble, false);
}

void MenuPetCare::ResetUI() {
    ToggleUI(true);
    SetActive(thoughtBubble, currentNeed != PetCareActionType::None);
    if (GameObject* bubble = thoughtBubble.Get(); bubble && bubble->GetTransform().localScale.x < 1.0f)
        bubble->GetTransform().localScale = Vector3{1, 1, 1};
}

void MenuPetCare::HairbrushBuildPress() {
    ClearUI();
    SetActive(purchaseBuildableScreen, true);
    if (txtBuildableMoney) txtBuildableMoney->text = NumberText::Format(SaveData::Coins(), "N0");
    LogAnalytics("BuildableRooms", {{"Action", "Open"}});
}

void MenuPetCare::HairbrushBuyPress() {
    if (!SaveData::AttemptToPurchase(HairbrushPrice, "BuildingBrush", PurchaseType::Coins, true)) return;
    if (BuildableObjects* buildables = buildableObjectManager.Get())
        buildables->BuildObject(BuildableObjectFlags::HairBrushUnlocked);
    SetActive(purchaseBuildableScreen, false);
    LogAnalytics("BuildableRooms", {{"Action", "BuildBrush"}});
}

void MenuPetCare::HairbrushClosePress() {
    LogAnalytics("BuildableRooms", {{"Action", "Close"}});
    SetActive(purchaseBuildableScreen, false);
    ResetUI();
}
