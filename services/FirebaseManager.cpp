/*
 * Sends analytics, user properties and crash keys to the services, and loads the remote
 * configuration. Create asks for the dependency check, and its answer decides everything after: on
 * success the manager is set up, the reference id is attached and queued events go out. Until then
 * LogEvent queues, while page views and paid events are dropped. Remote configuration runs as a
 * chain of callbacks, from defaults to fetch to activation, and built-in defaults answer until
 * set-up is done. Callbacks hold a Ref, so answers arriving after the manager is gone are ignored.
 */
#include "services/FirebaseManager.h"

#include <random>

#include <cstdio>

#include "core/SaturatingInt.h"
#include "core/KVDebug.h"
#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "services/AnalyticsEvents.h"

namespace {
// The service's developer lines go through the development-build gate.
void DebugLine(const std::string& message) { KVDebug::Log(message); }
void DebugError(const std::string& message) { KVDebug::LogError(message); }

// Takes its own copy, so the caller's text is untouched. With hyphensToo, "a-b c" becomes "a_b_c";
// without it, "a-b_c".
std::string Underscored(std::string text, bool hyphensToo) {
    for (char& c : text) {
        if (c == ' ' || (hyphensToo && c == '-')) c = '_';
    }
    return text;
}

// "2026-01-01 00:00:00 UTC"; the line is read by developers only.
std::string FormatInstant(Clock::Instant instant) {
    // The service's own instants are outside input: held to the clock's range before the calendar sums.
    if (!Clock::InRange(instant)) {
        return "unix second " + std::to_string(instant.time_since_epoch().count()) + " (outside the years " +
               Clock::RangeText() + ")";
    }
    // Floor rounds down even before 1970, so the time of day is never negative: second -1 gives
    // the day before at 23:59:59.
    auto day = std::chrono::floor<std::chrono::days>(instant);
    std::chrono::year_month_day date{day};
    std::chrono::hh_mm_ss<std::chrono::seconds> time{instant - day};
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d UTC", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return text;
}

// Two lookups, from type to key and from key to default; a miss in either gives an empty
// RemoteConfigDataFile instead of an error.
RemoteConfigDataFile BuiltInDefault(RemoteConfigType type) {
    const auto& keys = RemoteConfigData::configKeys();
    auto key = keys.find(type);
    if (key == keys.end()) return {};
    const auto& defaults = RemoteConfigData::ConfigDefaults();
    auto value = defaults.find(key->second);
    return value == defaults.end() ? RemoteConfigDataFile() : RemoteConfigDataFile(value->second);
}
}  // namespace

FirebaseManager::FirebaseManager() {
    // The supplied services are used only when all three are present; one missing pointer switches
    // the whole set to the local ones, so the two are never mixed.
    services = nextServices.analytics && nextServices.crashReport && nextServices.remoteConfig ? nextServices
                                                                                               : FirebaseServices::Local();
    RemoteConfig.manager = this;
    paidEventName = AnalyticsEvents::PaidAdImpression;
    // LogPaidEvent fills these by position and by type, so order and initial types must match it:
    // a 0 in place of 0.0 for "value" would make its std::get throw.
    paidParameters = {{"valuemicros", std::int64_t{0}}, {"value", 0.0},           {"currency", std::string()},
                      {"precision", std::int64_t{0}},   {"adunitid", std::string()}, {"network", std::string()}};
    // Room set aside once, so later texts up to this length are assigned without a new allocation.
    for (AnalyticsServiceParameter& p : paidParameters)
        if (auto* text = std::get_if<std::string>(&p.value)) text->reserve(PaidTextRoom);
}

// Returns the live manager or makes one on an object that survives scene changes. It can return
// null, when there is no engine or no object could be made, and it does not call Create.
FirebaseManager* FirebaseManager::FirebaseInstance() {
    if (FirebaseManager* live = firebaseInstance.Get()) return live;
    if (!Engine::Current()) {
        Log::Error("FirebaseManager:: no engine, no analytics");
        return nullptr;
    }
    Scene* persistent = SceneManager::PersistentScene();
    GameObject* holder = persistent ? persistent->CreateGameObject("FirebaseAnalyticsManager") : GameObject::Create("FirebaseAnalyticsManager");
    if (!holder) return nullptr;
    SceneManager::DontDestroyOnLoad(holder);
    firebaseInstance = holder->AddComponent<FirebaseManager>();
    return firebaseInstance.Get();
}

