/*
 * Places colliders in an empty scene, asks ray, overlap and trigger questions, and compares the
 * answers with distances worked out by hand or with a plain walk over the shapes. The fixture owns
 * an Engine whose scene is loaded before each test body. Objects are made through static calls
 * that land in the current engine, so an Engine has to exist first. A new collider is seen by
 * queries at once, while a later move is seen after a Step or a SyncTransforms. Trigger events and
 * particle collisions come out of Step and are compared as lines of text gathered by listeners.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/AssetManifest.h"
#include "engine/Assets.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/SphereCollider.h"
#include "engine/TriggerListener.h"
#include "tests/EmptyTestScene.h"

namespace {
constexpr float Frame = 1.0f / 60.0f;

class PhysicsTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs against a
    // scene that did not load.
    void SetUp() override { ASSERT_TRUE(LoadEmptyTestScene(engine, Frame)); }

    // Layer and pose are written before the collider is added. The size is the full edge length,
    // not half of it: a box at z 10 with depth 1 has its near face at 9.5.
    BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size, int layer = 0, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->GetTransform().localPosition = position;
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }
    SphereCollider* Ball(const std::string& name, Vector3 position, float radius, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().localPosition = position;
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->radius = radius;
        sphere->isTrigger = trigger;
        return sphere;
    }
    // Turns a query into a name so that tests can compare one string; "-" stands for a miss, so no
    // collider in these tests may carry that name.
    static std::string HitName(Vector3 origin, Vector3 direction, float maxDistance = INFINITY,
                               std::int32_t mask = Physics::AllLayers, TriggerQuery triggers = TriggerQuery::Include) {
        RayHit hit;
        if (!Physics::Raycast(origin, direction, hit, maxDistance, mask, triggers)) return "-";
        return hit.collider->gameObject().GetName();
    }

    // What `lines` gathered in each of the next frames.
    std::vector<std::vector<std::string>> LinesPerFrame(int frames, std::vector<std::string>& lines) {
        // The listeners must write to the same vector that is passed in. It is emptied before each
        // Step, so lines from before the call are dropped and afterwards it still holds those of
        // the last frame.
        std::vector<std::vector<std::string>> perFrame;
        for (int frame = 0; frame < frames; ++frame) {
            lines.clear();
            engine.Step(Frame);
            perFrame.push_back(lines);
        }
        return perFrame;
    }

    Engine engine;
};

TEST_F(PhysicsTest, RaysMeetTheNearestShapeThatTheirMaskAndTriggerChoiceAllow) {
    Box("Wall", {0, 1, 10}, {4, 2, 1});
    Box("Far", {0, 1, 20}, {4, 2, 1});
    // The top face lies at y = -0.25 + 0.25 = 0, so a ray going down from y 0.55 meets it after
    // 0.55.
    Box("Ground", {0, -0.25f, 0}, {40, 0.5f, 40}, 14);
    Ball("Coin", {5, 1, 0}, 0.5f, true);
    BoxCollider* turned = Box("Turned", {-10, 1, 0}, {2, 2, 2});
    // Turned by 45 degrees, the cube of side 2 points an edge at the origin. That edge is sqrt(2)
    // from its centre, which gives the expected distance of 10 - sqrt(2), about 8.59.
    turned->transform().SetEulerAngles({0, 45, 0});
    GameObject* scaled = GameObject::Create("Scaled");
    scaled->GetTransform().localPosition = {0, 1, -10};
    // The scale sits on the parent and the collider on the child, so the box becomes 3 wide only
    // if the whole transform chain is applied: x = -1.4 is within the half width of 1.5 and x =
    // -1.6 is not.
    scaled->GetTransform().localScale = {3, 1, 1};
    GameObject::Create("Child", scaled)->AddComponent<BoxCollider>();

    // Layer masks hold one bit per layer; the inverse of the bit for 14 allows all the other
    // layers. The query takes a signed mask, hence the cast.
    const std::int32_t allButWalkable = static_cast<std::int32_t>(~Layers::Mask(14));
    struct Case {
        Vector3 origin, direction;
        float maxDistance;
        std::int32_t mask;
        TriggerQuery triggers;
        const char* expected;
        float distance;
    };
    // A mask of -1 has all bits set and so allows each layer. The distance in a row that expects
    // "-" is not read. The ray that starts at z 10, inside Wall, passes it by and meets Far at
    // 19.5, which is 9.5 away.
    const Case cases[] = {
        {{0, 1, 0}, {0, 0, 1}, INFINITY, -1, TriggerQuery::Include, "Wall", 9.5f},
        {{0, 1, 0}, {0, 0, 7}, INFINITY, -1, TriggerQuery::Include, "Wall", 9.5f},  // direction need not be unit
        {{0, 1, 0}, {0, 0, 1}, 9.0f, -1, TriggerQuery::Include, "-", 0},            // out of reach
        {{0, 1, 15}, {0, 0, 1}, INFINITY, -1, TriggerQuery::Include, "Far", 4.5f},
        {{0, 1, 10}, {0, 0, 1}, INFINITY, -1, TriggerQuery::Include, "Far", 9.5f},  // starts inside Wall
        {{0, 0.55f, 3}, {0, -1, 0}, 1000, -1, TriggerQuery::Include, "Ground", 0.55f},
        {{0, 0.55f, 3}, {0, -1, 0}, 1000, allButWalkable, TriggerQuery::Include, "-", 0},
        {{0, 1, 0}, {1, 0, 0}, INFINITY, -1, TriggerQuery::Include, "Coin", 4.5f},
        {{0, 1, 0}, {1, 0, 0}, INFINITY, -1, TriggerQuery::Ignore, "-", 0},
        {{0, 1, 0}, {-1, 0, 0}, INFINITY, -1, TriggerQuery::Include, "Turned", 10.0f - std::sqrt(2.0f)},
        {{0, 1, 0}, {0, 0, -1}, INFINITY, -1, TriggerQuery::Include, "Child", 9.5f},
        {{-1.6f, 1, 0}, {0, 0, -1}, INFINITY, -1, TriggerQuery::Include, "-", 0},  // outside the 3-wide child
        {{-1.4f, 1, 0}, {0, 0, -1}, INFINITY, -1, TriggerQuery::Include, "Child", 9.5f},
        {{0, 1, 0}, {0, 0, 0}, INFINITY, -1, TriggerQuery::Include, "-", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.expected << " from " << c.origin.x << "," << c.origin.y << ","
                                        << c.origin.z);
        RayHit hit;
        bool got = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(got, std::string(c.expected) != "-");
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject().GetName(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // The point is rebuilt from the unit direction: for {0, 0, 7} the distance is still 9.5 in
        // world units, not 9.5 / 7.
        EXPECT_TRUE(hit.point == c.origin + c.direction.Normalized() * c.distance);
    }
    RayHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    // The normal points out of the face that was met, back against the ray: -z for a ray along +z,
    // and up for one falling on the ground.
    EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
    EXPECT_EQ(hit.transform(), &hit.collider->transform());
    ASSERT_TRUE(Physics::Raycast({0, 5, 3}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.normal, Vector3(0, 1, 0));
}

TEST_F(PhysicsTest, GridAnswersAsAWalkOverEveryColliderWould) {
    // Shapes of every size across negative and positive cells, some far larger than a cell.
    Random::Seed(7);
    // Kept in creation order, because the overlap results below are compared as whole lists, order
    // included.
    std::vector<Collider*> all;
    for (int i = 0; i < 300; ++i) {
        Vector3 p{Random::Range(-60.0f, 60.0f), Random::Range(-2.0f, 4.0f), Random::Range(-60.0f, 60.0f)};
        if (i % 3 == 0) {
            all.push_back(Ball("S" + std::to_string(i), p, Random::Range(0.2f, 3.0f)));
        } else {
            // Of the indexes 1, 51, 101, 151, 201 and 251, those divisible by 3 are balls, which
            // leaves four boxes between 40 and 1200 long. Such a shape covers many cells, so a
            // query may come upon it more than once and must still report it once.
            float big = i % 50 == 1 ? 200.0f : 1.0f;
            BoxCollider* box = Box("B" + std::to_string(i), p,
                                   {Random::Range(0.2f, 6.0f) * big, Random::Range(0.2f, 3.0f), Random::Range(0.2f, 6.0f)});
            // The turn comes after the collider was added and no frame is stepped before the
            // queries, so the first query has to read these poses itself.
            box->transform().SetEulerAngles({0, Random::Range(0.0f, 360.0f), 0});
            all.push_back(box);
        }
    }

    for (int i = 0; i < 400; ++i) {
        Vector3 origin{Random::Range(-90.0f, 90.0f), Random::Range(-3.0f, 5.0f), Random::Range(-90.0f, 90.0f)};
        Vector3 direction{Random::Range(-1.0f, 1.0f), Random::Range(-0.2f, 0.2f), Random::Range(-1.0f, 1.0f)};
        // Rays along one axis have zeros in the other components, where a walk from cell to cell
        // could divide by zero. The random direction is drawn even when it is replaced, so the
        // sequence of random numbers does not depend on this.
        if (i % 10 == 0) direction = {0, -1, 0};
        if (i % 10 == 1) direction = {0, 0, 1};
        // Even rays stop at 40 and odd ones have no end, so both a bounded and an unbounded walk
        // over the grid are tested.
        float reach = i % 2 ? INFINITY : 40.0f;
        Vector3 unit = direction.Normalized();
        float bestDistance = reach;
        const Collider* expected = nullptr;
        for (const Collider* c : all) {
            float t;
            Vector3 n;
            // The best distance so far is passed as the reach, so farther shapes drop out. Until
            // something is found, a hit exactly at the reach is accepted; after that a shape has
            // to be strictly nearer.
            if (c->WorldShape().Raycast(origin, unit, bestDistance, t, n) && (!expected || t < bestDistance)) {
                bestDistance = t;
                expected = c;
            }
        }
        RayHit hit;
        bool got = Physics::Raycast(origin, direction, hit, reach);
        ASSERT_EQ(got, expected != nullptr) << "ray " << i;
        if (got) {
            // Distances are compared rather than colliders, so either of two shapes met equally
            // far away will do.
            EXPECT_NEAR(hit.distance, bestDistance, 1e-4f) << "ray " << i;
        }

        float radius = Random::Range(0.1f, 15.0f);
        std::vector<Collider*> overlaps, walked;
        Physics::OverlapSphere(origin, radius, overlaps);
        ColliderShape sphere = ColliderShape::Sphere(origin, radius);
        for (Collider* c : all) {
            if (c->WorldShape().Overlaps(sphere)) walked.push_back(c);
        }
        EXPECT_EQ(overlaps, walked) << "sphere " << i;  // registration order is creation order here
        // The list still holds what the sphere found, so the comparison below passes only if
        // OverlapBox replaces the contents instead of adding to them.
        Physics::OverlapBox(origin, {radius, 1, radius * 0.5f}, Quaternion::Euler(0, 30, 0), overlaps);
        ColliderShape box = ColliderShape::Box(origin, Quaternion::Euler(0, 30, 0), {radius, 1, radius * 0.5f});
        walked.clear();
        for (Collider* c : all) {
            if (c->WorldShape().Overlaps(box)) walked.push_back(c);
        }
        EXPECT_EQ(overlaps, walked) << "box " << i;
    }
}

TEST_F(PhysicsTest, QueriesSeeRegistrationsAtOnceAndMovesFromTheNextFrameOrASync) {
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "-");
    BoxCollider* box = Box("Crate", Vector3::zero(), Vector3::one());
    box->transform().SetPosition({0, 0, 5});  // posed after it was enabled, as the pool does
    // At its old pose the box would surround the ray's origin, and a ray that starts inside a
    // shape passes it by. A hit therefore shows that the new pose was read.
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "Crate");

    box->transform().SetPosition({0, 0, -5});
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "Crate");  // this frame's poses were read already
    Physics::SyncTransforms();
    // The crate is now behind the origin, and the ray looks along +z.
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "-");
    box->transform().SetPosition({0, 0, 30});
    // Step reads the poses anew, so the move to z 30 is seen without a SyncTransforms.
    engine.Step(Frame);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "Crate");

    // Switching the object or the collider off or on takes effect in the very next query, with no
    // Step between them, unlike a move.
    box->gameObject().SetActive(false);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "-");
    box->gameObject().SetActive(true);
    box->SetEnabled(false);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "-");
    box->SetEnabled(true);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "Crate");
    GameObject::Destroy(&box->gameObject());
    // The destroyed collider is looked for after a Step, by which time the world must have let go
    // of it: the count has to be 0, not just the ray a miss.
    engine.Step(Frame);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "-");
    EXPECT_EQ(engine.GetPhysicsWorld().ColliderCount(), 0u);
}

TEST_F(PhysicsTest, BoundsAreTheWorldBoxAroundTheShapeAndContainTheirFaces) {
    BoxCollider* box = Box("Fence", {10, 0, 0}, {4, 1, 0.5f});
    box->center = {0, 0.5f, 0};
    // A quarter turn about y swaps the half sizes along x and z, so (2, 0.5, 0.25) becomes (0.25,
    // 0.5, 2). The local centre lies on the turning axis and stays at y 0.5.
    box->transform().SetEulerAngles({0, 90, 0});
    Bounds b = box->bounds();
    EXPECT_EQ(b.center, Vector3(10, 0.5f, 0));
    EXPECT_NEAR(b.extents.x, 0.25f, 1e-5f);
    EXPECT_NEAR(b.extents.z, 2.0f, 1e-5f);
    struct Case {
        Vector3 point;
        bool inside;
    };
    // The box spans x 9.75 to 10.25, y 0 to 1 and z -2 to 2. Points exactly on a face or an edge
    // count as inside, while 0.01 beyond one does not.
    for (Case c : {Case{{10, 0.5f, 0}, true}, Case{{10, 1.0f, 2.0f}, true}, Case{{10.25f, 0, -2}, true},
                   Case{{10, 0.5f, 2.01f}, false}, Case{{11, 0.5f, 0}, false}, Case{{10, -0.01f, 0}, false}}) {
        EXPECT_EQ(b.Contains(c.point), c.inside) << c.point.x << "," << c.point.y << "," << c.point.z;
    }
    SphereCollider* ball = Ball("Ball", {0, 2, 0}, 0.5f);
    ball->transform().localScale = {1, 3, 2};
    // A sphere stays round under uneven scale and takes the largest factor: 0.5 * 3 = 1.5 along
    // each axis.
    EXPECT_EQ(ball->bounds().extents, Vector3(1.5f, 1.5f, 1.5f));
}

// Writes one line per event as "own name, event, other name". The vector is borrowed: it must be
// set before the first event, since the pointer is followed without a check, and it must outlive
// the component.
struct TriggerLog : Component, TriggerListener {
    std::vector<std::string>* lines = nullptr;
    bool destroyOther = false;
    void OnTriggerEnter(Collider& other) override {
        lines->push_back(gameObject().GetName() + " enter " + other.gameObject().GetName());
        if (destroyOther) GameObject::Destroy(&other.gameObject());
    }
    void OnTriggerExit(Collider& other) override {
        lines->push_back(gameObject().GetName() + " exit " + other.gameObject().GetName());
    }
};

// Moves its object one unit along x each frame, in Update.
struct Walker : Component {
    void Update() override { transform().localPosition.x += 1.0f; }
};

TEST_F(PhysicsTest, TriggersReportEnterAndExitOnceAfterTheUpdatesOfTheFrame) {
    std::vector<std::string> lines;
    auto listen = [&](Collider* c) {
        auto* log = c->gameObject().AddComponent<TriggerLog>();
        log->lines = &lines;
        return log;
    };
    SphereCollider* coin = Ball("Coin", {3, 0, 0}, 0.5f, true);
    listen(coin);
    BoxCollider* pet = Box("Pet", {0, 0, 0}, {1, 1, 1});
    listen(pet);
    pet->gameObject().AddComponent<Walker>();
    Box("Ground", {0, -5, 0}, {10, 1, 10});  // far from the coin: no pair

    // The pet walks one unit a frame from x=0; it touches the coin from x=2 to x=4.
    const std::vector<std::vector<std::string>> perFrame = LinesPerFrame(5, lines);
    using V = std::vector<std::string>;
    EXPECT_EQ(perFrame[0], V{});
    // After two steps the pet stands at x 2. Its face at 2.5 just meets the coin's edge at 3 -
    // 0.5, so touching already counts as overlap, and both sides are told in the same frame.
    EXPECT_EQ(perFrame[1], (V{"Coin enter Pet", "Pet enter Coin"}));
    EXPECT_EQ(perFrame[2], V{});
    EXPECT_EQ(perFrame[3], V{});
    // At x 5 the pet's near face is at 4.5 and the coin ends at 3.5. The pair is reported as ended
    // in the first frame where the shapes are apart.
    EXPECT_EQ(perFrame[4], (V{"Coin exit Pet", "Pet exit Coin"}));

    // Disabling one side ends the pair; a disabled listener hears nothing.
    pet->gameObject().GetComponent<Walker>()->SetEnabled(false);
    // The pet is put back inside the coin with its walker off, so the overlap lasts until the
    // coin's collider is disabled below.
    pet->transform().localPosition = {3, 0, 0};
    coin->gameObject().GetComponent<TriggerLog>()->SetEnabled(false);
    lines.clear();
    engine.Step(Frame);
    EXPECT_EQ(lines, V{"Pet enter Coin"});
    lines.clear();
    // Disabling the collider ends the pair without destroying it, so the exit can still name the
    // coin. A destroyed collider gives no exit, as the next test shows.
    coin->SetEnabled(false);
    engine.Step(Frame);
    EXPECT_EQ(lines, V{"Pet exit Coin"});
}

TEST_F(PhysicsTest, TriggerPairsAreCountedOnceAndSurviveListenersThatDestroy) {
    std::vector<std::string> lines;
    SphereCollider* magnet = Ball("Magnet", {0, 0, 0}, 2.0f, true);
    SphereCollider* coin = Ball("Coin", {1, 0, 0}, 0.5f, true);
    coin->gameObject().AddComponent<SphereCollider>()->isTrigger = true;  // same object: never a pair
    auto* a = magnet->gameObject().AddComponent<TriggerLog>();
    a->lines = &lines;
    // Destroys the coin from within the event. The magnet does this once for each of the two
    // pairs, so destroying the same object twice in a frame has to be harmless.
    a->destroyOther = true;
    auto* b = coin->gameObject().AddComponent<TriggerLog>();
    b->lines = &lines;
    Ref<GameObject> coinRef = &coin->gameObject();
    engine.Step(Frame);
    // Two triggers touching make one pair; the coin's two colliders make two pairs with the magnet.
    using V = std::vector<std::string>;
    // The second pair still reports although the first event already asked for the coin's
    // destruction, because the object stays alive until later than these callbacks.
    EXPECT_EQ(lines, (V{"Magnet enter Coin", "Coin enter Magnet", "Magnet enter Coin", "Coin enter Magnet"}));
    lines.clear();
    engine.Step(Frame);
    EXPECT_FALSE(coinRef);
    EXPECT_EQ(lines, V{});  // no exit with a destroyed collider
}

// The world keeps each collider's shape until its transform chain or its own numbers change: after
// every kind of move, what the queries see must be bit for bit the shape made afresh.
TEST_F(PhysicsTest, KeptShapesEqualFreshShapesAfterEveryKindOfMove) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", root);
    GameObject* other = GameObject::Create("Other");
    BoxCollider* box = Box("Leaf", {0.5f, 0.25f, 3}, {1, 2, 1});
    // With false the local values are kept and the world pose changes with the parent. The chain
    // is now Root, Mid, Leaf, with the ball on Mid, so a change to Root moves both colliders.
    box->gameObject().SetParent(mid, false);
    SphereCollider* ball = mid->AddComponent<SphereCollider>();
    ball->radius = 0.75f;
    Transform& r = root->GetTransform();
    Transform& m = mid->GetTransform();
    Transform& leaf = box->transform();
    struct Move {
        const char* name;
        std::function<void()> apply;
    };
    // The moves add up: each starts from what the ones before it left behind, so their order
    // matters. Minus zero equals zero in a comparison yet differs in its bits, so that entry tests
    // how a change is detected.
    const std::vector<Move> moves = {
        {"nothing", [] {}},
        {"root position", [&] { r.localPosition = {1.25f, 0, -2}; }},
        {"root rotation", [&] { r.localRotation = Quaternion::Euler(0, 33, 0); }},
        {"root scale", [&] { r.localScale = {2, 1, 0.5f}; }},
        {"mid position", [&] { m.localPosition = {0, 1, 0.125f}; }},
        {"mid rotation", [&] { m.localRotation = Quaternion::Euler(10, 0, 5); }},
        {"leaf position", [&] { leaf.localPosition.z += 0.5f; }},
        {"leaf scale", [&] { leaf.localScale = {1, 3, 1}; }},
        {"same values again", [&] { r.localPosition = r.localPosition; }},
        {"negative zero", [&] { m.localPosition.x = -0.0f; }},
        {"box centre", [&] { box->center = {0, 0.5f, 0}; }},
        {"box size", [&] { box->size = {2, 2, 2}; }},
        {"sphere radius", [&] { ball->radius = 1.5f; }},
        {"leaf to another parent", [&] { box->gameObject().SetParent(other, false); }},
        {"that parent moves", [&] { other->GetTransform().localPosition = {-3, 0, 4}; }},
        {"mid to the top, world pose kept", [&] { mid->SetParent(nullptr, true); }},
        {"root moves, no longer above mid", [&] { r.localPosition = {100, 0, 0}; }},
        {"mid under the leaf's parent", [&] { mid->SetParent(other, false); }},
        {"that parent turns", [&] { other->GetTransform().localRotation = Quaternion::Euler(0, 90, 0); }},
    };
    // A ray from each side at the fresh shape's centre: distance and normal as the fresh shape gives them.
    auto expectSeen = [&](const Collider& c, const std::string& move) {
        // The shape is worked out from the current transforms at this moment and serves as the
        // reference. A failed assertion in here leaves only this lambda, so the later moves are
        // still tried.
        const ColliderShape fresh = c.WorldShape();
        for (Vector3 from : {Vector3{0, 0, -50}, Vector3{50, 0, 0}, Vector3{0, 50, 0}}) {
            const Vector3 origin = fresh.center + from;
            const Vector3 direction = (fresh.center - origin).Normalized();
            float distance = 0;
            Vector3 normal;
            ASSERT_TRUE(fresh.Raycast(origin, direction, 1000, distance, normal)) << move;
            RayHit hit;
            ASSERT_TRUE(Physics::Raycast(origin, direction, hit, 1000, Physics::AllLayers, TriggerQuery::Include)) << move;
            EXPECT_EQ(hit.collider, &c) << move;
            // Distances and normals are compared exactly, with no tolerance, so a kept shape that
            // differs by a rounding step fails. The ray's inputs are therefore the same values
            // that were given to the fresh shape.
            EXPECT_EQ(hit.distance, distance) << move;
            EXPECT_EQ(hit.normal.x, normal.x) << move;
            EXPECT_EQ(hit.normal.y, normal.y) << move;
            EXPECT_EQ(hit.normal.z, normal.z) << move;
        }
    };
    for (const Move& move : moves) {
        move.apply();
        // The move becomes visible to queries through this Step. Without it they would answer from
        // the poses read in the frame before.
        engine.Step(Frame);
        // Each alone, so neither hides the other from a ray.
        ball->SetEnabled(false);
        expectSeen(*box, move.name);
        ball->SetEnabled(true);
        box->SetEnabled(false);
        expectSeen(*ball, move.name);
        box->SetEnabled(true);
    }
}

// A trigger whose parent moves, not itself: its pairs begin and end as the parent carries it.
TEST_F(PhysicsTest, TriggersCarriedByAMovingParentEnterAndExitOnTime) {
    std::vector<std::string> lines;
    GameObject* carrier = GameObject::Create("Carrier");
    carrier->AddComponent<Walker>();
    SphereCollider* magnet = Ball("Magnet", {0, 0, 0}, 0.5f, true);
    magnet->gameObject().SetParent(carrier, false);
    magnet->gameObject().AddComponent<TriggerLog>()->lines = &lines;
    SphereCollider* coin = Ball("Coin", {3, 0, 0}, 0.5f, true);
    coin->gameObject().AddComponent<TriggerLog>()->lines = &lines;
    const std::vector<std::vector<std::string>> perFrame = LinesPerFrame(5, lines);
    using V = std::vector<std::string>;
    // The magnet stands at x = 1 to 5 over the five frames. With radii of 0.5 each, the spheres
    // touch while the centres are at most 1 apart, from x 2 to x 4. The magnet's own local
    // position never changes, so the parent's move alone must be noticed.
    EXPECT_EQ(perFrame, (std::vector<V>{{}, {"Magnet enter Coin", "Coin enter Magnet"}, {}, {},
                                         {"Magnet exit Coin", "Coin exit Magnet"}}));
}

TEST_F(PhysicsTest, TemplatesBringTheirCollidersLayersAndTagsIntoTheWorld) {
    // The third template puts its tag on the root and its collider on a child, so the tag has to
    // be looked up through the parent of whatever a ray meets.
    Assets::SetManifest(AssetManifest::Parse(R"({"assets": {
      "Env/Tile": {"shape": "box", "size": [40, 0.5, 40], "center": [0, -0.25, 0], "layer": "Walkable",
                   "collider": {"type": "box"}},
      "Obstacles/Spring": {"shape": "box", "size": [1.4, 0.3, 3], "center": [0, 0.15, 0], "layer": "Spring",
                           "tag": "Spring", "collider": {"type": "box"}},
      "Obstacles/Slide": {"tag": "SlideStart", "children": [{"name": "Body", "shape": "box", "size": [1, 1, 1],
                           "position": [0, 0, 10], "collider": {"type": "box", "trigger": true}}]}
    }})"));
    std::vector<GameObject*> made;
    for (const char* address : {"Env/Tile", "Obstacles/Spring", "Obstacles/Slide"}) {
        Assets::LoadAsync(address, [&](AssetHandle& h) { made.push_back(GameObject::Instantiate(h.result())); });
    }
    // The load callbacks have run by the end of this Step. They capture the vector by reference,
    // so it has to stay alive until then.
    engine.Step(Frame);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(engine.GetPhysicsWorld().ColliderCount(), 3u);

    const std::int32_t forward = static_cast<std::int32_t>(~(Layers::Mask(14) | Layers::Mask(17)));
    RayHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.55f, -5}, {0, -1, 0}, hit, 1000));
    EXPECT_EQ(hit.collider->layer(), Layers::NameToLayer("Walkable"));
    // At y 0.1 the ray enters the spring, which is 0.3 high, at z -1.5. The mask leaves out layers
    // 14 and 17, and the spring lies on neither of them.
    ASSERT_TRUE(Physics::Raycast({0, 0.1f, -5}, {0, 0, 1}, hit, 1000, forward));
    EXPECT_EQ(hit.collider->gameObject().tag, "Spring");
    // From z 5 the spring is behind the ray. Body reaches from y -0.5 to 0.5, so this ray runs
    // along its top face, which still counts as a hit.
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 5}, {0, 0, 1}, hit, 1000, forward));
    EXPECT_TRUE(hit.collider->isTrigger);
    EXPECT_EQ(hit.collider->gameObject().GetParent()->tag, "SlideStart");
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, 5}, {0, 0, 1}, hit, 1000, forward, TriggerQuery::Ignore));
    EXPECT_TRUE(Physics::CheckSphere({0, 0.5f, 10}, 0.001f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0.5f, 10}, 0.001f, Physics::AllLayers, TriggerQuery::Ignore));
    Assets::ResetForTests();
}

// With no Engine alive the static queries have no world to ask and must report a miss. The list
// starts with one entry to show that even then old results are cleared.
TEST(PhysicsWithoutEngine, EveryQueryMisses) {
    RayHit hit;
    std::vector<Collider*> results{nullptr};
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(Physics::OverlapSphere(Vector3::zero(), 1, results), 0u);
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(Physics::CheckSphere(Vector3::zero(), 1));
}

TEST(PhysicsPerEngine, EachEngineQueriesOnlyItsOwnColliders) {
    Engine outer;
    ASSERT_TRUE(LoadEmptyTestScene(outer, Frame));
    GameObject::Create("Crate")->AddComponent<BoxCollider>()->transform().SetPosition({0, 0, 5});
    RayHit hit;
    {
        // A second Engine becomes the one that static calls use for as long as it lives. When the
        // scope ends the outer one takes over again, with its crate still registered.
        Engine inner;
        ASSERT_TRUE(LoadEmptyTestScene(inner, Frame));
        EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
        EXPECT_EQ(inner.GetPhysicsWorld().ColliderCount(), 0u);
    }
    EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(outer.GetPhysicsWorld().ColliderCount(), 1u);
}
TEST_F(PhysicsTest, AParticleConeReportsWhatItMeetsWhilePlaying) {
    Box("Ahead", {0, 0, 3}, {0.2f, 0.2f, 0.2f});
    Box("Wide", {0.5f, 0, 3}, {0.2f, 0.2f, 0.2f});       // about 7.5 degrees off the axis
    Box("OffCone", {2, 0, 2}, {0.2f, 0.2f, 0.2f});       // 45 degrees off
    Box("Behind", {0, 0, -2}, {0.2f, 0.2f, 0.2f});
    Box("TooFar", {0, 0, 6}, {0.2f, 0.2f, 0.2f});
    // This box lies within the cone, about 6 degrees off the axis and 2 away. It is missing from
    // the results just because its collider is off.
    BoxCollider* off = Box("SwitchedOff", {0, 0.2f, 2}, {0.2f, 0.2f, 0.2f});
    off->SetEnabled(false);
    auto* spray = GameObject::Create("Spray")->AddComponent<ParticleSystem>();
    spray->collides = true;
    spray->loop = true;
    // The angle is counted from the axis to the side of the cone, so Wide's centre at atan(0.5 /
    // 3), about 9.5 degrees, is still within 10. The length of 4 leaves out TooFar, whose near
    // face is at 5.9.
    spray->coneAngle = 10.0f;
    spray->coneLength = 4.0f;
    std::vector<std::string> hits;
    spray->OnParticleCollision.Connect([&](GameObject& go) { hits.push_back(go.GetName()); });

    engine.Step(Frame);
    EXPECT_TRUE(hits.empty()) << "a stopped effect meets nothing";
    spray->Play();
    engine.Step(Frame);
    EXPECT_EQ(hits, (std::vector<std::string>{"Ahead", "Wide"}));

    // A listener switching a collider off keeps it from being met again; a turned cone meets anew.
    hits.clear();
    // This listener joins the first one rather than replacing it, so names are still gathered. The
    // first of the two steps reports both boxes and switches them off, and the second adds
    // nothing.
    spray->OnParticleCollision.Connect([](GameObject& go) {
        if (auto* box = go.GetComponent<BoxCollider>()) box->SetEnabled(false);
    });
    engine.Step(Frame);
    engine.Step(Frame);
    EXPECT_EQ(hits, (std::vector<std::string>{"Ahead", "Wide"}));
    hits.clear();
    // After the turn the axis runs through OffCone, which is about 2.83 away and so within the
    // length of 4. Ahead and Wide were switched off above.
    spray->transform().SetEulerAngles({0, 45, 0});
    engine.Step(Frame);
    EXPECT_EQ(hits, (std::vector<std::string>{"OffCone"}));
    spray->Stop();
    hits.clear();
    // Injecting bypasses both the cone and the play state, so it works on a stopped effect. The
    // spray has no box collider, so the switching listener does nothing here.
    spray->InjectCollision(spray->gameObject());
    EXPECT_EQ(hits, (std::vector<std::string>{"Spray"})) << "an injected hit is raised as it is";
}
}  // namespace
