/*
 * Checks the editor's shared helpers apart from any level: bounds and triangle counts over an
 * object tree, modifier keys, adding colliders and click targets, and the label and mouse helpers
 * for the GUI. The scene tests build small object trees in an empty scene; the GUI test needs only
 * a RecordingGui, whose items and presses are grouped by BeginPass and EndPass.
 */
#include "editor/REUtility.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/REBaseInstance.h"
#include "editor/RESelectableObject.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RecordingGui.h"
#include "engine/MeshShape.h"
#include "tests/EmptyTestScene.h"

namespace {

// Input is shared by the whole process, so it is reset before and after each test; a key left down
// by one would otherwise count as held in the next.
class REUtilityInputAndBoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::ResetForTests();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its scene.
        ASSERT_TRUE(LoadEmptyTestScene(engine));
    }
    void TearDown() override { Input::ResetForTests(); }

    GameObject* Box(const char* name, Vector3 position, Vector3 size, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        // The parent is attached before the position is set, so the position given is relative to
        // the parent when there is one and a world position otherwise.
        if (parent) go->GetTransform().SetParent(&parent->GetTransform(), false);
        go->GetTransform().localPosition = position;
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }

    Engine engine;
};

// The root box spans (9, 1, 19) to (11, 3, 21) and the child (13, 0, 19) to (15, 4, 21), which
// join to (9, 0, 19) and (15, 4, 21). The inactive box would stretch x to 111 if it were counted.
// Starting from an empty box at the origin instead of the first collider would pull the lower
// corner to zero.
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
    // With no collider to start from, both corners come back as zero.
    EXPECT_EQ(bareLo, Vector3{});
    EXPECT_EQ(bareHi, Vector3{});
}

TEST_F(REUtilityInputAndBoundsTest, TriangleCountSumsTheActiveEnabledMeshesBelowTheObject) {
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<MeshShape>()->shape = PrimitiveShape::Box;
    GameObject* child = GameObject::Create("Child");
    child->GetTransform().SetParent(&root->GetTransform(), false);
    child->AddComponent<MeshShape>()->shape = PrimitiveShape::Sphere;
    // A second mesh on the same object, so the count has to visit every MeshShape rather than the
    // first on each object.
    child->AddComponent<MeshShape>()->shape = PrimitiveShape::Plane;
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->GetTransform().SetParent(&root->GetTransform(), false);
    hidden->AddComponent<MeshShape>()->shape = PrimitiveShape::Cylinder;
    hidden->SetActive(false);
    auto* off = root->AddComponent<MeshShape>();
    off->shape = PrimitiveShape::Capsule;
    off->SetEnabled(false);
    // The box gives 12, the sphere 680 and the plane 2. The cylinder is left out because its
    // object is inactive, the capsule because the component itself is disabled.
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
        // Key events are queued and take effect in the next engine step, so each press and release
        // is followed by one. The release keeps one case's key out of the next.
        Input::QueueKey(c.key, true);
        engine.Step(1.0f / 60);
        EXPECT_EQ(REUtility::CommandControlHeld(), c.control);
        EXPECT_EQ(REUtility::ShiftHeld(), c.shift);
        Input::QueueKey(c.key, false);
        engine.Step(1.0f / 60);
    }
    // Only the position moves: 1 + 5 = 6 and 2 - 1 = 1, while width and height stay.
    Rect moved = REUtility::Add({1, 2, 30, 40}, {5, -1});
    EXPECT_EQ(moved.x, 6);
    EXPECT_EQ(moved.y, 1);
    EXPECT_EQ(moved.width, 30);
    EXPECT_EQ(moved.height, 40);
}

