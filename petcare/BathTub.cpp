#include "petcare/BathTub.h"

#include <algorithm>
#include <limits>

#include "core/GameConstants.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/BoxCollider.h"
#include "engine/Device.h"
#include "engine/Physics.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "frontend/GameAudioController.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"

namespace {
MenuPetCare* House() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager ? manager->menuPetCare.Get() : nullptr;
}

bool Showing(const Ref<GameObject>& go) { return go && go->activeSelf(); }

void Play(PetCareSound sound) { GameAudioController::PlayPetCareSound(sound); }
void StopSound(PetCareSound sound) { GameAudioController::StopPetCareSound(sound); }

TweenArgs Linear(float seconds, bool local) {
    TweenArgs args;
    args.time = seconds;
    args.isLocal = local;
    return args;
}

TweenArgs AtSpeed(float speed, bool local) {
    TweenArgs args;
    args.speed = speed;
    args.isLocal = local;
    return args;
}

using Anim = GameConstants::PetCareAnimations;
constexpr std::string_view PetShowerClip = "Shower";

// Clips of the bath play on the old animation set unless said otherwise, in the idle state.
void PetClip(std::string_view clip, bool crossFade, bool oldSet = true) {
    if (MenuPetCare* house = House()) house->UpdatePetAnimation(clip, crossFade, oldSet, PetCareAnimationState::Idle, false);
}

constexpr float ShineLow = 0.46f;
constexpr float ShineHigh = 1.46f;
}  // namespace

float BathTub::ShownCleanliness(int showing, int total, float startLevel) {
    const float clean = total > 0 ? 1.0f - static_cast<float>(showing) / static_cast<float>(total) : 1.0f;
    return startLevel + (1.0f - startLevel) * clean;
}

float BathTub::SoapProgress(int raised, int total) {
    const float needed = SoapedShare * static_cast<float>(total);
    return needed > 0.0f ? std::clamp(static_cast<float>(raised) / needed, 0.0f, 1.0f) : 1.0f;
}

float BathTub::ShowerProgress(int showing, int atStart) {
    return atStart > 0 ? std::clamp(1.0f - static_cast<float>(showing) / static_cast<float>(atStart), 0.0f, 1.0f) : 1.0f;
}

void BathTub::ShowProgress(bool shown, float value) {
    if (Slider* bar = progress.Get()) {
        bar->gameObject().SetActive(shown);
        bar->SetValueWithoutNotify(value);
    }
}

int BathTub::ShowingBubbles() const {
    int n = 0;
    for (const auto& bubble : bubbleArray) n += Showing(bubble) ? 1 : 0;
    return n;
}

void BathTub::OnSystemStart() {
    PetCareAction::OnSystemStart();
    if (soapItemsHolder) originalSoapItemsPosition = soapItemsHolder->GetTransform().localPosition;
    if (soap) {
        originalSoapPosition = soap->GetTransform().localPosition;
        originalSoapRotation = soap->GetTransform().localRotation;
    }
    Refs::SetActive(showerHose, false);
    Refs::SetActive(btnShowerDrag, false);
    Refs::SetActive(btnSoapDrag, false);
    Refs::SetActive(showerWater, false);
    ShowProgress(false, 0.0f);
    if (btnBack) btnBack->onClick.Connect([this] { ExitButtonOnPress(); });
    if (btnBath) btnBath->onClick.Connect([this] { ActivateAction(); });
    if (btnShowerDrag) {
        btnShowerDrag->onPointerDown.Connect([this](const PointerEventData& e) { StartShower(e); });
        btnShowerDrag->onPointerUp.Connect([this](const PointerEventData& e) { ReleaseShower(&e); });
        btnShowerDrag->onDrag.Connect([this](const PointerEventData& e, Vector2 d) { MoveShower(e, d); });
    }
    if (btnSoapDrag) {
        btnSoapDrag->onPointerDown.Connect([this](const PointerEventData& e) { StartSoap(e); });
        btnSoapDrag->onPointerUp.Connect([this](const PointerEventData& e) { ReleaseSoap(e); });
        btnSoapDrag->onDrag.Connect([this](const PointerEventData& e, Vector2 d) { MoveSoap(e, d); });
    }
}

