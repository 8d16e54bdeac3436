/*
 * Checks that activating the object holding a DisableObject component turns off the object it
 * refers to.
 */
#include "core/DisableObject.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

TEST(DisableObjectTest, EnablingItsObjectSwitchesTheOtherOff) {
    Engine engine;
    SceneManager::Register("DisableObject", [](Scene&) {});
    SceneManager::LoadScene("DisableObject");
    engine.Step(0.1f);
    GameObject* other = GameObject::Create("Other");
    GameObject* owner = GameObject::Create("Owner");
    // Switched off first, so that adding the component and setting its reference come before the
    // activation under test.
    owner->SetActive(false);
    owner->AddComponent<DisableObject>()->disableObject = other;
    EXPECT_TRUE(other->activeSelf());
    owner->SetActive(true);
    EXPECT_FALSE(other->activeSelf());
}
