#include "petcare/BallPlay.h"

#include <string>

#include "core/GameConstants.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Tweens.h"
#include "engine/VirtualCamera.h"
#include "frontend/GameAudioController.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"
#include "runner/SwipeInputButton.h"

namespace {
MenuPetCare* House() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager ? manager->menuPetCare.Get() : nullptr;
}

bool ActivityRunning() {
    MenuPetCare* house = House();
    return house && house->IsDoingPetCareAction();
}

using Anims = GameConstants::PetCareAnimations;

// Cross-faded, by name on the old animation set, in the idle state.
void PetClip(std::string_view clip) {
    if (MenuPetCare* house = House()) house->UpdatePetAnimation(clip, true, true, PetCareAnimationState::Idle, false);
}

void Play(PetCareSound sound) { GameAudioController::PlayPetCareSound(sound); }

TweenArgs Local(float time, Ease ease = Ease::Linear, float delay = 0.0f) {
    TweenArgs args;
    args.time = time;
    args.easeType = ease;
    args.delay = delay;
    args.isLocal = true;
    return args;
}

std::vector<Vector3> PathPoints(const std::vector<Ref<GameObject>>& path) {
    std::vector<Vector3> points;
    points.reserve(path.size());
    for (const auto& node : path)
        if (GameObject* go = node.Get()) points.push_back(go->GetTransform().GetPosition());
    return points;
}
}  // namespace

bool BallPlay::ButtonLive() const {
    SwipeInputButton* button = btnBall.Get();
    return button && button->gameObject().activeInHierarchy();
}

void BallPlay::OnSystemStart() {
    ballObjectStartPos = startPos;
    if (GameObject* b = ball.Get()) b->GetTransform().localPosition = startPos;
    SwipeInputButton* button = btnBall.Get();
    if (!button || listening) return;
    auto life = LifeToken();
    button->onPointerDown.Connect([this, life](const PointerEventData& e) {
        if (*life) OnBallDown(e);
    });
    button->onDrag.Connect([this, life](const PointerEventData& e, Vector2 p) {
        if (*life) OnBallDrag(e, p);
    });
    button->onPointerUp.Connect([this, life](const PointerEventData& e) {
        if (*life) OnBallUp(e);
    });
    button->onClick.Connect([this, life](const PointerEventData& e, bool dragged) {
        if (*life) OnBallClick(e, dragged);
    });
    listening = true;
}

void BallPlay::OnCharacterChange(Characters) {
    if (GameObject* holder = ballHolder.Get()) holder->GetTransform().localPosition = ballObjectStartPos;
    MenuPetCare* house = House();
    const bool dog = !house || house->ActivePetCategory == PetType::Dog;
    if (GameObject* d = dogBall.Get()) d->SetActive(dog);
    if (GameObject* c = catBall.Get()) c->SetActive(!dog);
    GameObject* shown = (dog ? dogBall : catBall).Get();
    ballAnim = shown ? shown->GetComponent<Animation>() : nullptr;
}

void BallPlay::OnBallDown(const PointerEventData& eventData) {
    if (eventData.pointerId != 0) return;
    if (GameObject* collider = ballHitCollider.Get()) collider->SetActive(true);
    direction = 0.0f;
    cachedLastTouchPos = Vector2{0, 0};
    if (cachedDragginBall != 0) StopRoutine(cachedDragginBall);
    cachedDragginBall = StartRoutine(WhileDragginBall());
}

void BallPlay::OnBallDrag(const PointerEventData& eventData, Vector2 point) {
    if (eventData.pointerId != 0 || ActivityRunning()) return;
    SwipeInputButton* button = btnBall.Get();
    if (!button || !button->isPressed) return;
    Camera* camera = TouchCamera(petCamera.Get());
    GameObject* holder = ballHolder.Get();
    if (!camera || !holder) return;
    const Ray ray = camera->ScreenPointToRay(Vector3{point.x, point.y, 0});
    if (cachedLastTouchPos.SqrMagnitude() < 1e-10f) cachedLastTouchPos = point;
    RayHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, DragReach, roomHitMask)) return;
    Transform& t = holder->GetTransform();
    t.SetPosition(hit.point);
    t.localPosition.z = HeldZ;
    t.localPosition.y += HeldLift;
    const Vector2 last = cachedLastTouchPos;
    direction = Mathf::Clamp(direction + (point.y * last.x - point.x * last.y) * 5e-4f, -MaxSpin, MaxSpin);
    cachedLastTouchPos = point;
}

