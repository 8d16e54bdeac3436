/*
 * Lets scripts print, check and drive the advert and consent state. Expect turns the requested
 * field into text and compares it with the script's word, while Describe builds the full report
 * that a failed check appends; both use the same naming helpers. The calls act on the live
 * AdsUtility, LoadingIndicator, LocalAdverts and KVConsentManagement, so their effects go through
 * the same gates as in play. A missing spinner or controller reads as zero, "no" or "none" in
 * checks, but calls that need one are rejected.
 */
#include "services/AdvertsScriptHooks.h"

#include <optional>
#include <vector>

#include "core/TempData.h"
#include "engine/ScriptHooks.h"
#include "engine/Time.h"
#include "screens/MenuIAPOffer.h"
#include "services/AdAdjuster.h"
#include "services/AdsUtility.h"
#include "platform/KVAdMobManager.h"
#include "services/KVConsentManagement.h"
#include "services/LoadingIndicator.h"
#include "platform/LocalAdverts.h"

namespace {
using Args = std::vector<std::string>;
// Scripts compare these words literally, so changing one here changes what their expectations must
// say.
const char* YesNo(bool value) { return value ? "yes" : "no"; }

const char* LayerName() {
    switch (KVAdMobManager::CreationStatus) {
        case KVAdMobCreationStatus::NotCreated: return "not-created";
        case KVAdMobCreationStatus::InProgress: return "in-progress";
        case KVAdMobCreationStatus::Created: return "created";
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets a compiler
    // warn when an enumerator is added without a name.
    return "not-created";
}

const char* ConsentName() {
    switch (KVConsentManagement::Status()) {
        case KVConsentStatus::Unknown: return "unknown";
        case KVConsentStatus::NotRequired: return "not-required";
        case KVConsentStatus::Required: return "required";
        case KVConsentStatus::Obtained: return "obtained";
    }
    return "unknown";
}

std::string BannerHeightText() {
    if (!AdAdjuster::GetBannerHeight()) return "none";
    // The fraction is cut off, not rounded: a height of 149.8 reads "149". A recorded height of 0
    // reads "0", which keeps it apart from "none".
    return std::to_string(static_cast<int>(*AdAdjuster::GetBannerHeight()));
}

const char* OfferState() {
    const MenuIAPOffer* offer = MenuIAPOffer::instance.Get();
    // Kept apart from "hidden", so a script can tell an absent offer menu from one that is merely
    // closed.
    if (!offer) return "missing";
    return offer->IsShowing() ? "shown" : "hidden";
}

// An empty result means the expectation holds; a string is the text of the failure.
std::optional<std::string> Expect(const Args& args) {
    if (args.size() != 2) return std::string("an advert field and its value");
    const std::string& field = args[0];
    const std::string& want = args[1];
    // The match is exact, including case. Expecting "banner shown" while it is hidden returns
    // "banner hidden", followed on the next line by the whole report.
    auto check = [&](const std::string& have) -> std::optional<std::string> {
        if (want == have) return std::nullopt;
        return field + " " + have + "\n" + AdvertsScriptHooks::Describe();
    };
    // Either pointer may be null, so the checks below test it before each use.
    const LoadingIndicator* spinner = LoadingIndicator::instance.Get();
    const AdsUtility* ads = AdsUtility::Instance.Get();
    if (field == "layer") return check(LayerName());
    if (field == "showing") return check(YesNo(TempData::adShowing));
    // Request number 0 stands for no open request, the same as having no spinner.
    if (field == "request") return check(spinner && spinner->OpenRequest() != 0 ? "open" : "none");
    if (field == "waiting") return check(YesNo(spinner && spinner->IsWaitingIndicatorActive()));
    if (field == "full-screen") return check(LocalAdverts::FullScreenOpen() ? "open" : "closed");
    if (field == "held") return check(YesNo(Time::Held()));
    if (field == "ignored") return check(std::to_string(spinner ? spinner->IgnoredAnswers() : 0));
    // Counts requests that were started, while "interstitials" below reads the layer's count of
    // those shown. A request answered with the fashion-pack offer raises this one and "offers"
    // instead.
    if (field == "requested") return check(std::to_string(ads ? ads->interstitialsRequested : 0));
    if (field == "interstitials") return check(std::to_string(LocalAdverts::InterstitialsShown()));
    if (field == "rewarded") return check(std::to_string(LocalAdverts::RewardedShown()));
    if (field == "offer-counter") return check(std::to_string(TempData::iapOfferCounter));
    if (field == "offer") return check(OfferState());
    if (field == "offers") return check(std::to_string(ads ? ads->offersShown : 0));
    if (field == "banner") return check(KVAdMobManager::Banner::IsBannerShowing ? "shown" : "hidden");
    // This is the side the layer reports, not the one the menu wants; the printed report gives
    // both.
    if (field == "banner-side") return check(KVAdMobManager::Banner::Position == KVBannerPosition::Top ? "top" : "bottom");
    if (field == "banner-height") return check(BannerHeightText());
    if (field == "consent") return check(ConsentName());
    if (field == "form") return check(YesNo(KVConsentManagement::ConsentFormShowing));
    if (field == "child-directed") return check(YesNo(LocalAdverts::ChildDirected()));
    if (field == "serving") return check(YesNo(LocalAdverts::Serving()));
    if (field == "adapters") return check(std::to_string(LocalAdverts::Adapters().size()));
    // A misspelled field fails with the list of valid names instead of passing unnoticed. The list
    // is written by hand, so a new check above needs its name added here.
    return "an unknown advert check '" + field +
           "' (layer, showing, request, waiting, full-screen, held, ignored, requested, interstitials, rewarded, "
           "offer-counter, offer, offers, banner, banner-side, banner-height, consent, form, child-directed, serving, "
           "adapters)";
}

ScriptHooks::CallReply CallAdverts(const Args& words) {
    LocalAdverts::Outcome outcome{};
    // ParseOutcome is tried only after the word count and first word match, and fills outcome for
    // the lines below. A word it does not know falls through to the rejection at the end.
    if (words.size() == 2 && words[0] == "next" && LocalAdverts::ParseOutcome(words[1], outcome)) {
        LocalAdverts::QueueOutcome(outcome);
        return {std::string("adverts: the next rewarded advert ends ") + LocalAdverts::OutcomeName(outcome)};
    }
    if (words.size() == 2 && words[0] == "rewarded" && (words[1] == "none" || words[1] == "load")) {
        LocalAdverts::SetRewardedLoading(words[1] == "load");
        // Readiness is read back after the change, so the reply gives the layer's state and does
        // not merely echo the word.
        return {std::string("adverts: rewarded ") + (KVAdMobManager::Rewarded::IsReady ? "ready" : "not ready")};
    }
    // An interstitial moment, or a rewarded advert asked for as the screen of that use would.
    if (words.size() == 1 && words[0] == "interstitial") {
        AdsUtility* ads = AdsUtility::Instance.Get();
        if (!ads) return ScriptHooks::CallReply::Rejected("adverts: no advert controller");
        // ShowInterstitial would return silently here, so the case is tested beforehand to tell
        // the script. It is an ordinary reply, not a rejection.
        if (TempData::adShowing) return {"adverts: an advert is already showing; the moment asks nothing"};
        ads->ShowInterstitial();
        // The request runs on in a routine that first waits for the next frame, so a check made in
        // this same frame sees adShowing set but no interstitial from it yet.
        return {"adverts: interstitial requested"};
    }
    if (words.size() == 2 && words[0] == "request") {
        // Walks the uses by number, which needs them to run without gaps from 0 with
        // GallowinRevive as the last; a use placed after it would not be found.
        for (int i = 0; i <= static_cast<int>(RewardedVideoType::GallowinRevive); ++i) {
            const auto type = static_cast<RewardedVideoType>(i);
            if (words[1] != RewardedVideoTypeName(type)) continue;
            // Tested after the name matched, so a misspelled use is reported as unknown even when
            // the spinner is missing too.
            if (!LoadingIndicator::instance) return ScriptHooks::CallReply::Rejected("adverts: no advert spinner");
            LoadingIndicator::Show(type, RewardedAdsBuy::Type::PetBuyAd, nullptr);
            return {std::string("adverts: rewarded advert requested for ") + words[1]};
        }
        return ScriptHooks::CallReply::Rejected("adverts: unknown rewarded use '" + words[1] + "'");
    }
    return ScriptHooks::CallReply::Rejected(
        "adverts: unknown call (next completed|closed|failed|lost|twice, rewarded none|load, interstitial, request USE)");
}

ScriptHooks::CallReply CallConsent(const Args& words) {
    if (words.size() == 2 && words[0] == "answer" && (words[1] == "yes" || words[1] == "no")) {
        // The answer is given inside the condition, so the status in the reply below is the one
        // that holds after it.
        if (!KVConsentManagement::AnswerForm(words[1] == "yes"))
            return ScriptHooks::CallReply::Rejected("consent: no form on screen");
        return {std::string("consent: form answered ") + words[1] + ", status " + ConsentName()};
    }
    return ScriptHooks::CallReply::Rejected("consent: unknown call (answer yes|no)");
}
}  // namespace

std::string AdvertsScriptHooks::Describe() {
    // The layer's own report comes first; the lines added below cover the request, the banner with
    // the offer, and consent.
    std::string text = LocalAdverts::Describe();
    const LoadingIndicator* spinner = LoadingIndicator::instance.Get();
    text += std::string("\nadShowing ") + YesNo(TempData::adShowing) + ", held " + YesNo(Time::Held());
    // The number and use are printed only for an open request, since the use has no meaning for
    // number 0.
    if (spinner && spinner->OpenRequest() != 0)
        text += ", request " + std::to_string(spinner->OpenRequest()) + " " + RewardedVideoTypeName(spinner->RequestType());
    else text += ", no request";
    text += std::string(", waiting ") + YesNo(spinner && spinner->IsWaitingIndicatorActive()) + ", ignored answers " +
            std::to_string(spinner ? spinner->IgnoredAnswers() : 0);
    const AdsUtility* ads = AdsUtility::Instance.Get();
    // The actual and the wanted side can differ while AdsUtility's banner routine has yet to move
    // the banner. Without a controller the wanted side reads "bottom" and its counts read 0.
    text += std::string("\nbanner ") + (KVAdMobManager::Banner::IsBannerShowing ? "shown" : "hidden") + " at the " +
            (KVAdMobManager::Banner::Position == KVBannerPosition::Top ? "top" : "bottom") + ", wanted at the " +
            (ads && ads->isBannerTop ? "top" : "bottom") + ", recorded height " + BannerHeightText() +
            ", interstitials requested " + std::to_string(ads ? ads->interstitialsRequested : 0) + ", offer " +
            OfferState() + ", offers " + std::to_string(ads ? ads->offersShown : 0) + ", offer counter " +
            std::to_string(TempData::iapOfferCounter);
    text += std::string("\nconsent ") + ConsentName() + ", form " + YesNo(KVConsentManagement::ConsentFormShowing) +
            ", can request " + YesNo(KVConsentManagement::CanRequestAds());
    return text;
}

void AdvertsScriptHooks::Register() {
    // One name serves three separate kinds of command, so "adverts" can be printed, expected and
    // called. The handlers get the words after the name: "call consent answer yes" reaches
    // CallConsent as "answer" and "yes".
    ScriptHooks::RegisterPrinter("adverts", Describe);
    ScriptHooks::RegisterExpectation("adverts", Expect);
    ScriptHooks::RegisterCall("adverts", CallAdverts);
    ScriptHooks::RegisterCall("consent", CallConsent);
}
