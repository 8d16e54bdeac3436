#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

class GameObject;
class Image;
class Label;

// A burst of reward icons on an interface object: the icons spring out around the start point, hang
// for a moment and fly on curved paths to the end point (read every frame). When every icon has
// arrived the burst raises onFinished and destroys its icons and itself; disabling it ends it the same
// way without onFinished. Positions are world positions of the interface (screen pixels); the
// spring-out and the flight count the engine's scaled frame delta.
class UIBurstParticles : public Component {
public:
    enum class EnablerType { OnEnable = 0, ViaScript = 1 };

    // One icon.
    struct Particle {
        Vector3 startPosition;
        Vector3 midpointPosition;  // control point of the flight curve
        Vector3 burstPosition;
        float speed = 1.0f;  // 1 plus the length of its random direction
        float time = 0.0f;   // flight progress: speed × the burst's flight clock
        Image* particleObject = nullptr;
        Signal<>* onParticleFinished = nullptr;
        bool finished = false;

        // Places the icon on its curve from the burst position through the midpoint to end at clock c.
        void Move(Vector3 end, float c);
    };

    EnablerType whenToPlay = EnablerType::OnEnable;
    std::string particleSprite;
    Vector2 particleSize{100.0f, 100.0f};
    Ref<GameObject> startPoint;
    Ref<GameObject> endPoint;
    Ref<Label> targetText;
    float burstTime = 0.2f;          // seconds
    float afterBurstWaitTime = 0.2f;  // seconds
    float timeToTravel = 1.0f;        // seconds
    // Spring-out reach as a fraction of the screen width, per axis.
    float burstMaxRadius = 0.4f;
    int particleCount = 10;
    std::vector<Particle> _particles;
    Signal<> onFinished;
    Signal<> onParticleFinished;

    // Starts the burst.
    void Play();
    // Destroys every icon's object, empties the list and destroys the burst's own object.
    void ClearParticles();
    // The scene-set settings of another burst (what a clone of a template carries).
    void CopySettingsFrom(const UIBurstParticles& other);
    // The corner point that shapes an icon's flight, for a burst position between start and end.
    static Vector3 CornerPoint(Vector3 start, Vector3 end, Vector3 burst);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Burst();
    void SetUp();
};
