/*
 * Checks when the engine calls a component's callbacks and what becomes of objects as they are
 * created, switched, moved and destroyed. Components that log their calls are attached to small
 * hierarchies, then the engine is stepped and the log compared. Awake and OnEnable run inside the
 * call that creates or activates something, while Start, Update, LateUpdate and the actual
 * destruction wait for Step. Where a check stands relative to a Step therefore decides what it
 * should see.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "tests/EmptyTestScene.h"

namespace {
// Filled by each Recorder in the process and kept between tests, so SetUp has to clear it.
std::vector<std::string> calls;

// Logs its id and the callback's name, such as "a.Awake". The id is passed through AddComponent to
// the constructor, so it is already set when Awake runs.
class Recorder : public Component {
public:
    explicit Recorder(std::string id) : id(std::move(id)) {}
    std::string id;

protected:
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

class EngineLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        LoadEmptyTestScene(engine);
    }
    Engine engine;
};
}  // namespace

TEST_F(EngineLifecycleTest, CallbacksRunInEngineOrder) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>("a");
    // The object is active, so both callbacks have run by the time AddComponent returns.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    engine.Step(0.016f);
    engine.Step(0.016f);
    // Two frames give one Start, placed before the first Update.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                               "a.Update", "a.LateUpdate"}));
    calls.clear();
    // Switching off and on repeats OnDisable and OnEnable but not Awake or Start.
    go->SetActive(false);
    go->SetActive(true);
    GameObject::Destroy(go);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));  // destroy waits for frame end
    engine.Step(0.016f);
    // An object waiting to be destroyed still gets its Update and LateUpdate in that frame, and is
    // disabled before OnDestroy.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate", "a.OnDisable",
                                               "a.OnDestroy"}));
}

TEST_F(EngineLifecycleTest, InactiveObjectsSleepUntilActivated) {
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("Child", parent);
    auto* rec = child->AddComponent<Recorder>("c");
    // The child's own switch is on, but its parent is off, so not even Awake has run. The frame
    // stepped below changes nothing.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    engine.Step(0.016f);
    EXPECT_TRUE(calls.empty());
    // Disabled before its first activation, to separate Awake, which depends on the object, from
    // OnEnable, which also needs the component switched on.
    rec->SetEnabled(false);
    parent->SetActive(true);  // Awake runs for a disabled component, OnEnable does not
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake"}));
    rec->SetEnabled(true);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "c.OnEnable");
}

TEST_F(EngineLifecycleTest, OnlyLiveComponentsWaitToStart) {
    GameObject* pooled = GameObject::Create("Pooled");
    pooled->AddComponent<Recorder>("p");
    pooled->SetActive(false);  // handed back to a pool before its first frame
    GameObject* shown = GameObject::Create("Shown");
    auto* rec = shown->AddComponent<Recorder>("s");
    // Just Shown counts; Pooled left the waiting ones when it was switched off.
    EXPECT_EQ(engine.PendingStarts(), 1u);
    engine.Step(0.016f);
    EXPECT_EQ(engine.PendingStarts(), 0u);  // the pooled object's Start waits without holding the pass
    rec->SetEnabled(false);
    rec->SetEnabled(true);
    EXPECT_EQ(engine.PendingStarts(), 0u);  // started once is started
    calls.clear();
    pooled->SetActive(true);
    // Reactivating puts the Start that Pooled never had back in line, and the count below shows it
    // runs exactly once.
    EXPECT_EQ(engine.PendingStarts(), 1u);
    engine.Step(0.016f);
    EXPECT_EQ(engine.PendingStarts(), 0u);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "p.Start"), 1);
    // Pooled has started by now, so toggling it must not queue a second Start before it is
    // destroyed.
    pooled->SetActive(false);
    pooled->SetActive(true);
    GameObject::Destroy(pooled);
    // Created and destroyed before any frame, so its waiting Start must go away together with the
    // object.
    GameObject* unstartedThenGone = GameObject::Create("Gone");
    unstartedThenGone->AddComponent<Recorder>("g");
    GameObject::Destroy(unstartedThenGone);
    engine.Step(0.016f);
    EXPECT_EQ(engine.PendingStarts(), 0u);
}

TEST_F(EngineLifecycleTest, RefsReadEmptyAfterDestroyAtEndOfFrame) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    auto* comp = child->AddComponent<Recorder>("c");
    // A Ref can be tested like a pointer and reads false once its target is gone, where a raw
    // pointer would be left dangling.
    Ref<GameObject> parentRef(parent);
    Ref<GameObject> childRef(child);
    Ref<Recorder> compRef(comp);
    GameObject::Destroy(parent);
    GameObject::Destroy(child);  // queued twice through the parent: must not double free
    // Destroy has merely queued the objects, so the reference still holds until the frame ends.
    EXPECT_TRUE(childRef);
    engine.Step(0.016f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    // Parent was the only root, and its place in the scene goes with it.
    EXPECT_EQ(SceneManager::GetActiveScene()->RootCount(), 0u);
}

TEST_F(EngineLifecycleTest, DestroyingAComponentKeepsItsObject) {
    GameObject* go = GameObject::Create("A");
    auto* rec = go->AddComponent<Recorder>("a");
    // Given a component instead of an object, Destroy removes that component alone, again at the
    // end of the frame.
    GameObject::Destroy(rec);
    engine.Step(0.016f);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(go));
}

TEST_F(EngineLifecycleTest, InstantiateWakesTheWholeTemplateAfterBuilding) {
    // Looks for the child "Inner" from its own Awake. The template adds this component before it
    // creates that child, so the search succeeds just when Awake is held back until the whole
    // template is built.
    struct Needs : Component {
        bool sawSibling = false;
        void Awake() override { sawSibling = gameObject().FindChild("Inner") != nullptr; }
    };
    // A prefab is a name and a function that fills in a new object, run again for each instance.
    Prefab prefab{"Thing", [](GameObject& go) {
                      go.AddComponent<Needs>();
                      GameObject::Create("Inner", &go)->AddComponent<Recorder>("inner");
                  }};
    GameObject* a = GameObject::Instantiate(prefab);
    GameObject* b = GameObject::Instantiate(prefab, a);
    EXPECT_TRUE(a->GetComponent<Needs>()->sawSibling);
    EXPECT_EQ(b->GetParent(), a);
    EXPECT_EQ(b->GetPath(), "Thing/Thing");
    // The second instance is a child of the first, so the search below a finds the "inner"
    // recorder of each.
    EXPECT_EQ(a->GetComponentsInChildren<Recorder>().size(), 2u);
}

TEST_F(EngineLifecycleTest, ChildrenKeepOrderAndWorldTransformOnReparent) {
    GameObject* root = GameObject::Create("Root");
    root->GetTransform().localPosition = {10, 0, 0};
    // A quarter turn about y sends local z to world x, so A's {0, 0, 1} lands at 10 + 1 = 11 on x
    // and 0 on z.
    root->GetTransform().localRotation = Quaternion::Euler(0, 90, 0);
    GameObject* a = GameObject::Create("A", root);
    GameObject* b = GameObject::Create("B", root);
    GameObject* c = GameObject::Create("C", root);
    // Moving C to the front shifts the other two along without swapping them.
    c->GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(root->GetChild(1), a);
    EXPECT_EQ(root->GetChild(2), b);
    a->GetTransform().localPosition = {0, 0, 1};
    Vector3 world = a->GetTransform().GetPosition();
    EXPECT_NEAR(world.x, 11.0f, 1e-4f);
    EXPECT_NEAR(world.z, 0.0f, 1e-4f);
    a->SetParent(nullptr);
    EXPECT_EQ(root->ChildCount(), 2u);
    // The world position survives leaving the parent, so the local one must have been recomputed.
    EXPECT_NEAR(a->GetTransform().GetPosition().x, 11.0f, 1e-4f);
    root->SetParent(a);  // fine: a is no longer a descendant
    EXPECT_EQ(root->GetParent(), a);
    a->SetParent(b);      // refused: b is under root, which is under a
    // Accepting it would close a loop from a to root to b and back to a. The call leaves the
    // parent as it was, which is none.
    EXPECT_EQ(a->GetParent(), nullptr);
}

TEST_F(EngineLifecycleTest, ComponentsAddedDuringUpdateStartNextFrame) {
    struct Spawner : Component {
        int updates = 0;
        void Update() override {
            // The counter limits this to the first Update; without it each frame would add another
            // object.
            if (updates++ == 0) GameObject::Create("Spawned")->AddComponent<Recorder>("s");
        }
    };
    GameObject::Create("S")->AddComponent<Spawner>();
    engine.Step(0.016f);
    // Awake and OnEnable ran inside AddComponent in the middle of the pass, but the new component
    // got no Start or Update in that frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
    engine.Step(0.016f);
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[2], "s.Start");
}

namespace {
// Runs `onUpdate` in its Update, after recording the call.
class Switcher : public Component {
public:
    Switcher(std::string id, std::vector<std::string>& log) : id(std::move(id)), log(log) {}
    std::string id;
    // Held by reference, so the vector has to exist during each Step that updates this component.
    std::vector<std::string>& log;
    std::function<void()> onUpdate;

protected:
    void Update() override {
        log.push_back(id);
        // Calling an empty std::function throws, and the test empties it again by assigning
        // nullptr.
        if (onUpdate) onUpdate();
    }
};
}  // namespace

// The Update pass follows creation order while objects switch on and off under it: one switched off
// before its turn is not called, one switched on ahead of the pass is, one behind it waits a frame.
TEST_F(EngineLifecycleTest, ObjectsSwitchedDuringTheUpdatePassKeepCreationOrder) {
    std::vector<std::string> log;
    std::vector<GameObject*> objects;
    std::vector<Switcher*> parts;
    for (const char* id : {"a", "b", "c", "d", "e"}) {
        objects.push_back(GameObject::Create(id));
        parts.push_back(objects.back()->AddComponent<Switcher>(id, log));
    }
    engine.Step(0.016f);  // all started
    // Off before the measured frame, so that c can switch it on ahead of the pass.
    objects[4]->SetActive(false);
    log.clear();
    parts[1]->onUpdate = [&] {
        objects[3]->SetActive(false);  // ahead: skipped
        objects[1]->SetActive(false);  // itself: the pass goes on with c
    };
    parts[2]->onUpdate = [&] {
        objects[0]->SetActive(false);  // behind, off and on again: not called twice
        objects[0]->SetActive(true);
        objects[4]->SetActive(true);   // ahead: called in this pass
    };
    engine.Step(0.016f);
    // a runs first. b runs and switches off d and itself. c runs, toggles a, which has had its
    // turn, and switches e on. d is then passed over and e is called.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "e"}));
    log.clear();
    parts[1]->onUpdate = nullptr;
    parts[2]->onUpdate = nullptr;
    objects[1]->SetActive(true);
    objects[3]->SetActive(true);
    engine.Step(0.016f);
    // b, d and e were switched back on at different moments, yet the order is that of creation and
    // not of activation.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

// Children detached in a frame leave places that close at its end; every read sees them in order
// all along, and attaching to a parent full of places closes them first.
TEST_F(EngineLifecycleTest, DetachedChildrenLeaveTheOthersInOrder) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* other = GameObject::Create("Other");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 10; ++i) kids.push_back(GameObject::Create("k" + std::to_string(i), parent));
    auto names = [&] {
        std::string out;
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) out += parent->GetChild(i)->GetName() + " ";
        return out;
    };
    // Reads the list through GetChildren and asks each child for its own index. The two must agree
    // even while detached children still have places in the list.
    auto indices = [&] {
        std::string out;
        for (GameObject* kid : parent->GetChildren()) out += std::to_string(kid->GetSiblingIndex()) + " ";
        return out;
    };
    kids[2]->SetParent(other);
    GameObject::Destroy(kids[5]);
    engine.Step(0.016f);  // the destroy detaches k5 at the end of this frame
    kids[7]->SetParent(other);
    kids[0]->SetParent(other);
    // Of ten children k0, k2, k5 and k7 have left, and no frame has ended since k7 and k0 went.
    EXPECT_EQ(parent->ChildCount(), 6u);
    EXPECT_EQ(names(), "k1 k3 k4 k6 k8 k9 ");
    EXPECT_EQ(indices(), "0 1 2 3 4 5 ");
    EXPECT_EQ(parent->FindChild("k6"), kids[6]);
    EXPECT_EQ(parent->FindChild("k7"), nullptr);
    kids[9]->SetSiblingIndex(0);
    EXPECT_EQ(names(), "k9 k1 k3 k4 k6 k8 ");
    // The end of this frame closes the places left open; what a reader sees must not change.
    engine.Step(0.016f);
    EXPECT_EQ(names(), "k9 k1 k3 k4 k6 k8 ");
    EXPECT_EQ(indices(), "0 1 2 3 4 5 ");
    // Most children go in one frame and come back: the places close before the list grows.
    for (GameObject* kid : {kids[1], kids[3], kids[4], kids[6], kids[8]}) kid->SetParent(other);
    // Returning children are appended in the order they come back, after k9, and do not regain
    // their old places.
    for (GameObject* kid : {kids[0], kids[2], kids[7]}) kid->SetParent(parent);
    EXPECT_EQ(names(), "k9 k0 k2 k7 ");
    EXPECT_EQ(indices(), "0 1 2 3 ");
    EXPECT_EQ(other->ChildCount(), 5u);
    EXPECT_EQ(kids[7]->GetParent(), parent);
    // Activity follows the present parent: k7 is back under this one and goes off, while k8 stays
    // on under the other.
    parent->SetActive(false);
    EXPECT_FALSE(kids[7]->activeInHierarchy());
    EXPECT_TRUE(kids[8]->activeInHierarchy());
}
