/*
 * Moves the player's pet along a course of linked cells and turns swipes and taps into lane
 * changes, jumps, slides and shields. CreateCharacterModel brings in the model and its animation
 * driver, and CreatePlayer builds the movement and camera objects without which the per-frame code
 * returns early. From then on OnUpdate calls PetUpdate, which cuts the frame into sub-steps of
 * speed, position and collision and afterwards moves on to the next cell. Progress is kept as
 * TempData::playerTimer, a fraction of the current cell, and the world position is worked out anew
 * from it. Super boosts and the mine-cart ride run as routines beside this loop and share its
 * state through TempData and the members here.
 */
#include "runner/GamePlayer.h"


#include <algorithm>
#include <cmath>

#include "core/Characters.h"
#include "core/GameConstants.h"
#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/VirtualCamera.h"
#include "events/ChallengeManager.h"
#include "events/Mission.h"
#include "frontend/GameAudioController.h"
#include "frontend/MenuLinks.h"
#include "runner/CartPlayerAnimations.h"
#include "runner/CollisionLayers.h"
#include "runner/CsDashmere.h"
#include "runner/GameCamera.h"
#include "runner/InputManager.h"
#include "runner/PlayerAnimation.h"
#include "runner/PoolingManager.h"
#include "runner/VornCharaceBikeManager.h"
#include "engine/Tweens.h"
#include "runner/csSmoothFollow.h"
#include "runner/stCell.h"

namespace {
// Sub-step remainders below this are float dust from dividing the frame, not time to run.
constexpr float StepEpsilon = 1e-6f;
// Pet numbers 0 to 24 are accepted; CheckedCurrentPet turns anything else into pet 0.
constexpr int PetCount = 25;

bool IsCorner(const stCell& cell) {
    return cell.cellType == EnCellType::CornerLeft || cell.cellType == EnCellType::CornerRight;
}

// The turn taking the up vector onto the unit normal; none for a level or degenerate normal.
Quaternion UpTo(Vector3 normal) {
    // For a unit normal the cross product's length is the sine of the tilt and the dot product its
    // cosine, so atan2 gives the angle. A normal of (0, 0.707, 0.707) gives the axis (0.707, 0, 0)
    // and 45 degrees. The axis is divided by its length before use, which is why a near-zero
    // length has to leave first.
    const Vector3 axis = Vector3::Cross(Vector3::up(), normal);
    const float s = axis.Magnitude();
    if (s < 1e-5f) return Quaternion::identity();
    const float degrees = std::atan2(s, Vector3::Dot(Vector3::up(), normal)) * Mathf::Rad2Deg;
    return Quaternion::AngleAxis(degrees, axis * (1.0f / s));
}

// The saved current pet, or pet 0 with a log line when the save holds no such pet.
int CheckedCurrentPet() {
    const int pet = SaveData::CurrentCharacter();
    if (pet >= 0 && pet < PetCount) return pet;
    Log::Warning("GamePlayer: saved current pet " + std::to_string(pet) + " is not a pet; using pet 0");
    return 0;
}
}  // namespace

// Static access for code that holds no player; with none registered the answer is Running.
PlayerState GamePlayer::GamePlayerPlayerState() {
    GamePlayer* player = Manager.Get();
    return player ? player->currentPlayerState : PlayerState::Running;
}

GamePlayer::~GamePlayer() = default;

// Falls back to a shared stand-alone host when there is no run controller, so callers can use the
// result without a null test.
RunHost& GamePlayer::Host() const {
    CsDashmere* controller = dashmereClass.Get();
    return controller ? controller->Host() : NoRunHost::Shared();
}

void GamePlayer::Awake() { Manager = this; }

void GamePlayer::OnDestroy() {
    if (InputManager* input = inputManager.Get(); input && subscribed) {
        input->touchSwipe.Remove(InputManager::SwipeEvents::Of<&GamePlayer::OnSwipe>(this));
        input->touchDoubleTap.Remove(InputManager::TapEvents::Of<&GamePlayer::OnDoubleTap>(this));
    }
    subscribed = false;
    // The static handle is cleared only while it still points here, so a player that registered
    // later keeps its place.
    if (Manager.Get() == this) Manager.Reset();
}

void GamePlayer::Start() {
    if (InputManager* input = inputManager.Get()) {
        input->touchSwipe.Add(InputManager::SwipeEvents::Of<&GamePlayer::OnSwipe>(this));
        input->touchDoubleTap.Add(InputManager::TapEvents::Of<&GamePlayer::OnDoubleTap>(this));
        subscribed = true;
    }
    // The two speeds have different roles: previousRunSpeed is the base that BaseRunSpeed keeps
    // raising, and playerRunSpeed is that base after the multipliers. They start equal.
    TempData::playerRunSpeed = TempData::previousRunSpeed = GameConstants::GameplayConstants::MinSpeed();
    lerpCameraX = position.x;
    // The adaptive quality may have chosen the step before this scene was built.
    normalisedStep = MenuLinks::normalisedStep;
}

void GamePlayer::SetPlayerUpdateTimeMultiplier(float value) {
    // The value is stored as well as passed on, because an animation driver made later has to be
    // given it again; each place that builds a driver does so.
    updateTimeMultiplier = value;
    if (playerAnim) playerAnim->UpdateAnimationSpeeds(value);
}

// Degrees about the vertical axis, clockwise from north. None shares the default and counts as
// north.
float GamePlayer::DirectionAngle(enCellDir direction) {
    switch (direction) {
        case enCellDir::East: return 90.0f;
        case enCellDir::South: return 180.0f;
        case enCellDir::West: return 270.0f;
        default: return 0.0f;
    }
}

Vector3 GamePlayer::Vec3Forward() const {
    switch (playerDirection) {
        case enCellDir::East: return {1, 0, 0};
        case enCellDir::South: return {0, 0, -1};
        case enCellDir::West: return {-1, 0, 0};
        default: return {0, 0, 1};
    }
}

// The forward vector turned a quarter to the left: heading north (0, 0, 1) gives (-1, 0, 0),
// heading east (1, 0, 0) gives (0, 0, 1).
Vector3 GamePlayer::Vec3Left() const {
    switch (playerDirection) {
        case enCellDir::East: return {0, 0, 1};
        case enCellDir::South: return {1, 0, 0};
        case enCellDir::West: return {0, 0, -1};
        default: return {-1, 0, 0};
    }
}

Vector3 GamePlayer::Vec3Right() const { return Vec3Left() * -1.0f; }

// --- Models ---------------------------------------------------------------------------------------

