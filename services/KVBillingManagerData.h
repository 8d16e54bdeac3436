#pragma once

// The billing settings ("BillingSettings"). The custom billing object is carried for a build that
// brings its own; Create does not consult it.
class KVBillingManagerData {
public:
    static inline bool useCustomBillingManager = false;
    // Informational log lines of the facade and the billing objects; errors are always logged.
    static inline bool verboseLogging = false;
};
