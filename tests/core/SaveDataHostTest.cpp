/*
 * Checks what the save store reports to the game through SaveDataHost, and in which order, with no
 * screens present. A recording host writes each call down as a short line, and the tests compare
 * the whole list, so an extra, lost or reordered call fails.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/SaveDataHost.h"
#include "core/TempData.h"
#include "core/records/GiftBoxRewardType.h"

namespace {
// What the save store told or asked the game above it, one short line a call.
class RecordingSaveDataHost : public SaveDataHost {
public:
    std::vector<std::string> lines;

    void SendEarnEvent(long long value, std::string_view currency) override {
        lines.push_back("earn " + std::to_string(value) + " " + std::string(currency));
    }
    void SendSpendEvent(std::string_view itemName, int value, std::string_view currency) override {
        lines.push_back("spend " + std::to_string(value) + " " + std::string(currency) + " on " + std::string(itemName));
    }
    void RefreshTopBar(TopBarText text) override { lines.push_back("top bar " + std::to_string(static_cast<int>(text))); }
    void ShowNotEnoughCurrency(int missing, PurchaseType) override {
        lines.push_back("not enough " + std::to_string(missing));
    }
    void OpenShopAt(PurchaseType) override { lines.push_back("shop"); }
    void GiftBoxCoinsGained(int amount) override { lines.push_back("gift box coins " + std::to_string(amount)); }
};

class SaveDataHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveDataHost::Install(host);
        // With this flag false, currency changes are held as pending instead of being saved, and
        // the expected lines would not come.
        TempData::loadedCloudSave = true;
    }
    // Shared, since the fixture goes on reading the lines after handing the host to Install.
    std::shared_ptr<RecordingSaveDataHost> host = std::make_shared<RecordingSaveDataHost>();
};
}  // namespace

TEST_F(SaveDataHostTest, TheStoreTellsItsHostWhatChangedWithNoScreens) {
    SaveData::SetCoins(40);
    EXPECT_EQ(host->lines, (std::vector<std::string>{"earn 40 Coins", "top bar 0"}));
    host->lines.clear();
    EXPECT_FALSE(SaveData::AttemptToPurchase(50, "booster", PurchaseType::Coins, true));
    EXPECT_FALSE(SaveData::AttemptToPurchase(50, "booster", PurchaseType::Coins, false));
    EXPECT_TRUE(SaveData::AttemptToPurchase(30, "booster", PurchaseType::Coins, true));
    // With 40 coins a price of 50 is 10 short: the pop-up flag chooses between the message and the
    // shop. The paid purchase refreshes the top bar before it reports the spending.
    EXPECT_EQ(host->lines, (std::vector<std::string>{"not enough 10", "shop", "top bar 0", "spend 30 Coins on booster"}));
}

TEST_F(SaveDataHostTest, GiftBoxCoinsReachTheMissionsAfterTheStoreHoldsThem) {
    SaveData::ApplyRewardGain(GiftBoxRewardType::Coins, 30, TokenType::Carrot);
    SaveData::ApplyRewardGain(GiftBoxRewardType::Gems, 2, TokenType::Carrot);
    // Coins bring one more call than gems, and it comes last.
    EXPECT_EQ(host->lines, (std::vector<std::string>{"earn 30 Coins", "top bar 0", "gift box coins 30", "earn 2 Gems", "top bar 1"}));
}

TEST_F(SaveDataHostTest, TheDefaultDoesNothingAndAnswersNone) {
    // Installing null brings back the default host, so the recorder must stay empty.
    SaveDataHost::Install(nullptr);
    SaveData::SetCoins(40);
    EXPECT_FALSE(SaveData::AttemptToPurchase(50, "booster", PurchaseType::Coins, true));
    EXPECT_TRUE(host->lines.empty());
    EXPECT_EQ(SaveDataHost::Current().CarouselPetId(), 0);
    EXPECT_FALSE(SaveDataHost::Current().IsSecondStoreBuild());
    EXPECT_FALSE(SaveDataHost::Current().MergedGrantedTransactions(CloudSaveData{}));
}
