#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "petcare/PetCareAction.h"

class Animation;
class Camera;
class ParticleSystem;
class SwipeInputButton;
class VirtualCamera;
struct PointerEventData;

// The living room's ball: grabbed, dragged (it spins with the drag) and let go, or simply tapped, it
// starts a fixed play scene in which the pet fetches it; the scene ends the action itself. Positions
// are room-local. Main thread.
class BallPlay : public PetCareAction {
public:
    static constexpr float MaxSpin = 100.0f;
    static constexpr float SpinDecayPerSecond = 20.0f;
    static constexpr float DragReach = 10.0f;  // world units of the floor ray
    static constexpr float HeldZ = -4.88f;
    static constexpr float HeldLift = 0.27f;

    std::string squash = "Squash";
    Ref<VirtualCamera> ballCam;
    Ref<GameObject> ball;
    Ref<GameObject> dogBall, catBall;
    Ref<GameObject> ballHitCollider;
    Ref<SwipeInputButton> btnBall;
    Ref<GameObject> ballHolder;
    Ref<GameObject> petHolder;
    std::vector<Ref<GameObject>> petDogPath, petCatPath, petRabbitPath;
    std::vector<Ref<GameObject>> ballPath;
    std::vector<Ref<ParticleSystem>> psLoveHearts;
    Animation* ballAnim = nullptr;
    Ref<Camera> petCamera;
    std::int32_t roomHitMask = 0;
    Vector3 startPos{5.703f, 0.27f, -4.885f};
    Vector3 ballObjectStartPos;
    Vector2 cachedLastTouchPos;
    RoutineHandle cachedDragginBall = 0;
    float direction = 0.0f;

    bool InverseShine() const override { return true; }
    PetCareActionType ActionType() const override { return PetCareActionType::Ball; }
    void OnSystemStart() override;
    void OnCharacterChange(Characters pet) override;
    void OnActionStarted() override;
    void OnActionEnd() override;
    void ShineObject() override;
    void ResetShine() override;

    // The touch handlers on btnBall; public so tutorials and tests can drive the ball.
    void OnBallDown(const PointerEventData& eventData);
    void OnBallDrag(const PointerEventData& eventData, Vector2 point);
    void OnBallUp(const PointerEventData& eventData);
    void OnBallClick(const PointerEventData& eventData, bool dragged);

    Routine PlayBallScene();
    Routine WhileDragginBall();

private:
    void WriteShine(float amount);
    void PlayHearts(std::size_t index);
    bool ButtonLive() const;
    bool listening = false;
};
