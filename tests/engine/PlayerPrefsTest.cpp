/*
 * Swaps the store behind the static PlayerPrefs calls and copies entries between two stores. A
 * swap installs the new store and hands the old one to the caller, who owns it until it is swapped
 * back. That store is shared by the whole process, so the fixture resets it before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/MemoryPreferenceStore.h"
#include "engine/PlayerPrefs.h"

namespace {
class PlayerPrefsSwapTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::ResetForTests(); }
    void TearDown() override { PlayerPrefs::ResetForTests(); }
};

TEST_F(PlayerPrefsSwapTest, ASwapHandsTheDeviceStoreBackUntouchedAndGivesItBackWhole) {
    PlayerPrefs::SetInt("Coins", 40);
    std::unique_ptr<PreferenceStore> device = PlayerPrefs::SwapStore(std::make_unique<MemoryPreferenceStore>());
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
    PlayerPrefs::SetInt("Coins", 99);
    EXPECT_EQ(device->GetInt("Coins"), 40) << "writes during the swap reach only the stand-in";

    std::unique_ptr<PreferenceStore> standIn = PlayerPrefs::SwapStore(std::move(device));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 40);
    EXPECT_EQ(standIn->GetInt("Coins"), 99);
}

TEST_F(PlayerPrefsSwapTest, CopyKeepsEachTypeAndLeavesTheTargetsOwnKeys) {
    MemoryPreferenceStore from, to;
    from.SetInt("Runs", 3);
    from.SetFloat("BestScore", 503.5f);
    from.SetString("Name", "Hop");
    to.SetInt("Runs", 1);
    to.SetInt("OnlyHere", 7);
    // Runs exists on both sides and takes the source's 3 over the target's 1, while OnlyHere is
    // not in the source and must stay.
    PlayerPrefs::CopyEntries(from, to);
    EXPECT_EQ(to.GetInt("Runs"), 3);
    EXPECT_FLOAT_EQ(to.GetFloat("BestScore"), 503.5f);
    EXPECT_EQ(to.GetInt("BestScore", -1), -1) << "a float stays a float";
    EXPECT_EQ(to.GetString("Name"), "Hop");
    EXPECT_EQ(to.GetInt("OnlyHere"), 7);
}
}  // namespace
