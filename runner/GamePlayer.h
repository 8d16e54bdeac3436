#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/RayHit.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"
#include "runner/BasePlayerAnimations.h"
#include "runner/GameCamera.h"
#include "runner/MagnetController.h"
#include "runner/CoinPickup.h"
#include "runner/PlayerCollisions.h"
#include "runner/PlayerPowerups.h"
#include "runner/PlayerResurrection.h"
#include "runner/PlayerTutorial.h"
#include "runner/PlayerMovement.h"
#include "runner/PlayerState.h"
#include "runner/QueueableAction.h"
#include "runner/Swipe.h"
#include "runner/enCellDir.h"

class CartPlayerAnimations;
class CsDashmere;
class RunHost;
class InputManager;
class Transform;
class VornCharaceBikeManager;
class csSmoothFollow;
class stCell;

// The running pet: owns its model, movement state and per-run counters. The run controller calls
// OnUpdate once per frame of a playing, unpaused run; the pet then advances through the course cells
// in fixed sub-steps (normalisedStep, 1/60 s) so speed, position and collisions behave alike at any
// frame rate. Speeds are cell lengths per second, TempData::playerTimer the progress through the
// current cell. Main thread only.
class GamePlayer : public Component {
public:
    static inline Ref<GamePlayer> Manager;
    static PlayerState GamePlayerPlayerState();

    static constexpr float RayHeight = 0.55f;
    static constexpr float CellLength = 39.99f;
    static constexpr float HalfCell = 19.995f;
    static constexpr float StartTimer = 0.348f;
    // Jump requests older than this are dropped, seconds.
    static constexpr float QueuedActionLifetime = 0.4f;
    // Longest frame the sub-steps cover; a longer stall is cut to it, seconds.
    static constexpr float MaxFrameDelta = 1.0f / 3.0f;
    static constexpr const char* BasketPath = "Assets/AdressableResources/Characters/Pet/Props/Basket.prefab";
    static constexpr const char* MagnetHelmetPath = "Assets/AdressableResources/Characters/Pet/Props/MagnetHelmet.prefab";
    static constexpr const char* ShadowPath = "Assets/AdressableResources/Characters/Pet/Props/PlayerShadow.prefab";

    ~GamePlayer() override;

    // Scene references.
    Ref<VornCharaceBikeManager> characterBikeManager;
    Ref<InputManager> inputManager;
    Ref<csSmoothFollow> cameraSmoothFollow;
    Ref<CsDashmere> dashmereClass;
    // The screens around the run, through the controller; a do-nothing host without one.
    RunHost& Host() const;
    Ref<GameObject> backPlane;
    Ref<GameObject> dummyCart;

    // Objects of the run.
    Ref<GameObject> basket, playerObject, playerMinecartObject, playerShadow;
    // Splashes played where the pet drowns.
    std::vector<Ref<ParticleSystem>> splashParticles;
    // Test aid for scripted long runs: water does not drown the pet.
    bool waterproof = false;
    Transform* playerTransform = nullptr;  // valid while playerObject lives
    std::unique_ptr<BasePlayerAnimations> playerAnim;
    std::unique_ptr<GameCamera> gameCamera;
    std::unique_ptr<PlayerMovement> playerMovement;
    std::unique_ptr<PlayerCollisions> collisions = std::make_unique<PlayerCollisions>(*this);
    std::unique_ptr<CoinPickup> coinPickup = std::make_unique<CoinPickup>(*this);
    std::unique_ptr<PlayerPowerups> powerups = std::make_unique<PlayerPowerups>(*this);
    std::unique_ptr<PlayerResurrection> resurrection = std::make_unique<PlayerResurrection>(*this);
    std::unique_ptr<PlayerTutorial> tutorial = std::make_unique<PlayerTutorial>(*this);
    std::string previousPath;
    // The helmet holder on the pet model, when the model carries one.
    Ref<MagnetController> magnetController;

