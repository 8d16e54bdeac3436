#include "minigames/PhotoBooth.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/SaveData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "minigames/PhotoBoothStickers.h"
#include "tests/EmptyTestScene.h"

namespace {
using T = CosmeticType;
constexpr auto at(T type) { return static_cast<std::size_t>(type); }

class PhotoBoothTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveData::ResetForTests();
        PlayerPrefs::ResetForTests();
        engine = std::make_unique<Engine>();
        ASSERT_TRUE(LoadEmptyTestScene(*engine));
    }
    void TearDown() override {
        engine.reset();
        SaveData::ResetForTests();
        PlayerPrefs::ResetForTests();
    }
    // A booth as the house builds it, restored from the stored counts as at a start.
    static PhotoBooth& NewBooth(bool shipped = true) {
        auto* booth = GameObject::Create("PhotoBooth")->AddComponent<PhotoBooth>();
        if (shipped) PhotoBoothStickers::Fill(*booth);
        booth->OnSystemStart();
        return *booth;
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(PhotoBoothTest, StoredCountsUnlockTheFrontOfEachLockedListAtEveryStart) {
    SaveData::SetPhotoboothHatsUnlocked(2);
    SaveData::SetPhotoboothRibbonsUnlocked(99);  // more than the list: the whole list
    SaveData::SetPhotoboothMiscUnlocked(-3);     // below 0: none
    PhotoBooth& booth = NewBooth();
    EXPECT_EQ(booth.unlocked[at(T::Hat)], (std::vector<std::string>{"HatParty", "HatCrown", "HatAfro"}));
    EXPECT_EQ(booth.locked[at(T::Hat)].front(), "HatCowboy");
    EXPECT_TRUE(booth.locked[at(T::Ribbon)].empty());
    EXPECT_EQ(booth.unlocked[at(T::Ribbon)].size(), 3u);
    EXPECT_EQ(booth.unlocked[at(T::Misc)], (std::vector<std::string>{"MiscMoustache"}));
}

TEST_F(PhotoBoothTest, AnUnlockMovesOnThroughTheCategoriesAndCountsWhereItTook) {
    PhotoBooth& booth = NewBooth();
    booth.locked[at(T::Ribbon)].clear();
    // A ribbon asked for, none left: the next misc sticker, counted under misc.
    EXPECT_EQ(booth.UnlockNewCosmetic(static_cast<int>(T::Ribbon)), "MiscBone");
    EXPECT_EQ(SaveData::PhotoboothMiscUnlocked(), 1);
    EXPECT_EQ(SaveData::PhotoboothRibbonsUnlocked(), 0);
    // A background asked for when only hats remain wraps round to the hats.
    for (T type : {T::Glasses, T::Misc, T::Background}) booth.locked[at(type)].clear();
    EXPECT_EQ(booth.UnlockNewCosmetic(static_cast<int>(T::Background)), "HatCrown");
    EXPECT_EQ(SaveData::PhotoboothHatsUnlocked(), 1);
}

TEST_F(PhotoBoothTest, WithEveryListEmptyAnUnlockGivesNoneInsteadOfCyclingForEver) {
    PhotoBooth& booth = NewBooth();
    for (auto& list : booth.locked) list.clear();
    EXPECT_FALSE(booth.AvailableCosmetics());
    for (int k = 0; k < PhotoBooth::CategoryCount; ++k) EXPECT_EQ(booth.UnlockNewCosmetic(k), std::nullopt);
    EXPECT_EQ(booth.UnlockNewCosmetic(7), std::nullopt);
}

TEST_F(PhotoBoothTest, TheFashionPackSurvivesARestartWithAPinataUnlockBetween) {
    SaveData::SetBoughtFashionPack(true);
    {
        PhotoBooth& booth = NewBooth();
        // The pack's hats are out of the locked list before any count applies.
        EXPECT_EQ(booth.unlocked[at(T::Hat)], (std::vector<std::string>{"HatParty", "HatAfro", "HatUncle"}));
        EXPECT_EQ(booth.UnlockNewCosmetic(static_cast<int>(T::Hat)), "HatCrown");
        EXPECT_EQ(booth.UnlockNewCosmetic(static_cast<int>(T::Hat)), "HatCowboy");
        EXPECT_EQ(SaveData::PhotoboothHatsUnlocked(), 2);
    }
    // The next start rebuilds from the scene's lists: both pinata hats and both pack hats stay unlocked.
    PhotoBooth& again = NewBooth();
    const auto& hats = again.unlocked[at(T::Hat)];
    for (const char* hat : {"HatAfro", "HatUncle", "HatCrown", "HatCowboy"})
        EXPECT_NE(std::find(hats.begin(), hats.end(), hat), hats.end()) << hat;
    EXPECT_EQ(again.locked[at(T::Hat)], (std::vector<std::string>{"HatBeanie", "HatPirate"}));
    EXPECT_NE(std::find(again.unlocked[at(T::Misc)].begin(), again.unlocked[at(T::Misc)].end(), "MiscWings"),
              again.unlocked[at(T::Misc)].end());
}
}  // namespace

// The save store refuses a stored count past its category's locked list (every sticker would
// unlock); its limits are the shipped lists' lengths.
TEST_F(PhotoBoothTest, TheStoresStickerLimitsAreTheLockedListsLengths) {
    PhotoBooth& booth = NewBooth();
    for (int i = 0; i < PhotoBooth::CategoryCount; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        EXPECT_EQ(booth.locked[k].size(), static_cast<std::size_t>(PhotoBoothStickers::LockedCounts[k])) << i;
    }
    SaveData::ResetForTests();
    PlayerPrefs::SetInt(SaveKeys::PhotoboothGlassesUnlocked, PhotoBoothStickers::LockedCounts[at(T::Glasses)] + 1);
    PlayerPrefs::SetInt(SaveKeys::PhotoboothHatsUnlocked, PhotoBoothStickers::LockedCounts[at(T::Hat)]);
    PhotoBooth& restarted = NewBooth();
    EXPECT_EQ(restarted.unlocked[at(T::Glasses)], (std::vector<std::string>{"GlassesRound"}));
    EXPECT_TRUE(restarted.locked[at(T::Hat)].empty());
}
