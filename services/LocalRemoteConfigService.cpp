/*
 * Plays the part of a remote config server on the device, with its answers taken from the profile
 * section remoteConfig. Values move in one direction: the profile fills serverValues, a successful
 * Fetch copies them to fetched, Activate copies those to activated, and GetValue reads activated
 * before the defaults. A fetched value therefore stays unseen until Activate has answered. Answers
 * come through ServiceAnswer after answerFrames, and each first checks a weak token so that it
 * does nothing once the service is gone.
 */
#include "services/LocalRemoteConfigService.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "services/ServiceAnswer.h"
#include "services/ServicesProfile.h"

namespace {
constexpr const char* CacheFileName = "remote-config.json";

// The text a server value is served as: texts as they are, everything else as its JSON text.
std::string ServedText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    return value.dump();
}

// Takes only the text entries and skips the rest silently; a value that is not an object gives an
// empty map, so a damaged cache field costs just its own values.
std::map<std::string, std::string> ReadTextMap(const nlohmann::json& object) {
    std::map<std::string, std::string> out;
    if (!object.is_object()) return out;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().is_string()) out[it.key()] = it.value().get<std::string>();
    }
    return out;
}

bool WriteWhole(const std::string& path, const std::string& text) {
    // The text goes to a temp file first and replaces the real one by rename, so a write that
    // breaks off halfway leaves the previous cache readable.
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        // Flushed before the check, since a full disk may show only when the buffer is written
        // out.
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}
}  // namespace

LocalRemoteConfigService::LocalRemoteConfigService() { ReadProfile(); }

LocalRemoteConfigService::~LocalRemoteConfigService() { *alive = false; }

void LocalRemoteConfigService::ReadProfile() {
    const nlohmann::json& section = ServicesProfile::Section("remoteConfig");
    // Start values first, so a field that is absent or refused below keeps its default.
    behaviour = FetchBehaviour::Success;
    answerFrames = 2;
    throttleSeconds = 3600;
    serverValues.clear();

    if (auto it = section.find("fetch"); it != section.end()) {
        static const std::map<std::string, FetchBehaviour> names = {
            {"success", FetchBehaviour::Success},     {"failure", FetchBehaviour::Failure},
            {"cancelled", FetchBehaviour::Cancelled}, {"throttled", FetchBehaviour::Throttled},
            {"pending", FetchBehaviour::Pending},     {"never", FetchBehaviour::Never}};
        auto found = it->is_string() ? names.find(it->get<std::string>()) : names.end();
        if (found != names.end()) {
            behaviour = found->second;
        } else {
            Log::Warning("LocalRemoteConfigService: profile field remoteConfig.fetch is not a known outcome, using success");
        }
    }
    if (auto it = section.find("answerFrames"); it != section.end()) {
        // Compared as long long before the narrowing to int, so 5000000000 is refused instead of
        // wrapping; 0 and 2.0 are refused too.
        if (it->is_number_integer() && it->get<long long>() >= 1 && it->get<long long>() <= 100000) {
            answerFrames = it->get<int>();
        } else {
            Log::Warning("LocalRemoteConfigService: profile field remoteConfig.answerFrames is not a whole number >= 1, using 2");
        }
    }
    if (auto it = section.find("throttleSeconds"); it != section.end()) {
        if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() <= 1000000000) {
            throttleSeconds = it->get<int>();
        } else {
            Log::Warning("LocalRemoteConfigService: profile field remoteConfig.throttleSeconds is not a whole number >= 0, using 3600");
        }
    }
    if (auto it = section.find("values"); it != section.end()) {
        if (it->is_object()) {
            for (auto value = it->begin(); value != it->end(); ++value) {
                // A null leaves the key out of the server's answer, so GetValue falls back to the
                // default instead of serving the text "null".
                if (value.value().is_null()) continue;
                serverValues[value.key()] = ServedText(value.value());
            }
        } else {
            Log::Warning("LocalRemoteConfigService: profile field remoteConfig.values is not an object, the server holds no values");
        }
    }
}

void LocalRemoteConfigService::SetPersistentDataFolder(const std::string& value) {
    folder = value;
    LoadCache();
}

void LocalRemoteConfigService::LoadCache() {
    if (folder.empty()) return;
    std::string path = folder + "/" + CacheFileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;  // first start on this device
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json cache = nlohmann::json::parse(text.str(), nullptr, false);
    if (cache.is_discarded() || !cache.is_object()) {
        Log::Warning("LocalRemoteConfigService: " + path + " is not a JSON object, starting without a cache");
        return;
    }
    fetched = ReadTextMap(cache.value("fetched", nlohmann::json::object()));
    activated = ReadTextMap(cache.value("activated", nlohmann::json::object()));
    auto fetchTime = cache.find("fetchTime");
    // The count is read as whole seconds, so SaveCache has to write it in that unit. Without the
    // field the loaded values still serve, but hasFetched is not set here.
    if (fetchTime != cache.end() && fetchTime->is_number_integer()) {
        info.fetchTime = Clock::Instant(std::chrono::seconds(fetchTime->get<long long>()));
        hasFetched = true;
    } else {
        Log::Warning("LocalRemoteConfigService: " + path + " field fetchTime missing, the cache counts as stale");
    }
}

