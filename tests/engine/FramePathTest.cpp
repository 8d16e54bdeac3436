/*
 * Runs whole frames with Engine::Step and checks which component callbacks were called. The small
 * components below record their calls, and each test builds objects in an empty scene, steps the
 * engine and compares the records. Together the tests cover activity inherited through parents,
 * callbacks overridden at different class levels, and objects built from a prefab.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "tests/EmptyTestScene.h"

namespace {
struct Ticks : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

// Overrides reached through a base class and from non-public sections are still called.
class Base : public Component {
public:
    std::vector<std::string> calls;

protected:
    void LateUpdate() override { calls.push_back("late"); }
};
// Start is private here and LateUpdate is protected in Base, so neither can be called through its
// own class from outside; the engine has to reach them through Component.
class Derived : public Base {
    void Start() override { calls.push_back("start"); }
};
// Overrides no callback at all, to check that frames also run with a component that has nothing to
// call.
struct DataOnly : Component {};

class FramePathTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // without its scene.
    void SetUp() override { ASSERT_TRUE(LoadEmptyTestScene(engine)); }
    Engine engine;
};
}  // namespace

// activeInHierarchy is kept, not walked: every change of an object or any parent above it shows at
// once, and Update runs exactly for the objects it reports active.
TEST_F(FramePathTest, ActiveInHierarchyFollowsEveryChangeAbove) {
    // A, B and C form one chain and Other is a separate root that C can move to.
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a);
    GameObject* c = GameObject::Create("C", b);
    GameObject* other = GameObject::Create("Other");
    auto* ticks = c->AddComponent<Ticks>();

    // The cases are steps of one sequence on the same four objects. Each starts from the state the
    // previous one left, so reordering them changes the expected values.
    struct Case {
        const char* change;
        void (*apply)(GameObject* a, GameObject* b, GameObject* c, GameObject* other);
        bool cActive;
    };
    // For example, A is still off when C returns under B, so C goes inactive although B and C are
    // on themselves; turning A on then brings it back.
    const Case cases[] = {
        {"grandparent off", [](GameObject* a, GameObject*, GameObject*, GameObject*) { a->SetActive(false); }, false},
        {"moved under an active root",
         [](GameObject*, GameObject*, GameObject* c, GameObject* other) { c->SetParent(other); }, true},
        {"that root off", [](GameObject*, GameObject*, GameObject*, GameObject* other) { other->SetActive(false); }, false},
        {"back under the inactive chain",
         [](GameObject*, GameObject* b, GameObject* c, GameObject*) { c->SetParent(b); }, false},
        {"grandparent on", [](GameObject* a, GameObject*, GameObject*, GameObject*) { a->SetActive(true); }, true},
        {"self off", [](GameObject*, GameObject*, GameObject* c, GameObject*) { c->SetActive(false); }, false},
        {"parent off, self on",
         [](GameObject*, GameObject* b, GameObject* c, GameObject*) {
             // C's own flag is set while its parent is off, so it stays inactive. The next case
             // turns on only B, and C becomes active because its flag was kept.
             b->SetActive(false);
             c->SetActive(true);
         },
         false},
        {"parent on", [](GameObject*, GameObject* b, GameObject*, GameObject*) { b->SetActive(true); }, true},
    };
    engine.Step(1.0f / 60);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        k.apply(a, b, c, other);
        EXPECT_EQ(c->activeInHierarchy(), k.cActive);
        EXPECT_EQ(ticks->IsActiveAndEnabled(), k.cActive);
        // Counting the difference over one frame makes each case independent of the updates before
        // it.
        int before = ticks->updates;
        engine.Step(1.0f / 60);
        EXPECT_EQ(ticks->updates - before, k.cActive ? 1 : 0);
    }
    ticks->SetEnabled(false);
    engine.Step(1.0f / 60);
    // The count is taken after one frame with the component disabled, so the check covers the
    // frame that follows.
    int stopped = ticks->updates;
    engine.Step(1.0f / 60);
    EXPECT_EQ(ticks->updates, stopped);
}

TEST_F(FramePathTest, OverriddenCallbacksRunWhereverTheyAreDeclared) {
    auto* derived = GameObject::Create("D")->AddComponent<Derived>();
    auto* base = GameObject::Create("B")->AddComponent<Base>();
    GameObject::Create("Data")->AddComponent<DataOnly>();
    engine.Step(1.0f / 60);
    engine.Step(1.0f / 60);
    // Two frames give one start and two late updates, with start before the first late update.
    EXPECT_EQ(derived->calls, (std::vector<std::string>{"start", "late", "late"}));
    EXPECT_EQ(base->calls, (std::vector<std::string>{"late", "late"}));
}

// An instantiated template sleeps while it is built and wakes whole, children included.
TEST_F(FramePathTest, InstantiatedTemplateIsInactiveWhileBuilding) {
    // The builder runs inside Instantiate and stores both flags here, which is the only chance to
    // see them before the object wakes.
    std::vector<bool> seen;
    Prefab prefab{"Piece", [&seen](GameObject& root) {
                      GameObject* child = GameObject::Create("Part", &root);
                      child->AddComponent<Ticks>();
                      seen.push_back(root.activeInHierarchy());
                      seen.push_back(child->activeInHierarchy());
                  }};
    GameObject* piece = GameObject::Instantiate(prefab);
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
    EXPECT_TRUE(piece->activeInHierarchy());
    EXPECT_TRUE(piece->GetChild(0)->activeInHierarchy());
    auto* ticks = piece->GetChild(0)->GetComponent<Ticks>();
    engine.Step(1.0f / 60);
    // The first frame after waking already updates the child, and exactly once.
    EXPECT_EQ(ticks->updates, 1);
}
