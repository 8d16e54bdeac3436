#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Material.h"
#include "engine/Routine.h"
#include "engine/TestResets.h"
#include "engine/VirtualCamera.h"
#include "engine/WrapMode.h"
#include "frontend/IMenu.h"
#include "petcare/BuildableObjects.h"
#include "petcare/HouseControls.h"
#include "petcare/HouseDailyReward.h"
#include "petcare/HouseDeparture.h"
#include "petcare/HouseTutorials.h"
#include "petcare/PetCareAction.h"
#include "petcare/PetCareAnimationState.h"
#include "petcare/PettingDetector.h"
#include "petcare/RoomEdgeHint.h"
#include "petcare/PetTitleCharacterManager.h"
#include "petcare/PetCareActionType.h"
#include "petcare/PetCareRoom.h"
#include "petcare/PetType.h"
#include "runner/Swipe.h"
#include "screens/GiftBoxInScene.h"
#include "services/LoadingIndicator.h"
#include "runner/SwipeInputButton.h"

class CsDashmere;
class EventData;
class ExclamationShaker;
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
    // World units above the care model's feet that its touch area centres on.
    static constexpr float PetTouchHeight = 0.45f;
    // Where the need bubble's holder sits from the care model's feet: beside and above its head.
    static constexpr Vector3 NeedBubbleOffset{0.6f, 1.15f, 0.0f};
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
    Ref<GiftBoxInScene> sceneGiftBox;
    Ref<GameObject> btnBrush, btnBuildHairbrush, btnBath;
    Ref<GameObject> thoughtBubble, btnChangeRoomLeft, btnChangeRoomRight, btnPlay, btnPet, livingroomTutorial;
    // The rest of the house's control layer; any may be missing from the scene.
    Ref<GameObject> btnShop, btnPinata, btnSettings, btnMissions, btnGiftBox, btnGiftBoxPlayPass, btnSeasonalEvent;
    Ref<GameObject> btnFoodBowl, btnPoop, btnDecoration, btnTransitionHint, highScoreWindow, seasonalEvents;
    Ref<GameObject> pinataExclamationMark, shopExclamationMark, bottomPanel, headerHolder, interactables;
    Ref<GameObject> xmasLivingRoom, normalLivingRoom, dailyRewardPanel, purchaseBuildableScreen;
    Ref<GameObject> gallowinTrophiesHolder, awardsExclamationMark;
    // The event banner's countdowns: the event's time left, or the spend window's; the shaker under a day.
    Ref<Label> eventTimer, spendText;
    Ref<ExclamationShaker> exclamationShaker;
    // The banner's picture of the event's token, kept by the calendar's skin.
    Ref<Image> imgEventIcon;
    Ref<SwipeInputButton> btnBall;
    // The touch areas of btnPet and btnBrush.
    Ref<PettingDetector> pettingDetector, brushingDetector;
    // Scene order: the bowl first, the ball fourth (PetCareSceneBuilder::ActionOrder).
    std::vector<PetCareAction*> allPetCareActions;
    // The actions' shine materials, one per slot of the order; owned by the scene.
    std::vector<std::unique_ptr<Material>> shineMaterials;
    // The bubble's picture per need, indexed by PetCareActionType value.
    std::array<std::string, 12> allNeedSprites;
    Ref<Image> currentNeedSprite;
    // "x2"-style score multiplier and the best score, grouped digits; refreshed at every Show.
    Ref<Label> txtMultiplier, txtHighscore;

    // Room-edge hints, indexed by the enumeration values; each hint's parent slides it in and out.
    std::array<Ref<GameObject>, LeftTransitionCount> leftTransitions;
    std::array<Ref<GameObject>, RightTransitionCount> rightTransitions;
    LeftTransitions currentActiveLeft = LeftTransitions::None;
    RightTransitions currentActiveRight = RightTransitions::None;
    LeftTransitions prevActiveLeft = LeftTransitions::None;
    RightTransitions prevActiveRight = RightTransitions::None;
    static constexpr float HintAfter = 20.0f;
    static constexpr float HintShownFor = 10.0f;
    static constexpr float HintSlide = 3.0f;

    // The care model: registry slot 1 of the pet shown.
    static constexpr int CareModelSlot = 1;
    const PetTitleCharacterManager* characterBikeManager = nullptr;
    Ref<GameObject> PetObject;
    Ref<Animation> petAnimation;
    Ref<Animator> petNewAnimation;
    // The model's skin; the house keeps one instance per loaded model.
    Material* PetsMaterial = nullptr;
    static constexpr const char* dirtyPropety = "_DirtAmount";
    std::string previousPath;
    std::string lastAnimation;
    int currentPetCareCharacter = 0;
    bool hasCreatedCharacter = false;

    PetCareAction* ActiveAction = nullptr;
    // Actions started by this house object; steps that wait for an activity count them, so one that
    // starts and ends within a frame is still seen.
    int actionsStarted = 0;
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

    // Returns since the last clean-pet and minigame pop-ups; process-wide, kept across rebuilds of
    // the main scene, never saved.
    static inline int petdirtyCheckTimer = 0;
    static inline int minigamePopupTimer = 0;

    HouseDailyReward dailyReward;
    HouseControls controls;
    HouseDeparture departure;
    HouseTutorials tutorials;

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

    // Once per build of the scene: spreads the edge hints out with the screen width, listens for the
    // rewarded adverts and picks up the tutorial, the daily reward and a return from a run.
    void Start() override;
    void Show() override;
    void OnUpdate(float deltaTime) override;
    void Hide() override;
    void OnBackButtonPressed() override;
    // Slides the bottom panel and the header in; the finish action of AnimatedHide runs once they are out.
    Routine AnimatedShow(std::function<void()> onFinish = nullptr);
    Routine AnimatedHide(std::function<void()> onFinish = nullptr);
    bool HasNewAnims() const { return petNewAnimation.Get() != nullptr; }
    bool HasOldAnims() const { return petAnimation.Get() != nullptr; }

    // The control layer.
    void SetUpButtons();
    void ToggleUI(bool shown);
    void ClearUI();
    void ResetUI();
    // The shown room's own activity areas (bowl, poo and ball; bath and brush), the others hidden.
    void ShowRoomTouchAreas(bool shown);
    void UpdateContent();
    static bool IsShopShowing();
    void RefreshEventCountdown(EventData& events);
    // A shop freebie can be claimed (the shop's exclamation mark).
    static bool ShopFreebieReady();
    // btnPet's delayed press: a lifted finger that did not drag is a tap on the pet.
    void OnPetPress(bool playerLetGo, bool draggedDuringPress);
    // A tap or click on btnPet's button: the stroke until the petting tutorial is done.
    void OnPetClick();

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
    // Steps through the living rooms for decorating: no wait, no report.
    void ChangeCameraAndRoomOnly(bool up);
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

    // Animation requests of the activities; each does nothing before the model has arrived.
    void UpdatePetAnimation(std::string_view name, bool crossFade, bool useName, PetCareAnimationState state,
                            bool snap);
    void SetNewAnimationState(PetCareAnimationState state);
    // The animator is in the state of that name, or fading into it.
    static bool ShowsState(const Animator& animator, std::string_view name);
    void AddAnimationStateToList(PetCareAnimationState state, bool snap);
    void RemoveAnimationStateToList(PetCareAnimationState state);
    void SetNodOrSad(bool happy);
    void ResetToDefaultAnimState();
    void StopPetAnim();
    void GoToPhotobooth() { StopPetAnim(); }
    void SetAnimStateSpeed(std::string_view parameter, float speed);
    // Plays the name after the current clip; with barking set up, the pet barks again once idle.
    void QueueIdleAnimation(std::string_view name, bool fromIdle, bool setUpBarkLoop);
    void ChangeAnimationLoopType(std::string_view clip, WrapMode wrap);
    // The species' contented sound: panting, purring or quacking; none for a rabbit.
    void SwitchPetCareSounds(bool on);
    // Barking, meowing or quacking in the background while the pet idles or bathes.
    void IdleBarkStart(std::string_view name);
    void BarkLoopStop();
    // The pet's idle sounds; a bathing pet has its own timing.
    Routine BarkLoop(bool bathing);
    Routine WaitToBark(bool fromIdle);
    // "_DirtAmount" of the skin: 0 for a clean pet (1) up to 0.7 for a filthy one (0).
    void SetPetDirtyLevel(float dirt);
    float shownDirtLevel = 1.0f;  // the cleanliness last shown on the pet
    bool dirtAheadLogged = false;  // the stamp-ahead line is logged once per moved-back clock
    static float DirtAmountFor(float dirt);

    // Frame loop.
    void UpdateDirt();
    void ChangePetIdleState(bool input);
    void ActivateTransitionHint();
    Routine ResetOneShotTransitions();
    void LeftTransitionReset();
    void RightTransitionReset();

    void ListenForSwipes();

    // Tutorials, the daily reward, the buttons, returns and departures.
    void TutorialCheck() { tutorials.TutorialCheck(*this); }
    void SetUpDailyReward() { dailyReward.SetUp(*this); }
    void DailyRewardOnClick(bool doubled) { dailyReward.Take(*this, doubled); }
    void HairbrushBuildPress() { controls.HairbrushBuildPress(*this); }
    void GiftBoxAdClick() { HouseControls::GiftBoxAdClick(*this); }
    void ShowGiftBoxMenu() { HouseControls::ShowGiftBoxMenu(); }
    void VideoCompleted(RewardedVideoType type) { HouseControls::VideoCompleted(*this, type); }
    void VideoFailed(RewardedVideoType type) { HouseControls::VideoFailed(type); }
    void SetEndFromRun() { fromEOL = true; }
    void RandomRoomSelect();
    void ReturnFromRunChecks();
    void SetPetFromCleanPopUp();
    void ResetGiftBoxPos() {
        if (GiftBoxInScene* box = sceneGiftBox.Get()) box->SetButtonPosActive();
    }
    void OnPlayPress() { HouseDeparture::OnPlayPress(*this); }
    Routine HouseTransitionToGame() { return HouseDeparture::HouseTransitionToGame(this); }
    void LoadMiniScene(SceneEnums scene) { HouseDeparture::LoadMiniScene(*this, scene); }

