#pragma once
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/IAnalyticsService.h"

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
// cannot be written is reported once, until a write succeeds again. The lines are serialised and
// written on the service's own writer thread, in the order the events arrived; the frame only queues a
// copy of the event. Destroying the service writes what is still queued.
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

    // Blocks until every queued event is in the file (tests, tools).
    void Flush();

    // The JSON line an event is recorded as.
    static std::string ToJsonLine(const RecordedAnalyticsEvent& event);

private:
    // An event waiting for the writer, with the folder it goes to.
    struct QueuedEvent {
        std::shared_ptr<const std::string> folder;
        RecordedAnalyticsEvent event;
    };
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    void Queue(const RecordedAnalyticsEvent& event);
    void WriterLoop();
    // Writer thread only.
    void Append(const std::string& into, const RecordedAnalyticsEvent& event);

    std::shared_ptr<const std::string> folder;
    bool unwritableReported = false;  // writer thread only
    DependencyStatus dependencies = DependencyStatus::Available;
    int answerFrames = 1;
    bool collectionEnabled = false;
    std::vector<RecordedAnalyticsEvent> events;
    std::map<std::string, std::string> userProperties;

    std::mutex writerMutex;
    std::condition_variable writerWake;
    std::condition_variable writerIdle;
    std::vector<QueuedEvent> queued;  // under writerMutex
    bool writing = false;             // under writerMutex: the writer holds a batch
    bool stopping = false;            // under writerMutex
    std::thread writer;               // started with the first queued event
};
