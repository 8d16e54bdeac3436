/*
 * Answers box and sphere queries in world space by working in each box's own frame. AxesOf turns
 * the rotation into three directions, and the box branches project points, rays or other boxes
 * onto them and compare the results with the half-sizes. Spheres take shorter branches based on
 * distance from the centre. Overlaps sends sphere pairs to a distance check, mixed pairs through
 * the box's ClosestPoint, and box pairs to the separating-axis test. Nothing is cached, so axes
 * are rebuilt on each box query.
 */
#include "engine/ColliderShape.h"

#include <cmath>
#include <utility>

namespace {
struct Axes {
    Vector3 u[3];
};

// Rounding of quarter turns is snapped away, so a course piece turned by 90 degrees keeps exact faces.
float Snap(float v) {
    // A cosine that comes out as -4e-8 becomes 0 and 0.9999999 becomes 1; 0.7071 passes through
    // untouched.
    constexpr float kEpsilon = 1e-6f;
    if (std::fabs(v) < kEpsilon) return 0.0f;
    if (std::fabs(v) > 1.0f - kEpsilon) return v > 0.0f ? 1.0f : -1.0f;
    return v;
}

Vector3 Snap(Vector3 v) { return {Snap(v.x), Snap(v.y), Snap(v.z)}; }

Axes AxesOf(const ColliderShape& box) {
    return {{Snap(box.rotation * Vector3::right()), Snap(box.rotation * Vector3::up()),
             Snap(box.rotation * Vector3::forward())}};
}

float Half(const ColliderShape& box, int i) {
    return i == 0 ? box.halfExtents.x : (i == 1 ? box.halfExtents.y : box.halfExtents.z);
}

// Separating-axis test of two oriented boxes: the three axes of each and their nine cross products.
bool BoxesOverlap(const ColliderShape& a, const ColliderShape& b) {
    constexpr float kParallel = 1e-6f;
    Axes ua = AxesOf(a), ub = AxesOf(b);
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vector3::Dot(ua.u[i], ub.u[j]);
            // The small pad matters when edges are nearly parallel: their cross product is close
            // to zero, so both sides of the nine edge tests shrink to rounding noise and could
            // report a gap that is not there.
            absR[i][j] = std::fabs(r[i][j]) + kParallel;
        }
    }
    Vector3 d = b.center - a.center;
    float t[3] = {Vector3::Dot(d, ua.u[0]), Vector3::Dot(d, ua.u[1]), Vector3::Dot(d, ua.u[2])};
    float ea[3] = {Half(a, 0), Half(a, 1), Half(a, 2)};
    float eb[3] = {Half(b, 0), Half(b, 1), Half(b, 2)};
    for (int i = 0; i < 3; ++i) {
        float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        // Two boxes of half-size 0.5 with centres 1 apart give 1 > 0.5 + 0.5 plus the pad, which
        // is false, so touching counts as overlap.
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        // Projects the centre offset onto b's axis from the values already measured along a's
        // axes.
        float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tj) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        // The axis is a's edge i crossed with b's edge j. It is perpendicular to both, so those
        // two half-sizes add nothing and only the other two of each box appear.
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            float tij = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(tij) > ra + rb) return false;
        }
    }
    return true;
}
}  // namespace

ColliderShape ColliderShape::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.rotation = rotation;
    s.halfExtents = halfExtents;
    return s;
}