void GamePlayer::CreateCharacterModel(bool fromMenu) {
    TempData::currentCharacterCostume = StartingCostume();
    const int pet = CheckedCurrentPet();
    // The model is kept only when coming from the menu with the same pet and costume that
    // CreatePlayer recorded for the last run. Any difference, or no model at all, leads to a new
    // load.
    if (playerObject && fromMenu && pet == TempData::characterUsedOnRun &&
        TempData::currentCharacterCostume == TempData::characterCostumeUsedOnRun)
        return;
    const VornCharaceBikeManager* table = characterBikeManager.Get();
    const VornCharacterAssetData* onFoot = table ? table->GetCharacter(pet, VornCharaceBikeManager::OnFoot) : nullptr;
    const VornCharacterAssetData* inCart = table ? table->GetCharacter(pet, VornCharaceBikeManager::InCart) : nullptr;
    if (!onFoot) {
        Log::Warning("GamePlayer: no model table entry for pet " + std::to_string(pet));
        return;
    }
    // A costume other than 0 uses the in-cart entry; a pet without one falls back to its on-foot
    // model.
    const VornCharacterAssetData* worn = TempData::currentCharacterCostume != 0 && inCart ? inCart : onFoot;
    Ref<GamePlayer> self(this);
    PoolingManager::Create(BasketPath, Vector3::zero(), Quaternion::identity(), [self](GameObject& made) {
        GamePlayer* player = self.Get();
        if (!player) return PoolingManager::Recycle(&made);
        // The comparison with the new object matters: if the pool hands back the very basket
        // already held, recycling it would give away the one in use.
        if (GameObject* old = player->basket.Get(); old && old != &made) PoolingManager::Recycle(old);
        player->basket = &made;
    });
    // The old model is released up front only when the path differs. With the same path it stays
    // until OnModelLoaded swaps it out.
    if (previousPath != worn->path) ReleaseModels();
    // Each request takes a new number, which its callbacks compare with the latest on arrival. If
    // request 5 arrives after request 6 was made, its model is recycled instead of replacing the
    // newer one. The cart load below shares the number.
    const std::uint64_t generation = ++modelGeneration;
    const std::string path = worn->path;
    PoolingManager::Create(path, Vector3::zero(), Quaternion::identity(), [self, generation, path](GameObject& model) {
        GamePlayer* player = self.Get();
        // A newer request or a gone controller: the model goes straight back.
        if (!player || generation != player->modelGeneration) return PoolingManager::Recycle(&model);
        player->OnModelLoaded(model, path);
    });
    if (inCart) {
        PoolingManager::Create(inCart->path, Vector3::zero(), Quaternion::identity(), [self, generation](GameObject& cart) {
            GamePlayer* player = self.Get();
            if (!player || generation != player->modelGeneration) return PoolingManager::Recycle(&cart);
            if (GameObject* old = player->playerMinecartObject.Get(); old && old != &cart) PoolingManager::Recycle(old);
            player->playerMinecartObject = &cart;
            cart.SetActive(false);
        });
    }
}

void GamePlayer::OnModelLoaded(GameObject& model, const std::string& path) {
    if (GameObject* old = playerObject.Get(); old && old != &model) {
        // previousPath must still name the old model here, as DestroyAsset is given both, so it is
        // overwritten only after this call.
        if (PoolingManager* pool = PoolingManager::instance.Get()) pool->DestroyAsset(old, previousPath);
    }
    playerObject = &model;
    previousPath = path;
    model.GetTransform().SetPosition({0.0f, 0.02f, -5.8f});
    playerTransform = &model.GetTransform();
    if (TempData::currentCharacterCostume != 0)
        playerAnim = MakeCartAnimations(&model);
    else
        playerAnim = std::make_unique<PlayerAnimation>(&model, basket.Get(), dashmereClass.Get());
    // A fresh driver knows nothing of the current time multiplier, so it is set here.
    playerAnim->UpdateAnimationSpeeds(updateTimeMultiplier);
}

// Object, transform and driver are dropped together, because other methods test playerTransform or
// playerAnim alone and would otherwise reach into a model that has been given back.
void GamePlayer::ReleaseModels() {
    if (GameObject* old = playerObject.Get()) {
        if (PoolingManager* pool = PoolingManager::instance.Get())
            pool->DestroyAsset(old, previousPath);
        else
            GameObject::Destroy(old);
    }
    playerObject.Reset();
    playerTransform = nullptr;
    playerAnim.reset();
}

// --- Run start ------------------------------------------------------------------------------------

bool GamePlayer::CreatePlayer() {
    CsDashmere* controller = dashmereClass.Get();
    // Tested before anything is changed, so a false return leaves the earlier state as it was. The
    // later call to cells.front() relies on this test.
    if (!controller || controller->cells.empty()) {
        Log::Warning("GamePlayer: no course cells to start a run on; staying in the house");
        return false;
    }
    // PetUpdate, PositionStep and the jump code all return early while playerMovement is null, so
    // building it here is what lets the run move at all.
    gameCamera = std::make_unique<GameCamera>(controller->newMainCamera.Get());
    playerMovement = std::make_unique<PlayerMovement>();
    coinPickup->PrepareRings();

    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->StopAll();
    canSpring = true;
    InPipe = false;
    position = Vector3::zero();
    previousPlayerPos = Vector3::zero();
    if (GameObject* cart = dummyCart.Get()) cart->GetTransform().SetPosition({0.0f, -100.0f, 0.0f});
    currentPlayerState = PlayerState::Running;
    gallowinEnded = false;
    actionQueue.clear();
    stumble = stumbleRot = 0.0f;
    zRotation = 0.0f;
    BoostMult = 1.0f;

    // These two values are what CreateCharacterModel compares with to decide whether the model can
    // be kept.
    TempData::characterUsedOnRun = CheckedCurrentPet();
    TempData::characterCostumeUsedOnRun = TempData::currentCharacterCostume;
    SetPlayerUpdateTimeMultiplier(1.0f);

    // The camera target is made only if the model has already arrived, and the follow camera below
    // takes its target from it. The model load therefore belongs before this call.
    if (playerTransform) gameCamera->CreateNewCameraTarget(*playerTransform);
    TempData::playerCurrentCell = controller->cells.front();
    TempData::playerTimer = StartTimer;
    playerDirection = enCellDir::North;
    // None differs from the north heading set above, so the first PositionStep treats the start as
    // a change of heading and sets yRotation and curveTiltStart.
    newDirection = enCellDir::None;
    playerPreviousCellDirection = enCellDir::North;
    playerTimerOnChange = 0.0f;

    Ref<GamePlayer> self(this);
    PoolingManager::Create(ShadowPath, {-10000.0f, -10000.0f, -10000.0f}, Quaternion::identity(), [self](GameObject& made) {
        GamePlayer* player = self.Get();
        if (!player) return PoolingManager::Recycle(&made, true);
        if (GameObject* old = player->playerShadow.Get(); old && old != &made) PoolingManager::Recycle(old, true);
        player->playerShadow = &made;
        // The untouched scale is kept as the base, since LeanCameraAndShadow works out a new scale
        // from it at each step; scaling the current value instead would compound.
        player->shadowScale = made.GetTransform().localScale;
    });
    UpdateBackPlanePosition();
    if (GameObject* plane = backPlane.Get(); plane && gameCamera->mainCamera)
        plane->GetTransform().SetParent(&gameCamera->mainCamera->transform());
    SetUpMagnetHelmet();
    StartPowerups();

    controller->ApplyInstantCameraTransform();
    if (csSmoothFollow* follow = cameraSmoothFollow.Get()) {
        const bool cup = TempData::currentSubTheme == enCellSubTheme::CupContest;
        follow->SetLerp(cup ? Vector3{0.0f, 2.19f, 15.0f} : Vector3{0.0f, 1.89f, -9.67848f}, {12.54398f, 0.0f, 0.0f});
        follow->target = gameCamera->cameraTarget;
    }
    // The contest course uses its own start speed, written to both values because BaseRunSpeed
    // continues from previousRunSpeed and clamps it to the configured range. The model shrinks to
    // 0.8 here and EndGallowin multiplies by 1.25, which brings it back to 1.
    if (TempData::currentSubTheme == enCellSubTheme::CupContest) {
        TempData::previousRunSpeed = TempData::playerRunSpeed = 0.35f;
        if (playerTransform) playerTransform->localScale = playerTransform->localScale * 0.8f;
    }
    return true;
}

void GamePlayer::SetUpMagnetHelmet() {
    GameObject* model = playerObject.Get();
    MagnetController* holder = model ? model->GetComponentInChildren<MagnetController>(true) : nullptr;
    magnetController = holder;
    // A holder that already has a magnet needs no second one. The callback repeats the test, as
    // one may have been set up between request and arrival, and then hands the spare helmet back.
    if (!holder || !holder->IsMagnetNull()) return;
    Ref<MagnetController> target(holder);
    PoolingManager::Create(MagnetHelmetPath, {0.0f, 0.25f, 0.0f}, Quaternion::identity(), [target](GameObject& helmet) {
        MagnetController* h = target.Get();
        if (!h || !h->IsMagnetNull()) return PoolingManager::Recycle(&helmet, false);
        h->Setup(&helmet, nullptr, false);
    });
}