void LocalRemoteConfigService::SaveCache() const {
    if (folder.empty()) return;
    nlohmann::json cache = {{"fetchTime", info.fetchTime.time_since_epoch().count()},
                            {"fetched", fetched},
                            {"activated", activated}};
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!WriteWhole(folder + "/" + CacheFileName, cache.dump(2))) {
        Log::Warning("LocalRemoteConfigService: cannot write " + folder + "/" + CacheFileName);
    }
}

void LocalRemoteConfigService::SetDefaults(std::map<std::string, std::string> values, std::function<void()> done) {
    // The defaults count at once; only the callback waits.
    defaults = std::move(values);
    std::weak_ptr<bool> token = alive;
    ServiceAnswer::After(answerFrames, [token, done = std::move(done)] {
        if (!token.expired() && done) done();
    });
}

void LocalRemoteConfigService::Fetch(std::chrono::seconds cacheExpiration, std::function<void(FetchTaskOutcome)> done) {
    info.lastFetchStatus = LastFetchStatus::Pending;
    info.lastFetchFailureReason = FetchFailureReason::None;
    // Never leaves the status Pending and done uncalled, even when the cache is fresh.
    if (behaviour == FetchBehaviour::Never) return;

    Clock::Instant now = Clock::UtcNow();
    // The age must be below cacheExpiration: with 3600, a fetch 3599 seconds old is fresh and one
    // of 3600 is not, and 0 sends each call to the server. A fetch time ahead of now, as after the
    // clock was set back, counts as stale.
    bool cacheFresh = hasFetched && now >= info.fetchTime && now - info.fetchTime < cacheExpiration;
    // A fresh cache succeeds whatever failure the profile asks for. The outcome is settled at the
    // call, not when the answer runs.
    FetchBehaviour outcome = cacheFresh ? FetchBehaviour::Success : behaviour;
    std::weak_ptr<bool> token = alive;
    ServiceAnswer::After(answerFrames, [this, token, outcome, cacheFresh, done = std::move(done)] {
        if (token.expired()) return;
        FetchTaskOutcome task = FetchTaskOutcome::Completed;
        switch (outcome) {
            case FetchBehaviour::Success:
                // A cached success leaves fetchTime alone, so repeated calls do not stretch the
                // cache's life.
                if (!cacheFresh) {
                    ++serverFetches;
                    fetched = serverValues;
                    info.fetchTime = Clock::UtcNow();
                    hasFetched = true;
                    SaveCache();
                }
                info.lastFetchStatus = LastFetchStatus::Success;
                break;
            case FetchBehaviour::Failure:
                task = FetchTaskOutcome::Faulted;
                info.lastFetchStatus = LastFetchStatus::Failure;
                info.lastFetchFailureReason = FetchFailureReason::Error;
                break;
            case FetchBehaviour::Throttled:
                task = FetchTaskOutcome::Faulted;
                info.lastFetchStatus = LastFetchStatus::Failure;
                info.lastFetchFailureReason = FetchFailureReason::Throttled;
                info.throttledEndTime = Clock::UtcNow() + std::chrono::seconds(throttleSeconds);
                break;
            case FetchBehaviour::Cancelled:
                task = FetchTaskOutcome::Cancelled;
                info.lastFetchStatus = LastFetchStatus::Failure;
                info.lastFetchFailureReason = FetchFailureReason::Error;
                break;
            case FetchBehaviour::Pending:
            case FetchBehaviour::Never:
                // The task still ends as Completed here, so a caller has to read the info to learn
                // that the fetch is pending.
                info.lastFetchStatus = LastFetchStatus::Pending;
                break;
        }
        if (done) done(task);
    });
}

void LocalRemoteConfigService::Activate(std::function<void(bool)> done) {
    std::weak_ptr<bool> token = alive;
    ServiceAnswer::After(answerFrames, [this, token, done = std::move(done)] {
        if (token.expired()) return;
        // Compared before the copy, or changed would be false every time.
        bool changed = activated != fetched;
        // The whole map is replaced, so a key the server dropped falls back to its default.
        activated = fetched;
        SaveCache();
        if (done) done(changed);
    });
}

RemoteConfigValue LocalRemoteConfigService::GetValue(const std::string& key) const {
    if (auto it = activated.find(key); it != activated.end()) return {it->second, RemoteConfigValueSource::Remote};
    if (auto it = defaults.find(key); it != defaults.end()) return {it->second, RemoteConfigValueSource::Default};
    return {"", RemoteConfigValueSource::Static};
}
