#pragma once
// Shared by the menu tests: the real menu scenes ("Main" and the persistent bar and message box)
// over the real remote-configuration wrapper and stand-ins, with clean static stores, driven frame
// by frame with the run-time frame clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/GameLoadingScreen.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "events/EventData.h"
#include "frontend/IMenu.h"
#include "frontend/MenuLinks.h"
#include "frontend/MenuPopupManager.h"
#include "frontend/MenuSceneBuilder.h"
#include "frontend/MenuScriptHooks.h"
#include "frontend/MenuTopBarNew.h"
#include "frontend/NMenuManager.h"
#include "screens/MenuStoreNew.h"
#include "services/AmazonSwitcheroo.h"
#include "services/AdsUtility.h"
#include "platform/KVAdMobManager.h"
#include "platform/LocalAdverts.h"
#include "services/KVBillingManager.h"
#include "services/KVConsentManagement.h"
#include "services/LoadingIndicator.h"
#include "services/Rate1.h"
#include "services/RewardedAdsBuy.h"
#include "services/RunPointsBuyPets.h"
#include "tests/core/RemoteConfigTestSupport.h"

class MenuWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Builds the world; the server holds these remote values.
    void Start(nlohmann::json remoteValues = nlohmann::json::object()) {
        world.reset();
        ResetStatics();
        world = std::make_unique<RemoteConfigWorld>(ServerValues(std::move(remoteValues)));
        world->StartUp();
        ResetStatics();
        SceneManager::ClearRegistry();
        SceneManager::Register("Main", [](Scene& scene) { MenuSceneBuilder::BuildMain(scene); });
        MenuSceneBuilder::BuildPersistent();
        // The advert spinner of the persistent scene, which the pop-up listens to.
        SceneManager::PersistentScene()->CreateGameObject("LoadingIndicator")->AddComponent<LoadingIndicator>();
        // The advert controller, and a consent layer that answers no form is needed.
        SceneManager::PersistentScene()->CreateGameObject("AdsUtility")->AddComponent<AdsUtility>();
        KVConsentManagement::LoadConsentForm();
        // The start-up's advert set-up, once the consent layer has answered.
        ASSERT_TRUE(world->engine->RunUntil([] { return KVConsentManagement::CanRequestAds(); }, 10));
        AdsUtility::Instance->SetUpAds();
        ASSERT_TRUE(world->engine->RunUntil([] { return KVAdMobManager::Rewarded::IsReady; }, 10));
        // No interstitial is loaded unless a test loads one: a shown one holds game time.
        KVAdMobManager::Interstitial::IsReady = false;
        SceneManager::LoadScene("Main");
        ASSERT_TRUE(world->engine->RunUntil([] { return NMenuManager::Manager.Get() != nullptr; }, 10));
        Frames(1);
    }
    void TearDown() override {
        world.reset();
        ResetStatics();
    }
    static void ResetStatics() {
        SaveData::ResetForTests();
        PlayerPrefs::ResetForTests();
        TempData::ResetForTests();
        TempData::loadedCloudSave = true;  // as after the start-up's cloud load: currencies are live
        MenuLinks::ResetForTests();
        GameLoadingScreen::ResetForTests();
        EventData::ResetForTests();
        LocalAdverts::ResetForTests();
        KVConsentManagement::ResetForTests();
        KVBillingManager::ResetForTests();
        Input::ResetForTests();
        EventSystem::ResetPointers();
        Rate1::active = false;
        RunPointsBuyPets::wasRejected = false;
        RunPointsBuyPets::lastSelectedChar = Characters::Labrador;
        RewardedAdsBuy::CurrentIapPopup = 2;
        AmazonSwitcheroo::amazonSwitch = AmazonSwitchType::NOT_AMAZON;
        MenuStoreNew::itemToScrollTo = PurchaseType::None;
    }
    // Frames of dt, the run-time frame delta following, as the run controller sets it.
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            TempData::deltaTime = dt;
            world->engine->Step(dt);
        }
    }
    void PressKey(KeyCode key) {
        Input::QueueKey(key, true);
        Frames(1);
        Input::QueueKey(key, false);
        Frames(1);
    }
    static NMenuManager& M() { return *NMenuManager::Manager.Get(); }
    static MenuPopupManager& Popup() { return *M().menuPopUpManager.Get(); }
    static MenuTopBarNew& Bar() { return *MenuTopBarNew::instance.Get(); }
    static std::string Stack() { return MenuScriptHooks::DescribeStack(); }
    static std::string Panels() { return MenuScriptHooks::DescribePanels(); }
    static bool Active(const Ref<GameObject>& go) { return go && go->activeSelf(); }

    std::unique_ptr<RemoteConfigWorld> world;
};