void FirebaseManager::SetServices(FirebaseServices value) { nextServices = std::move(value); }

// Reading a setting does not create a manager; without one the built-in default is the answer.
RemoteConfigDataFile FirebaseManager::GetConfigValue(RemoteConfigType type) {
    if (FirebaseManager* live = firebaseInstance.Get()) return live->RemoteConfig.GetValue(type);
    return BuiltInDefault(type);
}

void FirebaseManager::OnDestroy() {
    // The test keeps an old manager's end from clearing a newer one.
    if (firebaseInstance.Get() == this) firebaseInstance.Reset();
}

void FirebaseManager::Create() {
    DebugLine("FirebaseManager:: Create()");
    if (created) return;  // one dependency check per process
    // Set before the request, so a further call cannot start a second check while the answer is
    // pending.
    created = true;
    Ref<FirebaseManager> self(this);
    services.analytics->CheckDependencies([self](DependencyStatus status) {
        if (FirebaseManager* manager = self.Get()) manager->OnDependencies(status);
    });
}

// On failure isSetUp stays false: LogEvent goes on queuing up to its limit and settings keep
// coming from the built-in defaults.
void FirebaseManager::OnDependencies(DependencyStatus status) {
    if (status != DependencyStatus::Available) {
        DebugError(std::string("FirebaseManager:: Could not resolve all dependencies: ") + DependencyStatusName(status));
        // No fetch will come; let start-up go on with the built-in defaults.
        RemoteConfig.complete = true;
        return;
    }
    RemoteConfig.Create();
    // Must be true before the queue is sent. Otherwise LogEvent would put each event back in the
    // queue, and the loop in SendQueuedAnalytics would never end.
    isSetUp = true;
    std::string id = GenerateUniqueReferenceId();
    SetUserProperty("Reference", id);
    // The same id goes to crash reports, so a crash can be matched with the analytics of the same
    // install.
    services.crashReport->SetCustomKey("Reference", id);
    DebugLine("FirebaseManager:: Finished Setting Up");
    // Switched on before the queue is emptied, so the waiting events are sent with collection
    // enabled.
    services.analytics->SetAnalyticsCollectionEnabled(true);
    SendQueuedAnalytics();
}

namespace {
// The operating system's entropy, 64 bits a call.
std::uint64_t SystemEntropy() {
    static std::random_device device;
    // Each call to the device gives 32 bits; one fills the upper half and the other the lower.
    return (static_cast<std::uint64_t>(device()) << 32) ^ static_cast<std::uint64_t>(device());
}
}  // namespace

void FirebaseManager::SetReferenceIdSourceForTests(ReferenceIdSource source) { referenceIdSource = std::move(source); }

std::string FirebaseManager::GenerateUniqueReferenceId() {
    static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr const char* key = "KVFirebaseUniqueRefId";
    // An id already saved is returned as it is, which keeps it the same from one start to the
    // next.
    if (!SaveData::HasKey(key)) {
        // Made once per install from outside the game's seeded random source, which every install
        // with the default seed shares. Bytes of 252 and up are skipped so each symbol is as likely.
        const ReferenceIdSource& source = referenceIdSource ? referenceIdSource : ReferenceIdSource(SystemEntropy);
        std::string id;
        // One 64-bit draw gives at most 8 symbols, so 32 symbols need at least 4 draws, and more
        // when bytes are skipped. A source set for tests has to supply enough bytes below 252 for
        // the loop to end.
        while (id.size() < 32) {
            std::uint64_t bits = source();
            for (int i = 0; i < 8 && id.size() < 32; ++i, bits >>= 8) {
                const unsigned byte = static_cast<unsigned>(bits & 0xffu);
                // 252 is 7 times 36, so each symbol has exactly seven byte values: byte 37 gives
                // index 1, "b", and byte 251 gives index 35, "9".
                if (byte < 252) id += alphabet[byte % 36];
            }
        }
        SaveData::SetString(key, id);
    }
    return SaveData::GetString(key, "");
}

