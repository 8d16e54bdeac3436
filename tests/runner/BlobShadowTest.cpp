/*
 * Checks how the shadow's opacity falls as it widens, first through AlphaFor alone and then on the
 * shadow template from the asset manifest, where the test scales the object, steps the engine and
 * reads the alpha left on the mesh colour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshShape.h"
#include "engine/TextResources.h"
#include "runner/BlobShadow.h"
#include "runner/GamePlayer.h"
#include "runner/RunnerComponents.h"
#include "tests/EmptyTestScene.h"
#include "tests/support/TestDataDir.h"

TEST(BlobShadowTest, AWiderShadowCastsTheSameShadeThinner) {
    struct Row {
        float widening;
        float alpha;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The alpha is divided by the square of the widening: 0.4 at 2.5 gives 0.4 / 6.25 = 0.064. A
    // widening below 1, zero or NaN leaves it at 0.4.
    const Row rows[] = {{1.0f, 0.4f}, {2.0f, 0.1f}, {2.5f, 0.064f}, {0.5f, 0.4f}, {0.0f, 0.4f}, {nan, 0.4f}};
    for (const Row& row : rows) EXPECT_NEAR(BlobShadow::AlphaFor(0.4f, row.widening), row.alpha, 1e-6f) << row.widening;
}

TEST(BlobShadowTest, TheShippedShadowThinsAsTheRunWidensIt) {
    Engine engine;
    ASSERT_TRUE(LoadEmptyTestScene(engine));
    TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
    Assets::ResetForTests();
    RunnerComponents::Register();
    auto shadowTemplate = Assets::Manifest().Find(GamePlayer::ShadowPath);
    ASSERT_NE(shadowTemplate, nullptr);
    GameObject* shadow = GameObject::Create("Shadow");
    shadowTemplate->Build(*shadow);
    auto* shape = shadow->GetComponent<MeshShape>();
    ASSERT_NE(shape, nullptr);
    ASSERT_NE(shadow->GetComponent<BlobShadow>(), nullptr);
    const float made = shape->color.a;
    engine.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(shape->color.a, made);
    // Two units up in a jump the shadow is three times as wide.
    shadow->GetTransform().localScale = {3.0f, 3.0f, 3.0f};
    engine.Step(1.0f / 60.0f);
    EXPECT_NEAR(shape->color.a, made / 9.0f, 1e-6f);
    shadow->GetTransform().localScale = Vector3::one();
    engine.Step(1.0f / 60.0f);
    // The component has to work from the alpha it was made with. Scaling the already thinned value
    // would never bring the full shade back.
    EXPECT_FLOAT_EQ(shape->color.a, made);
    Assets::ResetForTests();
    TextResources::ResetForTests();
}
