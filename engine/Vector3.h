/*
 * A plain triple of floats with vector arithmetic, interpolation, angles and Bezier curves. The
 * functions return new values, and just the compound assignments change a vector in place.
 * Degenerate input such as zero-length vectors is caught by small thresholds in the functions that
 * need a direction.
 */
#pragma once
#include <cmath>

#include "engine/Mathf.h"
#include "engine/Vector2.h"

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vector2 can be passed where a Vector3 is expected and lands at z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    Vector2 XY() const { return {x, y}; }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order matters: right x up is forward, up x right is back.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // A t outside 0..1 extrapolates; Tweens.cpp uses this for eases that overshoot.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Turns a toward b by the angle between them and blends the lengths linearly; t clamped to 0..1.
    // Opposite directions turn about an axis perpendicular to a.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t) {
        t = Mathf::Clamp01(t);
        const float ma = a.Magnitude(), mb = b.Magnitude();
        // Vectors this short have no usable direction to turn.
        if (ma < 1e-6f || mb < 1e-6f) return LerpUnclamped(a, b, t);
        const Vector3 na = a * (1.0f / ma), nb = b * (1.0f / mb);
        // Rounding can push the product just past 1, where acos gives NaN.
        const float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
        const float theta = std::acos(dot) * t;
        // The part of nb perpendicular to na. Dividing by its length further down makes it the
        // second unit axis of the turning plane.
        Vector3 side = nb - na * dot;
        float sideLength = side.Magnitude();
        if (sideLength < 1e-6f) {
            if (dot > 0.0f) return na * (ma + (mb - ma) * t);
            // Crossing with right fails when na itself lies along x, so up is used there.
            side = Cross(na, std::fabs(na.x) < 0.9f ? right() : up());
            sideLength = side.Magnitude();
        }
        // From (2, 0, 0) to (0, 4, 0) at t = 0.5, theta is 45 degrees and the length 3, giving
        // about (2.12, 2.12, 0).
        const Vector3 direction = na * std::cos(theta) + side * (std::sin(theta) / sideLength);
        return direction * (ma + (mb - ma) * t);
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.Magnitude();
        // Lands exactly on the target instead of overshooting, and avoids dividing by zero. With
        // maxDelta 3, 0 moves to 3 on the way to 10, while 9 goes straight to 10.
        if (m <= maxDelta || m < 1e-9f) return target;
        return current + d / m * maxDelta;
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Unsigned angle in degrees.
    static float Angle(Vector3 a, Vector3 b) {
        float d = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        // Without a direction in either vector the angle is reported as 0.
        if (d < 1e-15f) return 0.0f;
        return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Quadratic and cubic Bezier points.
    static Vector3 Bezier(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
        float u = 1 - t;
        // The weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25. t isn't clamped.
        return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
    }
    static Vector3 Bezier(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
        float u = 1 - t;
        return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
    }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Equal means closer than 1e-5, as in Vector2.
    bool operator==(Vector3 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
};

inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
