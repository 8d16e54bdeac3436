#pragma once
#include <cstdint>
#include <string>
#include <variant>

#include "platform/RemoteConfigValue.h"

// A built-in default: text, 32-bit float, 32-bit integer or boolean.
using RemoteConfigDefault = std::variant<std::string, float, std::int32_t, bool>;

// One remote value in four readings; a reading that does not apply stays false, 0 or empty.
class RemoteConfigDataFile {
public:
    bool BooleanValue = false;
    double DoubleValue = 0.0;
    std::int64_t LongValue = 0;
    std::string StringValue;
    // True when made from a value the service served (then StringValue holds its text).
    bool fromService = false;
    // The text as served or as the default reads, double quotes kept: the JSON settings read this,
    // since a JSON text loses its meaning without its quotes.
    std::string rawText;

    RemoteConfigDataFile() = default;
    // Each reading from the service's own conversion; StringValue is the text without double quotes.
    explicit RemoteConfigDataFile(const RemoteConfigValue& value);
    // Exactly one reading: a boolean text ("True"/"False", any case) sets BooleanValue; else a
    // 64-bit integer text sets LongValue; else StringValue is the default's text. A float default of
    // 90 therefore reads as LongValue 90, one of 0.3 as StringValue "0.3".
    explicit RemoteConfigDataFile(const RemoteConfigDefault& value);

    // The default's text as the service is handed it: "True"/"False", shortest round-trip numbers.
    static std::string DefaultText(const RemoteConfigDefault& value);
};
