#include "services/KVConsentManagement.h"

#include <string>

#include "engine/Log.h"
#include "services/ServiceAnswer.h"
#include "services/ServicesProfile.h"

namespace {
int ReadFrames(const nlohmann::json& section, const char* field, int fallback) {
    auto it = section.find(field);
    if (it == section.end()) return fallback;
    if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > 100000) {
        Log::Warning(std::string("services profile: consent.") + field + " is not a whole number from 1 to 100000, using " +
                     std::to_string(fallback));
        return fallback;
    }
    return it->get<int>();
}
}  // namespace

void KVConsentManagement::ReadProfile() {
    if (profileRead) return;
    profileRead = true;
    const nlohmann::json& section = ServicesProfile::Section("consent");
    if (auto it = section.find("required"); it != section.end()) {
        if (it->is_boolean()) {
            required = it->get<bool>();
        } else {
            Log::Warning("services profile: consent.required is not true or false, using false");
        }
    }
    answerFrames = ReadFrames(section, "answerFrames", 2);
    formFrames = ReadFrames(section, "formFrames", 30);
}

void KVConsentManagement::LoadConsentForm() {
    ReadProfile();
    ServiceAnswer::After(answerFrames, [] {
        Publish(required ? KVConsentStatus::Required : KVConsentStatus::NotRequired);
    });
}

void KVConsentManagement::Publish(KVConsentStatus value) {
    status = value;
    known = true;
    // Listeners may register more listeners; those are called at once by AddListenerOnConsentLoaded.
    std::vector<std::function<void(KVConsentStatus)>> toCall;
    toCall.swap(listeners);
    for (auto& listener : toCall) listener(value);
}

bool KVConsentManagement::ShouldShowConsentForm() { return known && status == KVConsentStatus::Required; }

void KVConsentManagement::ShowConsentForm() {
    if (ConsentFormShowing) return;
    ConsentFormShowing = true;
    ServiceAnswer::After(formFrames, [] {
        ConsentFormShowing = false;
        Publish(KVConsentStatus::Obtained);
    });
}

bool KVConsentManagement::CanRequestAds() {
    return status == KVConsentStatus::NotRequired || status == KVConsentStatus::Obtained;
}

void KVConsentManagement::AddListenerOnConsentLoaded(std::function<void(KVConsentStatus)> callback) {
    if (!callback) return;
    if (known) {
        callback(status);
        return;
    }
    listeners.push_back(std::move(callback));
}

void KVConsentManagement::ResetForTests() {
    ConsentFormShowing = false;
    profileRead = false;
    required = false;
    answerFrames = 2;
    formFrames = 30;
    known = false;
    status = KVConsentStatus::Unknown;
    listeners.clear();
}
