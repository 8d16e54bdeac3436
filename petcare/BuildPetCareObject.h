#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/Vector4.h"

// The build animation of one buildable object: a puff of smoke hides the swap from what stood there
// to the finished object. Driven only by the build animation's events, by function name:
// "StartSmoke", "SwapObjects", "FinishAnim", and "SetOpacity" (its float is the smoke's opacity,
// kept as the local y of `opacity`). Main thread.
class BuildPetCareObject : public Component {
public:
    static constexpr const char* ColorProperty = "_Color";

    Ref<GameObject> primaryObject;
    Ref<GameObject> secondaryObject;
    Ref<GameObject> smoke;
    Ref<GameObject> opacity;
    Material* smokeMat = nullptr;  // owned by the scene
    Vector4 smokeMatOrigCol;

    // Listens to the build animator's events.
    void Listen(Animator& animator);

    void StartSmoke();
    void SwapObjects();
    void FinishAnim();
    void OnAnimationEvent(const AnimatorEvent& event);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine StartSmokeFade();
    Animator* listened = nullptr;
    SignalConnection connection = 0;
};
