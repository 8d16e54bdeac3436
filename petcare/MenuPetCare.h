#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/VirtualCamera.h"
#include "frontend/IMenu.h"
#include "petcare/BuildableObjects.h"
#include "petcare/PetCareAction.h"
#include "petcare/PetTitleCharacterManager.h"
#include "petcare/PetCareActionType.h"
#include "petcare/PetCareRoom.h"
#include "petcare/PetType.h"
#include "runner/Swipe.h"

class InputManager;
class Label;

// Names as analytics and the script hooks write them; "?" outside the enumerations.
const char* PetCareRoomName(PetCareRoom room);
const char* PetCareActionName(PetCareActionType type);

// The pet's house, the main menu and the bottom of the menu stack: the rooms, the care actions and
// their single active action, the pet's need and the frame loop. Main thread.
class MenuPetCare : public IMenu {
public:
    static constexpr int RoomCount = PetCareRoomCount;
    static constexpr float defaultFOV = 45.0f;
    static constexpr float defaultAspectRatio = 1.7777778f;
    // Seconds of a room change: navigation is closed for the first, the change guard for both.
    static constexpr float RoomChangeWait = 0.6f;
    static constexpr float RoomChangeSettle = 0.1f;
    static constexpr float TiredAfter = 20.0f;
    static constexpr float AsleepAfter = 40.0f;
    static constexpr float ShineEvery = 5.0f;
    static constexpr float AutosaveAfter = 10.0f;
    static constexpr float AutosaveRetry = 5.0f;
    // The stored dirt time is trusted this far from now either way; beyond it counts as now.
    static constexpr long long MaxDirtAgeSeconds = 10LL * 365 * 24 * 3600;

    static constexpr std::string_view changeRoomThoughtBubble = "Bubble";
    static constexpr std::string_view changeRoomSwipe = "Swipe";
    static constexpr std::string_view changeRoomButton = "Button";
    static constexpr std::string_view changeRoomPet = "TapPet";

    PetType ActivePetCategory = PetType::Dog;
    PetCareRoom CurrentRoom = PetCareRoom::LivingRoom;

    // Scene data, indexed by PetCareRoom.
    std::array<Ref<VirtualCamera>, RoomCount> roomCameras;
    std::array<Ref<GameObject>, RoomCount> roomHitBoxes;
    std::array<Ref<GameObject>, RoomCount> petRoomHolder;
    std::array<Ref<GameObject>, RoomCount> perRoomInteractables;
    Ref<VirtualCamera> pettingTutorialCamera;
    Ref<BuildableObjects> buildableObjectManager;
    Ref<GameObject> btnBrush, btnBuildHairbrush, btnBath;
    Ref<GameObject> thoughtBubble, btnChangeRoomLeft, btnChangeRoomRight, btnPlay, btnPet, livingroomTutorial;
    // Scene order: the bowl first, the ball fourth.
    std::vector<PetCareAction*> allPetCareActions;

    // The care model: registry slot 1 of the pet shown.
    static constexpr int CareModelSlot = 1;
    const PetTitleCharacterManager* characterBikeManager = nullptr;
    Ref<GameObject> PetObject;
    std::string previousPath;
    int currentPetCareCharacter = 0;
    bool hasCreatedCharacter = false;

    PetCareAction* ActiveAction = nullptr;
    bool waitingForAction = false;
    bool animating = false;
    bool changingRooms = false;
    bool hasSetUpButtons = false;
    bool fromEOL = false;
    bool needsFeeding = false;
    bool needsCleaning = false;
    bool isSleepy = false;
    bool isAsleep = false;
    PetCareActionType currentNeed = PetCareActionType::Feed;
    PetCareActionType lastNeed = PetCareActionType::None;

    float cameraFovModifier = 0.0f;
    float updateTimer = 0.0f;
    float idleAnimTimer = 0.0f;
    float needAnimTimer = 0.0f;
    float roomAnimTimer = 0.0f;