void BathTub::ActivateAction() {
    if (MenuPetCare* house = House()) house->TriggerPetAction(PetCareActionType::Bath);
}

bool BathTub::CanDoAction() { return PetCareAction::CanDoAction() && soapUpPetRoutine == 0 && showerRoutine == 0; }

bool BathTub::DidComplete() {
    const bool done = finishedWashing;
    finishedWashing = false;
    return done;
}

void BathTub::ShineObject() {
    if (!gameObject().activeInHierarchy()) return;
    TweenArgs args = Linear(ShineSeconds, false);
    args.onComplete = [this] { ResetShine(); };
    Tweens::Value(&gameObject(), ShineLow, ShineHigh, std::move(args), [this](float v) {
        for (Material* material : shineMaterial)
            if (material) material->SetFloat(shineProperty, v);
    });
}

void BathTub::ResetShine() {
    for (Material* material : shineMaterial)
        if (material) material->SetFloat(shineProperty, ShineLow);
}

void BathTub::ShineMaterial(Material* material, const char* property, float from, float to) {
    if (!material) return;
    TweenArgs args = Linear(ShineSeconds, false);
    args.onComplete = [material, property, to] { material->SetFloat(property, to); };
    Tweens::Value(&gameObject(), from, to, std::move(args),
                  [material, property](float v) { material->SetFloat(property, v); });
}

void BathTub::ManualSpawn() {
    SaveData::SetPetsDirtiness(0.0f);
    if (MenuPetCare* house = House()) house->SetPetDirtyLevel(SaveData::PetsDirtiness());
}

// ---- start and end ----

void BathTub::OnActionStarted() {
    PetCareAction::OnActionStarted();
    Refs::SetActive(btnBack, true);
    MenuPetCare* house = House();
    if (GameObject* holder = petHolder.Get()) {
        const PetType type = house ? house->ActivePetCategory : PetType::Dog;
        const bool dog = type == PetType::Dog;
        const float x = dog ? 18.1f : 18.475f;
        const float z = dog ? -0.19f : type == PetType::Rabbit ? -0.8f : -0.5f;
        Transform& t = holder->GetTransform();
        Tweens::Stop(holder);
        t.localScale = Vector3{1, 1, 1};
        t.localPosition = Vector3{x, 1.0f, 0.0f};
        Tweens::MoveTo(holder, Vector3{x, 0.33f, z}, Linear(0.5f, true));
    }
    if (bathCam) bathCam->SetPriority(11);
    if (soap) soap->GetTransform().localPosition = SoapStart;
    if (soapItemsHolder) soapItemsHolder->GetTransform().localPosition = SoapItemsStart;
    PetClip(Anim::petDangleToBath, false);
    if (house) house->ClearUI();
    soapPhaseRunning = true;
    soapUpPetRoutine = StartRoutine(WaitToSoapUpPet());
    Refs::SetActive(btnSoapDrag, true);
    for (const auto& bubble : bubbleArray)
        if (bubble)
            if (auto* box = bubble->GetComponent<BoxCollider>()) box->SetEnabled(true);
}

void BathTub::OnActionEnd() {
    PetCareAction::OnActionEnd();
    Refs::SetActive(soapBar, true);
    if (soapBar) Tweens::Stop(soapBar.Get());
    if (soap) {
        Tweens::Stop(soap.Get());
        soap->GetTransform().localPosition = originalSoapPosition;
        soap->GetTransform().SetRotation(originalSoapRotation);
    }
    if (soapItemsHolder) soapItemsHolder->GetTransform().localPosition = originalSoapItemsPosition;
    if (GameObject* holder = petHolder.Get()) {
        Tweens::Stop(holder);  // an early exit must not let the lowering move finish afterwards
        holder->GetTransform().localPosition = PetRest;
    }
    StopSound(PetCareSound::Bubbles);
    PetClip(Anim::petIdleAnim, false, false);
    activeBubbles = 0;
    ShowProgress(false, 0.0f);
    Refs::SetActive(showerWater, false);
    if (bathCam) bathCam->SetPriority(-1);
    soapUpPetRoutine = 0;
    showerRoutine = 0;
    soapPhaseRunning = false;
    showerPhaseRunning = false;
    if (MenuPetCare* house = House()) house->ResetUI();
}

