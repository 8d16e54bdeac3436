/*
 * Takes analytics events on the calling thread and, on a writer thread, turns them into JSON lines
 * in a size-limited file and into an in-memory list. LogEvent copies an event into a pooled record
 * and queues it. WriterLoop swaps the whole queue out, writes it without holding the lock, then
 * publishes the events and returns the records to the pool. writerMutex guards everything the two
 * threads share, and Flush waits until the queue is empty and no batch is in hand. The dependency
 * check answers from profile settings some frames later.
 */
#include "platform/LocalAnalyticsService.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/ServiceAnswer.h"
#include "platform/ServicesProfile.h"

namespace {
// Room each pooled record keeps, enough for the game's own events.
constexpr std::size_t NameRoom = 32;
constexpr std::size_t TextRoom = 48;
constexpr std::size_t ParameterRoom = 6;
// A record holding more than this gives it back once written.
constexpr std::size_t KeptRoom = 1024;
}  // namespace

LocalAnalyticsService::QueuedEvent::QueuedEvent() {
    name.reserve(NameRoom);
    parameters.resize(ParameterRoom);
    for (QueuedParameter& p : parameters) {
        p.name.reserve(NameRoom);
        p.text.reserve(TextRoom);
    }
}

void LocalAnalyticsService::QueuedEvent::Fill(int at, const std::string& eventName,
                                              const std::vector<AnalyticsServiceParameter>& values) {
    frame = at;
    name.assign(eventName);
    // The list only grows here, since shrinking it would destroy strings whose storage is to be
    // reused; count marks the live part. After an event with 8 parameters, one with 2 leaves 8
    // slots and sets count to 2.
    if (values.size() > parameters.size()) parameters.resize(values.size());
    count = values.size();
    for (std::size_t i = 0; i < count; ++i) {
        const AnalyticsServiceParameter& from = values[i];
        QueuedParameter& to = parameters[i];
        to.name.assign(from.name);
        to.type = from.value.index();
        // Just the member matching the type is written, so the other two may still hold an earlier
        // event's values; readers must choose by type.
        if (const auto* text = std::get_if<std::string>(&from.value)) to.text.assign(*text);
        if (const auto* number = std::get_if<std::int64_t>(&from.value)) to.number = *number;
        if (const auto* real = std::get_if<double>(&from.value)) to.real = *real;
    }
}

RecordedAnalyticsEvent LocalAnalyticsService::QueuedEvent::Recorded() const {
    RecordedAnalyticsEvent event{frame, name, {}};
    event.parameters.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const QueuedParameter& p = parameters[i];
        // Index 1 is the integer and 2 the real number, with the rest read as text, so these
        // numbers must follow the order of alternatives in AnalyticsServiceParameter::value.
        if (p.type == 1) event.parameters.push_back({p.name, p.number});
        else if (p.type == 2) event.parameters.push_back({p.name, p.real});
        else event.parameters.push_back({p.name, p.text});
    }
    return event;
}

void LocalAnalyticsService::QueuedEvent::Trim() {
    folder.reset();
    auto trim = [](std::string& s) {
        if (s.capacity() <= KeptRoom) return;
        // Swapping with a temporary releases the buffer, which clear() would normally keep. A
        // 5000-character text shrinks to room for 48, while a capacity of 1000 is left alone.
        std::string().swap(s);
        s.reserve(TextRoom);
    };
    trim(name);
    // Slots past the 24th are destroyed along with their strings.
    if (parameters.size() > ParameterRoom * 4) parameters.resize(ParameterRoom * 4);
    for (QueuedParameter& p : parameters) {
        trim(p.name);
        trim(p.text);
    }
}

LocalAnalyticsService::LocalAnalyticsService() {
    ReadProfile();
    spare.resize(PoolSize);
    spare.reserve(PoolSize * 2);
    queued.reserve(PoolSize);
    // Started here rather than with the first event, whose frame would make the thread.
    writer = std::thread([this] { WriterLoop(); });
}

LocalAnalyticsService::~LocalAnalyticsService() {
    *alive = false;
    {
        // Set under the lock so that the writer cannot test its condition, miss the flag and then
        // sleep through the wake-up.
        std::lock_guard<std::mutex> lock(writerMutex);
        stopping = true;
    }
    writerWake.notify_all();
    // WriterLoop leaves only once the queue is empty, so this may block on file writing. It must
    // finish before the members the thread uses are destroyed.
    if (writer.joinable()) writer.join();
}

void LocalAnalyticsService::ReadProfile() {
    const nlohmann::json& section = ServicesProfile::Section("analytics");
    // Defaults come first, so reading again does not keep values whose fields have gone from the
    // profile.
    dependencies = DependencyStatus::Available;
    answerFrames = 1;
    if (auto it = section.find("dependencies"); it != section.end()) {
        static const std::map<std::string, DependencyStatus> names = {
            {"available", DependencyStatus::Available},
            {"disabled", DependencyStatus::UnavailableDisabled},
            {"invalid", DependencyStatus::UnavailableInvalid},
            {"missing", DependencyStatus::UnavailableMissing},
            {"updateRequired", DependencyStatus::UnavailableUpdateRequired},
            {"other", DependencyStatus::UnavailableOther}};
        auto found = it->is_string() ? names.find(it->get<std::string>()) : names.end();
        if (found != names.end()) {
            dependencies = found->second;
        } else {
            Log::Warning("LocalAnalyticsService: profile field analytics.dependencies is not a known status, using available");
        }
    }
    if (auto it = section.find("answerFrames"); it != section.end()) {
        // Checked as long long before narrowing to int: 100000 is accepted, while 0 or 100001
        // keeps the 1 set above.
        if (it->is_number_integer() && it->get<long long>() >= 1 && it->get<long long>() <= 100000) {
            answerFrames = it->get<int>();
        } else {
            Log::Warning("LocalAnalyticsService: profile field analytics.answerFrames is not a whole number >= 1, using 1");
        }
    }
}

