/*
 * Checks which photo booth poses are open for a pet and what a locked one shows. Regular pets open
 * poses 2 and 3 when a saved counter, flag or mission rank reaches a threshold, and event pets by
 * a purchase flag for each pose. The tests write the progress through SaveData, Mission,
 * AwardsPanel or SetPoseFlag, then ask Check for the lock with its text and pictures, or IsOpen
 * for the plain answer. This state is static, so the fixture resets it before each test.
 */
#include "minigames/PhotoboothPoses.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Characters.h"
#include "core/SaveData.h"
#include "engine/PlayerPrefs.h"
#include "events/AwardsPanel.h"
#include "events/Mission.h"

namespace {
using C = Characters;

class PhotoboothPosesTest : public ::testing::Test {
protected:
    // The mission rank is a static of Mission and not part of the save data, so it needs its own
    // reset to 1.
    void SetUp() override {
        SaveData::ResetForTests();
        PlayerPrefs::ResetForTests();
        Mission::currentRank = 1;
    }
    void TearDown() override { Mission::currentRank = 1; }
};

// One pose of one pet, with the progress that opens it and what Check must return while it is
// locked.
struct Row {
    C pet;
    int pose;
    // Puts the counter at the given value.
    std::function<void(int)> set;
    // The lowest value that opens the pose; one below must still be locked.
    int threshold;
    std::string instructions;
    std::vector<int> pictures;
};

TEST_F(PhotoboothPosesTest, EachRegularPoseOpensAtItsThresholdAndNotOneBelow) {
    const auto best = [](int v) { SaveData::SetBestScore(static_cast<float>(v)); };
    // All four upgrades get the same level. At level 4 each they add up to 16, yet the pose asking
    // for 5 must stay locked, so the total is not what counts.
    const auto upgrades = [](int v) {
        SaveData::SetMagnet(v);
        SaveData::SetDoubleJump(v);
        SaveData::SetDoubleScore(v);
        SaveData::SetCoinBoost(v);
    };
    // Lets a yes-or-no setter fit the counter table: with threshold 1, the value one below is 0
    // and clears the flag, and 1 sets it.
    const auto flag = [](void (*set)(const bool&)) { return [set](int v) { set(v != 0); }; };
    const auto dogShow = [](int v) { SaveData::SetGallowinScores(3, v); };
    // The text states the goal, which can differ from the stored threshold: current day 29 opens
    // the pose that asks for 30 daily words, and 300 in portals reads as 5 mins.
    const Row rows[] = {
        {C::Labrador, 2, flag(&SaveData::SetCompletedBathTutorial), 1, "Complete the bath in the bathroom", {0}},
        {C::Labrador, 3, flag(&SaveData::SetCompletedBrushTutorial), 1, "Complete the brushing in the bathroom", {1}},
        {C::WhiteKitten, 2, best, 250000, "Score: 250000", {4}},
        {C::WhiteKitten, 3, [](int v) { SaveData::SetCurrentDay(v); }, 29, "Complete 30 daily words", {16}},
        {C::BlackKitten, 2, [](int v) { SaveData::SetBestFruitScore(v); }, 100, "Score: 100", {2, 3}},
        {C::BlackKitten, 3, dogShow, 1, "Get:", {23}},
        {C::GingerKitten, 2, [](int v) { SaveData::SetTimeInPortals(static_cast<float>(v)); }, 300, "5 mins", {5}},
        {C::GingerKitten, 3, flag(&SaveData::SetHasBeaten1StarRhythm), 1, "Play:     Score:", {25, 26}},
        {C::Husky, 2, best, 1000000, "Score: 1000000", {4}},
        {C::Husky, 3, [](int v) { SaveData::SetTotalTreasureHuntTokensCollected(v); }, 70, "Collect 70 tokens", {17}},
        {C::Pug, 2, best, 100000, "Score: 100000", {4}},
        {C::Pug, 3, dogShow, 3, "Get:", {24}},
        {C::Rabbit, 2, [](int v) { SaveData::SetCoinsCollected(v); }, 10000, "Collect 10000 coins", {15}},
        {C::Rabbit, 3, [](int v) { SaveData::SetCurrentDay(v); }, 9, "Complete 10 daily words", {16}},
        {C::Dachshund, 2, [](int v) { SaveData::SetTotalRuns(v); }, 2500, "Go for 2500 runs", {13}},
        {C::Dachshund, 3, upgrades, 5, "Upgrade power-ups 5 times", {14}},
        {C::Reindeer, 2, upgrades, 3, "Upgrade power-ups 3 times", {14}},
        {C::Reindeer, 3, [](int v) { SaveData::SetCoinsCollected(v); }, 50000, "Collect 50000 coins", {15}},
        {C::Unicorn, 2, [](int v) { SaveData::SetTotalRuns(v); }, 5000, "Go for 5000 runs", {13}},
        {C::Unicorn, 3, flag(&SaveData::SetHasTakenPhotoboothImage), 1, "Play:     Select:", {27, 28}},
        {C::Donkey, 2, [](int v) { SaveData::SetTotalPowerupsCollected(v); }, 500, "Collect 500 more power-ups", {14}},
        {C::Donkey, 3, best, 500000, "Score: 500000", {4}},
        {C::Piglet, 2, [](int v) { SaveData::SetTotalTreasureHuntTokensCollected(v); }, 10, "Collect 10 tokens", {17}},
        {C::Piglet, 3, [](int v) { Mission::currentRank = v; }, 6, "Complete 15 missions", {18}},
        {C::Duckling, 2, [](int v) { Mission::currentRank = v; }, 20, "Complete 60 missions", {18}},
        {C::Duckling, 3, best, 2000000, "Score: 2000000", {4}},
        {C::Lamb, 2, [](int v) { Mission::currentRank = v; }, 10, "Complete 30 missions", {18}},
        {C::Lamb, 3, [](int v) { SaveData::SetTotalRevives(v); }, 25, "25", {19}},
        {C::Lion, 2, [](int v) { SaveData::SetTotalGiftBoxesOpened(v); }, 250, "Open 250 gift boxes", {20}},
        {C::Lion, 3, [](int v) { SaveData::SetTotalMegaGiftBoxesOpened(v); }, 100, "Open 100 mega gift boxes", {21}},
    };
    for (const Row& row : rows) {
        const int pet = static_cast<int>(row.pet);
        // Wipes the progress between rows, so that a counter raised for an earlier row cannot open
        // this pose.
        SetUp();
        row.set(row.threshold - 1);
        const PhotoboothPoses::Lock locked = PhotoboothPoses::Check(pet, row.pose);
        EXPECT_FALSE(locked.open) << pet << " pose " << row.pose;
        // Read one below the threshold, so the number is the full goal and not what is left: with
        // 9999 coins collected the text still says 10000.
        EXPECT_EQ(locked.instructions, row.instructions) << pet << " pose " << row.pose;
        EXPECT_EQ(locked.pictures, row.pictures) << pet << " pose " << row.pose;
        row.set(row.threshold);
        EXPECT_TRUE(PhotoboothPoses::IsOpen(pet, row.pose)) << pet << " pose " << row.pose;
        // Pose 1 has no row of its own because it must be open for each of these pets.
        EXPECT_TRUE(PhotoboothPoses::IsOpen(pet, 1));
    }
}

// No daily words are set here, so the award level alone opens these poses. Level 2 is enough for
// the rabbit, whose other way in is day 9, and level 3 for the white kitten, whose other way in is
// day 29.
TEST_F(PhotoboothPosesTest, TheDailyWordPosesAlsoOpenByTheWordAwardsLevel) {
    AwardsPanel::SetAwardLevel(Awards::WinningWithWords, 2);
    EXPECT_TRUE(PhotoboothPoses::IsOpen(static_cast<int>(C::Rabbit), 3));
    EXPECT_FALSE(PhotoboothPoses::IsOpen(static_cast<int>(C::WhiteKitten), 3));
    AwardsPanel::SetAwardLevel(Awards::WinningWithWords, 3);
    EXPECT_TRUE(PhotoboothPoses::IsOpen(static_cast<int>(C::WhiteKitten), 3));
}

TEST_F(PhotoboothPosesTest, EventPetsOpenByTheirPurchaseFlagsAndShowThePosePrice) {
    const std::pair<C, std::vector<int>> pets[] = {
        {C::XmasCat, {8}},  {C::ElfCat, {8}},     {C::Lioness, {6, 22}}, {C::LoveHeartCat, {6}}, {C::EasterDuckling, {7}},
        {C::EasterRabbit, {7}}, {C::Dalmatian, {10}}, {C::SpottedPig, {11}}, {C::YellowLamb, {9}},  {C::Zebra, {12}}};
    // Flags of earlier pets stay set while the loop goes on, so a flag shared by two pets would
    // show up as a pose 3 that is open too soon.
    for (const auto& [pet, pictures] : pets) {
        const int id = static_cast<int>(pet);
        // SetPoseFlag does nothing for a pet without flags, so the test stops here before the
        // later checks could mislead.
        ASSERT_TRUE(PhotoboothPoses::HasPoseFlag(id));
        EXPECT_EQ(PhotoboothPoses::Check(id, 2).instructions, "250") << id;
        EXPECT_EQ(PhotoboothPoses::Check(id, 3).instructions, "350") << id;
        EXPECT_EQ(PhotoboothPoses::Check(id, 3).pictures, pictures) << id;
        PhotoboothPoses::SetPoseFlag(id, 2);
        EXPECT_TRUE(PhotoboothPoses::IsOpen(id, 2)) << id;
        // Buying pose 2 must not open pose 3 as well.
        EXPECT_FALSE(PhotoboothPoses::IsOpen(id, 3)) << id;
        PhotoboothPoses::SetPoseFlag(id, 3);
        EXPECT_TRUE(PhotoboothPoses::IsOpen(id, 3)) << id;
    }
    // Reads the save data directly, to show that SetPoseFlag stored the purchases there.
    EXPECT_TRUE(SaveData::SpottedPigPose1());
    EXPECT_TRUE(SaveData::ZebraPose2());
}

TEST_F(PhotoboothPosesTest, PetsAndPosesOutsideTheTableAreLockedWithoutText) {
    // Two pets outside the table, then pose 4, which is past the last pose of a pet.
    for (auto [pet, pose] : {std::pair{-1, 2}, {25, 2}, {0, 4}}) {
        const PhotoboothPoses::Lock lock = PhotoboothPoses::Check(pet, pose);
        EXPECT_FALSE(lock.open);
        EXPECT_TRUE(lock.instructions.empty());
        EXPECT_TRUE(lock.pictures.empty());
    }
    EXPECT_FALSE(PhotoboothPoses::HasPoseFlag(0));
    PhotoboothPoses::SetPoseFlag(0, 2);  // no flag: nothing happens
    // Pet 0 opens its poses by progress, so the call above must not have opened pose 2 as a
    // purchase would.
    EXPECT_FALSE(PhotoboothPoses::IsOpen(0, 2));
}
}  // namespace