void BathTub::ExitButtonOnPress() {
    for (const auto& bubble : bubbleArray) Refs::SetActive(bubble, false);
    StopSound(PetCareSound::Shower);
    Refs::SetActive(showerHose, false);
    Refs::SetActive(btnShowerDrag, false);
    Refs::SetActive(btnSoapDrag, false);
    HideHand();
    Refs::SetActive(btnBack, false);
    if (soapPhaseRunning) {
        if (btnSoapDrag) btnSoapDrag->isPressed = false;
        StopRoutine(soapUpPetRoutine);
        soapPhaseRunning = false;
        Refs::SetActive(soapBar, false);
        soapIsBeingHeld = false;
        StopSound(PetCareSound::Soap);
    }
    if (showerPhaseRunning) {
        StopRoutine(showerRoutine);
        showerPhaseRunning = false;
    }
    // The spray stops with its touch area gone.
    showerIsBeingHeld = false;
    if (showerParticle) showerParticle->Stop();
    Refs::SetActive(showerWater, false);
    ShowProgress(false, 0.0f);
    if (MenuPetCare* house = House()) house->DeActivateAction();
    PetClip(Anim::petIdleAnim, false, false);
}

// ---- the tutorial hand ----

void BathTub::ShowHand(Vector2 anchor) {
    GameObject* hand = tutorialHand.Get();
    if (!hand) return;
    Tweens::Stop(hand);
    if (auto* rect = hand->GetComponent<RectTransform>()) rect->SetAnchoredPosition(anchor);
    hand->SetActive(true);
    TweenArgs bob = Linear(2.0f, false);
    bob.loopType = LoopType::PingPong;
    bob.easeType = Ease::EaseInOutQuad;
    Vector3 target = hand->GetTransform().GetPosition();
    target.y = static_cast<float>(Device::ScreenHeight()) * 0.5f;
    Tweens::MoveTo(hand, target, std::move(bob));
}

void BathTub::HideHand() {
    if (GameObject* hand = tutorialHand.Get()) {
        Tweens::Stop(hand);
        hand->SetActive(false);
    }
}

// ---- the soap ----

bool BathTub::DragHit(Vector2 screenPoint, Vector3& point) const {
    Camera* camera = TouchCamera(petCamera.Get());
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay(Vector3{screenPoint.x, screenPoint.y, 0.0f});
    RayHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, DragReach, roomHitMask)) return false;
    point = hit.point;
    return true;
}

void BathTub::StartSoap(const PointerEventData& eventData) {
    if (SwipeInputButton::SingleFingerCheck(eventData)) return;
    Play(PetCareSound::Soap);
    soapIsBeingHeld = true;
    // A soap still sliding home from the last release stays under the finger now.
    if (soap) Tweens::Stop(soap.Get());
    if (soapBar) Tweens::RotateTo(soapBar.Get(), Vector3{90, 0, 0}, Linear(0.2f, false));
}

void BathTub::MoveSoap(const PointerEventData& eventData, Vector2) {
    if (SwipeInputButton::SingleFingerCheck(eventData)) return;
    if (!btnSoapDrag || !btnSoapDrag->isPressed || !soap) return;
    Vector3 point;
    if (!DragHit(eventData.position, point)) return;
    Transform& t = soap->GetTransform();
    t.SetPosition(point);
    t.localPosition.z = SoapHeldZ;
}

void BathTub::ReleaseSoap(const PointerEventData& eventData) {
    if (SwipeInputButton::SingleFingerCheck(eventData)) {
        if (btnSoapDrag) btnSoapDrag->isPressed = true;
        return;
    }
    StopSound(PetCareSound::Soap);
    soapIsBeingHeld = false;
    if (soap) Tweens::MoveTo(soap.Get(), SoapStart, AtSpeed(ReturnSpeed, true));
    if (soapBar) Tweens::RotateTo(soapBar.Get(), Vector3{0, 0, 0}, Linear(0.5f, false));
}