void GamePlayer::UpdateBackPlanePosition() {
    GameObject* plane = backPlane.Get();
    Camera* camera = gameCamera ? gameCamera->mainCamera.Get() : nullptr;
    if (!plane || !camera) return;
    const Transform& eye = camera->transform();
    // Puts the plane 130 units ahead of the camera along its view direction, then gives it the
    // camera's rotation with a half turn added.
    plane->GetTransform().SetPosition(eye.GetPosition() + eye.Forward() * 130.0f);
    plane->GetTransform().SetRotation(eye.GetRotation() * Quaternion::Euler(0.0f, 180.0f, 0.0f));
}

// One position step on the engine's frame time, without the speed or collision steps, so
// playerTimer does not advance.
void GamePlayer::ForceUpdatePlayerPosition() { PositionStep(Time::deltaTime()); }

void GamePlayer::ForceSmoothCameraToPlayerPos() {
    csSmoothFollow* follow = cameraSmoothFollow.Get();
    if (follow && playerTransform) follow->transform().SetPosition(playerTransform->GetPosition());
}

// --- Per frame ------------------------------------------------------------------------------------

void GamePlayer::OnUpdate() {
    // The in-run display's hints: the pause button once past the start, else the challenge's progress line.
    csSmoothFollow* follow = cameraSmoothFollow.Get();
    // The larger distance is tested first because 30 also satisfies the test for 15. A
    // super-boosting pet past 30 fails this test and takes the second branch. Both host calls
    // repeat each frame while their condition holds.
    if (SaveData::CompletedTutorial() && TempData::distanceThisRun >= 30 && GamePlayerPlayerState() != PlayerState::SuperBoost) {
        Host().StartConsumablesOver();
        if (follow) follow->rotationDamping = 5.0f;
    } else if (SaveData::CompletedTutorial() && TempData::distanceThisRun >= 15) {
        Host().StartChallengeOver();
    }
    if (follow) follow->distanceDamping = 6.0f;
    if (!playerObject) return;
    PetUpdate();
    if (!playerObject || !playerTransform) return;
    TempData::playerPosition = playerTransform->GetPosition();
    if (currentPlayerState == PlayerState::Dead) {
        if (csSmoothFollow* follow = cameraSmoothFollow.Get()) follow->targetDistance = 4.0f;
    }
    if (playerAnim && playerMovement) playerAnim->CheckRightAnimationPlaying(IsOnGround(), currentPlayerState);
    if (currentPlayerState != PlayerState::Dead && TempData::coinSprintTime > 0.0f) UpdateCoinRingMaker();
}

// The order matters: the sub-steps advance playerTimer and place the pet, then CellAdvance uses up
// a finished cell. It runs once a frame, so at most one cell is left behind per frame, and a turn
// it makes shows in the next frame's steps. A dead pet skips all of this and only sinks to the
// ground.
void GamePlayer::PetUpdate() {
    if (!playerObject || isInResurrectionMenu || !playerMovement) return;
    if (currentPlayerState == PlayerState::Dead) {
        DeadPetSettle();
        return;
    }
    RunFixedSteps(TempData::deltaTime);
    // Both the earlier position and the present one are tested, and the second needs a model
    // transform.
    if (InPipe) {
        CheckInPipe(previousPlayerPos);
        if (playerTransform) CheckInPipe(playerTransform->GetPosition());
    }
    UpdatePowerups(TempData::deltaTime);
    CellAdvance();
    if (TempData::currentSubTheme == enCellSubTheme::MinecartMinigame) UpdateMinecartHillCamera();
    UpdateTutorial();
    UpdateStumble();
    UpdateResurrectionTimer();
    // Refreshed on each live frame and not just at a jump, so after a death it holds the last live
    // position, which DeadPetSettle uses for its ground ray.
    if (playerTransform) playerMovement->playerPosAtJump = playerTransform->GetPosition();
    gamePlayerPosCached = position;
}

// Lowers the dead pet by 3 units a second until it reaches the ground under its last live
// position. From 1.5 units up that takes about half a second. A frame may carry it slightly below
// the hit point; the next one then sets it exactly to that height. With no ground found the pet
// stays where it is.
void GamePlayer::DeadPetSettle() {
    if (!playerTransform) return;
    const Vector3 at = playerMovement->playerPosAtJump;
    RayHit hit;
    if (!Physics::Raycast({at.x, at.y + RayHeight, gamePlayerPosCached.z - 1.0f}, Vector3::down(), hit, 1000.0f,
                          CollisionLayers::BreakableLayerMask))
        return;
    Vector3 p = playerTransform->GetPosition();
    if (p.y > hit.point.y)
        p.y -= 3.0f * TempData::deltaTime;
    else
        p.y = hit.point.y;
    playerTransform->SetPosition(p);
    playerTransform->SetRotation(Quaternion::identity());
}

// Splits the frame into steps of at most normalisedStep, with a shorter last one. With a step of
// 1/60, a frame of 0.04 s runs as 0.0167, 0.0167 and 0.0067, so three steps. Time beyond
// MaxFrameDelta is dropped, not carried over. A zero or negative frame runs no step and returns 0.
int GamePlayer::RunFixedSteps(float dt) {
    float remaining = std::min(dt, MaxFrameDelta);
    // A step of zero or less would keep the loop below from ever finishing, so 1/60 s takes its
    // place.
    const float step = normalisedStep > 0.0f ? normalisedStep : 1.0f / 60.0f;
    int count = 0;
    while (remaining > StepEpsilon) {
        const float d = std::min(step, remaining);
        deltaTime = d;
        SubStep(d);
        remaining -= d;
        ++count;
    }
    return count;
}

// Speed comes first because it advances playerTimer, position is derived from that timer, and
// collisions are tested at the new position. The state is checked at each sub-step, so a death in
// one of them stops the rest of the frame's steps from moving the pet.
void GamePlayer::SubStep(float dt) {
    if (currentPlayerState == PlayerState::Dead) return;
    SpeedStep(dt);
    PositionStep(dt);
    CollisionStep();
}

float GamePlayer::BaseRunSpeed(float dt) {
    const float minSpeed = GameConstants::GameplayConstants::MinSpeed();
    // Keeps the clamp range from turning inside out when the configured maximum lies below the
    // minimum; the speed is then fixed at the minimum.
    const float maxSpeed = std::max(minSpeed, GameConstants::GameplayConstants::MaxSpeed());
    const auto& steps = RemoteConfigData::SpeedIncreaseSteps();
    float amount = 0.0f;
    if (!steps.empty()) {
        const int last = static_cast<int>(steps.size()) - 1;
        int& index = TempData::speedIncreaseIndex;
        if (index < 0) index = 0;
        // Moves on by at most one entry per sub-step. With entries at 0, 10 and 20 seconds, index
        // 0 becomes 1 once timeRunning reaches 10. An index that lags by several entries catches
        // up over as many sub-steps.
        if (index < last && timeRunning >= steps[static_cast<std::size_t>(index) + 1].time) ++index;
        // An index left over from a longer table is pulled back to the last entry, so the lookup
        // below stays inside the vector.
        if (index >= last) index = last;
        amount = steps[static_cast<std::size_t>(index)].amount;
    }
    TempData::previousRunSpeed = Mathf::Clamp(TempData::previousRunSpeed + amount * dt, minSpeed, maxSpeed);
    return TempData::previousRunSpeed;
}