void FirebaseManager::Enqueue(AnalyticsEvent event) {
    // At the limit the oldest event makes room for the new one, so the queue never grows past
    // MaxQueuedEvents. The warning appears once, not for each event lost.
    if (analyticsQueue.size() >= MaxQueuedEvents) {
        analyticsQueue.pop_front();
        if (!queueOverflowLogged) {
            queueOverflowLogged = true;
            Log::Warning("FirebaseManager:: more than " + std::to_string(MaxQueuedEvents) +
                         " events before set-up, dropping the oldest");
        }
    }
    analyticsQueue.push_back(std::move(event));
}

void FirebaseManager::SendQueuedAnalytics() {
    while (!analyticsQueue.empty()) {
        // Moved out and removed before sending, so the queue is consistent while LogEvent runs,
        // and events leave in the order they came.
        AnalyticsEvent event = std::move(analyticsQueue.front());
        analyticsQueue.pop_front();
        // The event goes back through the form it was raised with, because the two treat hyphens
        // differently.
        if (event.usesParametersArray) {
            LogEvent(event.name, event.parametersArray);
        } else {
            LogEvent(event.name, event.paramName, event.paramValue);
        }
    }
}

void FirebaseManager::LogEvent(const std::string& category, std::vector<AnalyticsParameter>&& parameters) {
    // A temporary cannot bind to the non-const reference below, so it is given a local home that
    // the other overload may rewrite.
    std::vector<AnalyticsParameter> local = std::move(parameters);
    LogEvent(category, local);
}

// Rewrites the caller's list when set up: names and String values get underscores in place. A
// caller that reuses the list afterwards sees the changed texts; numbers are not altered.
void FirebaseManager::LogEvent(const std::string& category, std::vector<AnalyticsParameter>& parameters) {
    if (!isSetUp) {
        Enqueue(AnalyticsEvent(category, parameters));
        return;
    }
    std::string name = Underscored(category, true);
    std::vector<AnalyticsServiceParameter> sent;
    sent.reserve(parameters.size());
    // Values stay out of the debug line: several are saved totals.
    std::string line = "KVFirebaseManager:: LogEvent: '" + name + "' MULTI_PARAMS:";
    for (AnalyticsParameter& p : parameters) {
        p.parameterName = Underscored(p.parameterName, true);
        // The tag alone picks the value field, so the service receives the type the parameter was
        // built with.
        switch (p.valueType) {
            case ParamValueType::Double: sent.push_back({p.parameterName, p.parameterValueDouble}); break;
            case ParamValueType::Long: sent.push_back({p.parameterName, p.parameterValueLong}); break;
            case ParamValueType::String:
                p.parameterValue = Underscored(p.parameterValue, true);
                sent.push_back({p.parameterName, p.parameterValue});
                break;
        }
        line += "\n{ '" + p.parameterName + "' }";
    }
    services.analytics->LogEvent(name, sent);
    DebugLine(line);
}

// The form for a single text parameter. Unlike the list form it keeps hyphens and leaves its
// arguments unchanged.
void FirebaseManager::LogEvent(const std::string& category, const std::string& paramName, const std::string& paramValue) {
    if (!isSetUp) {
        Enqueue(AnalyticsEvent(category, paramName, paramValue));
        return;
    }
    std::string name = Underscored(category, false);
    std::string parameter = Underscored(paramName, false);
    services.analytics->LogEvent(name, {{parameter, Underscored(paramValue, false)}});
    DebugLine("KVFirebaseManager:: LogEvent: " + name + ", " + parameter);
}

void FirebaseManager::LogPageView(const std::string& pageName) {
    if (!isSetUp) return;  // page views before set-up are dropped, not queued
    std::vector<AnalyticsParameter> parameters = {
        AnalyticsParameter(AnalyticsStandardNames::ParameterScreenName, Underscored(pageName, false)),
        AnalyticsParameter(AnalyticsStandardNames::ParameterScreenClass, ScreenClass)};
    // Only blanks were replaced above, but the list form also replaces hyphens, so the page "a-b
    // c" arrives as "a_b_c".
    LogEvent(AnalyticsStandardNames::EventScreenView, parameters);
}