void BathTub::SoapSample() {
    if (soapIsBeingHeld) {
        HideHand();
        closestBubble = nullptr;
        if (soap) {
            const Vector3 at = soap->GetTransform().GetPosition();
            float best = SoapReach;
            for (const auto& bubble : bubbleArray) {
                if (!bubble || bubble->activeSelf()) continue;
                const float d = Vector3::Distance(bubble->GetTransform().GetPosition(), at);
                if (d < best) {
                    best = d;
                    closestBubble = bubble.Get();
                }
            }
        }
        lastHeldTime = TempData::time;
        if (GameObject* bubble = closestBubble.Get()) {
            bubble->SetActive(true);
            TweenArgs grow = Linear(0.2f, true);
            grow.easeType = Ease::EaseOutBack;
            Tweens::ScaleTo(bubble, Vector3{0.25f, 0.25f, 0.25f}, std::move(grow));
            ++activeBubbles;
            ShowProgress(true, SoapProgress(activeBubbles, static_cast<int>(bubbleArray.size())));
        }
    } else if (TempData::time - lastHeldTime > HesitationSeconds && !Showing(tutorialHand)) {
        ShowHand(Vector2{20.0f, -50.0f});
        ShineMaterial(matSoap, shineProperty, -0.7f, 0.4f);
        lastHeldTime = TempData::time;
    }
}

Routine BathTub::WaitToSoapUpPet() {
    Refs::SetActive(showerHose, false);
    Refs::SetActive(soapBar, true);
    Refs::SetActive(btnSoapDrag, true);
    lastHeldTime = TempData::time;
    if (GameObject* hand = tutorialHand.Get())
        if (auto* rect = hand->GetComponent<RectTransform>()) rect->SetAnchoredPosition(Vector2{20.0f, -50.0f});
    if (!SaveData::CompletedBathTutorial()) ShowHand(Vector2{20.0f, -50.0f});
    ShowProgress(true, SoapProgress(activeBubbles, static_cast<int>(bubbleArray.size())));
    co_await Seconds(0.3f);
    Play(PetCareSound::WaterSplash);
    co_await Seconds(0.2f);
    Play(PetCareSound::Bubbles);
    const float needed = SoapedShare * static_cast<float>(bubbleArray.size());
    while (static_cast<float>(activeBubbles) < needed) {
        co_await Seconds(SoapSampleEvery);
        SoapSample();
    }
    soapIsBeingHeld = false;
    StopSound(PetCareSound::Soap);
    Refs::SetActive(btnSoapDrag, false);
    Refs::SetActive(soapBar, false);
    if (GameObject* hand = tutorialHand.Get()) Tweens::Stop(hand);
    co_await Seconds(0.5f);
    soapPhaseRunning = false;
    showerPhaseRunning = true;
    showerRoutine = StartRoutine(ShowerPetDown());
}

// ---- the shower ----

void BathTub::StartShower(const PointerEventData& eventData) {
    if (SwipeInputButton::SingleFingerCheck(eventData)) return;
    Play(PetCareSound::Shower);
    showerIsBeingHeld = true;
    if (showerParticle) showerParticle->Play();
    Refs::SetActive(showerWater, true);
}

void BathTub::MoveShower(const PointerEventData& eventData, Vector2) {
    if (SwipeInputButton::SingleFingerCheck(eventData) || !showerHead) return;
    Vector3 point;
    if (!DragHit(eventData.position, point)) return;
    Transform& t = showerHead->GetTransform();
    t.SetPosition(point);
    const float x = t.localPosition.x;
    t.localPosition = Vector3{2.0f * x, ShowerRest.y, 0.0f};
    t.SetEulerAngles(Vector3{0, 0, 45.0f * t.localPosition.x});
}

