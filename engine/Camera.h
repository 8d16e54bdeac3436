#pragma once
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/RenderTexture.h"
#include "engine/Ray.h"
#include "engine/TestResets.h"
#include "engine/Vector3.h"

class CameraSystem;

// A perspective (or orthographic) view from the object's transform, looking along its forward (+z) with its up as up,
// over the whole screen. Screen points are pixels with the origin at the bottom left; viewport points
// run 0..1 over the screen; in both, z is the distance in front of the camera in world units.
// Conversions use the world position and rotation (not the scale). Main thread only.
class Camera : public Component {
public:
    ~Camera() override;

    // The first active and enabled camera tagged "MainCamera"; null when there is none.
    static Camera* main();

    float fieldOfView = 60.0f;  // vertical, degrees
    // Parallel projection: orthographicSize is half the view's height in world units.
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Bit n draws layer n; -1 draws everything.
    int cullingMask = -1;

    // Width over height: the screen's unless set.
    float aspect() const;
    void SetAspect(float value) { aspectOverride = value; }
    void ResetAspect() { aspectOverride = 0.0f; }
    float pixelWidth() const;
    float pixelHeight() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the screen point, away from the camera.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // When set, Render draws the view into this texture instead of the screen.
    std::shared_ptr<RenderTexture> targetTexture;
    // Renders the view once into targetTexture (nothing without one); counted on the texture, then
    // drawn by the installed renderer at once, so what the view holds at the call is what it shows.
    void Render();
    // Draws a camera's view into its targetTexture. Headless there is none and a render only counts;
    // a front end that draws installs one (empty removes it).
    using Renderer = std::function<void(Camera& camera)>;
    static void SetRenderer(Renderer renderer);
    static void ResetForTests();
    // Renders so far, into any texture.
    int renderCount = 0;

    // The layer is drawn by this camera.
    bool Draws(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float aspectOverride = 0.0f;
    CameraSystem* system = nullptr;
};
HOPLARK_TEST_RESET(Engine, CameraRenderer, &Camera::ResetForTests);
