/*
 * Checks the life of pooled copies: made from a prefab, returned, handed out again, or refused
 * when the pool doesn't know them. The calls are static and reach the pool through its instance,
 * so each test first builds a rig with an engine and an empty scene. Returning a copy hides and
 * reparents it, whereas a forced return of an unknown object really destroys it.
 */
#include <gtest/gtest.h>

#include "../../EmptyTestScene.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "minigames/rhythm/PoolManager.h"

namespace {
// The engine is declared first, so it exists before the scene is loaded and outlives the prefab.
struct PoolRig {
    Engine engine;
    Prefab note{"Note", [](GameObject& object) { GameObject::Create("Child", &object); }};
    PoolRig() { LoadEmptyTestScene(engine); }
};

TEST(PoolManager, AReturnedCopyIsReusedHiddenUnderThePoolUntilTaken) {
    PoolRig rig;
    GameObject* parent = GameObject::Create("Lane");
    GameObject* copy = PoolManager::Instantiate(rig.note, Vector3{1, 2, 3}, Quaternion::identity(), parent);
    EXPECT_TRUE(PoolManager::HasObject(copy));
    EXPECT_EQ(copy->GetParent(), parent);
    // This returns the copy rather than destroying it, which is why the pointer may still be read
    // below.
    PoolManager::Destroy(copy);
    EXPECT_FALSE(PoolManager::HasObject(copy));
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->GetParent(), &PoolManager::Instance()->gameObject());
    std::vector<GameObject*> pooled;
    EXPECT_EQ(PoolManager::GetObjectsFromPool(rig.note, pooled), 1u);
    GameObject* again = PoolManager::Instantiate(rig.note, parent);
    EXPECT_EQ(again, copy);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->GetParent(), parent);
    EXPECT_EQ(PoolManager::GetObjectsFromPool(rig.note, pooled), 0u);
    // Counts copies that are handed out, not those waiting.
    EXPECT_EQ(PoolManager::Instance()->LiveCount(), 1u);
}

TEST(PoolManager, ObjectsItDidNotMakeOrAlreadyTookBack) {
    struct Case {
        const char* name;
        bool pooledFirst;  // a pool copy already returned once
        bool force;
        bool logged;
        bool destroyed;
    };
    const Case cases[] = {
        {"second return", true, false, true, false},
        {"second return forced", true, true, false, true},
        {"stranger", false, false, true, false},
        {"stranger forced", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PoolRig rig;
        GameObject* object = c.pooledFirst ? PoolManager::Instantiate(rig.note) : GameObject::Create("Stranger");
        if (c.pooledFirst) PoolManager::Destroy(object);
        // A returned copy is already inactive and a stranger is active, so a refused call is
        // checked against the object's own earlier state.
        const bool wasActive = object->activeSelf();
        // The handle reads as null once the object is gone; the raw pointer must not be used after
        // the step below.
        Ref<GameObject> handle(object);
        // Capturing starts after the first, valid return, so only the second call's log counts.
        LogCapture log;
        PoolManager::Destroy(object, c.force);
        EXPECT_EQ(log.Contains("Can't find the object"), c.logged);
        rig.engine.Step(0.1f);
        EXPECT_EQ(!handle, c.destroyed);
        if (!c.destroyed) {
            EXPECT_EQ(handle->activeSelf(), wasActive);
        }
    }
}

TEST(PoolManager, ACopyDestroyedWhilePooledIsSkipped) {
    PoolRig rig;
    GameObject* first = PoolManager::Instantiate(rig.note);
    GameObject* second = PoolManager::Instantiate(rig.note);
    PoolManager::Destroy(first);
    PoolManager::Destroy(second);
    // Destroys the object behind the pool's back, leaving the pool to notice the dead entry when
    // it next hands out a copy.
    GameObject::Destroy(second);
    rig.engine.Step(0.1f);
    EXPECT_EQ(PoolManager::Instantiate(rig.note), first);
}
}  // namespace