void BathTub::ReleaseShower(const PointerEventData* eventData) {
    if (eventData && SwipeInputButton::SingleFingerCheck(*eventData)) {
        if (btnShowerDrag) btnShowerDrag->isPressed = true;
        return;
    }
    StopSound(PetCareSound::Shower);
    showerIsBeingHeld = false;
    if (showerParticle) showerParticle->Stop();
    Refs::SetActive(showerWater, false);
    if (GameObject* head = showerHead.Get()) {
        Tweens::MoveTo(head, ShowerRest, AtSpeed(ReturnSpeed, true));
        Tweens::RotateTo(head, Vector3{0, 0, 0}, Linear(0.5f, false));
    }
}

void BathTub::UpdateHose() {
    if (!showerHosePipe || !showerHead) return;
    const Transform& head = showerHead->GetTransform();
    showerHosePipe->SetPosition(1, head.GetPosition() + head.Up());
    showerHosePipe->SetPosition(2, head.GetPosition());
}

Routine BathTub::ShowerPetDown() {
    Refs::SetActive(showerHose, true);
    co_await Seconds(1.0f);
    Refs::SetActive(btnShowerDrag, true);
    if (GameObject* head = showerHead.Get()) {
        TweenArgs back = AtSpeed(ReturnSpeed, true);
        back.onComplete = [this] {
            if (GameObject* hand = tutorialHand.Get())
                if (auto* rect = hand->GetComponent<RectTransform>()) rect->SetAnchoredPosition(Vector2{0.0f, 500.0f});
            if (!SaveData::CompletedBathTutorial()) ShowHand(Vector2{0.0f, 500.0f});
        };
        Tweens::MoveTo(head, ShowerRest, std::move(back));
    }
    lastHeldTime = TempData::time;
    showerStartLevel = SaveData::PetsDirtiness();
    showerStartBubbles = ShowingBubbles();
    ShowProgress(true, 0.0f);
    co_await NextFrame();
    const int total = static_cast<int>(bubbleArray.size());
    for (;;) {
        UpdateHose();
        const int showing = ShowingBubbles();
        ShowProgress(true, ShowerProgress(showing, showerStartBubbles));
        if (MenuPetCare* house = House()) house->SetPetDirtyLevel(ShownCleanliness(showing, total, showerStartLevel));
        if (showerIsBeingHeld) {
            HideHand();
            lastHeldTime = TempData::time;
            PetClip(PetShowerClip, false);
        } else {
            PetClip(Anim::petBathIdleAnim, true);
        }
        if (TempData::time - lastHeldTime > HesitationSeconds) {
            ShowHand(Vector2{0.0f, 500.0f});
            ShineMaterial(matShower, shineProperty, -0.1f, 0.9f);
            lastHeldTime = TempData::time;
        }
        if (showing == 0) break;
        co_await NextFrame();
    }
    PetClip(Anim::petBathIdleAnim, true);
    ShowProgress(false, 1.0f);
    Refs::SetActive(btnShowerDrag, false);
    Refs::SetActive(btnBack, false);
    finishedWashing = true;
    ReleaseShower(nullptr);
    if (GameObject* head = showerHead.Get()) {
        Tweens::Stop(head);
        Tweens::MoveTo(head, Vector3{0, 0, 0}, AtSpeed(ReturnSpeed, true));
    }
    SaveData::SetPetsDirtiness(1.0f);
    if (MenuPetCare* house = House()) house->SetPetDirtyLevel(SaveData::PetsDirtiness());
    for (float waited = 0.0f; waited < 1.0f; waited += Time::deltaTime()) {
        UpdateHose();  // the hose follows the head home
        co_await NextFrame();
    }
    StopSound(PetCareSound::Bubbles);
    for (const auto& burst : completeParticles) {
        if (burst) burst->Play();
        Play(PetCareSound::Win);
        co_await Seconds(0.3f);
    }
    co_await Seconds(1.0f);
    PetClip(Anim::petJumpOut, false);
    co_await Seconds(0.2f);
    Play(PetCareSound::WaterSplash);
    co_await Seconds(1.0f);
    co_await Seconds(0.1f);
    SaveData::SetCompletedBathTutorial(true);
    showerPhaseRunning = false;
    if (MenuPetCare* house = House()) house->DeActivateAction();
}