void BallPlay::OnBallUp(const PointerEventData& eventData) {
    SwipeInputButton* button = btnBall.Get();
    if (eventData.pointerId != 0) {
        // Another finger lifted: the first one still holds the ball.
        if (button) button->isPressed = true;
        return;
    }
    if (GameObject* collider = ballHitCollider.Get()) collider->SetActive(false);
    if (cachedDragginBall != 0) StopRoutine(cachedDragginBall);
    cachedDragginBall = 0;
    direction = 0.0f;
    GameObject* holder = ballHolder.Get();
    const bool dragged = holder && holder->GetTransform().localPosition.z > startPos.z;
    if (ButtonLive() && dragged && !ActivityRunning()) {
        if (MenuPetCare* house = House()) house->TriggerPetAction(PetCareActionType::Ball);
        return;
    }
    if (holder) holder->GetTransform().localPosition = ballObjectStartPos;
}

void BallPlay::OnBallClick(const PointerEventData& eventData, bool) {
    if (eventData.pointerId != 0 || !ButtonLive() || ActivityRunning()) return;
    if (MenuPetCare* house = House()) house->TriggerPetAction(PetCareActionType::Ball);
}

Routine BallPlay::WhileDragginBall() {
    for (;;) {
        const float dt = TempData::deltaTime;
        direction = Mathf::MoveTowards(direction, 0.0f, SpinDecayPerSecond * dt);
        if (GameObject* holder = ballHolder.Get()) {
            Vector3 euler = holder->GetTransform().GetLocalEulerAngles();
            euler.z += -5.0f * direction * dt;
            holder->GetTransform().SetLocalEulerAngles(euler);
        }
        co_await NextFrame();
    }
}

void BallPlay::OnActionStarted() {
    MenuPetCare* house = House();
    if (house) house->ClearUI();
    if (VirtualCamera* camera = ballCam.Get()) camera->SetPriority(11);
    StartRoutine(PlayBallScene());
}

void BallPlay::OnActionEnd() {
    if (MenuPetCare* house = House(); house && SaveData::CompletedPetCareTutorial()) house->ResetUI();
    if (VirtualCamera* camera = ballCam.Get()) camera->SetPriority(-1);
    PetCareAction::OnActionEnd();
}

void BallPlay::PlayHearts(std::size_t index) {
    ParticleSystem* hearts = index < psLoveHearts.size() ? psLoveHearts[index].Get() : nullptr;
    if (!hearts) {
        Log::Warning("BallPlay: no heart effect " + std::to_string(index) + "; skipped");
        return;
    }
    hearts->gameObject().SetActive(true);
    hearts->Play();
}

