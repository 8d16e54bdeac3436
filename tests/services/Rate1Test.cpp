/*
 * Checks that answering the rating prompt closes it, reports one choice to analytics and opens the
 * store page for five stars alone, and that the prompt counts as active only while it is visible.
 * Each test starts a RemoteConfigWorld and loads an empty scene before it creates the prompt, then
 * calls the prompt's methods directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "services/KVNativeManager.h"
#include "services/Rate1.h"
#include "tests/EmptyTestScene.h"
#include "tests/core/RemoteConfigTestSupport.h"

namespace {
TEST(Rate1Test, FiveStarsOpenTheStorePageAndFewerOnlyReport) {
    struct Case {
        bool five;
        const char* clicked;
        std::size_t storePages;
    };
    // The analytics service receives blanks as underscores.
    for (const Case& c : {Case{true, "Rated_5", 1}, Case{false, "Rated_1-4", 0}}) {
        SCOPED_TRACE(c.clicked);
        // Opened store pages are recorded statically. Without the reset, the page of the five-star
        // case would still be counted in the second case, which expects none.
        KVNativeManager::ResetForTests();
        RemoteConfigWorld world;
        world.StartUp();
        ASSERT_TRUE(LoadEmptyTestScene(*world.engine));
        GameObject* go = GameObject::Create("Rate1");
        Rate1* rate = go->AddComponent<Rate1>();
        rate->panel = GameObject::Create("Panel", go);
        rate->Show();
        EXPECT_TRUE(Rate1::IsActive());
        c.five ? rate->Stars5Click() : rate->Stars14Click();
        EXPECT_FALSE(Rate1::IsActive());
        EXPECT_FALSE(rate->panel->activeSelf());
        std::vector<std::string> sent;
        for (const auto& e : world.Analytics().Events()) {
            // Events under other names are passed over, so the comparison below sees the prompt's
            // own report and would also catch a second one.
            if (e.name != "RateMe") continue;
            for (const auto& p : e.parameters) sent.push_back(p.name + "=" + std::get<std::string>(p.value));
        }
        EXPECT_EQ(sent, std::vector<std::string>{std::string("Clicked=") + c.clicked});
        ASSERT_EQ(KVNativeManager::StorePagesOpened().size(), c.storePages);
        if (c.storePages) {
            EXPECT_EQ(KVNativeManager::StorePagesOpened()[0], std::string("market://details?id=") + KVNativeManager::PackageId);
        }
    }
}
// The prompt holds the back key only while it can be seen: its screen hidden or its scene gone lets go.
TEST(Rate1Test, IsActiveFollowsThePromptOnScreen) {
    RemoteConfigWorld world;
    world.StartUp();
    ASSERT_TRUE(LoadEmptyTestScene(*world.engine));
    GameObject* screen = GameObject::Create("MenuDeath");
    GameObject* go = GameObject::Create("Rate1", screen);
    Rate1* rate = go->AddComponent<Rate1>();
    // The panel is the prompt's own object, a child of the screen. Hiding the screen therefore
    // hides it while its own active flag stays set.
    rate->panel = go;
    rate->Show();
    EXPECT_TRUE(Rate1::IsActive());
    screen->SetActive(false);
    EXPECT_FALSE(Rate1::IsActive());
    screen->SetActive(true);
    EXPECT_TRUE(Rate1::IsActive());
    GameObject::Destroy(screen);
    world.engine->Step(1.0f / 60.0f);
    EXPECT_FALSE(Rate1::IsActive());
}
}  // namespace
