#include "petcare/BuildableObjects.h"

#include <gtest/gtest.h>

#include "core/SaveData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "tests/EmptyTestScene.h"

namespace {
// Arrays of unequal length: an index inside one and outside the other names no buildable object.
TEST(BuildableObjectsTest, AnIndexOutsideEitherArrayIsRefusedAndNothingIsSaved) {
    struct Case {
        const char* what;
        int objects, outlines;
    };
    const Case cases[] = {{"two objects, one outline", 2, 1}, {"one object, two outlines", 1, 2}};
    constexpr auto second = static_cast<BuildableObjectFlags>(2);  // bit 1: the second object
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        ASSERT_TRUE(LoadEmptyTestScene(engine));
        auto* buildables = GameObject::Create("Buildables")->AddComponent<BuildableObjects>();
        for (int i = 0; i < c.objects; ++i) buildables->objectsToBuild.emplace_back(GameObject::Create("Object"));
        for (int i = 0; i < c.outlines; ++i) buildables->objectOutlines.emplace_back(GameObject::Create("Outline"));
        BuildableObjects::objectsBuilt = 0;
        SaveData::SetBuildableObjectsUnlocked(0);

        EXPECT_FALSE(buildables->BuildObject(second));
        EXPECT_EQ(BuildableObjects::objectsBuilt, 0);
        EXPECT_EQ(SaveData::BuildableObjectsUnlocked(), 0);
        // The first object is in both arrays and builds.
        EXPECT_TRUE(buildables->BuildObject(BuildableObjectFlags::HairBrushUnlocked));
        EXPECT_EQ(SaveData::BuildableObjectsUnlocked(), 1);
    }
}
}  // namespace
