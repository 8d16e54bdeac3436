#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"

// On an accuracy row's pop-up template: each time the pooled copy is shown it triggers "Pop", moves by
// the offset a frame later and goes back to the pool after its lifetime (game seconds).
class AccuracyPopUp : public Component {
public:
    static constexpr int AnimPop = Animator::StringToHash("Pop");

    Vector3 m_SpawnPosOffset;
    float m_LifeTime = 0.5f;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Routine Show();

    Animator* animator = nullptr;
};
