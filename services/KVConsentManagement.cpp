#include "services/KVConsentManagement.h"

#include <string>

#include "engine/Log.h"
#include "services/ServiceAnswer.h"
#include "services/ServicesProfile.h"

namespace {
struct ConsentProfile {
    bool required = false;
    int answerFrames = 2;
    int formFrames = 30;
};

ConsentProfile ReadProfile() {
    ConsentProfile profile;
    const nlohmann::json& section = ServicesProfile::Section("consent");
    if (auto it = section.find("required"); it != section.end()) {
        if (it->is_boolean()) {
            profile.required = it->get<bool>();
        } else {
            Log::Warning("services profile: consent.required is not true or false, using false");
        }
    }
    ServicesProfile::ReadFrames("consent", "answerFrames", profile.answerFrames);
    ServicesProfile::ReadFrames("consent", "formFrames", profile.formFrames);
    return profile;
}
}  // namespace

void KVConsentManagement::LoadConsentForm() {
    const ConsentProfile profile = ReadProfile();
    const KVConsentStatus answer = profile.required ? KVConsentStatus::Required : KVConsentStatus::NotRequired;
    ServiceAnswer::After(profile.answerFrames, [answer] { Publish(answer); });
}

void KVConsentManagement::Publish(KVConsentStatus value) {
    status = value;
    known = true;
    std::vector<std::function<void(KVConsentStatus)>> toCall;
    toCall.swap(listeners);
    for (auto& listener : toCall) listener(value);
}

void KVConsentManagement::ShowConsentForm() {
    if (ConsentFormShowing) return;
    ConsentFormShowing = true;
    ServiceAnswer::After(ReadProfile().formFrames, [] {
        ConsentFormShowing = false;
        Publish(KVConsentStatus::Obtained);
    });
}

void KVConsentManagement::AddListenerOnConsentLoaded(std::function<void(KVConsentStatus)> callback) {
    if (!callback) return;
    if (known) {
        callback(status);
        return;
    }
    listeners.push_back(std::move(callback));
}
