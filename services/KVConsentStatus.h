#pragma once

// The advert consent state reported by the consent layer.
enum class KVConsentStatus {
    Unknown = 0,
    NotRequired = 1,
    Required = 2,
    Obtained = 3,
};

// The status by its value name ("Obtained", "NotRequired", ...).
constexpr const char* KVConsentStatusName(KVConsentStatus status) {
    switch (status) {
        case KVConsentStatus::Unknown: return "Unknown";
        case KVConsentStatus::NotRequired: return "NotRequired";
        case KVConsentStatus::Required: return "Required";
        case KVConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}
