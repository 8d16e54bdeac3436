#pragma once
#include <limits>

#include "engine/Vector2Int.h"

// Named integer vectors and component helpers. The copy-returning helpers share no scratch
// vector; the in-place ones change the caller's variable, passed by address.
class Vector2IntX {
public:
    static constexpr Vector2Int xVector{1, 0};
    static constexpr Vector2Int yVector{0, 1};
    // The view axis seen in the plane: no component survives.
    static constexpr Vector2Int zVector{0, 0};
    static constexpr Vector2Int zero{0, 0};
    static constexpr Vector2Int one{1, 1};
    static constexpr Vector2Int up{0, 1};
    static constexpr Vector2Int down{0, -1};
    static constexpr Vector2Int left{-1, 0};
    static constexpr Vector2Int right{1, 0};
    static constexpr Vector2Int max{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    static constexpr Vector2Int min{std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};

    static constexpr Vector2Int Add(Vector2Int v, int n) { return {v.x + n, v.y + n}; }
    static constexpr Vector2Int AddX(Vector2Int v, int n) { return {v.x + n, v.y}; }
    static constexpr void Add(Vector2Int* v, int n) { *v = Add(*v, n); }
    static constexpr void Add(Vector2Int* v, Vector2Int other) { *v += other; }
};
