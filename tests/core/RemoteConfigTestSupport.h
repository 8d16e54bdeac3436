#pragma once
// Shared by the remote-configuration tests: a clean slate and a server that serves given values
// through the real wrapper and stand-in, driven frame by frame.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "core/KVDebug.h"
#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "services/FirebaseManager.h"
#include "platform/LocalAnalyticsService.h"
#include "platform/LocalRemoteConfigService.h"
#include "platform/ServicesProfile.h"

inline void ResetRemoteConfigWorld() {
    RemoteConfigData::ResetForTests();
    FirebaseManager::ResetForTests();
    ServicesProfile::ResetForTests();
    TempData::ResetForTests();
    PlayerPrefs::ResetForTests();
    SaveData::ResetForTests();
    KVDebug::ResetForTests();
    Clock::ResetForTests();
    Random::ResetForTests();
    Time::ResetForTests();
}

// A running engine with the wrapper created against stand-ins that serve `profile`.
class RemoteConfigWorld {
public:
    explicit RemoteConfigWorld(nlohmann::json profile = nlohmann::json::object()) {
        ResetRemoteConfigWorld();
        ServicesProfile::Set(std::move(profile));
        engine = std::make_unique<Engine>();
        FirebaseManager::SetServices(FirebaseServices::Local());
        manager = FirebaseManager::FirebaseInstance();
    }
    ~RemoteConfigWorld() {
        engine.reset();
        ResetRemoteConfigWorld();
    }

    // Create, then frames until the fetch has ended (and, on success, the activation).
    void StartUp(int maxFrames = 120) {
        manager->Create();
        engine->RunUntil([this] { return manager->RemoteConfig.activationComplete(); }, maxFrames);
    }
    LocalAnalyticsService& Analytics() const { return static_cast<LocalAnalyticsService&>(*manager->Services().analytics); }
    LocalRemoteConfigService& Remote() const { return static_cast<LocalRemoteConfigService&>(*manager->Services().remoteConfig); }

    std::unique_ptr<Engine> engine;
    FirebaseManager* manager = nullptr;
};

// A world whose server holds these remote values and fetches successfully.
inline nlohmann::json ServerValues(nlohmann::json values) { return {{"remoteConfig", {{"values", std::move(values)}}}}; }
