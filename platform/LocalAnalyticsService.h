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
// written on the service's own writer thread, in the order the events arrived, and the in-memory record
// is kept there too; the frame only copies the event into a pooled record whose storage is reused, so
// an event allocates nothing on the frame once the pool's records have held events as long. Destroying
// the service writes what is still queued. Main thread only.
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

    // Every event so far, once the writer has taken what is queued (it waits for the writer).
    const std::vector<RecordedAnalyticsEvent>& Events() const;
    const std::map<std::string, std::string>& UserProperties() const { return userProperties; }
    bool CollectionEnabled() const { return collectionEnabled; }

    // Blocks until every queued event is in the file (tests, tools).
    void Flush() const;

    // The JSON line an event is recorded as.
    static std::string ToJsonLine(const RecordedAnalyticsEvent& event);

private:
    // A parameter of a queued event: its text keeps its storage whatever the type of the next value.
    struct QueuedParameter {
        std::string name;
        std::string text;
        std::int64_t number = 0;
        double real = 0.0;
        std::size_t type = 0;  // the value's index in AnalyticsServiceParameter::value
    };
    // An event waiting for the writer, with the folder it goes to. Records go round between the pool,
    // the queue and the writer's batch, keeping their strings' and list's capacity.
    struct QueuedEvent {
        QueuedEvent();
        void Fill(int frame, const std::string& name, const std::vector<AnalyticsServiceParameter>& parameters);
        RecordedAnalyticsEvent Recorded() const;
        // Gives back storage an unusually long event left, so the pool stays small.
        void Trim();

        std::shared_ptr<const std::string> folder;
        int frame = 0;
        std::string name;
        std::vector<QueuedParameter> parameters;  // the first `count` are the event's
        std::size_t count = 0;
    };
    // Records made at start; more are made only when the writer falls this far behind.
    static constexpr std::size_t PoolSize = 32;

    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    void WriterLoop();
    // Writer thread only.
    void Append(const std::string& into, const RecordedAnalyticsEvent& event);

    std::shared_ptr<const std::string> folder;
    bool unwritableReported = false;  // writer thread only
    DependencyStatus dependencies = DependencyStatus::Available;
    int answerFrames = 1;
    bool collectionEnabled = false;
    std::map<std::string, std::string> userProperties;

    mutable std::mutex writerMutex;
    std::condition_variable writerWake;
    mutable std::condition_variable writerIdle;
    std::vector<RecordedAnalyticsEvent> events;  // appended under writerMutex by the writer
    std::vector<QueuedEvent> spare;   // under writerMutex: records free for the next events
    std::vector<QueuedEvent> queued;  // under writerMutex
    bool writing = false;             // under writerMutex: the writer holds a batch
    bool stopping = false;            // under writerMutex
    std::thread writer;
};
