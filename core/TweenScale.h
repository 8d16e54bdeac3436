#pragma once
#include "core/UITween.h"

// The scale tween of a UI object (local scale), ease-in-out after `delay`, without callback or reset:
// switched off before finishing it jumps to `to`. Main thread.
class TweenScale : public UITween {
protected:
    void Apply(Vector3 value) override;
};
