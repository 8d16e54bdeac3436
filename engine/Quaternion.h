/*
 * Rotation arithmetic on four floats: building from an axis, Euler angles or a view direction,
 * then combining, interpolating and applying to vectors. The formulas assume unit length, which
 * the four-float constructor does not enforce. A quaternion and its negation are the same
 * rotation, so the comparisons and Slerp disregard the overall sign.
 */
#pragma once
#include <cmath>

#include "engine/Vector3.h"

// Unit rotation. Euler angles are in degrees and applied in the order Z, X, Y.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    // The half angle goes into the components: 90 degrees about up gives roughly (0, 0.707, 0,
    // 0.707).
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 n = axis.Normalized();
        float half = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        // The rightmost factor acts first, so reordering this product changes the convention
        // EulerAngles relies on.
        return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

    // Rotation whose forward (+z) looks along the direction, with up as close to upwards as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up()) {
        Vector3 f = forward.Normalized();
        if (f.SqrMagnitude() < 1e-12f) return identity();
        Vector3 r = Vector3::Cross(upwards, f).Normalized();
        // Upwards parallel to the direction leaves no right vector, so world forward stands in as
        // the reference.
        if (r.SqrMagnitude() < 1e-12f) r = Vector3::Cross(Vector3::forward(), f).Normalized();
        Vector3 u = Vector3::Cross(f, r);
        // Rotation matrix columns r, u, f to quaternion.
        float m00 = r.x, m01 = u.x, m02 = f.x;
        float m10 = r.y, m11 = u.y, m12 = f.y;
        float m20 = r.z, m21 = u.z, m22 = f.z;
        float trace = m00 + m11 + m22;
        Quaternion q;
        // Each branch takes the root for a component that is large enough, keeping the divisor s
        // well away from zero. A half turn about y has trace -1 and m11 = 1, so the third branch
        // gives s = 4 and y = 1.
        if (trace > 0) {
            float s = std::sqrt(trace + 1.0f) * 2;
            q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
        } else if (m00 > m11 && m00 > m22) {
            float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
            q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
        } else if (m11 > m22) {
            float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
            q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
        } else {
            float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
            q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
        }
        return q.Normalized();
    }

    Quaternion Normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 1e-9f ? Quaternion{x / m, y / m, z / m, w / m} : identity();
    }
    // The conjugate, which equals the inverse only at unit length.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }

    // Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const {
        Vector3 f = *this * Vector3::forward();
        Vector3 u = *this * Vector3::up();
        // Rounding can push -f.y just past 1, where asin returns NaN. Positive pitch looks down.
        float pitch = std::asin(Mathf::Clamp(-f.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
        float yaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
        // Roll is the angle from the roll-free up to the actual up, so it is measured against
        // whatever yaw came out, even when looking nearly straight up or down.
        Quaternion noRoll = Euler(pitch, yaw, 0);
        Vector3 u0 = noRoll * Vector3::up();
        Vector3 r0 = noRoll * Vector3::right();
        float roll = std::atan2(-Vector3::Dot(u, r0), Vector3::Dot(u, u0)) * Mathf::Rad2Deg;
        auto wrap = [](float a) { return a < 0 ? a + 360.0f : (a >= 360.0f ? a - 360.0f : a); };
        return {wrap(pitch), wrap(yaw), wrap(roll)};
    }

    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Dots this close to 1 count as no difference, so rotations less than about 0.16 degrees apart
    // give exactly 0.
    static float Angle(Quaternion a, Quaternion b) {
        float d = std::fabs(Dot(a, b));
        return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        t = Mathf::Clamp01(t);
        float d = Dot(a, b);
        // Flipping b keeps its rotation but makes the blend take the shorter way round.
        if (d < 0) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // Near-equal inputs make sin(theta) almost zero as a divisor, so blend linearly and
        // restore unit length.
        if (d > 0.9995f) {
            return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                              a.w + (b.w - a.w) * t}
                .Normalized();
        }
        float theta = std::acos(d);
        float s = std::sin(theta);
        float wa = std::sin((1 - t) * theta) / s;
        float wb = std::sin(t * theta) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
    // With 90 degrees to go and a limit of 30, t is 1/3. A negative limit clamps to t = 0 and
    // stays at from, unless the two already match.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
        float angle = Angle(from, to);
        if (angle <= maxDegrees || angle == 0.0f) return to;
        return Slerp(from, to, maxDegrees / angle);
    }

    // Applying a * b to a vector applies b first, then a.
    Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Gives the same result as q * v * inverse(q) with two cross products; a non-unit quaternion
    // would distort the vector.
    Vector3 operator*(Vector3 v) const {
        Vector3 q{x, y, z};
        Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    // Tolerant equality with the same threshold as Angle, so it is not transitive and does not
    // suit hashing.
    bool operator==(Quaternion o) const { return std::fabs(Dot(*this, o)) > 1.0f - 1e-6f; }
};