// Lets each step through once and in order, using the saved stage as the next step expected. With
// 8 saved, "PinataCollected" at step 8 is sent and 9 is saved; "SentToPinataDeath", also step 8,
// then finds 9 and is refused.
void FirebaseManager::LogOnboardingEvent(const std::string& stage, int step) {
    int saved = SaveData::TutorialStage();
    if (step == saved) {
        // Saved before the event is logged and whether or not set-up is done, so an event that
        // only reaches the queue still counts as sent.
        SaveData::SetTutorialStage(step + 1);
        LogEvent(std::string(AnalyticsEvents::Onboarding), "Stage", stage);
    } else if (saved == step + 1) {
        DebugLine("Stage: " + stage + " shas already triggered");
    } else {
        // The saved stage itself is not logged.
        DebugLine("Wrong Stage:" + stage + " should be " + std::to_string(step) + " not the saved stage");
    }
}

void FirebaseManager::LogCharacterUnlockEvent(const std::string& character, const std::string& method, bool petUnlock) {
    // The parameter's name, not its value, tells a pet from a character.
    LogEvent(std::string(AnalyticsEvents::CharacterUnlocked), std::vector<AnalyticsParameter>{AnalyticsParameter(petUnlock ? "PetUnlock" : "Character", character),
                                                                  AnalyticsParameter("Method", method)});
}

void FirebaseManager::LogRewardedAdEvent(const std::string& adWatched) {
    // Raised before the event is built, so "Count" includes this video: a saved total of 4 is sent
    // as 5. The saturating sum keeps the total from overflowing.
    SaveData::SetTotalVideosWatched(SaturatingInt::Add(SaveData::TotalVideosWatched(), 1));
    LogEvent(std::string(AnalyticsEvents::RewardedVideo),
             std::vector<AnalyticsParameter>{AnalyticsParameter("Method", adWatched),
                                             AnalyticsParameter("Count", static_cast<std::int64_t>(SaveData::TotalVideosWatched()))});
}

void FirebaseManager::LogSpendVirtualCurrency(const std::string& itemName, int value, const std::string& currencyName) {
    // Straight to the service: no set-up test, no queue, no renaming.
    services.analytics->LogEvent(AnalyticsStandardNames::EventSpendVirtualCurrency,
                                 {{AnalyticsStandardNames::ParameterItemName, itemName},
                                  {AnalyticsStandardNames::ParameterValue, static_cast<std::int64_t>(value)},
                                  {AnalyticsStandardNames::ParameterVirtualCurrencyName, currencyName}});
}

// Impressions before set-up are dropped, not queued. Name and parameters go out as they stand,
// without underscoring, and the positions used here are those laid down in the constructor.
void FirebaseManager::LogPaidEvent(std::int64_t valueMicros, double valueDouble, const std::string& currencyCode, int precision,
                                   const std::string& adUnitId, const std::string& network) {
    if (!isSetUp) return;
    // One list kept for every impression: the values are assigned in place, reusing its storage.
    std::get<std::int64_t>(paidParameters[0].value) = valueMicros;
    std::get<double>(paidParameters[1].value) = valueDouble;
    std::get<std::string>(paidParameters[2].value).assign(currencyCode);
    // The int is stored in the 64-bit alternative the constructor chose for this slot.
    std::get<std::int64_t>(paidParameters[3].value) = precision;
    std::get<std::string>(paidParameters[4].value).assign(adUnitId);
    std::get<std::string>(paidParameters[5].value).assign(network);
    services.analytics->LogEvent(paidEventName, paidParameters);
}

// Goes straight to the service with no set-up test and no queue, so a property is never held back
// for later.
void FirebaseManager::SetUserProperty(const std::string& propertyName, const std::string& propertyValue) {
    services.analytics->SetUserProperty(propertyName, propertyValue);
    // The reference id identifies the player: never in a log.
    const std::string shown = propertyName == "Reference" ? std::string("(hidden)") : propertyValue;
    DebugLine("KVFirebaseManager:: Analytics: Set user property. Name = " + propertyName + ", Value = " + shown);
}

void FirebaseManager::SetPersonalisationSignals(bool allowPersonalisation) {
    SetUserProperty(AnalyticsStandardNames::UserPropertyAllowAdPersonalizationSignals, allowPersonalisation ? "True" : "False");
}

