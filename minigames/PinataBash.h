#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Signal.h"

class MenuPinataMinigame;

// On the bat: the swing animations' impact events ("PinataHitLeft", "PinataHitRight") knock the
// pinata the other way while hits are left and smash it on the last. Main thread.
class PinataBash : public Component {
public:
    static constexpr const char* HitToLeft = "hitToLeft";
    static constexpr const char* HitToRight = "hitToRight";
    static constexpr const char* Smash = "smash";

    Ref<MenuPinataMinigame> MPM;
    Ref<Animator> pinataAnim;

    // Listens to the bat animator's events (one animator at a time).
    void Listen(Animator& batAnimator);
    void PinataHitLeft();
    void PinataHitRight();
    void OnAnimationEvent(const AnimatorEvent& event);

protected:
    void OnDestroy() override;

private:
    void Hit(const char* trigger);
    Animator* listened = nullptr;
    SignalConnection connection = 0;
};
