#include "screens/MenuResurrection.h"

#include <gtest/gtest.h>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PlayerPrefs.h"

TEST(MenuResurrectionTest, PriceDoublesAndStopsBeforeOverflow) {
    EXPECT_EQ(MenuResurrection::PriceFor(0), 1);
    EXPECT_EQ(MenuResurrection::PriceFor(1), 2);
    EXPECT_EQ(MenuResurrection::PriceFor(3), 8);
    EXPECT_EQ(MenuResurrection::PriceFor(30), 1 << 30);
    EXPECT_EQ(MenuResurrection::PriceFor(31), 1 << 30);
    EXPECT_EQ(MenuResurrection::PriceFor(1000), 1 << 30);
    EXPECT_GT(MenuResurrection::PriceFor(31), 0);
}

TEST(MenuResurrectionTest, FreeRevivesByPetAndPass) {
    PlayerPrefs::SetStore(std::make_unique<MemoryPreferenceStore>());
    SaveData::ResetForTests();
    struct Case {
        int pet;
        bool pass, revTutorial;
        int allowed;
    };
    for (Case c : {Case{0, false, true, 0}, Case{14, false, true, 2}, Case{13, true, true, 2}, Case{0, true, true, 1},
                   Case{0, true, false, 0}, Case{10, false, false, 1}}) {
        SaveData::SetCurrentCharacter(c.pet);
        SaveData::SetCompletedResTutorial(c.revTutorial);
        TempData::HasPlayPassOrSub = c.pass;
        EXPECT_EQ(MenuResurrection::FreeRevivesAllowed(), c.allowed) << c.pet << c.pass << c.revTutorial;
    }
    TempData::HasPlayPassOrSub = false;
    SaveData::ResetForTests();
}