void GamePlayer::SpeedStep(float dt) {
    if (TempData::gameState != GameState::Pause && !TempData::inCutscene) {
        timeRunning += dt;
        // Starts again from the base speed at each sub-step, so the tutorial and boost factors
        // below apply once and do not build up.
        TempData::playerRunSpeed = BaseRunSpeed(dt);
        TempData::playerRunSpeed *= tutorialMult;
        // BoostMult glides to its target instead of jumping. Going from 1 to 2 with dt 1/60, the
        // first step gives about 1.017. In a super boost the target drops back to 1 once less than
        // 7 seconds remain, so the pet slows down before the boost is over.
        if (currentPlayerState == PlayerState::SuperBoost)
            BoostMult = Mathf::Lerp(BoostMult, TempData::superBoostTime < 7.0f ? 1.0f : helicopterSpeed, dt * 0.3f);
        else
            BoostMult = Mathf::Lerp(BoostMult, TempData::boostTimeRemaining > 0.0f ? 2.0f : 1.0f, dt);
        TempData::playerRunSpeed *= BoostMult;
        if (currentPlayerState != PlayerState::Dead) {
            // A stumble slows only the progress along the course: 0.65 becomes 0.5. The score line
            // below still uses the full speed.
            const float advance = stumble > 0.0f ? TempData::playerRunSpeed / 1.3f : TempData::playerRunSpeed;
            // Run speed is in cells per second: at 0.5 and a multiplier of 1, one second adds half
            // a cell.
            TempData::playerTimer += updateTimeMultiplier * dt * advance;
            TempData::AddScoreToRun(dt * 100.0f * TempData::playerRunSpeed * static_cast<float>(TempData::ScoreMultiplier()));
        }
    }
    // Drops queued jumps that have waited longer than QueuedActionLifetime, in a pause too as far
    // as TempData::time moves on. Going from the back keeps the indices still to be visited valid
    // after an erase.
    const float oldest = TempData::time - QueuedActionLifetime;
    for (std::size_t i = actionQueue.size(); i-- > 0;)
        if (actionQueue[i].TimeOfArrival < oldest) actionQueue.erase(actionQueue.begin() + static_cast<std::ptrdiff_t>(i));
}

void GamePlayer::PositionStep(float dt) {
    if (!playerTransform || !playerMovement) return;
    // On a change of heading the lane target is stored as curveTiltStart, so a corner curve begins
    // in the pet's lane. It must come before PlaceAlongCell, which reads that value and may
    // replace yRotation with the heading inside a curve.
    if (playerDirection != newDirection) {
        yRotation = DirectionAngle(playerDirection);
        newDirection = playerDirection;
        curveTiltStart = playerMovement->targetTilt;
    }
    PlaceAlongCell();
    PlayerMovement& m = *playerMovement;
    // A flip adds roll until a whole turn of 360 degrees is reached; the other branch then ends it
    // and sets the roll back to exactly 0.
    if (m.isFlipping && std::fabs(zRotation) < 360.0f) {
        zRotation += dt * -PlayerMovement::FlipRate * m.flipSign;
    } else {
        m.isFlipping = false;
        zRotation = 0.0f;
    }
    // The step starts from height 0, and the movement update is handed this object to apply its
    // own changes. While more than 2 seconds of super boost remain, the height is put back to 0
    // afterwards.
    position.y = 0.0f;
    Animation* clips = playerAnim ? playerAnim->animation.Get() : nullptr;
    m.UpdatePlayerMovement(dt, *this, playerAnim.get(), clips);
    if (TempData::superBoostTime > 2.0f) position.y = 0.0f;
    playerTransform->SetPosition(position);
    playerTransform->SetRotation(Quaternion::Euler(0.0f, yRotation, zRotation));
    if (gameCamera)
        gameCamera->UpdatePosition(playerTransform->GetPosition(), Quaternion::Euler(0.0f, yRotation, 0.0f), IsOnGround(),
                                   m.playerSlide, dt, currentPlayerState, cameraSmoothFollow.Get(), InPipe, OnSlide,
                                   m.targetTilt);
    LeanCameraAndShadow(dt);
    // isSuperBoosting acts as a one-time request, cleared once handled. Level 1 starts a boost of
    // 15 seconds and its countdown routine; another level adds 5 seconds to the time already being
    // counted down.
    if (TempData::isSuperBoosting) {
        if (TempData::superBoostLevel == 1) {
            currentPlayerState = PlayerState::SuperBoost;
            if (playerAnim) playerAnim->StartBoost();
            TempData::superBoostTime = 15.0f;
            RestartSuperBoostRoutine();
        } else {
            TempData::superBoostTime += 5.0f;
        }
        TempData::isSuperBoosting = false;
    }
}

void GamePlayer::CollisionStep() {
    CollectCoins();
    UpdateCoinRings();
    CollectPowerups(position);
    CalculateForwardCollisionForPosition(position);
}

void GamePlayer::LeanCameraAndShadow(float dt) {
    PlayerMovement& m = *playerMovement;
    // Closes part of the gap to 0.24 times the tilt: at dt 1/60 about 13 percent per step. The
    // clamp keeps a long step from overshooting the target.
    lerpCameraX += Mathf::Clamp01(8.0f * dt) * (m.tilt * 0.24f - lerpCameraX);
    if (gameCamera) gameCamera->Translate({-lerpCameraX * 0.8f, 0.0f, 0.0f});
    if (checkSides && currentPlayerState != PlayerState::SuperBoost && playerTransform) {
        if (movingLeft)
            CheckLeft(playerTransform->GetPosition());
        else
            CheckRight(playerTransform->GetPosition());
    }
    GameObject* shadow = playerShadow.Get();
    if (!shadow || !playerTransform) return;
    const Vector3 at = playerTransform->GetPosition();
    RayHit hit;
    Transform& t = shadow->GetTransform();
    // The ray starts RayHeight above the pet so that ground level with its feet, or a little above
    // them, is still hit.
    if (Physics::Raycast(at + Vector3{0.0f, RayHeight, 0.0f}, Vector3::down(), hit, 100.0f,
                         CollisionLayers::ShadowCollisionMask)) {
        t.SetPosition(hit.point + Vector3{0.0f, 0.01f, 0.0f});
        // Distance minus RayHeight is the pet's height over the ground, and the added 1 gives the
        // plain scale when it stands there. At 0.5 units up the shadow is 1.5 times its base size.
        t.localScale = shadowScale * (hit.distance - RayHeight + 1.0f);
        t.SetRotation(UpTo(hit.normal));
    } else {
        t.SetPosition({at.x, 0.0f, at.z});
    }
}

void GamePlayer::CellAdvance() {
    CsDashmere* controller = dashmereClass.Get();
    std::shared_ptr<stCell>& current = TempData::playerCurrentCell;
    // The excess is carried into the next cell so that no progress is lost: a timer of 1.03
    // becomes 0.03. That 0.03 is also stored as playerTimerOnChange, which lets a corner curve
    // start at exactly 0.
    if (TempData::playerTimer >= 1.0f && current) {
        doOnceCorner = false;
        portalTurn = false;
        TempData::AddDistanceToRun(25);
        ChallengeManager::UpdateChallenge(ChallengeType::Distance, 40);
        TempData::playerTimer -= 1.0f;
        playerTimerOnChange = TempData::playerTimer;
        // The heading of the cell being left has to be stored before current is replaced, because
        // the corner code measures its turn from it.
        playerPreviousCellDirection = current->cellDirection;
        // The next cell is the neighbour in the direction this cell leads out, which for a turned
        // corner is the direction ConvertCornerToNewDirection wrote. A missing link or an expired
        // cell gives null and drops into the restart below.
        std::weak_ptr<stCell>* link = current->NeighbourOn(current->cellDirection);
        current = link ? link->lock() : nullptr;
        // The dog show's finish line: a straight of art variation 2.
        if (current && current->cellSubTheme == enCellSubTheme::CupContest && current->cellType == EnCellType::Run &&
            current->TileDefinition && current->TileDefinition->variation == 2) {
            EndGallowin();
            return;
        }
    }
    // With no cell to stand on, the run continues from the first cell in the list, heading north.
    // An empty list leaves the cell null, and PlaceAlongCell then keeps the last position.
    if (!current) {
        if (controller && !controller->cells.empty()) current = controller->cells.front();
        playerDirection = enCellDir::North;
        return;
    }
    current->visited = true;
    // The show's closing cinematic belongs to test play; in the game the show ends on its
    // transition cell.
    if (current->cellSubTheme == enCellSubTheme::CupContest && current->cellType == EnCellType::AreaTransition &&
        TempData::playerTimer > 0.9f) {
        EndGallowin();
        return;
    }
    // Turns once per corner: the conversion makes both directions equal, so the test fails on
    // later frames.
    if (IsCorner(*current) && playerDirection != current->cellDirection)
        ConvertCornerToNewDirection(current->cellType == EnCellType::CornerLeft);
}

