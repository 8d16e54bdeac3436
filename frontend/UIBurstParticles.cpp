/*
 * Drives a burst through one routine started by Play: SetUp creates the icons and fixes their
 * random paths, Burst springs them out, waits and advances a shared flight clock, and Move places
 * each icon from that clock. ClearParticles ends the burst and destroys its object, so a burst
 * object serves one run.
 */
#include "frontend/UIBurstParticles.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

namespace {
Vector3 PositionOf(const Ref<GameObject>& go) { return go ? go->GetTransform().GetPosition() : Vector3{}; }
}  // namespace

// Blending two straight blends gives a quadratic curve. A speed of 2 arrives when c is 0.5; as
// speed is at least 1, every icon has arrived once c reaches 1.
void UIBurstParticles::Particle::Move(Vector3 end, float c) {
    time = speed * c;
    float t = Mathf::Clamp01(time);
    Vector3 p1 = Vector3::LerpUnclamped(burstPosition, midpointPosition, t);
    Vector3 p2 = Vector3::LerpUnclamped(midpointPosition, end, t);
    if (!particleObject) return;
    Transform& tr = particleObject->transform();
    tr.SetPosition(Vector3::LerpUnclamped(p1, p2, t));
    float s = 1.8f + (1.0f - 1.8f) * t;
    tr.localScale = {s, s, 0.0f};
    // The finished flag makes the arrival signal fire once, though Move goes on being called until
    // the slowest icon is in.
    if (!finished && time >= 1.0f) {
        finished = true;
        if (onParticleFinished) onParticleFinished->Raise();
        particleObject->gameObject().SetActive(false);
    }
}

// Picks the corner on the burst's side of the line from start to end, so the curve bulges
// outwards. From (0, 0) to (100, 100), a burst at (20, 50) lies above the line and gives (20,
// 100); one at (50, 20) gives (100, 20).
Vector3 UIBurstParticles::CornerPoint(Vector3 start, Vector3 end, Vector3 burst) {
    float dx = end.x - start.x;
    // A vertical line has no height at the burst's x; the burst then counts as on it.
    float lineY = dx != 0.0f ? start.y + (end.y - start.y) / dx * (burst.x - start.x) : burst.y;
    bool endHigher = end.y > start.y;
    if ((endHigher && burst.y > lineY) || (!endHigher && burst.y < lineY)) return {burst.x, end.y, 0.0f};
    return {end.x, burst.y, 0.0f};
}

// Live icons and both signals are not copied, so listeners must be attached to the clone itself.
void UIBurstParticles::CopySettingsFrom(const UIBurstParticles& o) {
    whenToPlay = o.whenToPlay;
    particleSprite = o.particleSprite;
    particleSize = o.particleSize;
    startPoint = o.startPoint;
    endPoint = o.endPoint;
    targetText = o.targetText;
    burstTime = o.burstTime;
    afterBurstWaitTime = o.afterBurstWaitTime;
    timeToTravel = o.timeToTravel;
    burstMaxRadius = o.burstMaxRadius;
    particleCount = o.particleCount;
}

void UIBurstParticles::OnEnable() {
    if (whenToPlay == EnablerType::OnEnable) Play();
}

void UIBurstParticles::OnDisable() { ClearParticles(); }

void UIBurstParticles::Play() { StartRoutine(Burst()); }

void UIBurstParticles::SetUp() {
    float w = static_cast<float>(Device::ScreenWidth());
    Vector3 start = PositionOf(startPoint);
    Vector3 end = PositionOf(endPoint);
    for (int i = 0; i < particleCount; ++i) {
        float r = Random::Value();
        Vector3 d{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), 0.0f};
        // Each axis is drawn separately, so icons fill a square: at a width of 1000 and a radius
        // of 0.4 they reach up to 400 pixels along each axis.
        Vector3 burst = start + d * (burstMaxRadius * w);
        Vector3 corner = CornerPoint(start, end, burst);
        Particle p;
        p.burstPosition = burst;
        p.startPosition = start + (burst - start) * r;
        Vector3 mid{(burst.x + end.x) / 2.0f, (burst.y + end.y) / 2.0f, 0.0f};
        // At r = 0 the control point is the midpoint and the path is straight; r near 1 pulls it
        // to the corner for the widest curve.
        p.midpointPosition = mid + (corner - mid) * r;

        GameObject* icon = GameObject::Create("Particle", &gameObject());
        icon->AddComponent<RectTransform>()->sizeDelta = particleSize;
        auto* image = icon->AddComponent<Image>();
        image->raycastTarget = false;
        image->sprite = particleSprite;
        image->preserveAspect = true;
        p.particleObject = image;
        // Icons thrown further fly faster, up to about 2.41 for a diagonal of length √2.
        p.speed = 1.0f + d.Magnitude();
        p.onParticleFinished = &onParticleFinished;
        _particles.push_back(p);
    }
}

Routine UIBurstParticles::Burst() {
    SetUp();
    float c = 0.0f;
    while (c < 1.0f) {
        c += Time::deltaTime() / burstTime;
        for (Particle& p : _particles) {
            if (p.particleObject) {
                p.particleObject->transform().SetPosition(
                    Vector3::LerpUnclamped(p.startPosition, p.burstPosition, Mathf::Clamp01(c)));
            }
        }
        if (c >= 1.0f) break;
        co_await NextFrame();
    }
    if (afterBurstWaitTime > 0.0f) co_await Seconds(afterBurstWaitTime);
    c = 0.0f;
    do {
        // A new random value each frame makes the pace uneven, though all icons share it.
        c += Time::deltaTime() / (timeToTravel + Random::Value());
        Vector3 end = PositionOf(endPoint);
        for (Particle& p : _particles) p.Move(end, c);
        co_await NextFrame();
    } while (c < 1.0f);
    // Listeners are told first because ClearParticles destroys this object.
    onFinished.Raise();
    ClearParticles();
}

void UIBurstParticles::ClearParticles() {
    for (Particle& p : _particles) {
        if (p.particleObject) GameObject::Destroy(&p.particleObject->gameObject());
    }
    _particles.clear();
    GameObject::Destroy(&gameObject());
}
