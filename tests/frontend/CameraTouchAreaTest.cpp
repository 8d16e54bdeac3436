/*
 * Checks that a touch area on a screen panel is placed over the point where a camera shows its
 * target. Each case moves a target in the world, calls PlaceThrough and reads the area's anchored
 * position, which is measured from the panel's centre. The exact position is not compared, only
 * its side, its height above or below the centre and whether it lies on the panel. No frames are
 * stepped, because PlaceThrough does its work in the call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshShape.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "frontend/CameraTouchArea.h"
#include "tests/EmptyTestScene.h"

namespace {
// A screen-sized panel with one touch area on it and an eye at the origin looking along +z.
class CameraTouchAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadEmptyTestScene(engine));
        panel = GameObject::Create("Panel");
        panel->AddComponent<RectTransform>()->sizeDelta = {1080.0f, 1920.0f};
        GameObject* go = GameObject::Create("Area", panel);
        rect = go->AddComponent<RectTransform>();
        rect->sizeDelta = {200.0f, 200.0f};
        area = go->AddComponent<CameraTouchArea>();
        camera = GameObject::Create("Eye")->AddComponent<Camera>();
        thing = GameObject::Create("Thing");
        looked = GameObject::Create("Looked");
        // Its shape is centred one unit above its origin, so following the origin and following
        // the look give different heights.
        looked->AddComponent<MeshShape>()->center = Vector3{0.0f, 1.0f, 0.0f};
    }
    Engine engine;
    GameObject* looked = nullptr;
    GameObject* panel = nullptr;
    RectTransform* rect = nullptr;
    CameraTouchArea* area = nullptr;
    Camera* camera = nullptr;
    GameObject* thing = nullptr;
};

TEST_F(CameraTouchAreaTest, TheAreaSitsWhereTheCameraShowsTheThingsLookAndLeavesTheScreenBehindTheEye) {
    struct Case {
        Vector3 at;
        bool withLook;  // the target's MeshShape is centred 1 unit above its origin
        bool right, above, onPanel;
    };
    const Case cases[] = {
        {{1.0f, 0.0f, 5.0f}, false, true, false, true},
        {{-1.0f, 1.0f, 5.0f}, false, false, true, true},
        // The look's centre, not the object's origin, is followed.
        {{0.0f, 0.0f, 5.0f}, true, false, true, true},
        {{0.0f, 0.0f, -5.0f}, false, false, false, false},
    };
    for (const Case& c : cases) {
        area->target = c.withLook ? looked : thing;
        area->target->GetTransform().SetPosition(c.at);
        // A target behind the eye still returns true; the area is just placed outside the panel.
        ASSERT_TRUE(area->PlaceThrough(*camera));
        const Vector2 p = rect->anchoredPosition();
        // Half of the panel's 1080 by 1920 on each side of the centre.
        const bool onPanel = std::abs(p.x) < 540.0f && std::abs(p.y) < 960.0f;
        EXPECT_EQ(onPanel, c.onPanel) << c.at.x << "," << c.at.y << "," << c.at.z;
        if (!c.onPanel) continue;
        // The margin of 1 keeps a rounding error at the centre from counting as right or above.
        EXPECT_EQ(p.x > 1.0f, c.right) << p.x;
        EXPECT_EQ(p.y > 1.0f, c.above) << p.y;
    }
    area->target = nullptr;
    EXPECT_FALSE(area->PlaceThrough(*camera));
}
}  // namespace