// Computes the position on the course from the cell and playerTimer alone, without adding to the
// previous position, so errors cannot pile up. Corners and turned portals follow a curve, and
// other cells a straight line through their centre.
void GamePlayer::PlaceAlongCell() {
    const std::shared_ptr<stCell>& cell = TempData::playerCurrentCell;
    if (!cell) return;
    position = cell->cellPosition;
    const float t = TempData::playerTimer;
    if (IsCorner(*cell) && playerDirection == cell->cellDirection) {
        position = cell->cellPosition + CornerBezier(Mathf::Clamp01(t - playerTimerOnChange));
        yRotation = CornerHeading(t);
        return;
    }
    if (cell->cellType == EnCellType::Portal && playerMovement) {
        const float progress = t - playerTimerOnChange;
        // A portal turns the pet only in the middle half of the cell and only when its lane target
        // is off centre. The lane picked before entering decides the side, as OnSwipe ignores
        // gestures on portal cells. doOnceCorner limits this to one turn until CellAdvance resets
        // it.
        if (progress >= 0.25f && progress <= 0.75f && playerMovement->targetTilt != 0.0f) {
            if (!doOnceCorner) {
                ConvertCornerToNewDirection(playerMovement->targetTilt < -1.0f);
                // The heading changed inside this sub-step: the curve starts from the lane now.
                newDirection = playerDirection;
                curveTiltStart = playerMovement->targetTilt;
                if (CsDashmere* controller = dashmereClass.Get()) controller->TurnPortalCorner();
                doOnceCorner = true;
                portalTurn = true;
            }
        }
        if (portalTurn) {
            // Stretches progress 0.25 to 0.75 over the whole curve: 0.25 gives 0, 0.5 gives 0.5
            // and 0.75 gives 1.
            const float s = (progress - 0.25f) * 2.0f;
            position = cell->cellPosition + CornerBezier(Mathf::Clamp01(s));
            // Past the turn the pet runs straight on along its new heading to the cell's end.
            if (s > 1.0f) position += Vec3Forward() * ((progress - 0.75f) * CellLength);
            yRotation = CornerHeading(s);
            return;
        }
    }
    // Offset from the cell's centre along the heading: half a cell behind it at t = 0, on it at
    // 0.5 and half a cell past it at 1.
    float a = t * CellLength - HalfCell;
    if (cell->cellSubTheme == enCellSubTheme::CupContest) {
        if (cell->cellType == EnCellType::AreaTransition) {
            // Past 0.9 of it the show ends, once the frame's steps are done (CellAdvance).
            position = Vector3::Lerp(CornerStartPoint() + cell->cellPosition, cell->cellPosition, Mathf::Clamp01(t));
            return;
        }
        // The start cell runs short and quick; the one after it picks up the remainder at the same
        // pace, and every later cell runs at the normal one.
        const bool start = cell->cellType == EnCellType::StartTile;
        const std::shared_ptr<stCell> previous = start ? nullptr : cell->Previous();
        const bool afterStart = previous && previous->cellType == EnCellType::StartTile;
        // Both formulas move 24.21 units per unit of t, so the pace on the ground does not change
        // between the two cells. At t = StartTimer the pet stands HalfCell beyond the start cell's
        // centre.
        if (start)
            a = (t - StartTimer) * 24.21f + HalfCell;
        else if (afterStart)
            a = t * 24.21f + 35.648f - CellLength;
        const float pace = start ? 1.5f : 1.0f;
        // Set only when it differs, which spares the animation driver an update at each sub-step.
        // The cell after the start is left out and so keeps the start cell's pace.
        if (!afterStart && updateTimeMultiplier != pace) SetPlayerUpdateTimeMultiplier(pace);
    }
    switch (playerDirection) {
        case enCellDir::East: position.x += a; break;
        case enCellDir::South: position.z -= a; break;
        case enCellDir::West: position.x -= a; break;
        default: position.z += a; break;
    }
}

// --- Corners --------------------------------------------------------------------------------------

void GamePlayer::ConvertCornerToNewDirection(bool isLeft) {
    // The turn is taken from the heading of the previous cell, so without one there is nothing to
    // turn from. Writing the result into the cell as well makes CellAdvance leave by the new side
    // and makes PlaceAlongCell choose the curve.
    if (playerPreviousCellDirection == enCellDir::None) return;
    const enCellDir turned = isLeft ? TurnLeft(playerPreviousCellDirection) : TurnRight(playerPreviousCellDirection);
    playerDirection = turned;
    if (const std::shared_ptr<stCell>& cell = TempData::playerCurrentCell) cell->cellDirection = turned;
}

// Entry point relative to the cell's centre: back towards the side the pet came from and shifted
// to its lane. A positive lane offset lies to the right of travel, so heading north it is +x and
// heading east it is -z. A portal turn begins 11.4975 units nearer the centre.
Vector3 GamePlayer::CornerStartPoint() const {
    const float h = HalfCell;
    const float o = portalTurn ? 11.4975f : 0.0f;
    switch (playerPreviousCellDirection) {
        case enCellDir::North: return {curveTiltStart, 0.0f, o - h};
        case enCellDir::East: return {o - h, 0.0f, -curveTiltStart};
        case enCellDir::South: return {-curveTiltStart, 0.0f, h - o};
        case enCellDir::West: return {h - o, 0.0f, curveTiltStart};
        default: return Vector3::zero();
    }
}

// Pulls the curve to the inside of the turn. Entering north and leaving west gives (-1.5, 0,
// -1.5), which is 1.5 short of the centre and 1.5 towards the exit.
Vector3 GamePlayer::CornerControlPoint() const {
    const enCellDir d = playerDirection;
    switch (playerPreviousCellDirection) {
        case enCellDir::North: return {d == enCellDir::West ? -1.5f : 1.5f, 0.0f, -1.5f};
        case enCellDir::East: return {-1.5f, 0.0f, d == enCellDir::South ? -1.5f : 1.5f};
        case enCellDir::South: return {d == enCellDir::West ? -1.5f : 1.5f, 0.0f, 1.5f};
        case enCellDir::West: return {1.5f, 0.0f, d == enCellDir::South ? -1.5f : 1.5f};
        default: return Vector3::zero();
    }
}

// Exit point on the side the pet now faces. Unlike the start it carries no lane offset, so the
// curve runs out on the centre line; a portal turn ends 9.9975 units sooner.
Vector3 GamePlayer::CornerEndPoint() const {
    const float h = HalfCell;
    const float e = portalTurn ? 9.9975f : 0.0f;
    switch (playerDirection) {
        case enCellDir::North: return {0.0f, 0.0f, h - e};
        case enCellDir::East: return {h - e, 0.0f, 0.0f};
        case enCellDir::South: return {0.0f, 0.0f, e - h};
        case enCellDir::West: return {e - h, 0.0f, 0.0f};
        default: return Vector3::zero();
    }
}

Vector3 GamePlayer::CornerBezier(float delta) const {
    const Vector3 a = CornerStartPoint(), b = CornerControlPoint(), c = CornerEndPoint();
    return Vector3::Lerp(Vector3::Lerp(a, b, delta), Vector3::Lerp(b, c, delta), delta);
}

float GamePlayer::CornerHeading(float s) const {
    float start = DirectionAngle(playerPreviousCellDirection);
    const std::shared_ptr<stCell>& cell = TempData::playerCurrentCell;
    float end = DirectionAngle(cell ? cell->cellDirection : playerDirection);
    // North is 0 and west is 270, so plain interpolation between them would swing the pet 270
    // degrees the long way round. Using -90 for west keeps it a quarter turn: north to west is at
    // -45 halfway.
    if (start == 0.0f && end == 270.0f) end = -90.0f;
    if (start == 270.0f && end == 0.0f) start = -90.0f;
    return start + Mathf::Clamp01(s) * (end - start);
}