// The four meshes cover the choices: a box that gets a collider of its own size, a flat plane, one
// that already has a collider, and one that is inactive.
TEST_F(REUtilityInputAndBoundsTest, MeshCollidersAndClickTargetsGoOnWhatLacksThem) {
    GameObject* root = GameObject::Create("Model");
    root->AddComponent<MeshShape>()->size = {2, 1, 4};
    GameObject* plate = GameObject::Create("Plate");
    plate->GetTransform().SetParent(&root->GetTransform(), false);
    MeshShape* plane = plate->AddComponent<MeshShape>();
    plane->shape = PrimitiveShape::Plane;
    GameObject* fixed = Box("HasCollider", {}, {9, 9, 9}, root);
    fixed->AddComponent<MeshShape>();
    GameObject* off = GameObject::Create("Off");
    off->GetTransform().SetParent(&root->GetTransform(), false);
    off->AddComponent<MeshShape>();
    off->SetActive(false);

    REUtility::ApplyMeshColliders(root);
    ASSERT_NE(root->GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(root->GetComponent<BoxCollider>()->size, (Vector3{2, 1, 4}));
    ASSERT_NE(plate->GetComponent<BoxCollider>(), nullptr);
    EXPECT_GT(plate->GetComponent<BoxCollider>()->size.y, 0.0f);  // a flat box, still hit by a ray
    // The existing 9 by 9 by 9 collider is kept and no second one is added beside it.
    EXPECT_EQ(fixed->GetComponents<Collider>().size(), 1u);
    EXPECT_EQ(off->GetComponent<Collider>(), nullptr);  // only active meshes

    Box("OffCollider", {}, {1, 1, 1}, root)->SetActive(false);
    auto object = std::make_shared<REBaseInstance>();
    REUtility::ApplyMouseSelectors(root, object);
    // Repeating the call must not add a second target, or one click could select twice.
    REUtility::ApplyMouseSelectors(root, object);  // once per collider
    std::vector<RESelectableObject*> targets = root->GetComponentsInChildren<RESelectableObject>(true);
    // Root, plate and the object with its own collider make three; the inactive collider added
    // above is the fourth. The object named Off has no collider and so gets no target.
    EXPECT_EQ(targets.size(), 4u);
    for (RESelectableObject* target : targets) EXPECT_EQ(target->SelectedObject(), object);
    EXPECT_EQ(root->FindChild("OffCollider")->GetComponents<RESelectableObject>().size(), 1u);

    // The object gone: a click on its model selects nothing and says so once.
    object.reset();
    LogCapture log;
    // The targets do not keep the instance alive: once the last outside reference is dropped, the
    // lookup returns null and logs one error.
    EXPECT_EQ(targets[0]->SelectedObject(), nullptr);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1u);
    REUtility::ApplyMeshColliders(nullptr);  // logged, never thrown
}

TEST(REUtilityGuiTest, LabelsDrawTheirCopiesAndMouseDownRunsPerButton) {
    RecordingGui gui;
    gui.BeginPass();
    REUtility::OutlinedLabel(gui, "Polys: 12", Color::yellow());
    REUtility::Label(gui, "Seg A", Color::green());
    ASSERT_EQ(gui.Items().size(), 8u);  // six for the outlined label, two for the shadowed one
    EXPECT_EQ(gui.Items()[0].kind, "label");
    EXPECT_EQ(gui.Items()[0].color, Color::yellow());
    // Items are listed in drawing order. The four black copies form the outline, and the coloured
    // text is drawn again after them so that it ends up on top.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(gui.Items()[static_cast<std::size_t>(i)].color, Color::black());
    EXPECT_EQ(gui.Items()[5].color, Color::yellow());
    EXPECT_EQ(gui.Items()[6].color, Color::black());
    EXPECT_EQ(gui.Items()[7].kind, "label-at");
    EXPECT_EQ(gui.Items()[7].color, Color::green());
    gui.EndPass();

    std::vector<int> pressed;
    auto record = [&](int button) { pressed.push_back(button); };
    gui.PressMouse(0);
    gui.PressMouse(2);
    gui.BeginPass();
    gui.Button("row", "Row");
    // The check concerns the control drawn just before it, so it has to follow the button
    // directly.
    REUtility::CheckLastGUIObjectMouseDown(gui, record);  // the pointer is elsewhere
    gui.EndPass();
    EXPECT_TRUE(pressed.empty());

    gui.Hover("row");
    gui.PressMouse(0);
    gui.PressMouse(2);
    gui.BeginPass();
    gui.Button("row", "Row");
    REUtility::CheckLastGUIObjectMouseDown(gui, record);
    gui.EndPass();
    // Both presses fell in the same pass over the row, and the callback runs once for each, in the
    // order they were made.
    EXPECT_EQ(pressed, (std::vector<int>{0, 2}));

    gui.BeginPass();
    gui.Button("row", "Row");
    REUtility::CheckLastGUIObjectMouseDown(gui, record);  // the presses lasted one pass
    gui.EndPass();
    EXPECT_EQ(pressed.size(), 2u);
}

}  // namespace
