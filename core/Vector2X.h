#pragma once
#include <limits>

#include "engine/Vector2.h"

// Named plane vectors and copy-returning component helpers. Every function returns a new value
// and shares no scratch vector, so two results can be held at once.
class Vector2X {
public:
    static constexpr Vector2 xVector{1.0f, 0.0f};
    static constexpr Vector2 yVector{0.0f, 1.0f};
    // The view axis seen in the plane: no component survives.
    static constexpr Vector2 zVector{0.0f, 0.0f};
    static constexpr Vector2 zero{0.0f, 0.0f};
    static constexpr Vector2 one{1.0f, 1.0f};
    static constexpr Vector2 up{0.0f, 1.0f};
    static constexpr Vector2 down{0.0f, -1.0f};
    static constexpr Vector2 left{-1.0f, 0.0f};
    static constexpr Vector2 right{1.0f, 0.0f};
    static constexpr Vector2 positiveInfinity{std::numeric_limits<float>::infinity(),
                                              std::numeric_limits<float>::infinity()};
    static constexpr Vector2 negativeInfinity{-std::numeric_limits<float>::infinity(),
                                              -std::numeric_limits<float>::infinity()};

    static constexpr Vector2 AddX(Vector2 v, float n) { return {v.x + n, v.y}; }
    static constexpr Vector2 AddY(Vector2 v, float n) { return {v.x, v.y + n}; }
};