// --- Gestures -------------------------------------------------------------------------------------

void GamePlayer::OnSwipe(InputManager*, Swipe::SwipeDirection direction) {
    if (TempData::gameState != GameState::Playing || currentPlayerState == PlayerState::Dead || TempData::isPaused)
        return;
    if (!playerMovement) return;
    PlayerMovement& m = *playerMovement;
    m.twistLaneChange = false;
    // While the run tutorial is not done, the tile under the pet decides which gestures count.
    PlayerTutorial::Permissions allowed{true, true, true, true};
    if (!SaveData::CompletedTutorial()) allowed = tutorial->TutorialCheck();
    const bool canLeft = allowed.left, canRight = allowed.right, canJump = allowed.jump, canSlide = allowed.slide;
    const std::shared_ptr<stCell>& cell = TempData::playerCurrentCell;
    // On a portal, in a pipe or on a slide all gestures are ignored, lane changes included.
    if ((cell && cell->cellType == EnCellType::Portal) || InPipe || OnSlide) return;
    const bool sideways = direction == Swipe::SwipeDirection::Left || direction == Swipe::SwipeDirection::Right;
    if (sideways && ((direction == Swipe::SwipeDirection::Left && canLeft) ||
                     (direction == Swipe::SwipeDirection::Right && canRight))) {
        const bool left = direction == Swipe::SwipeDirection::Left;
        checkSides = true;
        movingLeft = left;
        // One swipe shifts the target by one LaneOffset, so the three lanes are at minus one, zero
        // and plus one of it. Swiping left from the left lane gives minus two, which the test
        // below answers with a stumble.
        m.targetTilt += left ? -PlayerMovement::LaneOffset : PlayerMovement::LaneOffset;
        if (playerAnim) playerAnim->ChangeLane(left, IsOnGround());
        TempData::currentTimeInSingleLane = 0.0f;
        TutorialSwipe(direction);
        if (m.targetTilt < -PlayerMovement::LaneOffset || m.targetTilt > PlayerMovement::LaneOffset)
            Stumble(movingLeft, true);
    }
    // While more than 2 seconds of super boost remain, lane changes above still work but slides
    // and jumps do not.
    if (TempData::superBoostTime > 2.0f) return;
    if (direction == Swipe::SwipeDirection::Down && canSlide) {
        m.OnSlide(playerAnim.get(), false);
        TutorialSwipe(direction);
    }
    if (direction == Swipe::SwipeDirection::Up && canJump) {
        OnJump();
        TutorialSwipe(direction);
    }
}

void GamePlayer::OnDoubleTap(InputManager*, Touch) {
    if (TempData::gameState != GameState::Playing || TempData::isPaused || TempData::invincibilityCooldown > 0.0f) return;
    if (const std::shared_ptr<stCell>& cell = TempData::playerCurrentCell;
        cell && cell->cellSubTheme == enCellSubTheme::MinecartMinigame)
        return;
    if (TempData::distanceThisRun <= 5 || TempData::invincibilityTimeRemaining > 0.0f || TempData::superBoostTime > 0.0f ||
        currentPlayerState == PlayerState::Dead || SaveData::Shields() <= 0 || !SaveData::CompletedTutorial())
        return;
    // A shield is deducted only after all the refusals above, so a tap that is turned down costs
    // nothing.
    SaveData::SetShields(SaveData::Shields() - 1);
    powerups->StartShield();
}

// Needs the power-up's permission as well as an unused second jump; OnJump spends it and
// OnJumpLanded restores it.
bool GamePlayer::DoubleJumpAvailable() const { return powerups->canDoubleJump && canDoubleJump; }

void GamePlayer::OnJump() {
    if (!playerMovement) return;
    PlayerMovement& m = *playerMovement;
    const bool onGround = IsOnGround();
    // A swipe in the air without a second jump is not lost if the pet is already falling: it is
    // queued, and OnJumpLanded performs it if landing comes before it expires. While still rising
    // it is dropped. In the cart, an air time begun by a jump of strength below 0.5 queues nothing
    // either.
    if (!onGround && !DoubleJumpAvailable()) {
        const bool cartHop = dynamic_cast<CartPlayerAnimations*>(playerAnim.get()) && initialJumpForce < 0.5f;
        if (!cartHop && m.playerJumpVelocity < 0.0f) {
            TempData::currentTimeWithoutJumping = 0.0f;
            actionQueue.push_back({QueueableAction::QueueableActionType::JUMP, TempData::time});
        }
        return;
    }
    if (initialJumpForce >= 0.5f) TempData::currentTimeWithoutJumping = 0.0f;
    if (onGround) {
        ApplyJumpForce(false, TempData::currentSubTheme == enCellSubTheme::CupContest ? 0.9f : 1.0f);
    } else {
        ApplyJumpForce(true, 1.0f);
        canDoubleJump = false;
    }
    if (gameCamera) gameCamera->jumpUp = true;
}

void GamePlayer::ApplyJumpForce(bool doubleJump, float jumpMod) {
    if (!playerMovement) return;
    PlayerMovement& m = *playerMovement;
    initialJumpForce = jumpMod;
    // Taking the larger value means a jump never weakens a faster rise: with an upward speed of
    // JumpForce, a jump of strength 0.9 changes nothing. Clearing playerSlide ends a slide in
    // progress.
    m.playerJumpVelocity = std::max(m.playerJumpVelocity, jumpMod * PlayerMovement::JumpForce);
    m.playerSlide = 0.0f;
    if (!playerAnim) return;
    if (doubleJump)
        playerAnim->DoubleJump();
    else {
        playerAnim->Jump(jumpMod);
        Mission::AddProgressToMissions(MissionType::Jumps, 1.0f);
        if (SaveData::CurrentCharacter() == static_cast<int>(Characters::Rabbit))
            Mission::AddProgressToMissions(MissionType::JumpsRabbit, 1.0f);
    }
}

// Handles a landing in a fixed order: restore the second jump, then a queued jump, then spring and
// water, and last the landing sound.
void GamePlayer::OnJumpLanded(Transform* ground, const RayHit& hit) {
    canDoubleJump = true;
    if (currentPlayerState != PlayerState::Dead && playerAnim) playerAnim->JumpLand();
    // Searches from the newest entry and uses up one queued jump. The return then skips the
    // spring, water and sound handling, since the pet is already leaving the ground again.
    for (std::size_t i = actionQueue.size(); i-- > 0;) {
        if (actionQueue[i].Type != QueueableAction::QueueableActionType::JUMP) continue;
        actionQueue.erase(actionQueue.begin() + static_cast<std::ptrdiff_t>(i));
        ApplyJumpForce(false, 1.0f);
        return;
    }
    if (ground && ground->gameObject().CompareTag("Spring")) collisions->UseSpring();
    if (WaterLanding(ground, hit)) return;
    if (currentPlayerState == PlayerState::Dead) {
        canJumpLand = false;
        return;
    }
    // The flag is cleared below after use, so the sound is not repeated until something sets it
    // again.
    if (canJumpLand && playerAnim) playerAnim->JumpLandNoise();
    canJumpLand = false;
}

// Returns true when the landing ended in the water, which tells OnJumpLanded to do nothing more. A
// super-boosting or waterproof pet lands there as on other ground.
bool GamePlayer::WaterLanding(Transform* ground, const RayHit& hit) {
    if (!ground || !ground->gameObject().CompareTag("Water") || currentPlayerState == PlayerState::SuperBoost || waterproof)
        return false;
    // The swim animation is chosen first so that it is already in place when KillPlayer runs.
    collisions->deathAnim = HXObstacleDefinition::AnimationType::Swim;
    if (GameObject* shadow = playerShadow.Get()) shadow->SetActive(false);
    collisions->KillPlayer(false);
    for (const Ref<ParticleSystem>& splash : splashParticles) {
        if (ParticleSystem* effect = splash.Get()) {
            effect->transform().SetPosition(hit.point);
            effect->Play();
        }
    }
    canJumpLand = false;
    return true;
}

