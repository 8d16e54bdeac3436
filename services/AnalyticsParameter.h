/*
 * Carries one named value of three possible kinds; the constructor chosen by the argument's type
 * fills one value field and sets the tag that FirebaseManager later switches on.
 */
#pragma once
#include <cstdint>
#include <string>

enum class ParamValueType { String = 0, Long = 1, Double = 2 };

// One event parameter as callers build it. Callers that pass an int use the 64-bit form.
class AnalyticsParameter {
public:
    std::string parameterName;
    std::string parameterValue;  // when valueType is String
    std::int64_t parameterValueLong = 0;
    double parameterValueDouble = 0.0;
    // Says which value field counts; the other two keep their defaults. Code that changes a value
    // to another kind must change this too.
    ParamValueType valueType = ParamValueType::String;

    AnalyticsParameter() = default;
    AnalyticsParameter(std::string name, std::string value)
        : parameterName(std::move(name)), parameterValue(std::move(value)) {}
    AnalyticsParameter(std::string name, const char* value) : AnalyticsParameter(std::move(name), std::string(value)) {}
    AnalyticsParameter(std::string name, std::int64_t value)
        : parameterName(std::move(name)), parameterValueLong(value), valueType(ParamValueType::Long) {}
    // Without this overload an int would be ambiguous, converting equally well to the 64-bit and
    // double forms.
    AnalyticsParameter(std::string name, int value) : AnalyticsParameter(std::move(name), static_cast<std::int64_t>(value)) {}
    AnalyticsParameter(std::string name, double value)
        : parameterName(std::move(name)), parameterValueDouble(value), valueType(ParamValueType::Double) {}
};
