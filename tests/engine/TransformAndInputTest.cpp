/*
 * Pins down the arithmetic of transforms and the frame-by-frame delivery of input. The transform
 * tests build small parent chains, then compare world and local poses with hand-worked values, and
 * check that a pose version changes exactly when an object's own chain does. The input tests queue
 * events first and then step the engine, because queued events become readable only through a
 * step. What is read afterwards belongs to that one frame, so the number of steps between queueing
 * and checking matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"

namespace {
// Compares by component with a tolerance of 1e-4, since rotations built from degrees leave small
// float errors.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(TransformTest, WorldLocalLookAtAndRotateAround) {
    Engine engine;
    SceneManager::Register("T", [](Scene&) {});
    SceneManager::LoadScene("T");
    engine.Step(0.016f);
    GameObject* parent = GameObject::Create("P");
    parent->GetTransform().localPosition = {1, 2, 3};
    parent->GetTransform().localScale = {2, 2, 2};
    // A yaw of 90 degrees turns +z into +x. The child's local (0, 0, 1) is scaled to (0, 0, 2),
    // turned to (2, 0, 0) and moved by (1, 2, 3), which gives (3, 2, 3) in the world.
    parent->GetTransform().localRotation = Quaternion::Euler(0, 90, 0);
    GameObject* child = GameObject::Create("C", parent);
    child->GetTransform().localPosition = {0, 0, 1};
    ExpectNear(child->GetTransform().GetPosition(), {3, 2, 3});
    ExpectNear(parent->GetTransform().InverseTransformPoint({3, 2, 3}), {0, 0, 1});
    // Setting a world position solves for the local one: (1, 2, 5) less the parent's (1, 2, 3) is
    // (0, 0, 2), turned back to (-2, 0, 0) and divided by the scale 2 gives (-1, 0, 0).
    child->GetTransform().SetPosition({1, 2, 5});
    ExpectNear(child->GetTransform().localPosition, {-1, 0, 0});

    Transform& t = parent->GetTransform();
    t.SetParent(nullptr);
    t.localPosition = {0, 0, 0};
    t.LookAt({10, 0, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
    t.localPosition = {1, 0, 0};
    // Moves the position around the pivot as well as turning the object: a quarter turn about up
    // carries (1, 0, 0) to (0, 0, -1).
    t.RotateAround({0, 0, 0}, Vector3::up(), 90);
    ExpectNear(t.GetPosition(), {0, 0, -1});
    ExpectNear(Quaternion::Euler(30, 40, 50).EulerAngles(), {30, 40, 50});
}

// The pose version moves with any change that can move the world pose and with nothing else, and a
// pass answers once: a move within a pass shows in the next one.
TEST(TransformTest, PoseVersionFollowsTheChainAndOnlyIt) {
    Engine engine;
    SceneManager::Register("T", [](Scene&) {});
    SceneManager::LoadScene("T");
    engine.Step(0.016f);
    GameObject* top = GameObject::Create("Top");
    GameObject* mid = GameObject::Create("Mid", top);
    GameObject* leaf = GameObject::Create("Leaf", mid);
    GameObject* sibling = GameObject::Create("Sibling", mid);
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    struct Case {
        const char* name;
        std::function<void()> apply;
        bool moves;
    };
    Transform& t = top->GetTransform();
    // The cases run in order on one hierarchy and build on each other: the old parent stops
    // mattering only because the case before it moved the leaf away. Negative zero equals zero
    // under ==, yet it must count as a change, so a plain float comparison would not be enough to
    // detect it.
    const std::vector<Case> cases = {
        {"top position", [&] { t.localPosition.y = 2; }, true},
        {"top rotation", [&] { t.localRotation = Quaternion::Euler(0, 15, 0); }, true},
        {"top scale", [&] { t.localScale.z = 3; }, true},
        {"mid position", [&] { mid->GetTransform().localPosition.x = 1; }, true},
        {"leaf rotation", [&] { leaf->GetTransform().localRotation = Quaternion::Euler(1, 0, 0); }, true},
        {"positive to negative zero", [&] { leaf->GetTransform().localPosition.x = -0.0f; }, true},
        {"the same values", [&] { t.localPosition = t.localPosition; }, false},
        {"the sibling", [&] { sibling->GetTransform().localPosition = {5, 5, 5}; }, false},
        {"an unrelated object", [&] { elsewhere->GetTransform().localScale = {2, 2, 2}; }, false},
        {"another parent, same locals", [&] { leaf->SetParent(elsewhere, false); }, true},
        {"the old parent moves", [&] { mid->GetTransform().localPosition.x = 7; }, false},
        {"the new parent moves", [&] { elsewhere->GetTransform().localPosition.x = 7; }, true},
        {"no parent", [&] { leaf->SetParent(nullptr, false); }, true},
    };
    const Transform& l = leaf->GetTransform();
    std::uint64_t before = l.PoseVersion(Transform::NewPosePass());
    for (const Case& c : cases) {
        c.apply();
        const std::uint64_t pass = Transform::NewPosePass();
        const std::uint64_t now = l.PoseVersion(pass);
        // Only equality is compared, so the version need not grow by a fixed step.
        EXPECT_EQ(now != before, c.moves) << c.name;
        // Within the pass the answer stands, even past a move; the next pass sees it.
        t.localPosition.x += 1;
        // The leaf itself moves too, because top stops being its ancestor partway through the
        // table and could then no longer change the version.
        leaf->GetTransform().localPosition.z += 1;
        EXPECT_EQ(l.PoseVersion(pass), now) << c.name;
        EXPECT_NE(l.PoseVersion(Transform::NewPosePass()), now) << c.name;
        // The two moves above changed the version, so the next case needs a new baseline.
        before = l.PoseVersion(Transform::NewPosePass());
    }
}

TEST(InputTest, TouchPhasesAcrossFrames) {
    Engine engine;
    Input::QueueTouch(0, TouchPhase::Began, {100, 200});
    Input::QueueTouch(0, TouchPhase::Moved, {100, 260});  // same finger: waits a frame
    Input::QueueKey(KeyCode::Escape, true);
    engine.Step(0.016f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    engine.Step(0.016f);
    // The second event for the finger arrives one step late, so a quick press and drag is not
    // merged into one phase. Its delta is measured from the position of the frame before: 260 -
    // 200 = 60.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.y, 60.0f);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    engine.Step(0.016f);
    // With no event queued, a finger still down reads as Stationary rather than vanishing.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::QueueTouch(0, TouchPhase::Ended, {100, 260});
    engine.Step(0.016f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays readable for one frame, so that its Ended phase can be seen, and is
    // dropped on the next.
    engine.Step(0.016f);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::KeyFromName("Back"), KeyCode::Escape);
    EXPECT_FALSE(Input::KeyFromName("nokey").has_value());
}

// Events keep the time they happened at, finer than the frame that delivers them; without a stamp of
// their own they read the real clock when queued.
TEST(InputTest, EventsCarryTheirOwnTimestamps) {
    Engine engine;
    engine.Step(0.5f);
    Input::QueueTouch(3, TouchPhase::Began, {10, 10}, 0.5041);
    Input::QueueKey(KeyCode::Space, true, 0.5083);
    Input::QueueMouseButton(0, true, {5, 5});
    engine.Step(1.0f / 60.0f);
    // GetTouch takes an index into the current touches, not the finger id: finger 3 is the only
    // touch, so it sits at index 0.
    EXPECT_DOUBLE_EQ(Input::GetTouch(0).timestamp, 0.5041);
    EXPECT_DOUBLE_EQ(Input::GetKeyDownTime(KeyCode::Space), 0.5083);
    // Queued without a stamp, the button press takes the clock as the first step left it, 0.5.
    EXPECT_DOUBLE_EQ(Input::GetMouseButtonDownTime(0), 0.5);
    // A negative time means that the key did not go down in this frame.
    EXPECT_LT(Input::GetKeyDownTime(KeyCode::Escape), 0.0);

    Input::QueueTouch(3, TouchPhase::Moved, {10, 40}, 0.52);
    engine.Step(1.0f / 60.0f);
    EXPECT_DOUBLE_EQ(Input::GetTouch(0).timestamp, 0.52);
    EXPECT_LT(Input::GetKeyDownTime(KeyCode::Space), 0.0);  // held, not pressed this frame
    EXPECT_LT(Input::GetMouseButtonDownTime(0), 0.0);
}