// Besides answering, this refreshes OnSlide, the flag that makes OnSwipe ignore gestures. With no
// ground under the ray it returns early and OnSlide keeps its last value. Slides and hills both
// answer true, but only slides set the flag.
bool GamePlayer::ShouldInstaDrop() {
    if (!playerMovement || !playerMovement->groundRayCastHitTransform) return false;
    OnSlide = false;
    const GameObject& ground = playerMovement->groundRayCastHitTransform->gameObject();
    if (ground.CompareTag("Slide")) {
        OnSlide = true;
        return true;
    }
    return ground.CompareTag("Hill");
}

// Slopes get a wider tolerance: a ray distance of 0.6 counts as grounded on a slide or hill but as
// airborne elsewhere. Before a run has built the movement object the pet counts as grounded.
bool GamePlayer::IsOnGround() const {
    if (!playerMovement) return true;
    const Transform* ground = playerMovement->groundRayCastHitTransform;
    const bool drop = ground && (ground->gameObject().CompareTag("Slide") || ground->gameObject().CompareTag("Hill"));
    return playerMovement->groundRayCast.distance <= (drop ? 0.75f : 0.56f);
}

// Sets the stumble to full strength, also when one is already running, so a second hit starts the
// time over. SpeedStep slows the pet for as long as the value is above 0.
void GamePlayer::Stumble(bool leftOrRight, bool playAnim) {
    stumbleRot = 0.0f;
    if (playAnim && playerAnim) playerAnim->Stumble(leftOrRight);
    stumble = 1.0f;
}

void GamePlayer::UpdateStumble() {
    if (stumble <= 0.0f) return;
    const float dt = TempData::deltaTime;
    // Drains 2 per second at a multiplier of 1, so a stumble lasts half a second. The shake range
    // below shrinks with it, from 3 degrees either way down to 1.5 at the halfway point.
    stumble = std::max(0.0f, stumble - dt * updateTimeMultiplier * 2.0f);
    const float r = Random::Range(-3.0f * stumble, 3.0f * stumble);
    stumbleRot = (r - stumbleRot) * Mathf::Clamp01(15.0f * dt);
    CsDashmere* controller = dashmereClass.Get();
    if (VirtualCamera* camera = controller ? controller->gameCamera.Get() : nullptr)
        camera->transform().Rotate({0.0f, stumbleRot, 0.0f}, true);
}

void GamePlayer::UpdateResurrectionTimer() { resurrection->UpdateResurrectionTimers(TempData::deltaTime); }

// --- Super boost ----------------------------------------------------------------------------------

void GamePlayer::RestartSuperBoostRoutine() {
    CsDashmere* controller = dashmereClass.Get();
    Component* host = controller ? static_cast<Component*>(controller) : this;
    // The earlier countdown must stop first, or two routines would both subtract from
    // superBoostTime and the boost would run out at double speed.
    if (superBoostRoutine) host->StopRoutine(superBoostRoutine);
    superBoostRoutine = host->StartRoutine(SuperBoostEnd());
}

// A handle of 0 means that no routine is running. The host is chosen by the same rule as when the
// routine was started, since it is the host that stops it.
void GamePlayer::StopRunRoutines() {
    if (!superBoostRoutine) return;
    CsDashmere* controller = dashmereClass.Get();
    Component* host = controller ? static_cast<Component*>(controller) : this;
    host->StopRoutine(superBoostRoutine);
    superBoostRoutine = 0;
}

// Counts the boost down in two phases, standing still while paused. A boost of 15 seconds spends
// 13 in the first; at 2 seconds left the flight ends with a jump, and the state returns to Running
// at 0. The loops touch only TempData, and the player is looked up again after them because it may
// be gone by then.
Routine GamePlayer::SuperBoostEnd() {
    Ref<GamePlayer> self(this);
    while (TempData::superBoostTime > 2.0f) {
        if (!TempData::isPaused) TempData::superBoostTime -= TempData::deltaTime;
        co_await GameConstants::WaitTimers::waitForEndFrame;
    }
    if (GamePlayer* player = self.Get(); player && player->currentPlayerState == PlayerState::SuperBoost) {
        GameAudioController::StopHeadStart();
        if (player->playerAnim) player->playerAnim->EndBoost();
        player->OnJump();
    }
    while (TempData::superBoostTime > 0.0f) {
        if (!TempData::isPaused) TempData::superBoostTime -= TempData::deltaTime;
        co_await GameConstants::WaitTimers::waitForEndFrame;
    }
    if (GamePlayer* player = self.Get()) {
        player->currentPlayerState = PlayerState::Running;
        player->superBoostRoutine = 0;
    }
}

// --- Mine-cart ride -------------------------------------------------------------------------------

Component& GamePlayer::RoutineHost() {
    // Routines are started and stopped through this one choice of host: the run controller if
    // there is one, otherwise this component.
    CsDashmere* controller = dashmereClass.Get();
    return controller ? static_cast<Component&>(*controller) : static_cast<Component&>(*this);
}

void GamePlayer::SubscribeSwipe(bool on) {
    InputManager* input = inputManager.Get();
    if (!input) return;
    const auto handler = InputManager::SwipeEvents::Of<&GamePlayer::OnSwipe>(this);
    // Removing before adding keeps the handler registered once, even when swipes are switched on
    // twice in a row. The subscribed flag is left alone, since it records what Start did.
    input->touchSwipe.Remove(handler);
    if (on) input->touchSwipe.Add(handler);
}

void GamePlayer::ResetCartPosition() {
    if (GameObject* cart = dummyCart.Get()) {
        // The tween has to stop before the cart is parked, or it would go on moving the cart away
        // from there.
        Tweens::Stop(cart);
        cart->GetTransform().SetPosition(CartParking);
    }
}

void GamePlayer::StopMinecartRoutines() {
    Component& host = RoutineHost();
    if (jumpInRoutine) host.StopRoutine(jumpInRoutine);
    if (cartCleanUpRoutine) host.StopRoutine(cartCleanUpRoutine);
    jumpInRoutine = cartCleanUpRoutine = 0;
    // Boarding switches swipes off and back on only at its end, so cutting it short has to restore
    // them here.
    if (inputManager && subscribed) SubscribeSwipe(true);
    ResetCartPosition();
}

// Costume 0 is on foot, any other is the cart. The costume value changes at once, but on boarding
// the model follows only when JumpInRoutine ends; leaving the cart loads the on-foot model
// straight away.
void GamePlayer::SwapCharacterModel(int variation) {
    if (variation == TempData::currentCharacterCostume) return;
    TempData::currentCharacterCostume = variation;
    Component& host = RoutineHost();
    if (variation != 0) {
        if (TempData::invincibilityTimeRemaining > 0.0f) TempData::invincibilityTimeRemaining = 0.01f;
        if (jumpInRoutine) host.StopRoutine(jumpInRoutine);
        jumpInRoutine = host.StartRoutine(JumpInRoutine());
        return;
    }
    // Leaving while still boarding: the boarding stops where it is.
    if (jumpInRoutine) {
        host.StopRoutine(jumpInRoutine);
        jumpInRoutine = 0;
        if (subscribed) SubscribeSwipe(true);
    }
    DestroyAndLoadCharacter(0);
    // The driver is built for whatever model is held at this moment. If the on-foot model arrives
    // later, the load callback builds another for it.
    playerAnim = std::make_unique<PlayerAnimation>(playerObject.Get(), basket.Get(), dashmereClass.Get());
    playerAnim->UpdateAnimationSpeeds(updateTimeMultiplier);
    // Leaves the empty cart where the pet jumps out; CartCleanUpRoutine parks it a second later.
    if (GameObject* cart = dummyCart.Get()) cart->GetTransform().SetPosition(position);
    if (cartCleanUpRoutine) host.StopRoutine(cartCleanUpRoutine);
    cartCleanUpRoutine = host.StartRoutine(CartCleanUpRoutine());
    ApplyJumpForce(true, 1.5f);
    Host().SetMinecartBar(true);
}

