/*
 * Plays out the advert consent dialogue from the services profile, with each answer arriving some
 * frames after it was asked for. Loading and answering the form both end in Publish, which stores
 * the state and then tells the listeners. The showing flag and the form generation are shared by
 * ShowConsentForm and AnswerForm, so a form is answered once at most.
 */
#include "services/KVConsentManagement.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/Log.h"
#include "platform/ServiceAnswer.h"
#include "platform/ServicesProfile.h"

namespace {
struct ConsentProfile {
    bool required = false;
    int answerFrames = 2;
    int formFrames = 30;
    enum class Answer { Accept, Refuse, Wait } formAnswer = Answer::Accept;
};

ConsentProfile ReadProfile() {
    ConsentProfile profile;
    // A missing key keeps its default silently. A wrong value for required or formAnswer is logged
    // and keeps it too.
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
    if (auto it = section.find("formAnswer"); it != section.end()) {
        const std::string word = it->is_string() ? it->get<std::string>() : "";
        if (word == "accept") profile.formAnswer = ConsentProfile::Answer::Accept;
        else if (word == "refuse") profile.formAnswer = ConsentProfile::Answer::Refuse;
        else if (word == "wait") profile.formAnswer = ConsentProfile::Answer::Wait;
        else Log::Warning("services profile: consent.formAnswer is not accept, refuse or wait, using accept");
    }
    return profile;
}
}  // namespace

void KVConsentManagement::LoadConsentForm() {
    const ConsentProfile profile = ReadProfile();
    const KVConsentStatus answer = profile.required ? KVConsentStatus::Required : KVConsentStatus::NotRequired;
    ServiceAnswer::After(profile.answerFrames, [answer] { Publish(answer); });
}

void KVConsentManagement::Publish(KVConsentStatus value) {
    // Stored before the listeners run, so one that asks CanRequestAds gets the new answer.
    status = value;
    known = true;
    // A copy: a listener may add another.
    const std::vector<std::function<void(KVConsentStatus)>> toCall = listeners;
    for (const auto& listener : toCall) listener(value);
}

void KVConsentManagement::ShowConsentForm() {
    if (ConsentFormShowing) return;
    ConsentFormShowing = true;
    const ConsentProfile profile = ReadProfile();
    if (profile.formAnswer == ConsentProfile::Answer::Wait) return;
    const bool accepted = profile.formAnswer == ConsentProfile::Answer::Accept;
    // The scheduled answer carries its form's number. If this form is 1 and AnswerForm is called
    // early, the number becomes 2 and the late answer is dropped.
    const int form = ++formGeneration;
    ServiceAnswer::After(profile.formFrames, [form, accepted] {
        if (form == formGeneration) AnswerForm(accepted);
    });
}

bool KVConsentManagement::AnswerForm(bool accepted) {
    if (!ConsentFormShowing) return false;
    ++formGeneration;
    // Cleared before Publish, since a listener that shows the form again would otherwise be turned
    // away.
    ConsentFormShowing = false;
    Publish(accepted ? KVConsentStatus::Obtained : KVConsentStatus::Required);
    return true;
}

void KVConsentManagement::AddListenerOnConsentLoaded(std::function<void(KVConsentStatus)> callback) {
    if (!callback) return;
    if (known) callback(status);
    listeners.push_back(std::move(callback));
}
