#pragma once

// Easing curves of tweens, by their usual names.
enum class Ease {
    Linear,
    EaseInQuad, EaseOutQuad, EaseInOutQuad,
    EaseInCubic, EaseOutCubic, EaseInOutCubic,
    EaseInQuart, EaseOutQuart, EaseInOutQuart,
    EaseOutQuint,
    EaseInSine, EaseOutSine, EaseInOutSine,
    EaseInExpo, EaseOutExpo, EaseInOutExpo,
    EaseInBack, EaseOutBack, EaseInOutBack,
};

struct Easing {
    // Eased progress for t in 0..1; 0 at 0 and 1 at 1 (the Back curves overshoot in between).
    static float Evaluate(Ease ease, float t);
};
