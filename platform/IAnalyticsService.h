#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

// Result of the service's dependency check.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableUpdateRequired, UnavailableOther };

const char* DependencyStatusName(DependencyStatus status);

// One typed event parameter as the service receives it.
struct AnalyticsServiceParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

// The outside analytics service. The dependency check answers later, on the main thread.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsServiceParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
};

// The service's own names of its standard events, parameters and user properties.
struct AnalyticsStandardNames {
    static constexpr const char* EventScreenView = "screen_view";
    static constexpr const char* EventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr const char* EventEarnVirtualCurrency = "earn_virtual_currency";
    static constexpr const char* EventLevelUp = "level_up";
    static constexpr const char* EventTutorialBegin = "tutorial_begin";
    static constexpr const char* EventTutorialComplete = "tutorial_complete";
    static constexpr const char* ParameterScreenName = "screen_name";
    static constexpr const char* ParameterScreenClass = "screen_class";
    static constexpr const char* ParameterItemName = "item_name";
    static constexpr const char* ParameterValue = "value";
    static constexpr const char* ParameterVirtualCurrencyName = "virtual_currency_name";
    static constexpr const char* ParameterLevel = "level";
    static constexpr const char* UserPropertyAllowAdPersonalizationSignals = "allow_personalized_ads";
};
