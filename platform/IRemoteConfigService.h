#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "engine/Clock.h"
#include "platform/RemoteConfigValue.h"

// How the fetch task itself ended.
enum class FetchTaskOutcome { Completed, Faulted, Cancelled };
// The service's status of its most recent fetch.
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Error, Throttled };

struct RemoteConfigFetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    Clock::Instant throttledEndTime{};
    Clock::Instant fetchTime{};  // of the last successful fetch; epoch when none
};

// The outside remote-configuration service. Every completion is delivered later, on the main thread,
// during an Engine::Step; a completion may never come (the service never answered).
class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;

    // Values served for keys that have no activated remote value. Key to value text.
    virtual void SetDefaults(std::map<std::string, std::string> defaults, std::function<void()> done) = 0;
    // Fetches the remote values unless a fetch succeeded less than cacheExpiration ago (then the cached
    // values count as fetched). Fetched values are served only after Activate.
    virtual void Fetch(std::chrono::seconds cacheExpiration, std::function<void(FetchTaskOutcome)> done) = 0;
    // Makes the last fetched values the served ones; done(true) when anything changed.
    virtual void Activate(std::function<void(bool)> done) = 0;
    virtual RemoteConfigFetchInfo Info() const = 0;
    // The activated remote value, else the default, else an empty static value. Main thread.
    virtual RemoteConfigValue GetValue(const std::string& key) const = 0;
};