protected:
    void OnDestroy() override;

private:
    PetCareAction* FirstActionOf(PetCareActionType type) const;
    void ActOnNeed();
    void SetArrowsVisible();
    SignalConnection adCompleteConnection = 0, adFailedConnection = 0;
    Ref<LoadingIndicator> adSource;
    bool swipeListening = false;
    void ListenForSlowTicks();
    Ref<CsDashmere> slowTickSource;
    bool buildablesInitialised = false;
    RoutineHandle cachedBarkLoop = 0;
    RoutineHandle waitToBark = 0;
    std::unique_ptr<Material> petsMaterialInstance;
    void SetPetFlag(std::string_view name, bool value);
    void ShowHint(LeftTransitions hint);
    void ShowHint(RightTransitions hint);
    void HideActiveHints();
    void ReleaseBall();
    // Each model request carries the next token; an arrival with an older one is stale.
    unsigned modelLoadToken = 0;
    bool roomChangeBlocked() const;
    // A swipe is not read as a room change while the pet or the ball is under the finger or a
    // panel is open over the house.
    bool SwipeGuarded() const;
    bool ControlLayerShown() const;
};
HOPLARK_TEST_RESET(Game, MenuPetCare, [] { MenuPetCare::petdirtyCheckTimer = MenuPetCare::minigamePopupTimer = 0; });
