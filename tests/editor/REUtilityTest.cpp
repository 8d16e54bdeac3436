#include "editor/REUtility.h"

#include <gtest/gtest.h>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MeshShape.h"
#include "tests/EmptyTestScene.h"

namespace {

class REUtilityInputAndBoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::ResetForTests();
        ASSERT_TRUE(LoadEmptyTestScene(engine));
    }
    void TearDown() override { Input::ResetForTests(); }

    GameObject* Box(const char* name, Vector3 position, Vector3 size, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->GetTransform().SetParent(&parent->GetTransform(), false);
        go->GetTransform().localPosition = position;
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }

    Engine engine;
};

TEST_F(REUtilityInputAndBoundsTest, ColliderBoundsAreTheUnionOfTheWorldBoxesFromTheFirstCollider) {
    // Everything on positive coordinates: the box must not reach back to the origin.
    GameObject* root = Box("Root", {10, 2, 20}, {2, 2, 2});
    Box("Child", {4, 0, 0}, {2, 4, 2}, root);  // at (14, 2, 20) in the world
    GameObject* hidden = Box("Hidden", {100, 0, 0}, {2, 2, 2}, root);
    hidden->SetActive(false);
    auto [lo, hi] = REUtility::CalculateColliderBounds(*root);
    EXPECT_EQ(lo, (Vector3{9, 0, 19}));
    EXPECT_EQ(hi, (Vector3{15, 4, 21}));

    GameObject* bare = GameObject::Create("Bare");
    auto [bareLo, bareHi] = REUtility::CalculateColliderBounds(*bare);
    EXPECT_EQ(bareLo, Vector3{});
    EXPECT_EQ(bareHi, Vector3{});
}

TEST_F(REUtilityInputAndBoundsTest, TriangleCountSumsTheActiveEnabledMeshesBelowTheObject) {
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<MeshShape>()->shape = PrimitiveShape::Box;
    GameObject* child = GameObject::Create("Child");
    child->GetTransform().SetParent(&root->GetTransform(), false);
    child->AddComponent<MeshShape>()->shape = PrimitiveShape::Sphere;
    child->AddComponent<MeshShape>()->shape = PrimitiveShape::Plane;
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->GetTransform().SetParent(&root->GetTransform(), false);
    hidden->AddComponent<MeshShape>()->shape = PrimitiveShape::Cylinder;
    hidden->SetActive(false);
    auto* off = root->AddComponent<MeshShape>();
    off->shape = PrimitiveShape::Capsule;
    off->SetEnabled(false);
    EXPECT_EQ(REUtility::CalculateObjectTriangleCount(*root), 12 + 680 + 2);
    EXPECT_EQ(REUtility::CalculateObjectTriangleCount(*GameObject::Create("Bare")), 0);
}

TEST_F(REUtilityInputAndBoundsTest, ModifiersCountEitherSideAndCommand) {
    struct Case {
        KeyCode key;
        bool control;
        bool shift;
    };
    const Case cases[] = {
        {KeyCode::LeftControl, true, false}, {KeyCode::RightCommand, true, false},
        {KeyCode::RightShift, false, true},  {KeyCode::LeftAlt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Input::KeyName(c.key));
        Input::QueueKey(c.key, true);
        engine.Step(1.0f / 60);
        EXPECT_EQ(REUtility::CommandControlHeld(), c.control);
        EXPECT_EQ(REUtility::ShiftHeld(), c.shift);
        Input::QueueKey(c.key, false);
        engine.Step(1.0f / 60);
    }
    Rect moved = REUtility::Add({1, 2, 30, 40}, {5, -1});
    EXPECT_EQ(moved.x, 6);
    EXPECT_EQ(moved.y, 1);
    EXPECT_EQ(moved.width, 30);
    EXPECT_EQ(moved.height, 40);
}

}  // namespace
