#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/IRemoteConfigService.h"

// The remote-configuration stand-in. Reads the section "remoteConfig" of the services profile:
//   "values"        object of key -> value the server holds (texts, numbers, booleans; objects and
//                   arrays are served as their JSON text)
//   "fetch"         "success" (default), "failure", "cancelled", "throttled", "pending" or "never"
//   "answerFrames"  frames until each answer arrives (default 2, at least 1)
//   "throttleSeconds" how long a throttled fetch blocks (default 3600)
// Like the phone library it keeps the last fetch and the activated values on the device: in
// remote-config.json of the persistent data folder when one is set, else in memory only.
class LocalRemoteConfigService : public IRemoteConfigService {
public:
    enum class FetchBehaviour { Success, Failure, Cancelled, Throttled, Pending, Never };

    LocalRemoteConfigService();
    ~LocalRemoteConfigService() override;

    // Loads the cache kept there by an earlier process. Call before the first fetch.
    void SetPersistentDataFolder(const std::string& folder);
    // Re-reads the profile section (tests change the profile between steps).
    void ReadProfile();

    void SetDefaults(std::map<std::string, std::string> defaults, std::function<void()> done) override;
    void Fetch(std::chrono::seconds cacheExpiration, std::function<void(FetchTaskOutcome)> done) override;
    void Activate(std::function<void(bool)> done) override;
    RemoteConfigFetchInfo Info() const override { return info; }
    RemoteConfigValue GetValue(const std::string& key) const override;

    // Fetches that reached the server (not served from the cache).
    int ServerFetches() const { return serverFetches; }

private:
    void LoadCache();
    void SaveCache() const;

    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::string folder;
    FetchBehaviour behaviour = FetchBehaviour::Success;
    int answerFrames = 2;
    int throttleSeconds = 3600;
    std::map<std::string, std::string> serverValues;
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> fetched;
    std::map<std::string, std::string> activated;
    bool hasFetched = false;
    RemoteConfigFetchInfo info;
    int serverFetches = 0;
};
