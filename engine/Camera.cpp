/*
 * Converts points between world, viewport and screen space, and passes render requests to one
 * renderer shared by all cameras. The viewport is the hub: screen conversions only scale by the
 * pixel size and then use the viewport ones. Enabling registers the camera with the current
 * engine's CameraSystem; disabling or destruction takes it out.
 */
#include "engine/Camera.h"

#include <cmath>
#include <utility>

#include "engine/CameraSystem.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"

namespace {
// Keeps the projection finite for a point in the camera's own plane.
constexpr float kMinDepth = 1e-6f;

// Built on first use, so it is ready even when another file's static initialiser installs a
// renderer.
Camera::Renderer& InstalledRenderer() {
    static Camera::Renderer renderer;
    return renderer;
}
}  // namespace

// OnDisable clears system, so this acts only on a camera destroyed while still registered; without
// it the system would keep a dangling pointer.
Camera::~Camera() {
    if (system) system->Remove(this);
}

Camera* Camera::main() {
    Engine* engine = Engine::Current();
    return engine ? engine->Cameras().Main() : nullptr;
}

void Camera::Render() {
    if (!targetTexture) return;
    ++renderCount;
    ++targetTexture->renders;
    // A copy: the renderer may install another while it draws.
    if (const Renderer renderer = InstalledRenderer()) renderer(*this);
}

void Camera::SetRenderer(Renderer renderer) { InstalledRenderer() = std::move(renderer); }
void Camera::ResetForTests() { InstalledRenderer() = nullptr; }

float Camera::aspect() const {
    // An override of 0 or below counts as unset.
    if (aspectOverride > 0.0f) return aspectOverride;
    return pixelWidth() / pixelHeight();
}

float Camera::pixelWidth() const { return static_cast<float>(Device::ScreenWidth()); }
float Camera::pixelHeight() const { return static_cast<float>(Device::ScreenHeight()); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = gameObject().GetTransform();
    Vector3 v = t.GetRotation().Inverse() * (world - t.GetPosition());
    float ndcX = 0.0f, ndcY = 0.0f;
    if (orthographic) {
        ndcX = v.x / (orthographicSize * aspect());
        ndcY = v.y / orthographicSize;
    } else {
        // The sign survives the clamp, so a point behind the camera keeps its negative depth and
        // comes out mirrored in x and y. Callers tell it apart by the returned z, which is not
        // clamped.
        float depth = std::fabs(v.z) < kMinDepth ? (v.z < 0.0f ? -kMinDepth : kMinDepth) : v.z;
        float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        // With a 90 degree view (tanHalf 1) and aspect 2, a point at x 2, depth 4 gives 2 / 8 =
        // 0.25, which becomes viewport x 0.625.
        ndcX = v.x / (depth * tanHalf * aspect());
        ndcY = v.y / (depth * tanHalf);
    }
    return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform& t = gameObject().GetTransform();
    float ndcX = viewport.x * 2.0f - 1.0f;
    float ndcY = viewport.y * 2.0f - 1.0f;
    // Half the view's height at the point's depth.
    float half = orthographic ? orthographicSize : viewport.z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // In perspective a z of 0 makes half 0, so every viewport point lands on the camera's own
    // position; pass the wanted distance in z.
    Vector3 local{ndcX * half * aspect(), ndcY * half, viewport.z};
    return t.GetPosition() + t.GetRotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * pixelWidth(), viewport.y * pixelHeight(), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    // Two depths one unit apart give the direction in both projections: spreading from the eye in
    // perspective, parallel to forward in orthographic.
    Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::OnEnable() {
    if (Engine* engine = Engine::Current()) {
        // Kept so that removal reaches the system that was joined, whatever engine is current by
        // then.
        system = &engine->Cameras();
        system->Add(this);
    }
}

void Camera::OnDisable() {
    if (system) system->Remove(this);
    system = nullptr;
}