// First link of the chain: the defaults are handed over as text, and only when the service
// confirms them does the fetch begin.
void FirebaseManager::FireRemoteConfig::Create() {
    DebugLine("FirebaseManager:: RemoteConfig: Create");
    std::map<std::string, std::string> defaults;
    for (const auto& [key, value] : RemoteConfigData::ConfigDefaults()) defaults[key] = RemoteConfigDataFile::DefaultText(value);
    Ref<FirebaseManager> self(manager);
    manager->services.remoteConfig->SetDefaults(std::move(defaults), [self] {
        if (FirebaseManager* m = self.Get()) m->RemoteConfig.Fetch();
    });
}

void FirebaseManager::FireRemoteConfig::Fetch() {
    DebugLine("FirebaseManager:: RemoteConfig: Fetching data...");
    Ref<FirebaseManager> self(manager);
    // The cache age is cut down to whole seconds, the unit the service call is given.
    manager->services.remoteConfig->Fetch(std::chrono::duration_cast<std::chrono::seconds>(FetchCacheAge), [self](FetchTaskOutcome outcome) {
        if (FirebaseManager* m = self.Get()) m->RemoteConfig.OnFetchComplete(outcome);
    });
}

void FirebaseManager::FireRemoteConfig::OnFetchComplete(FetchTaskOutcome outcome) {
    // The task's outcome is only logged; what happens next depends on the status the service
    // reports below.
    switch (outcome) {
        case FetchTaskOutcome::Cancelled: DebugLine("FirebaseManager:: RemoteConfig: Fetch canceled."); break;
        case FetchTaskOutcome::Faulted: DebugLine("FirebaseManager:: RemoteConfig: Fetch encountered an error."); break;
        case FetchTaskOutcome::Completed: DebugLine("FirebaseManager:: RemoteConfig: Fetch completed successfully!"); break;
    }
    IRemoteConfigService& service = *manager->services.remoteConfig;
    RemoteConfigFetchInfo info = service.Info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success: {
            Ref<FirebaseManager> self(manager);
            // The activation's own result is ignored: the data is reloaded either way.
            service.Activate([self](bool) {
                FirebaseManager* m = self.Get();
                if (!m) return;
                // Reloaded before the flags are set, so code that waits for activated finds the
                // new values in place.
                RemoteConfigData::ReloadData();
                DebugLine("FirebaseManager:: RemoteConfig: Remote data loaded and ready (last fetch time " +
                          FormatInstant(m->services.remoteConfig->Info().fetchTime) + ").");
                m->RemoteConfig.complete = true;
                m->RemoteConfig.activated = true;
            });
            break;
        }
        case LastFetchStatus::Failure:
            // Throttling is told apart because it has a known end, which goes into the log; no
            // retry is started in either case.
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled) {
                DebugLine("FirebaseManager:: RemoteConfig: Fetch throttled until " + FormatInstant(info.throttledEndTime));
            } else {
                DebugLine("FirebaseManager:: RemoteConfig: Fetch failed for unknown reason");
            }
            break;
        case LastFetchStatus::Pending: DebugLine("FirebaseManager:: RemoteConfig: Latest Fetch call still pending."); break;
    }
    // Ended whatever the outcome; on success before the activation has finished.
    complete = true;
}

RemoteConfigDataFile FirebaseManager::FireRemoteConfig::GetValue(RemoteConfigType type) const {
    // The service is asked only after set-up; before that, the built-in default for the type is
    // returned.
    if (!manager || !manager->isSetUp) return BuiltInDefault(type);
    const auto& keys = RemoteConfigData::configKeys();
    auto key = keys.find(type);
    // A type with no key gives an empty result, as in BuiltInDefault.
    if (key == keys.end()) return {};
    return RemoteConfigDataFile(manager->services.remoteConfig->GetValue(key->second));
}

// Forgets the live manager without destroying it, and drops the services and id source set by a
// test, so the next FirebaseInstance call builds a new manager with the local services.
void FirebaseManager::ResetForTests() {
    nextServices = {};
    referenceIdSource = nullptr;
    firebaseInstance.Reset();
}
