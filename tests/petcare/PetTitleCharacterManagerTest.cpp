#include "petcare/PetTitleCharacterManager.h"

#include <gtest/gtest.h>

TEST(PetTitleCharacterManagerTest, MissingCostumeFallsBackToTheTitleModel) {
    PetTitleCharacterManager registry;
    registry.characters = {{{"Labrador/Title"}, {"Labrador/Santa"}}, {{"WhiteCat/Title"}}};
    struct Case {
        Characters pet;
        int costume;
        const char* path;  // nullptr: no entry
    };
    const Case cases[] = {
        {Characters::Labrador, 1, "Labrador/Santa"},
        {Characters::Labrador, 5, "Labrador/Title"},
        {Characters::WhiteKitten, -1, "WhiteCat/Title"},
        {Characters::BlackKitten, 0, nullptr},
        {static_cast<Characters>(-3), 0, nullptr},
    };
    for (const Case& c : cases) {
        auto entry = registry.GetCharacter(c.pet, c.costume);
        if (c.path) {
            ASSERT_TRUE(entry.has_value()) << static_cast<int>(c.pet) << "/" << c.costume;
            EXPECT_EQ(entry->path, c.path);
        } else {
            EXPECT_FALSE(entry.has_value()) << static_cast<int>(c.pet);
        }
    }
}
