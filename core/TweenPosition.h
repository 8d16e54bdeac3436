#pragma once
#include <functional>

#include "core/UITween.h"

// The position tween of a UI object (local position), ease-in-out after `delay`. When it finishes it
// calls onFinished and then, with resetOnFinish, puts the object back at `from`. Switched off before
// finishing, it puts the object back at `from` with resetOnFinish, and otherwise moves it to `to` and
// calls onFinished. Main thread.
class TweenPosition : public UITween {
public:
    bool resetOnFinish = false;
    std::function<void()> onFinished;

protected:
    void Apply(Vector3 value) override;
    void End(bool early) override;
};
