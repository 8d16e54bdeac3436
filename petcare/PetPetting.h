#pragma once
#include <array>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"
#include "petcare/PetCareAction.h"
#include "petcare/PetCareRoom.h"
#include "runner/Swipe.h"

class ParticleSystem;
class PettingDetector;
class VirtualCamera;

// Stroking the pet by rubbing a finger left and right over it (living room, bathroom, rec room): the
// first turn of the finger starts the action, each further turn speeds the pet up, and a lift of a
// quarter second ends it, always completed. A held finger zooms in without starting anything; a
// stroke the house triggers zooms in and shows the stroking hint. Main thread.
class PetPetting : public PetCareAction {
public:
    static constexpr float SpeedPerTurn = 0.2f;
    static constexpr float SpeedFallPerFrame = 0.01f;
    static constexpr float MaxSpeed = 2.0f;
    static constexpr float ReleaseSeconds = 0.25f;
    static constexpr float HintDelay = 2.0f;
    static constexpr float HintSeconds = 3.5f;
    static constexpr int ZoomedPriority = 11;
    static constexpr const char* bellyRubSpeed = "bellyRubSpeed";

    Swipe::SwipeDirection lastDirection = Swipe::SwipeDirection::None;
    Swipe::SwipeDirection newDirection = Swipe::SwipeDirection::None;
    float speedMultiplier = 1.0f;
    bool isCurrentlyPetting = false;
    Ref<ParticleSystem> sparkleParticles, leftHeart, rightHeart;
    Ref<PettingDetector> pettingDetector;
    Ref<GameObject> handSprite;
    Ref<GameObject> petTutMask;
    Ref<GameObject> petTutHand;
    Ref<GameObject> livingRoomTutorials;
    Ref<VirtualCamera> pettingCam;
    // Living room, bathroom, rec room.
    std::array<Ref<VirtualCamera>, 3> pettingCamArray;
    // Per room: sparkles, left heart, right heart.
    std::array<Ref<ParticleSystem>, 3> livingroomParticleArray, recRoomParticleArray, bathroomParticleArray;
    RoutineHandle pettingRoutine = 0;
    RoutineHandle prepareForPettingRoutine = 0;
    RoutineHandle pettingCancelBuffer = 0;

    PetCareActionType ActionType() const override { return PetCareActionType::Stroke; }
    void OnSystemStart() override;
    void OnCharacterChange(Characters pet) override;
    void OnActionStarted() override;
    void ShineObject() override;
    void ResetShine() override;

    // The current room's close-up camera and effects; rooms without them keep the previous ones.
    void ChangeRoom(PetCareRoom room);
    // The detector's drag (previous and current screen point), delayed press and release.
    void CheckActionTrigger(Vector2 from, Vector2 to);
    void OnPettingPress(bool playerLetGo, bool draggedDuringPress);
    void OnPettingRelease(bool currentlyPetting, bool hasHiddenMenus);
    void EndPettingAnim();
    // The content sound's pitch for a stroking speed: 0 below speed 0.1.
    static float ContentPitch(float speed);

    Routine Petting();
    Routine PrepareForPetting();
    Routine PettingCancelBuffer();

protected:
    void Update() override;

private:
    void ScaleDetector(Vector3 scale);
    void SetZoom(bool on);
    bool Zoomed() const;
    void StopRoutineHandle(RoutineHandle& handle);
    bool listening = false;
};
