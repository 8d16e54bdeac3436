/*
 * Checks how a rigid body turns impulses, gravity and explosions into velocity and position, with
 * each test changing a body directly and reading the result back without an engine or scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"

namespace {
struct Body {
    // Must be declared before the pointer below, whose initializer already uses the object.
    std::unique_ptr<GameObject> object = std::make_unique<GameObject>("Half");
    Rigidbody* body = object->AddComponent<Rigidbody>();
    Vector3 At() const { return object->GetTransform().GetPosition(); }
};
}  // namespace

TEST(RigidbodyTest, GravityAndImpulsesMoveTheBody) {
    Body b;
    b.body->mass = 2.0f;
    b.body->AddImpulse({4.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(b.body->velocity.x, 2.0f);
    // Sixty steps make one second, so x moves 2 * 1 = 2, while an ideal fall of 4.905 leaves room
    // for integration error in the bound of -4.
    for (int i = 0; i < 60; ++i) b.body->Step(1.0f / 60.0f);
    EXPECT_NEAR(b.At().x, 2.0f, 1e-3f);
    EXPECT_NEAR(b.body->velocity.y, -9.81f, 1e-3f);
    EXPECT_LT(b.At().y, -4.0f);

    b.body->isKinematic = true;
    const Vector3 still = b.At();
    b.body->AddImpulse({100.0f, 0.0f, 0.0f});
    b.body->Step(1.0f);
    EXPECT_FLOAT_EQ(b.At().x, still.x);
}

TEST(RigidbodyTest, AnExplosionPushesAwayFallingOffToItsRadius) {
    struct Case {
        const char* what;
        Vector3 centre;
        float upwards;
        bool pushed;
        float minUp;  // least upward speed
    };
    const Case cases[] = {
        {"from the left", {-1.0f, 0.0f, 0.0f}, 0.0f, true, -1e-4f},
        {"lifted by the upward modifier", {-1.0f, 0.0f, 0.0f}, 0.15f, true, 0.01f},
        {"outside the radius", {-4.0f, 0.0f, 0.0f}, 0.0f, false, -1e-4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Body b;
        b.body->AddExplosionForce(200.0f, c.centre, 3.0f, c.upwards);
        EXPECT_EQ(b.body->velocity.x > 0.0f, c.pushed);
        EXPECT_GE(b.body->velocity.y, c.minUp);
        if (c.pushed) {
            // Distance 1 within radius 3 leaves 1 - 1/3 = 2/3 of the force.
            EXPECT_NEAR(b.body->velocity.Magnitude(), 200.0f * Time::fixedDeltaTime() * (2.0f / 3.0f), 0.2f);
        }
    }
}