void LocalAnalyticsService::SetPersistentDataFolder(const std::string& value) {
    // Queued events share the string they were logged with, so a change affects later events only.
    // An empty value gives null, which the writer takes as memory only.
    folder = value.empty() ? nullptr : std::make_shared<const std::string>(value);
}

void LocalAnalyticsService::CheckDependencies(std::function<void(DependencyStatus)> done) {
    // The weak pointer expires with the service, which drops a late answer. The status is copied,
    // so a profile read in between does not alter it.
    std::weak_ptr<bool> token = alive;
    DependencyStatus status = dependencies;
    ServiceAnswer::After(answerFrames, [token, status, done = std::move(done)] {
        if (!token.expired() && done) done(status);
    });
}

std::string LocalAnalyticsService::ToJsonLine(const RecordedAnalyticsEvent& event) {
    nlohmann::json params = nlohmann::json::array();
    for (const auto& p : event.parameters) {
        nlohmann::json entry = {{"name", p.name}};
        if (const auto* text = std::get_if<std::string>(&p.value)) entry["string"] = *text;
        if (const auto* number = std::get_if<std::int64_t>(&p.value)) entry["long"] = *number;
        if (const auto* real = std::get_if<double>(&p.value)) entry["double"] = *real;
        params.push_back(std::move(entry));
    }
    nlohmann::json line = {{"frame", event.frame}, {"event", event.name}, {"params", std::move(params)}};
    // Replace invalid UTF-8 rather than throw: names come from game code and outside texts.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LocalAnalyticsService::Append(const std::string& into, const RecordedAnalyticsEvent& event) {
    namespace fs = std::filesystem;
    const fs::path path = fs::path(into) / LogFileName;
    std::error_code ec;
    fs::create_directories(into, ec);
    // Tested before the write, so the file can pass the limit by its last line. A missing file
    // sets ec and skips the rotation.
    if (std::uintmax_t size = fs::file_size(path, ec); !ec && size >= MaxLogBytes) {
        fs::rename(path, fs::path(into) / RotatedLogFileName, ec);
        // If the full log cannot be moved it is deleted, giving up its lines to keep the bound.
        if (ec) fs::remove(path, ec);
    }
    // An append-only record: each line is complete and flushed before the next event.
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (out) {
        out << ToJsonLine(event) << '\n';
        out.flush();
    }
    if (out) {
        unwritableReported = false;
    } else if (!unwritableReported) {
        unwritableReported = true;
        Log::Warning("LocalAnalyticsService: cannot append to " + path.string() +
                     "; events are kept in memory only until it can be written again");
    }
}

void LocalAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsServiceParameter>& parameters) {
    {
        std::lock_guard<std::mutex> lock(writerMutex);
        if (spare.empty()) spare.emplace_back();
        QueuedEvent record = std::move(spare.back());
        spare.pop_back();
        // The frame is taken now because the writer may run several frames later.
        record.Fill(Time::frameCount(), name, parameters);
        record.folder = folder;
        queued.push_back(std::move(record));
    }
    writerWake.notify_one();
}

void LocalAnalyticsService::WriterLoop() {
    // Batches swap with the queue, so both lists keep their capacity from one batch to the next.
    std::vector<QueuedEvent> batch;
    batch.reserve(PoolSize);
    std::vector<RecordedAnalyticsEvent> recorded;
    std::unique_lock<std::mutex> lock(writerMutex);
    for (;;) {
        writerWake.wait(lock, [this] { return stopping || !queued.empty(); });
        if (queued.empty()) break;  // stopping with nothing left to write
        batch.swap(queued);
        // The swap has emptied the queue although nothing is written yet; this flag keeps Flush
        // waiting until the batch is done.
        writing = true;
        lock.unlock();
        for (QueuedEvent& item : batch) {
            recorded.push_back(item.Recorded());
            if (item.folder) Append(*item.folder, recorded.back());
            item.Trim();
        }
        lock.lock();
        // Moved under the lock and before writing is cleared, so whoever Flush releases finds the
        // whole batch in the list.
        for (RecordedAnalyticsEvent& event : recorded) events.push_back(std::move(event));
        recorded.clear();
        for (QueuedEvent& item : batch) spare.push_back(std::move(item));
        batch.clear();
        writing = false;
        writerIdle.notify_all();
    }
}

void LocalAnalyticsService::Flush() const {
    std::unique_lock<std::mutex> lock(writerMutex);
    writerIdle.wait(lock, [this] { return queued.empty() && !writing; });
}

const std::vector<RecordedAnalyticsEvent>& LocalAnalyticsService::Events() const {
    // Only the main thread queues events, so none is added while its caller reads the list.
    Flush();
    return events;
}

void LocalAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) { userProperties[name] = value; }