    std::array<PetCareActionType, 4> livingRoomShineOrder{PetCareActionType::Poop, PetCareActionType::Feed,
                                                          PetCareActionType::Ball, PetCareActionType::Stroke};
    std::array<PetCareActionType, 3> bathroomShineOrder{PetCareActionType::Bath, PetCareActionType::Brush,
                                                        PetCareActionType::Health};
    std::array<PetCareActionType, 4> recRoomShineOrder{PetCareActionType::Game, PetCareActionType::Stroke,
                                                       PetCareActionType::Photobooth, PetCareActionType::Rhythm};
    static constexpr std::array<PetCareActionType, 7> randomPetCareActions{
        PetCareActionType::Ball,       PetCareActionType::Stroke, PetCareActionType::Brush, PetCareActionType::Game,
        PetCareActionType::Photobooth, PetCareActionType::Rhythm, PetCareActionType::Health};

    bool IsDoingPetCareAction() const { return ActiveAction != nullptr; }
    // The menu manager's latch is free and no action runs.
    bool CanNavigate() const;

    void Show() override;
    void OnUpdate(float deltaTime) override;

    // Life cycle of the single active action.
    void TriggerPetAction(PetCareActionType action);
    void AssignActiveAction(PetCareAction* action);
    void DeActivateAction();
    // Clears a stale waitingForAction without reporting anything; only while no action is active.
    void ClearWaitingForAction();
    void OnActionComplete(PetCareActionType completed);

    // Rooms.
    Routine ChangeRoom(PetCareRoom target, std::string_view method);
    void StartRoomChange(PetCareRoom target, std::string_view method);
    void MoveToCharacterSelectMenu(std::string_view method);
    void ResetFromCharSelect(std::string_view method, PetCareRoom room) { StartRoomChange(room, method); }
    void CheckForRoomChange(InputManager* sender, Swipe::SwipeDirection direction);
    void OnLeftArrow();
    void OnRightArrow();
    // Puts the model in the shown room's holder.
    void SetPetObjectParent();
    // The lens change for a camera of this aspect (width / height); 0 for an aspect of 0 or less.
    static float FovModifierFor(float aspect);
    void ApplyCameraFov(float aspect);

    // Needs.
    void SetNeed();
    // The need that follows a random draw equal to the last completed need.
    static PetCareActionType RepeatedNeed(PetCareActionType drawn);
    static PetCareRoom RoomOfNeed(PetCareActionType need, PetCareRoom current);
    PetCareRoom PetNeedsPerRoom() const { return RoomOfNeed(currentNeed, CurrentRoom); }
    void CheckRoom(PetCareActionType type);
    // Pops the bubble up over a second, then bobs it until its tweens are stopped.
    void ScaleAndBounceThoughBubble();
    void OnStartPetCareSystems();
    void UpdatePetCareSystems();
    void CheckPoopTimer();
    void ShineForAction(PetCareActionType type);
    void CycleThroughShineList();

    // The pet model. -1 asks for the saved current pet; pets without a care model, and saved values
    // that are no pet, show the Labrador.
    static int CareModelPet(int requested, int savedCurrent);
    static PetType DefinePetType(int savedCurrent);
    void CreateCharacterModels(int pet);
    void DestroyOldPet();

    // Frame loop.
    void UpdateDirt();
    void ChangePetIdleState(bool input);

    // Least behaviour until their own screens exist.
    void SetEndFromRun() { fromEOL = true; }
    void ResetGiftBoxPos() {}
    void SetPetFromCleanPopUp() {}
    void TutorialCheck() { SetNeed(); }
    void RandomRoomSelect() {}

    // The house's button layer around an activity: hidden while one takes the stage, back after.
    void ClearUI();
    void ResetUI();
    void ToggleUI(bool shown);
    // The cleanliness shown on the pet (1 = clean); the saved value is the save store's.
    void SetPetDirtyLevel(float level) { shownDirtLevel = level; }
    float shownDirtLevel = 1.0f;

    // The hairbrush's build panel.
    static constexpr int HairbrushPrice = 10;
    Ref<GameObject> purchaseBuildableScreen;
    Label* txtBuildableMoney = nullptr;
    void HairbrushBuildPress();
    void HairbrushBuyPress();
    void HairbrushClosePress();
    Routine HouseTransitionToGame();

    // Tests and scripts: the draw SetNeed uses for a random pastime, an index into randomPetCareActions.
    static inline int (*randomNeedIndex)() = nullptr;

private:
    PetCareAction* FirstActionOf(PetCareActionType type) const;
    void ActOnNeed();
    void SetArrowsVisible();
    void ListenForSwipes();
    bool swipeListening = false;
    // Each model request carries the next token; an arrival with an older one is stale.
    unsigned modelLoadToken = 0;
    bool roomChangeBlocked() const;
};
