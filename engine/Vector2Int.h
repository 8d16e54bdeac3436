/*
 * An integer pair with exact arithmetic and comparison, usable in constant expressions.
 */
#pragma once

// A pair of integers: grid cells, sizes in whole units.
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2Int& operator+=(Vector2Int o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    // Exact, unlike Vector2's tolerant comparison, and it also provides !=.
    constexpr bool operator==(const Vector2Int&) const = default;
};
