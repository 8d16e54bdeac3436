#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Signal.h"

// The dog-show cabinet's sounds, driven by its animator's events by function name: "CabinetLanded"
// plays the slam, "CabinetOpen" the house's whoosh. Main thread.
class TrophyCabinet : public Component {
public:
    // Listens to the cabinet animator's events (one animator at a time).
    void Listen(Animator& animator);
    void CabinetLanded();
    void CabinetOpen();
    void OnAnimationEvent(const AnimatorEvent& event);

    // The cabinet's drop-in animation: at rest until its trigger, then it lands, opens and rests.
    static constexpr const char* LandTrigger = "Land";
    static std::shared_ptr<const AnimatorController> LandAndOpenController();

protected:
    void OnDestroy() override;

private:
    Animator* listened = nullptr;
    SignalConnection connection = 0;
};
