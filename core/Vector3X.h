#pragma once
#include <limits>
#include <optional>
#include <string_view>

#include "engine/Vector3.h"

// Named space vectors, copy-returning component helpers and the text form "x,y,z". Every
// function returns a new value and shares no scratch vector, so two results can be held at once.
class Vector3X {
public:
    static constexpr Vector3 xVector{1.0f, 0.0f, 0.0f};
    static constexpr Vector3 yVector{0.0f, 1.0f, 0.0f};
    static constexpr Vector3 zVector{0.0f, 0.0f, 1.0f};
    static constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
    static constexpr Vector3 one{1.0f, 1.0f, 1.0f};
    static constexpr Vector3 up{0.0f, 1.0f, 0.0f};
    static constexpr Vector3 down{0.0f, -1.0f, 0.0f};
    static constexpr Vector3 left{-1.0f, 0.0f, 0.0f};
    static constexpr Vector3 right{1.0f, 0.0f, 0.0f};
    static constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
    static constexpr Vector3 back{0.0f, 0.0f, -1.0f};
    static constexpr Vector3 positiveInfinity{std::numeric_limits<float>::infinity(),
                                              std::numeric_limits<float>::infinity(),
                                              std::numeric_limits<float>::infinity()};
    static constexpr Vector3 negativeInfinity{-std::numeric_limits<float>::infinity(),
                                              -std::numeric_limits<float>::infinity(),
                                              -std::numeric_limits<float>::infinity()};

    static constexpr Vector3 AddX(Vector3 v, float n) { return {v.x + n, v.y, v.z}; }
    static constexpr Vector3 AddY(Vector3 v, float n) { return {v.x, v.y + n, v.z}; }
    static constexpr Vector3 AddZ(Vector3 v, float n) { return {v.x, v.y, v.z + n}; }

    // The first three comma-separated numbers (a point separates decimals, blanks around a number
    // allowed); later pieces must be numbers too and are ignored. Nothing when fewer than three
    // pieces are given or a piece is not a whole number.
    static std::optional<Vector3> Parse(std::string_view text);
};
