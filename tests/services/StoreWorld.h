#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PlayerPrefs.h"
#include "services/AmazonSwitcheroo.h"
#include "services/KVBillingManager.h"
#include "platform/LocalStore.h"
#include "services/PlayPassSetup.h"
#include "services/ProductData.h"
#include "services/PurchaseLedger.h"
#include "platform/ServicesProfile.h"
#include "tests/support/TestFolder.h"

// One phone and its store account: the billing facade over a local store whose ledger lives in a test
// folder, on a running engine, with the cloud record loaded unless a test says otherwise. Restart keeps
// the device store and the account (a new process); Reinstall keeps only the account.
class StoreWorld : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    void SetUp() override {
        root = TestFolder::NewPath("store");
        ResetGame();
        PlayerPrefs::ResetForTests();
        TempData::loadedCloudSave = true;
    }
    void TearDown() override {
        ResetGame();
        engine.reset();
        PlayerPrefs::ResetForTests();
        AmazonSwitcheroo::amazonSwitch = AmazonSwitchType::NOT_AMAZON;
        Device::ResetForTests();
        ServicesProfile::ResetForTests();
        std::filesystem::remove_all(root);
    }
    static void ResetGame() {
        KVBillingManager::ResetForTests();
        SaveData::ResetForTests();
        TempData::ResetForTests();
        PlayPassSetup::hasChecked = false;
    }
    // Creates billing with the catalogue against the account under the "billing" section, and runs the
    // store's answer unless told not to.
    void Start(nlohmann::json billing = nlohmann::json::object(), int frames = 10) {
        ServicesProfile::Set({{"billing", billing}});
        if (!engine) engine = std::make_unique<Engine>();
        store = std::make_shared<LocalStore>(LocalStore::ReadSettings(billing), root / "account" / "ledger.json");
        LocalStore::SetCurrent(store);
        KVBillingManager::Create(ProductData::products());
        KVBillingManager::AddListenerIAPBlocker([this](bool on) {
            blocker = on;
            ++blockerChanges;
        });
        Run(frames);
    }
    // A new process on the same phone: memory goes, the device store and the account stay.
    void Restart(nlohmann::json billing = nlohmann::json::object(), int frames = 10) {
        ResetGame();
        TempData::loadedCloudSave = true;
        Start(std::move(billing), frames);
    }
    // The game installed afresh on the same account: the device store goes too.
    void Reinstall(nlohmann::json billing = nlohmann::json::object(), int frames = 10) {
        PlayerPrefs::ResetForTests();
        Restart(std::move(billing), frames);
    }
    void Run(int frames) { engine->Run(frames, Frame); }
    void Buy(int index, int frames = 10) {
        KVBillingManager::RequestPurchase(KVBillingManager::Products[static_cast<std::size_t>(index)]);
        Run(frames);
    }
    int Transactions(const std::string& storeId) const {
        int n = 0;
        for (const auto& t : store->Transactions()) n += t.receipt.storeId == storeId ? 1 : 0;
        return n;
    }

    std::filesystem::path root;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<LocalStore> store;
    bool blocker = false;
    int blockerChanges = 0;
};

// A device whose flush to storage fails.
class FailingFlushStore : public MemoryPreferenceStore {
public:
    bool Save() override { return false; }
};