    // Movement and timing state.
    float helicopterSpeed = 5.0f;
    float stumbleRot = 0.0f;
    float stumble = 0.0f;
    float tutorialMult = 1.0f;
    float timeRunning = 0.0f;
    float lerpCameraX = 0.0f;
    float yRotation = 0.0f;
    float zRotation = 0.0f;
    float curveTiltStart = 0.0f;
    float initialJumpForce = 0.0f;
    float deltaTime = 0.0f;
    float normalisedStep = 1.0f / 60.0f;
    float playerTimerOnChange = 0.0f;
    float BoostMult = 1.0f;
    bool canJumpLand = false;
    bool canSpring = true;
    bool canDoubleJump = true;
    bool isInResurrectionMenu = false;
    bool movingLeft = false;
    bool checkSides = false;
    bool portalCheck = true;
    bool doOnceCorner = false;
    bool InPipe = false;
    bool OnSlide = false;
    bool MidAirTutorial = false;
    PlayerState currentPlayerState = PlayerState::Dead;
    Vector3 shadowScale = Vector3::one();
    Vector3 gamePlayerPosCached = Vector3::zero();
    Vector3 previousPlayerPos = Vector3::zero();
    Vector3 position = Vector3::zero();
    std::vector<QueueableAction> actionQueue;
    enCellDir playerDirection = enCellDir::North;
    enCellDir newDirection = enCellDir::None;
    enCellDir playerPreviousCellDirection = enCellDir::North;

    float playerUpdateTimeMultiplier() const { return updateTimeMultiplier; }
    void SetPlayerUpdateTimeMultiplier(float value);

    // Loads the current pet's models through the asset pool: in the starting costume (shown) and in the
    // cart (hidden).
    void CreateCharacterModel(bool fromMenu);
    // The costume a fresh model wears: on foot (0) in the game, whose ride starts with a boarding jump.
    virtual int StartingCostume() const { return 0; }
    // Prepares the pet for a new run; false (with a log line) when the course has no cells.
    bool CreatePlayer();
    void OnUpdate();
    // One position sub-step with the engine's frame delta.
    void ForceUpdatePlayerPosition();
    void ForceSmoothCameraToPlayerPos();
    void UpdateBackPlanePosition();
    // The sub-steps of one frame of dt seconds (capped at MaxFrameDelta); returns how many ran.
    int RunFixedSteps(float dt);

    void OnSwipe(InputManager* sender, Swipe::SwipeDirection direction);
    void OnDoubleTap(InputManager* sender, Touch touch);
    void OnJump();
    void ApplyJumpForce(bool doubleJump, float jumpMod);
    void OnJumpLanded(Transform* ground, const RayHit& hit);
    bool IsOnGround() const;
    bool ShouldInstaDrop();
    void Stumble(bool leftOrRight, bool playAnim);
    void UpdateStumble();

    // Unit vectors of the current heading.
    Vector3 Vec3Forward() const;
    Vector3 Vec3Left() const;
    Vector3 Vec3Right() const;

    void ConvertCornerToNewDirection(bool isLeft);
    Vector3 CornerBezier(float delta) const;
    Vector3 CornerStartPoint() const;
    Vector3 CornerControlPoint() const;
    Vector3 CornerEndPoint() const;
    // Heading in degrees at progress s through the turn, always the short way round.
    float CornerHeading(float s) const;

    // Stops the run-scoped routines this controller started (the super-boost end).
    void StopRunRoutines();

    // The revive offer's answers and the end of the run.
    void OnMenuResurrect() { resurrection->OnMenuResurrect(); }
    // Test play ends its runs with its own saves.
    virtual void SendToDeathMenu() { resurrection->SendToDeathMenu(); }
    bool CanUseResurrect() const { return resurrection->CanUseResurrect(); }
    void PortalEnd() { resurrection->PortalEnd(); }

