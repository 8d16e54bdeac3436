#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Where a remote-configuration value came from.
enum class RemoteConfigValueSource { Static, Default, Remote };

// One value as the remote-configuration service serves it: raw text plus the service's own
// conversions, each of which fails (empty) instead of guessing.
struct RemoteConfigValue {
    std::string data;
    RemoteConfigValueSource source = RemoteConfigValueSource::Static;

    // "1", "true", "t", "yes", "y", "on" read true; "0", "false", "f", "no", "n", "off" and the empty
    // text read false (any case); anything else fails.
    std::optional<bool> AsBool() const;
    // The whole text as a finite number with a point as decimal mark; NaN and infinities fail.
    std::optional<double> AsDouble() const;
    // The whole text as a signed 64-bit decimal integer.
    std::optional<std::int64_t> AsLong() const;
};
