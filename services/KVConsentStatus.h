#pragma once

// The advert consent state reported by the consent layer.
enum class KVConsentStatus {
    Unknown = 0,
    NotRequired = 1,
    Required = 2,
    Obtained = 3,
};