    // --- Mine-cart ride.
    // Boards (1) or leaves (0) the cart; nothing when that model is already on.
    virtual void SwapCharacterModel(int variation);
    // Parks the empty cart out of sight.
    void ResetCartPosition();
    // Loads the current pet's model of the variation from the pool and puts it on when it arrives.
    void DestroyAndLoadCharacter(int variation);
    // The cart's animation driver for the rider, its lane-change hop wired to this pet's jump.
    std::unique_ptr<CartPlayerAnimations> MakeCartAnimations(GameObject* rider);
    // Stops boarding and the cart clean-up (the run's end).
    void StopMinecartRoutines();
    bool BoardingCart() const { return jumpInRoutine != 0; }
    // Follow-camera height and distance over ground of the pitch (x Euler angle, degrees); a flat
    // stretch is pitch 0.
    struct HillCamera {
        float height;
        float distance;
    };
    static HillCamera HillCameraFor(float pitchDegrees);
    // Camera and the pet's tilt over the hill under the pet, once per frame on the ride.
    void UpdateMinecartHillCamera();
    // Seconds of the jump into the cart.
    static constexpr float JumpInLength = 1.25f;
    // The ride never runs slower, cell lengths per second.
    static constexpr float MinCartSpeed = 0.39f;
    static constexpr Vector3 CartParking{0.0f, -100.0f, 0.0f};

    // The run adds to the player's lifetime totals in the save (run time, power-ups collected);
    // test play writes only its own list.
    virtual bool AddsLifetimeTotals() const { return true; }

    // --- Dog-show course.
    // The show run ends: the pet stops and the show's end follows. Test play ends it its own way.
    virtual void EndGallowin();
    // A death on the dog-show course ends the show at once instead of after the death sequence.
    virtual bool DogShowDeathEndsAtOnce() const { return false; }
    // The show run has ended (until the next run starts).
    bool gallowinEnded = false;

    static float DirectionAngle(enCellDir direction);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The run speed before the tutorial and boost factors, cell lengths per second, for a sub-step of
    // dt: the remote-configured ramp (kept in TempData::previousRunSpeed). Test play gives its own.
    virtual float BaseRunSpeed(float dt);

private:
    void SubStep(float dt);
    void SpeedStep(float dt);
    void PositionStep(float dt);
    void CollisionStep();

    // Where the coins, power-ups, hazards, tutorial, mine-cart ride and revive hook in; those still
    // empty do nothing until their feature is built.
    void SetUpMagnetHelmet();
    void StartPowerups() { powerups->Start(magnetController.Get()); }
    void UpdatePowerups(float dt) { powerups->UpdatePowerups(dt); }
    void CheckInPipe(Vector3 point) { collisions->CheckInPipe(point); }
    void UpdateTutorial() { tutorial->UpdateTutorial(); }
    void UpdateResurrectionTimer();
    void UpdateCoinRingMaker() { coinPickup->CreateCoinRings(); }
    void CollectCoins() { coinPickup->UpdateCoins(position); }
    void UpdateCoinRings() { coinPickup->UpdateCoinRings(position); }
    void CollectPowerups(Vector3 at) { powerups->UpdatePowerUpCollisions(at); }
    void CalculateForwardCollisionForPosition(Vector3 at) { collisions->CalculateForwardCollisionForPosition(at); }
    void CheckLeft(Vector3 at) { collisions->CheckLeft(at); }
    void CheckRight(Vector3 at) { collisions->CheckRight(at); }
    void TutorialSwipe(Swipe::SwipeDirection direction) { tutorial->TutorialSwipe(direction); }
    // True when the pet drowned in water it landed on (the landing ends there).
    bool WaterLanding(Transform* ground, const RayHit& hit);
    void CellAdvance();
    void PlaceAlongCell();
    void LeanCameraAndShadow(float dt);
    void PetUpdate();
    void DeadPetSettle();
    bool DoubleJumpAvailable() const;
    void RestartSuperBoostRoutine();
    Routine SuperBoostEnd();
    // The model arrived from the pool.
    void OnModelLoaded(GameObject& model, const std::string& path);
    void ReleaseModels();
    float MinSpeedForLean() const;

    float updateTimeMultiplier = 1.0f;
    bool portalTurn = false;
    RoutineHandle superBoostRoutine = 0;
    Routine JumpInRoutine();
    Routine CartCleanUpRoutine();
    Component& RoutineHost();
    void SubscribeSwipe(bool on);
    RoutineHandle jumpInRoutine = 0;
    RoutineHandle cartCleanUpRoutine = 0;
    std::uint64_t costumeGeneration = 0;
    std::uint64_t modelGeneration = 0;
    bool subscribed = false;
};
