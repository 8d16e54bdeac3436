/*
 * Plays a remote configuration server whose values and fetch results come from the services
 * profile. Values pass through three maps: serverValues holds what the profile serves, Fetch
 * copies it to fetched, and Activate copies fetched to activated, which GetValue reads ahead of
 * the defaults. So a fetched value stays unseen until Activate has answered. Answers arrive
 * answerFrames later through ServiceAnswer and are dropped if the service is gone by then. With a
 * folder set, fetched, activated and the fetch time go to a cache file that
 * SetPersistentDataFolder loads.
 */
#include "platform/LocalRemoteConfigService.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/BoundedJson.h"
#include "engine/Log.h"
#include "engine/WholeFile.h"
#include "platform/ServiceAnswer.h"
#include "platform/ServicesProfile.h"

namespace {
constexpr const char* CacheFileName = "remote-config.json";
// The cache holds two maps of texts; its size follows the served values.
constexpr std::size_t MaxCacheBytes = 4 * 1024 * 1024;
// The file nests two deep, the outer object and its two maps, so 4 leaves room.
constexpr int MaxCacheDepth = 4;

// The text a server value is served as: texts as they are, everything else as its JSON text.
std::string ServedText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    return value.dump();
}

// Entries that are not texts are skipped one by one, and anything but an object gives an empty
// map, so a partly damaged cache still yields its readable values.
std::map<std::string, std::string> ReadTextMap(const nlohmann::json& object) {
    std::map<std::string, std::string> out;
    if (!object.is_object()) return out;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().is_string()) out[it.key()] = it.value().get<std::string>();
    }
    return out;
}

}  // namespace

LocalRemoteConfigService::LocalRemoteConfigService() { ReadProfile(); }

// Queued answers hold a weak_ptr to this flag and test expired(). It expires when the member is
// released right after this body, so a late answer returns before it touches the object.
LocalRemoteConfigService::~LocalRemoteConfigService() { *alive = false; }

void LocalRemoteConfigService::ReadProfile() {
    const nlohmann::json& section = ServicesProfile::Section("remoteConfig");
    // Back to the defaults first, so that a field removed from the profile since the last read
    // does not keep its old value. Fetched and activated values are left alone.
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
                // A null is not served, so after the next fetch and activation GetValue falls
                // through to the default for that key.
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
    // Missing on the first start on this device; too large or unreadable is logged by the reader.
    std::optional<std::string> text = WholeFile::Read(path, MaxCacheBytes, true);
    if (!text) return;
    std::string reason;
    std::optional<nlohmann::json> cache = BoundedJson::Parse(*text, MaxCacheDepth, reason);
    if (!cache || !cache->is_object()) {
        Log::Warning("LocalRemoteConfigService: " + path + " is not a JSON object" + (cache ? "" : " (" + reason + ")") +
                     ", starting without a cache");
        return;
    }
    // Both maps are taken before the time is judged: with a bad fetchTime the activated values are
    // still served, but hasFetched is not set here, so the cache does not count as fresh.
    fetched = ReadTextMap(cache->value("fetched", nlohmann::json::object()));
    activated = ReadTextMap(cache->value("activated", nlohmann::json::object()));
    auto fetchTime = cache->find("fetchTime");
    std::optional<Clock::Instant> instant;
    if (fetchTime != cache->end() && fetchTime->is_number_unsigned()) {
        // Non-negative numbers parse as unsigned; above the signed range they are out of range anyway.
        if (fetchTime->get<std::uint64_t>() <= static_cast<std::uint64_t>(Clock::Latest().time_since_epoch().count()))
            instant = Clock::FromUnixSeconds(static_cast<long long>(fetchTime->get<std::uint64_t>()));
    } else if (fetchTime != cache->end() && fetchTime->is_number_integer()) {
        instant = Clock::FromUnixSeconds(fetchTime->get<long long>());
    }
    if (instant) {
        info.fetchTime = *instant;
        hasFetched = true;
    } else if (fetchTime == cache->end()) {
        Log::Warning("LocalRemoteConfigService: " + path + " field fetchTime missing, the cache counts as stale");
    } else {
        Log::Warning("LocalRemoteConfigService: " + path + " field fetchTime " + fetchTime->dump() +
                     " is not unix seconds in the years " + Clock::RangeText() + ", the cache counts as stale");
    }
}

void LocalRemoteConfigService::SaveCache() const {
    if (folder.empty()) return;
    nlohmann::json cache = {{"fetchTime", info.fetchTime.time_since_epoch().count()},
                            {"fetched", fetched},
                            {"activated", activated}};
    // A failed write costs a later process its cache; the values in memory stay in use.
    if (!WholeFile::Write(folder + "/" + CacheFileName, cache.dump(2))) {
        Log::Warning("LocalRemoteConfigService: cannot write " + folder + "/" + CacheFileName);
    }
}

void LocalRemoteConfigService::SetDefaults(std::map<std::string, std::string> values, std::function<void()> done) {
    // The new defaults replace the old map whole and count for GetValue at once; just the notice
    // to the caller waits.
    defaults = std::move(values);
    std::weak_ptr<bool> token = alive;
    ServiceAnswer::After(answerFrames, [token, done = std::move(done)] {
        if (!token.expired() && done) done();
    });
}

void LocalRemoteConfigService::Fetch(std::chrono::seconds cacheExpiration, std::function<void(FetchTaskOutcome)> done) {
    info.lastFetchStatus = LastFetchStatus::Pending;
    info.lastFetchFailureReason = FetchFailureReason::None;
    // Returns before the cache is looked at, so even a fresh cache gets no answer: the status
    // stays Pending and done is not called.
    if (behaviour == FetchBehaviour::Never) return;

    Clock::Instant now = Clock::UtcNow();
    // A fetch time ahead of the clock, as after the clock was set back, counts as stale. Fetched
    // at 1000 with an expiration of 3600, the cache serves up to 4599 and is stale at 4600; an
    // expiration of 0 goes past the cache.
    bool cacheFresh = hasFetched && now >= info.fetchTime && now - info.fetchTime < cacheExpiration;
    // A fresh cache wins over the profile, so a "failure" profile still answers success until the
    // cache expires. This is decided at the call, not when the answer arrives.
    FetchBehaviour outcome = cacheFresh ? FetchBehaviour::Success : behaviour;
    std::weak_ptr<bool> token = alive;
    ServiceAnswer::After(answerFrames, [this, token, outcome, cacheFresh, done = std::move(done)] {
        if (token.expired()) return;
        FetchTaskOutcome task = FetchTaskOutcome::Completed;
        switch (outcome) {
            case FetchBehaviour::Success:
                // A cache answer leaves the fetch time as it was; renewing it would let frequent
                // calls keep the cache fresh for ever.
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
            // The task ends as Completed while the status still says Pending, so a caller must
            // look at Info() and not at the outcome alone.
            case FetchBehaviour::Pending:
            case FetchBehaviour::Never:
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
        // Compared before the copy, since afterwards the maps are equal. A second Activate with no
        // fetch in between reports false.
        bool changed = activated != fetched;
        activated = fetched;
        SaveCache();
        if (done) done(changed);
    });
}

// Activation replaces the map whole, so a key gone from the server falls back to its default. The
// source tells an empty remote text from a key found in neither map.
RemoteConfigValue LocalRemoteConfigService::GetValue(const std::string& key) const {
    if (auto it = activated.find(key); it != activated.end()) return {it->second, RemoteConfigValueSource::Remote};
    if (auto it = defaults.find(key); it != defaults.end()) return {it->second, RemoteConfigValueSource::Default};
    return {"", RemoteConfigValueSource::Static};
}
