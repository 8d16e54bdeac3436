#include <gtest/gtest.h>

#include <fstream>

#include "tests/services/StoreWorld.h"

namespace {
using LocalStoreTest = StoreWorld;

TEST_F(LocalStoreTest, BadProfileFieldsKeepTheirDefaults) {
    const nlohmann::json bad = {
        {"start", "sometimes"},  {"failures", 2},         {"products", {"hoplarkgem1", 7}},
        {"prices", {{"hoplarkgem1", -1}}}, {"currency", "pounds"}, {"passProgramme", "yes"},
        {"subscription", "forever"}, {"subscriptionExpires", "soon"}, {"outcomes", {{"hoplarkgem1", "lost"}}},
        {"waiting", "hoplarkgem1"}, {"account", "../elsewhere"},
    };
    const LocalStore::Settings s = LocalStore::ReadSettings(bad);
    const LocalStore::Settings d;
    EXPECT_EQ(s.start, d.start);
    EXPECT_EQ(s.failFirstOnly, d.failFirstOnly);
    EXPECT_FALSE(s.products);
    EXPECT_TRUE(s.prices.empty());
    EXPECT_EQ(s.currency, d.currency);
    EXPECT_FALSE(s.passProgramme);
    EXPECT_EQ(s.subscription, d.subscription);
    EXPECT_FALSE(s.subscriptionExpires);
    EXPECT_TRUE(s.outcomes.empty());
    EXPECT_TRUE(s.waiting.empty());
    EXPECT_TRUE(s.account.empty());
}

TEST_F(LocalStoreTest, TheAccountLedgerLivesBesideTheUserFolder) {
    EXPECT_EQ(LocalStore::LedgerBeside("/phones/a/", "shopper"), std::filesystem::path("/phones/hoplark-store/shopper/ledger.json"));
    EXPECT_EQ(LocalStore::LedgerBeside("/phones/a", "shopper"), std::filesystem::path("/phones/hoplark-store/shopper/ledger.json"));
}

TEST_F(LocalStoreTest, AnUnreadableLedgerStartsTheAccountEmpty) {
    for (const char* text : {"not json", "[]", R"({"next": "x"})", R"({"next": 3, "transactions": [{"id": 1}]})"}) {
        std::filesystem::create_directories(root / "account");
        std::ofstream(root / "account" / "ledger.json") << text;
        // A fresh device too: the emptied account numbers its transactions from the start again.
        Reinstall();
        EXPECT_TRUE(store->Transactions().empty()) << text;
        const int gems = SaveData::Gems();
        Buy(6);
        EXPECT_EQ(SaveData::Gems(), gems + 25) << text;
    }
}

TEST_F(LocalStoreTest, TheLedgerKeepsTheAccountAcrossProcesses) {
    Start({{"waiting", {"hoplarkreindeer"}}});
    Buy(6);
    Restart({{"waiting", {"hoplarkreindeer"}}});
    // The waiting purchase is seeded once per account, not at every start.
    ASSERT_EQ(store->Transactions().size(), 2u);
    EXPECT_EQ(store->Transactions()[0].state, "owned");
    EXPECT_EQ(store->Transactions()[1].state, "consumed");
}
}  // namespace