Routine GamePlayer::JumpInRoutine() {
    Ref<GamePlayer> self(this);
    SubscribeSwipe(false);
    if (playerMovement) playerMovement->targetTilt = 0.0f;
    // Boarding waits for any resurrection to finish and for the pet to be nearly on the ground.
    // After each wait the handle is tested before members are used, because the player may have
    // been destroyed in between.
    while (TempData::isResurrectionActive || position.y >= 0.1f) {
        co_await NextFrame();
        if (!self) co_return;
    }
    float counter = 0.0f;
    ApplyJumpForce(true, 1.5f);
    Host().ShowRunDisplay(false);
    if (GameObject* cart = dummyCart.Get()) {
        cart->GetTransform().SetPosition(position + Vector3{0.0f, 0.0f, -15.0f});
        TweenArgs args;
        // The cart arrives 0.2 seconds before the boarding time is up. It aims at where the pet
        // will be: speed in cells per second, times the duration, times the length of a cell.
        args.time = JumpInLength - 0.2f;
        Tweens::MoveTo(cart, position + Vector3{0.0f, 0.0f, TempData::playerRunSpeed * JumpInLength * CellLength}, args);
    }
    // Leaving the Playing state also ends this wait, and the boarding is then completed at once.
    while (TempData::gameState == GameState::Playing && counter <= JumpInLength) {
        counter += TempData::deltaTime;
        if (counter > JumpInLength) break;
        co_await NextFrame();
        if (!self) co_return;
    }
    // Cleared before the remaining work, so that SwapCharacterModel and StopMinecartRoutines no
    // longer treat the boarding as running.
    jumpInRoutine = 0;
    ResetCartPosition();
    DestroyAndLoadCharacter(1);
    Host().ShowRunDisplay(true);
    SubscribeSwipe(true);
    playerAnim = MakeCartAnimations(playerObject.Get());
    playerAnim->UpdateAnimationSpeeds(updateTimeMultiplier);
    // Raising previousRunSpeed too makes the higher speed last, as the next SpeedStep works
    // playerRunSpeed out again from it.
    if (TempData::playerRunSpeed < MinCartSpeed) TempData::previousRunSpeed = TempData::playerRunSpeed = MinCartSpeed;
    Host().SetMinecartBar(false);
    PoolingManager::NukeSpecific("WildWest/WW_");
}

// The emptied cart is parked after the first wait, and the pooled scenery is dropped only after
// the second. The handle is tested after each wait, before members are touched.
Routine GamePlayer::CartCleanUpRoutine() {
    Ref<GamePlayer> self(this);
    co_await GameConstants::WaitTimers::waitForOneSecond;
    if (!self) co_return;
    ResetCartPosition();
    co_await GameConstants::WaitTimers::waitForFive;
    if (!self) co_return;
    cartCleanUpRoutine = 0;
    PoolingManager::NukeSpecific("/WW_");
    PoolingManager::NukeSpecific("/MC_");
}

std::unique_ptr<CartPlayerAnimations> GamePlayer::MakeCartAnimations(GameObject* rider) {
    auto driver = std::make_unique<CartPlayerAnimations>(rider);
    // The cart hops on a lane change.
    Ref<GamePlayer> self(this);
    // The driver passes strength first and the double-jump flag second, the reverse of
    // ApplyJumpForce. The player is looked up at each call instead of being held as a plain
    // pointer.
    driver->requestJump = [self](float jumpMod, bool doubleJump) {
        if (GamePlayer* player = self.Get()) player->ApplyJumpForce(doubleJump, jumpMod);
    };
    return driver;
}

// Despite its name, this switches the old model off and does not destroy it. The new one is
// requested at the pet's present position, and without a table entry the current model simply
// stays.
void GamePlayer::DestroyAndLoadCharacter(int variation) {
    const VornCharaceBikeManager* table = characterBikeManager.Get();
    const VornCharacterAssetData* entry = table ? table->GetCharacter(CheckedCurrentPet(), variation) : nullptr;
    if (!entry) {
        Log::Warning("GamePlayer: no model table entry for variation " + std::to_string(variation));
        return;
    }
    // A counter of its own, separate from modelGeneration: of several costume requests only the
    // latest may replace the model, and earlier ones are recycled on arrival.
    const std::uint64_t generation = ++costumeGeneration;
    Ref<GamePlayer> self(this);
    const std::string path = entry->path;
    PoolingManager::Create(path, playerTransform ? playerTransform->GetPosition() : position, Quaternion::identity(),
                           [self, generation, path](GameObject& model) {
                               GamePlayer* player = self.Get();
                               if (!player || generation != player->costumeGeneration) return PoolingManager::Recycle(&model);
                               GameObject* old = player->playerObject.Get();
                               if (old && old != &model) old->SetActive(false);
                               player->playerTransform = &model.GetTransform();
                               player->playerObject = &model;
                               player->previousPath = path;
                               model.SetActive(true);
                               // A driver made before the model arrived still points at the old one.
                               if (player->playerAnim && old && old != &model) {
                                   if (dynamic_cast<CartPlayerAnimations*>(player->playerAnim.get()))
                                       player->playerAnim = player->MakeCartAnimations(&model);
                                   else
                                       player->playerAnim = std::make_unique<PlayerAnimation>(&model, player->basket.Get(),
                                                                                             player->dashmereClass.Get());
                                   player->playerAnim->UpdateAnimationSpeeds(player->updateTimeMultiplier);
                               }
                           });
}

// The pitch may come as 0 to 360 degrees, so 350 is treated like -10 and gives the second pose, 20
// gives the first, and 0 gives the level one.
GamePlayer::HillCamera GamePlayer::HillCameraFor(float e) {
    if (e >= 0.5f && e < 180.0f) return {1.4f, 4.5f};
    if (e <= -0.5f || e >= 180.0f) return {0.5f, 3.5f};
    return {0.89f, 4.0f};
}

void GamePlayer::UpdateMinecartHillCamera() {
    if (!playerTransform) return;
    HillCamera pose = HillCameraFor(0.0f);
    RayHit hit;
    if (Physics::Raycast(playerTransform->GetPosition() + Vector3{0.0f, 0.2f, 0.0f}, Vector3::down(), hit, 5.0f) &&
        hit.collider) {
        GameObject* hill = &hit.collider->gameObject();
        // The collider may belong to a child of the hill, so the parent's tag is tried as well. If
        // neither carries it, the level pose remains.
        if (!hill->CompareTag("Hill")) {
            Transform* parent = hill->GetTransform().parent();
            hill = parent && parent->gameObject().CompareTag("Hill") ? &parent->gameObject() : nullptr;
        }
        if (hill) {
            // Replaces the upright rotation that PositionStep wrote, so this has to run after the
            // frame's sub-steps, as PetUpdate arranges.
            playerTransform->SetRotation(hill->GetTransform().GetRotation());
            pose = HillCameraFor(hill->GetTransform().GetEulerAngles().x);
        }
    }
    if (csSmoothFollow* follow = cameraSmoothFollow.Get()) {
        follow->targetDistance = pose.distance;
        follow->height = pose.height;
    }
}

// --- Dog-show course ------------------------------------------------------------------------------

void GamePlayer::EndGallowin() {
    // CellAdvance can reach this from two places and on several frames. The flag, reset by
    // CreatePlayer, keeps the scale from growing again and the host from being told twice.
    if (gallowinEnded) return;
    gallowinEnded = true;
    // Undoes the shrink made in CreatePlayer: 0.8 times 1.25 is 1.
    if (TempData::currentSubTheme == enCellSubTheme::CupContest && playerTransform)
        playerTransform->localScale = playerTransform->localScale * 1.25f;
    collisions->ForceDeath(false);
    // The crash and the finish line both end here, so the end screen opens once a run.
    Host().DogShowEnded();
}
