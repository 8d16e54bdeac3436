#include "services/LoadingIndicator.h"

#include "core/TempData.h"
#include "engine/Log.h"
#include "services/ServiceAnswer.h"
#include "services/ServicesProfile.h"

namespace {
enum class Answer { Complete, Fail, Never };

Answer ReadAnswer() {
    const nlohmann::json& section = ServicesProfile::Section("adverts");
    auto it = section.find("rewarded");
    if (it == section.end()) return Answer::Complete;
    if (it->is_string()) {
        const std::string choice = it->get<std::string>();
        if (choice == "complete") return Answer::Complete;
        if (choice == "fail") return Answer::Fail;
        if (choice == "never") return Answer::Never;
    }
    Log::Warning("services profile: adverts.rewarded is not complete, fail or never, using complete");
    return Answer::Complete;
}
}  // namespace

void LoadingIndicator::Show(RewardedVideoType type, RewardedAdsBuy::Type, std::string*) {
    if (TempData::adShowing) return;
    if (!instance) {
        Log::Warning("LoadingIndicator: no advert spinner in this scene; the rewarded advert is not shown");
        return;
    }
    const Answer answer = ReadAnswer();
    if (answer == Answer::Never) return;
    int frames = 2;
    ServicesProfile::ReadFrames("adverts", "answerFrames", frames);
    TempData::adShowing = true;
    ServiceAnswer::After(frames, [type, answer] {
        TempData::adShowing = false;
        LoadingIndicator* spinner = instance.Get();
        if (!spinner) return;
        if (answer == Answer::Complete) spinner->RewardedAdComplete.Raise(type);
        else spinner->RewardedAdFailed.Raise(type);
    });
}
