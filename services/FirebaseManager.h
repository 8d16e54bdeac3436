#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/RemoteConfigDataFile.h"
#include "core/RemoteConfigType.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/TestResets.h"
#include "services/AnalyticsParameter.h"
#include "services/FirebaseServices.h"

// The game's one door to the analytics, crash-report and remote-configuration services. Lives on the
// hidden object "FirebaseAnalyticsManager", kept across scene loads. Named events logged before the
// dependency check has succeeded are queued (the oldest dropped beyond MaxQueuedEvents) and sent in
// order at set-up; page views and advert revenue before set-up are dropped. All entry points and
// every service completion run on the main thread.
class FirebaseManager : public Component {
public:
    static constexpr std::size_t MaxQueuedEvents = 256;
    static constexpr std::chrono::hours FetchCacheAge{12};
    // The screen class sent with every page view (the phone build's activity class).
    static constexpr const char* ScreenClass = "HoplarkActivity";

    // A named event queued before set-up, in the form it was logged with.
    struct AnalyticsEvent {
        std::string name;
        std::string paramName;
        std::string paramValue;
        std::vector<AnalyticsParameter> parametersArray;
        bool usesParametersArray = false;

        AnalyticsEvent(std::string name, std::vector<AnalyticsParameter> parameters)
            : name(std::move(name)), parametersArray(std::move(parameters)), usesParametersArray(true) {}
        AnalyticsEvent(std::string name, std::string paramName, std::string paramValue)
            : name(std::move(name)), paramName(std::move(paramName)), paramValue(std::move(paramValue)) {}
    };

    // The remote-configuration side: defaults, one fetch per process with a 12-hour cache, activation.
    class FireRemoteConfig {
    public:
        // True once the first fetch has ended, whatever its outcome, and also when the dependency
        // check failed (no fetch will come), so start-up can go on with the defaults.
        bool fetchComplete() const { return complete; }
        // True once fetched values have been activated and RemoteConfigData reloaded (success only).
        bool activationComplete() const { return activated; }
        // The service's current value while set up, else the built-in default; a new value each call.
        RemoteConfigDataFile GetValue(RemoteConfigType type) const;

    private:
        friend class FirebaseManager;
        void Create();
        void Fetch();
        void OnFetchComplete(FetchTaskOutcome outcome);

        FirebaseManager* manager = nullptr;
        bool complete = false;
        bool activated = false;
    };

    FirebaseManager();

    // The instance, made on first use on its own kept-across-loads object. Null only without an engine.
    static FirebaseManager* FirebaseInstance();
    static inline Ref<FirebaseManager> firebaseInstance;
    // The services the next instance uses; the local stand-ins when none were given. app/ calls it.
    static void SetServices(FirebaseServices services);
    // The value RemoteConfigData reads: through the live instance, or the built-in default.
    static RemoteConfigDataFile GetConfigValue(RemoteConfigType type);

    bool setUp() const { return isSetUp; }
    FireRemoteConfig RemoteConfig;

    // Called once by start-up: starts the dependency check.
    void Create();

    // List form: blanks and hyphens in the event name, parameter names and text values become
    // underscores (written back into the caller's parameters).
    void LogEvent(const std::string& category, std::vector<AnalyticsParameter>& parameters);
    void LogEvent(const std::string& category, std::vector<AnalyticsParameter>&& parameters);
    // One-parameter form: blanks become underscores, hyphens stay.
    void LogEvent(const std::string& category, const std::string& paramName, const std::string& paramValue);
    void LogPageView(const std::string& pageName);
    void LogOnboardingEvent(const std::string& stage, int step);
    void LogCharacterUnlockEvent(const std::string& character, const std::string& method, bool petUnlock);
    void LogRewardedAdEvent(const std::string& adWatched);
    void LogSpendVirtualCurrency(const std::string& itemName, int value, const std::string& currencyName);
    void LogPaidEvent(std::int64_t valueMicros, double valueDouble, const std::string& currencyCode, int precision,
                      const std::string& adUnitId, const std::string& network);
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue);
    void SetPersonalisationSignals(bool allowPersonalisation);

    std::size_t QueuedEvents() const { return analyticsQueue.size(); }
    const FirebaseServices& Services() const { return services; }

    static void ResetForTests();
    // 64 bits a call for the analytics reference id; tests may fix them. Empty: the system's entropy.
    using ReferenceIdSource = std::function<std::uint64_t()>;
    static void SetReferenceIdSourceForTests(ReferenceIdSource source);

protected:
    void OnDestroy() override;

private:
    void OnDependencies(DependencyStatus status);
    void Enqueue(AnalyticsEvent event);
    void SendQueuedAnalytics();
    std::string GenerateUniqueReferenceId();

    static inline FirebaseServices nextServices;
    static inline ReferenceIdSource referenceIdSource;
    FirebaseServices services;
    bool isSetUp = false;
    bool created = false;
    bool queueOverflowLogged = false;
    std::deque<AnalyticsEvent> analyticsQueue;
    // The paid-impression event's name and parameters, reused from one impression to the next.
    std::string paidEventName;
    std::vector<AnalyticsServiceParameter> paidParameters;
    static constexpr std::size_t PaidTextRoom = 48;
};
HOPLARK_TEST_RESET(Services, FirebaseManager, &FirebaseManager::ResetForTests);
