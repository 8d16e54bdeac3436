/*
 * Exercises the helpers for tag matching, remapping, equality and random choice. The tag test
 * alone needs an engine and a loaded scene, because its component must sit on a game object; the
 * others call the helpers directly. The random tests share one global generator, so they reseed it
 * before any draws they compare.
 */
#include "core/GenericExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"

namespace {
struct Probe : Component {};

TEST(GenericExtensionsTest, CompareTagsMatchesAnyListedTag) {
    Engine engine;
    SceneManager::Register("Tags", [](Scene&) {});
    SceneManager::LoadScene("Tags");
    engine.Step(0.1f);
    GameObject* object = GameObject::Create("Coin");
    object->tag = "Pickup";
    const Probe& probe = *object->AddComponent<Probe>();
    EXPECT_TRUE(GenericExtensions::CompareTags(probe, {"Obstacle", "Pickup"}));
    EXPECT_FALSE(GenericExtensions::CompareTags(probe, {"Obstacle", "pickup"}));
    EXPECT_FALSE(GenericExtensions::CompareTags(probe, {}));
    const std::vector<std::string> tags{"Player", "Pickup"};
    EXPECT_TRUE(GenericExtensions::CompareTags(probe, tags));
    EXPECT_FALSE(GenericExtensions::CompareTags(probe, std::span<const std::string>{}));
}

TEST(GenericExtensionsTest, RemapIsUnclampedAndDividesByTheSourceSpan) {
    // The input is halfway along the source, giving 0.3 + 0.5 * (1.0 - 0.3) = 0.65. In the next
    // check 2.0 lies two spans along and gives 20, where a clamp would stop at 10.
    EXPECT_FLOAT_EQ(GenericExtensions::Remap(0.5f, 0.0f, 1.0f, 0.3f, 1.0f), 0.65f);
    EXPECT_FLOAT_EQ(GenericExtensions::Remap(2.0f, 0.0f, 1.0f, 0.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(GenericExtensions::Remap(5.0f, 10.0f, 0.0f, 0.0f, 1.0f), 0.5f);  // a reversed source
    // A source of zero width divides by zero: 1 / 0 gives infinity and 0 / 0 gives NaN, with no
    // fallback value.
    EXPECT_TRUE(std::isinf(GenericExtensions::Remap(1.0f, 0.0f, 0.0f, 0.0f, 1.0f)));
    EXPECT_TRUE(std::isnan(GenericExtensions::Remap(0.0f, 0.0f, 0.0f, 0.0f, 1.0f)));
}

TEST(GenericExtensionsTest, EqualsOrdinalFoldsCaseOnlyWhenAsked) {
    struct Case {
        const char* input;
        const char* comparison;
        bool ignoreCase;
        bool equal;
    };
    // In the bracket row and the last row the final bytes that differ are 0x20 apart, exactly like
    // an upper and a lower case letter, so folding by that bit alone would wrongly match them.
    const Case cases[] = {
        {"Kitchen", "Kitchen", false, true},
        {"Kitchen", "kitchen", false, false},
        {"Kitchen", "kITCHEN", true, true},
        {"Kitchen", "Kitche", true, false},
        {"", "", true, true},
        {"a[", "A{", true, false},  // only letters fold
        {"Caf\xC3\xA9", "CAF\xC3\xA9", true, true},
        {"Caf\xC3\xA9", "CAF\xC3\x89", true, false},  // bytes past ASCII compare as they are
    };
    for (const Case& c : cases)
        EXPECT_EQ(GenericExtensions::EqualsOrdinal(c.input, c.comparison, c.ignoreCase), c.equal)
            << c.input << " / " << c.comparison << " ignoreCase " << c.ignoreCase;
}

TEST(GenericExtensionsTest, EqualsFindsAnyListedValue) {
    EXPECT_TRUE(GenericExtensions::Equals(3, {1, 2, 3}));
    EXPECT_FALSE(GenericExtensions::Equals(4, {1, 2, 3}));
    EXPECT_FALSE(GenericExtensions::Equals(0, std::span<const int>{}));
}

TEST(GenericExtensionsTest, RandomDrawsEveryElementFromTheSeededSource) {
    Random::Seed(7);
    const std::vector<int> items{10, 20, 30};
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 300; ++i) {
        const int drawn = GenericExtensions::Random(items);
        ASSERT_TRUE(drawn == 10 || drawn == 20 || drawn == 30) << drawn;
        ++seen[drawn / 10 - 1];
    }
    // An even spread gives about 100 draws each; the bound of 60 leaves room for chance, and the
    // fixed seed makes the outcome repeatable.
    for (int count : seen) EXPECT_GT(count, 60);

    // The same seed draws the same sequence.
    Random::Seed(7);
    const int first = GenericExtensions::Random(items);
    Random::Seed(7);
    EXPECT_EQ(GenericExtensions::Random(items), first);

    const int one[] = {42};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(GenericExtensions::Random(one), 42);
}

TEST(GenericExtensionsTest, RandomOfNothingDrawsNothing) {
    Random::Seed(9);
    // This is the first number after seed 9. Had the empty choice consumed a draw, the last check
    // would see the second number instead.
    const int expected = Random::Range(0, 1000000);
    Random::Seed(9);
    EXPECT_EQ(GenericExtensions::Random(std::vector<std::string>{}), "");
    // No number was drawn: the sequence goes on where it was.
    EXPECT_EQ(Random::Range(0, 1000000), expected);
}
}  // namespace
