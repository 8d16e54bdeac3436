#pragma once
#include <string_view>

#include "engine/Log.h"
#include "engine/TestResets.h"

// The billing settings ("BillingSettings"). The custom billing object is carried for a build that
// brings its own; Create does not consult it.
class KVBillingManagerData {
public:
    static inline bool useCustomBillingManager = false;
    // Informational log lines of the facade and the billing objects; errors are always logged.
    static inline bool verboseLogging = false;
    // An informational line, written only when verboseLogging is on.
    static void Verbose(std::string_view line) {
        if (verboseLogging) Log::Info(line);
    }
};
HOPLARK_TEST_RESET(Services, KVBillingManagerData, [] { KVBillingManagerData::useCustomBillingManager = KVBillingManagerData::verboseLogging = false; });