Routine BallPlay::PlayBallScene() {
    MenuPetCare* house = House();
    const PetType type = house ? house->ActivePetCategory : PetType::Dog;
    GameObject* b = ball.Get();
    GameObject* pet = petHolder.Get();

    if (b) {
        TweenArgs flight;
        flight.time = 1.5f;
        Tweens::MoveAlongPath(b, PathPoints(ballPath), std::move(flight));
        Tweens::RotateTo(b, Vector3{0, 156, 0}, Local(0.5f, Ease::EaseOutSine));
        Tweens::RotateBy(b, Vector3{0, 1, 0}, Local(1.0f, Ease::EaseInOutSine, 0.5f));
    }
    Play(PetCareSound::BallFlick);
    PetClip(Anims::petMovingAnim);
    if (pet) {
        Tweens::MoveTo(pet, Vector3{5.01f, 0, -5.3f}, Local(1.0f));
        Tweens::RotateTo(pet, Vector3{0, 0, 0}, Local(0.75f, Ease::Linear, 0.75f));
    }
    co_await Seconds(0.6f);
    Play(PetCareSound::BallBounce1);
    co_await Seconds(0.6f);
    Play(PetCareSound::BallBounce2);
    co_await Seconds(0.3f);

    if (pet) {
        Tweens::Stop(pet);
        pet->GetTransform().localRotation = Quaternion::identity();
        const auto& dash = type == PetType::Dog ? petDogPath : type == PetType::Rabbit ? petRabbitPath : petCatPath;
        TweenArgs run;
        run.time = 2.0f;
        Tweens::MoveAlongPath(pet, PathPoints(dash), std::move(run));
    }
    PetClip(Anims::petMovingAnim);
    co_await Seconds(1.5f);
    if (type != PetType::Rabbit) co_await Seconds(0.5f);

    if (pet) Tweens::RotateTo(pet, Vector3{0, 156, 0}, Local(0.5f, Ease::EaseOutBack));
    co_await Seconds(0.5f);

    PetClip(Anims::petBallPlayAnim);
    if (b) {
        Tweens::Stop(b);
        b->GetTransform().SetPosition((pet ? pet->GetTransform().GetPosition() : Vector3{}) + Vector3{0, 0.12f, 0});
    }
    if (ballAnim) ballAnim->Play(Anims::petBallPlayAnim);
    co_await Seconds(0.5f);
    Play(PetCareSound::BallThrow);
    co_await Seconds(0.7f);
    Play(PetCareSound::BallBounce3);
    co_await Seconds(1.0f);
    Play(PetCareSound::BallThrow);
    co_await Seconds(0.7f);
    Play(PetCareSound::BallBounce1);
    PlayHearts(0);
    co_await Seconds(0.6f);
    PlayHearts(1);
    Play(PetCareSound::BallBounce2);
    co_await Seconds(0.5f);

    if (pet && (type == PetType::Cat || type == PetType::Lion || type == PetType::Duckling))
        Tweens::MoveTo(pet, Vector3{4.7f, 0, -0.5f}, Local(0.7f, Ease::EaseOutQuint));
    co_await Seconds(0.2f);
    PlayHearts(2);
    co_await Seconds(0.1f);
    Play(PetCareSound::BallBounce3);
    co_await Seconds(0.3f);
    Play(PetCareSound::BallBounce3);
    co_await Seconds(0.5f);

    if (ballAnim) ballAnim->Stop();
    GameObject* model = (catBall && catBall->activeSelf() ? catBall : dogBall).Get();
    if (b) b->GetTransform().localPosition = Vector3{5.085f, 0.27f, -1.297f};
    if (model) model->GetTransform().localPosition = Vector3{0, 0, 0};
    PetClip(Anims::petBallNudgeAnim);
    co_await Seconds(0.5f);

    if (VirtualCamera* camera = ballCam.Get()) camera->SetPriority(-1);
    Play(PetCareSound::BallBounce1);
    if (b) {
        Tweens::MoveTo(b, startPos, Local(1.0f));
        Tweens::RotateBy(b, Vector3{2, 0, 0}, Local(1.0f));
    }
    if (model) Tweens::RotateBy(model, Vector3{0, 44.0f / 360.0f, 0}, Local(1.0f));
    co_await Seconds(0.5f);

    if (pet) {
        Tweens::Stop(pet);
        Tweens::MoveTo(pet, Vector3{5.01f, 0, -3.2f}, Local(1.0f));
        pet->GetTransform().localRotation = Quaternion::Euler(0, 180, 0);
    }
    PetClip(Anims::petMovingAnim);
    co_await Seconds(1.0f);

    if (b) b->GetTransform().localRotation = Quaternion::Euler(0, 200, 0);
    if (model) model->GetTransform().localRotation = Quaternion::identity();
    Play(PetCareSound::Win);
    if ((house = House())) {
        house->DeActivateAction();
        house->ResetToDefaultAnimState();
    }
    co_await Seconds(0.5f);
}

void BallPlay::WriteShine(float amount) {
    for (Material* material : shineMaterial)
        if (material) material->SetFloat(shineProperty, amount);
}

void BallPlay::ShineObject() {
    TweenArgs args;
    args.time = ShineSeconds;
    args.onComplete = [this] { ResetShine(); };
    Tweens::Value(&gameObject(), 0.8f, 1.8f, std::move(args), [this](float v) { WriteShine(v); });
    if (!ballAnim) return;
    ballAnim->Play(squash);
    for (int i = 0; i < 3; ++i) ballAnim->PlayQueued(squash);
}

void BallPlay::ResetShine() { WriteShine(0.8f); }
