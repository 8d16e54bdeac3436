/*
 * Builds, combines, applies and inverts matrices whose bottom row stays 0 0 0 1. TRS stores the
 * rotated and scaled axes in the first three columns and the translation in the fourth; the point
 * transform and the inverse read the top three rows and rely on that layout. In a product the
 * right-hand matrix acts on the point first.
 */
#pragma once
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

// A 4×4 matrix for affine maps of points (column vectors; m[row][column]).
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 identity() { return {}; }
    // Translation × rotation × scale.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
        Matrix4x4 r;
        // Scale acts before rotation: with scale.x = 2 and no rotation, column 0 becomes (2, 0,
        // 0).
        Vector3 axes[3] = {rotation * Vector3::right() * scale.x, rotation * Vector3::up() * scale.y,
                           rotation * Vector3::forward() * scale.z};
        for (int c = 0; c < 3; ++c) {
            r.m[0][c] = axes[c].x;
            r.m[1][c] = axes[c].y;
            r.m[2][c] = axes[c].z;
        }
        r.m[0][3] = position.x;
        r.m[1][3] = position.y;
        r.m[2][3] = position.z;
        return r;
    }

    Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 r;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) sum += m[i][k] * o.m[k][j];
                r.m[i][j] = sum;
            }
        }
        return r;
    }

    Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }

    // Inverse of an affine matrix; a singular linear part (a zero scale) gives the identity.
    Matrix4x4 AffineInverse() const {
        float a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2], g = m[2][0],
              h = m[2][1], i = m[2][2];
        float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
        // The determinant is the product of the three scales, so a uniform scale of 0.0001 (about
        // 1e-12) already lies at the edge of counting as singular.
        if (det > -1e-12f && det < 1e-12f) return {};
        float inv = 1.0f / det;
        Matrix4x4 r;
        r.m[0][0] = (e * i - f * h) * inv;
        r.m[0][1] = (c * h - b * i) * inv;
        r.m[0][2] = (b * f - c * e) * inv;
        r.m[1][0] = (f * g - d * i) * inv;
        r.m[1][1] = (a * i - c * g) * inv;
        r.m[1][2] = (c * d - a * f) * inv;
        r.m[2][0] = (d * h - e * g) * inv;
        r.m[2][1] = (b * g - a * h) * inv;
        r.m[2][2] = (a * e - b * d) * inv;
        Vector3 t{m[0][3], m[1][3], m[2][3]};
        for (int row = 0; row < 3; ++row) {
            // Undoing p' = Lp + t needs -(inverse L)t, so the 3×3 part must be filled in first.
            // Scale 2 with translation 6 gives 0.5 and -3.
            r.m[row][3] = -(r.m[row][0] * t.x + r.m[row][1] * t.y + r.m[row][2] * t.z);
        }
        return r;
    }
};