ColliderShape ColliderShape::Sphere(Vector3 center, float radius) {
    ColliderShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

Bounds ColliderShape::AxisBounds() const {
    if (kind == Kind::Sphere) return {center, {radius, radius, radius}};
    Axes a = AxesOf(*this);
    Vector3 e;
    for (int i = 0; i < 3; ++i) {
        float h = Half(*this, i);
        // Absolute values add up the reach of the farthest corner. A box of half-size 1 turned 45
        // degrees about y reaches 0.707 + 0.707 = 1.414 along x and z.
        e.x += std::fabs(a.u[i].x) * h;
        e.y += std::fabs(a.u[i].y) * h;
        e.z += std::fabs(a.u[i].z) * h;
    }
    return {center, e};
}

Vector3 ColliderShape::ClosestPoint(Vector3 point) const {
    if (kind == Kind::Sphere) {
        Vector3 d = point - center;
        float m = d.Magnitude();
        // With a non-negative radius, a point at the centre takes the first result, so the
        // division never sees m = 0.
        return m <= radius ? point : center + d * (radius / m);
    }
    Axes a = AxesOf(*this);
    Vector3 d = point - center;
    Vector3 q = center;
    for (int i = 0; i < 3; ++i) {
        float h = Half(*this, i);
        float dist = Vector3::Dot(d, a.u[i]);
        dist = dist < -h ? -h : (dist > h ? h : dist);
        q += a.u[i] * dist;
    }
    return q;
}

bool ColliderShape::Contains(Vector3 point) const {
    if (kind == Kind::Sphere) return (point - center).SqrMagnitude() <= radius * radius;
    Axes a = AxesOf(*this);
    Vector3 d = point - center;
    constexpr float kSlack = 1e-5f;  // keeps points on a face inside despite rounding
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(Vector3::Dot(d, a.u[i])) > Half(*this, i) + kSlack) return false;
    }
    return true;
}

bool ColliderShape::Raycast(Vector3 origin, Vector3 dir, float maxDistance, float& distance, Vector3& normal) const {
    if (kind == Kind::Sphere) {
        Vector3 m = origin - center;
        // With a unit direction the hit solves t*t + 2*b*t + c = 0. From 5 units away, aimed at
        // the centre of a sphere of radius 1: c = 24, b = -5, disc = 1 and t = 4.
        float c = m.SqrMagnitude() - radius * radius;
        if (c <= 0.0f) return false;  // starts inside
        float b = Vector3::Dot(m, dir);
        if (b > 0.0f) return false;  // outside and pointing away
        float disc = b * b - c;
        if (disc < 0.0f) return false;
        float t = -b - std::sqrt(disc);
        if (t > maxDistance) return false;
        distance = t;
        normal = (origin + dir * t - center).Normalized();
        return true;
    }
    Axes a = AxesOf(*this);
    Vector3 p = origin - center;
    // Each axis bounds the ray between two parallel faces. tMin keeps the latest entry and tMax
    // the earliest exit; once entry passes exit the ray misses.
    float tMin = -INFINITY, tMax = INFINITY;
    int hitAxis = -1;
    float hitSign = 0.0f;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        float h = Half(*this, i);
        float e = Vector3::Dot(a.u[i], p);
        float f = Vector3::Dot(a.u[i], dir);
        if (std::fabs(e) > h) inside = false;
        if (std::fabs(f) < 1e-9f) {
            if (std::fabs(e) > h) return false;  // parallel to this slab and outside it
            continue;
        }
        // With h = 1, e = 3 and f = -1 this gives t1 = 4 and t2 = 2; the swap puts entry at 2,
        // through the positive face.
        float t1 = (-h - e) / f, t2 = (h - e) / f;
        float sign = -1.0f;  // entering through the face on the negative side
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tMin) {
            tMin = t1;
            hitAxis = i;
            hitSign = sign;
        }
        if (t2 < tMax) tMax = t2;
        if (tMin > tMax) return false;
    }
    // A start on a face still counts as inside, and a negative tMin means the box lies behind the
    // origin. The output arguments are written only on a hit.
    if (inside || hitAxis < 0 || tMin < 0.0f || tMin > maxDistance) return false;
    distance = tMin;
    normal = a.u[hitAxis] * hitSign;
    return true;
}

bool ColliderShape::Overlaps(const ColliderShape& other) const {
    if (kind == Kind::Sphere && other.kind == Kind::Sphere) {
        float r = radius + other.radius;
        return (center - other.center).SqrMagnitude() <= r * r;
    }
    if (kind == Kind::Sphere) return (other.ClosestPoint(center) - center).SqrMagnitude() <= radius * radius;
    if (other.kind == Kind::Sphere) {
        return (ClosestPoint(other.center) - other.center).SqrMagnitude() <= other.radius * other.radius;
    }
    return BoxesOverlap(*this, other);
}
