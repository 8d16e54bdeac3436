#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/IAnalyticsService.h"

// One event as the analytics stand-in received it.
struct RecordedAnalyticsEvent {
    int frame = 0;  // Time::frameCount when it arrived
    std::string name;
    std::vector<AnalyticsServiceParameter> parameters;
};

// The analytics stand-in. Reads the section "analytics" of the services profile:
//   "dependencies"  "available" (default), "disabled", "invalid", "missing", "updateRequired", "other"
//   "answerFrames"  frames until the dependency check answers (default 1, at least 1)
// Records every event (page views arrive as the standard screen-view event) in memory and, when a
// persistent data folder is set, appends it to analytics-events.jsonl there, one JSON object a line:
//   {"frame":3,"event":"Onboarding","params":[{"name":"Stage","string":"Start"}]}
// with each parameter typed as "string", "long" or "double". User properties are kept in memory only.
// The file is bounded: once it holds MaxLogBytes the next event first moves it to
// analytics-events.jsonl.1 (replacing the older one), so at most twice that is kept. A file that
// cannot be written is reported once, until a write succeeds again.
class LocalAnalyticsService : public IAnalyticsService {
public:
    static constexpr const char* LogFileName = "analytics-events.jsonl";
    static constexpr const char* RotatedLogFileName = "analytics-events.jsonl.1";
    static constexpr std::uintmax_t MaxLogBytes = 1024 * 1024;

    LocalAnalyticsService();
    ~LocalAnalyticsService() override;

    void SetPersistentDataFolder(const std::string& folder);
    void ReadProfile();

    void CheckDependencies(std::function<void(DependencyStatus)> done) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsServiceParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }

    const std::vector<RecordedAnalyticsEvent>& Events() const { return events; }
    const std::map<std::string, std::string>& UserProperties() const { return userProperties; }
    bool CollectionEnabled() const { return collectionEnabled; }

    // The JSON line an event is recorded as.
    static std::string ToJsonLine(const RecordedAnalyticsEvent& event);

private:
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    void Append(const RecordedAnalyticsEvent& event);

    std::string folder;
    bool unwritableReported = false;
    DependencyStatus dependencies = DependencyStatus::Available;
    int answerFrames = 1;
    bool collectionEnabled = false;
    std::vector<RecordedAnalyticsEvent> events;
    std::map<std::string, std::string> userProperties;
};
