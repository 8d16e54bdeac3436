/*
 * Checks the ledger of granted purchase ids: how the ids in a cloud record join those saved on the
 * device, and how the list is held to its maximum length. A test writes the device's ledger first,
 * then sends a serialised record through SaveData's read callback and looks at the outcome through
 * PurchaseLedger. The saved data is shared by the whole process, so the fixture resets it before
 * and after a test.
 */
#include "services/PurchaseLedger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/SaveKeys.h"
#include "core/TempData.h"
#include "engine/PlayerPrefs.h"

namespace {
std::vector<std::string> Ids(std::size_t from, std::size_t count) {
    std::vector<std::string> ids;
    // Ids(5, 3) gives T-5, T-6, T-7. The order matters, as the ledger treats the front of the list
    // as the oldest.
    for (std::size_t i = from; i < from + count; ++i) ids.push_back("T-" + std::to_string(i));
    return ids;
}

class PurchaseLedgerTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::ResetForTests();
        SaveData::ResetForTests();
        TempData::ResetForTests();
    }
    void TearDown() override { SetUp(); }
    // The cloud read of a record holding `value` under the ledger's key (none: the key is absent).
    static void Load(const std::optional<CloudValue>& value) {
        CloudSaveData record;
        // The gems show that the rest of the record was applied even when its ledger is absent or
        // of the wrong type.
        record.Data[std::string(SaveKeys::Gems)] = std::int64_t{40};
        if (value) record.Data[std::string(SaveKeys::GrantedTransactions)] = *value;
        const std::string bytes = record.Serialise();
        SaveData::OnSavedGameDataRead(GamesServiceStatus::Success, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
};

TEST_F(PurchaseLedgerTest, ARecordFromTheCloudIsMergedWithTheDevicesLedgerNotPutInItsPlace) {
    struct Case {
        const char* name;
        std::string device;
        std::optional<CloudValue> record;
        std::vector<std::string> merged;
        bool changed;  // the device added ids: a change for the next upload
    };
    const Case cases[] = {
        {"both", "T-1,T-2", CloudValue{std::string("T-3,T-1")}, {"T-3", "T-1", "T-2"}, true},
        {"record holds all", "T-1", CloudValue{std::string("T-1,T-2")}, {"T-1", "T-2"}, false},
        {"record without a ledger", "T-1", std::nullopt, {"T-1"}, true},
        {"record ledger not a text", "T-1", CloudValue{std::int64_t{7}}, {"T-1"}, true},
        {"damaged ids and repeats dropped", "T-1", CloudValue{std::string("T-2,,bad id,T-2,T-3")}, {"T-2", "T-3", "T-1"}, true},
        {"empty device", "", CloudValue{std::string("T-9")}, {"T-9"}, false},
    };
    for (const Case& c : cases) {
        SetUp();
        SaveData::SetGrantedTransactions(c.device);
        // Cleared after the device's ledger is written, so a raised flag below can only come from
        // the load.
        TempData::saveDataHasChanged = false;
        Load(c.record);
        EXPECT_EQ(TempData::saveDataHasChanged, c.changed) << c.name;
        EXPECT_EQ(SaveData::Gems(), 40) << c.name;
        EXPECT_EQ(PurchaseLedger::Entries(), c.merged) << c.name;
        // The saved text is parsed too: the merge has to reach the stored preferences, not just
        // the answer of Entries.
        EXPECT_EQ(PurchaseLedger::Parse(PlayerPrefs::GetString(SaveKeys::GrantedTransactions, "")), c.merged) << c.name;
    }
}

TEST_F(PurchaseLedgerTest, TheLedgerKeepsOnlyTheNewestEntries) {
    const std::size_t max = PurchaseLedger::MaxEntries;
    // Read: a long text keeps its last entries.
    EXPECT_EQ(PurchaseLedger::Parse(PurchaseLedger::Text(Ids(0, max + 5))), Ids(5, max));
    // Merged: the record's ids first, the device's after; the oldest drop out.
    SaveData::SetGrantedTransactions(PurchaseLedger::Text(Ids(1000, 10)));
    Load(CloudValue{PurchaseLedger::Text(Ids(0, max))});
    // Together the two lists are ten over the maximum, so T-0 to T-9 go and the rest of the
    // record's ids stand before the device's ten.
    std::vector<std::string> want = Ids(10, max - 10);
    for (const std::string& id : Ids(1000, 10)) want.push_back(id);
    EXPECT_EQ(PurchaseLedger::Entries(), want);
    // Granted: a new one pushes the oldest out.
    TempData::loadedCloudSave = true;
    KVIAP gems;
    int granted = 0;
    gems.onPurchase = [&](PurchaseInfo) { ++granted; };
    EXPECT_EQ(PurchaseLedger::Deliver(gems, "T-new"), PurchaseLedger::Result::Granted);
    // The same id again must not reach onPurchase, so the counter below stays at 1.
    EXPECT_EQ(PurchaseLedger::Deliver(gems, "T-new"), PurchaseLedger::Result::AlreadyGranted);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(PurchaseLedger::Entries().size(), max);
    EXPECT_EQ(PurchaseLedger::Entries().back(), "T-new");
    // The front was T-10, the oldest id before the grant.
    EXPECT_FALSE(PurchaseLedger::Has(want.front()));
}
}  // namespace
