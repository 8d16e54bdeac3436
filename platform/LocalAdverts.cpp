/*
 * Acts out an advert layer locally: banner, interstitial and rewarded adverts become ready, open,
 * close and answer after delays read from the services profile. Create must come first; its
 * delayed answer loads the adverts, and the show calls then use up the readiness flags kept in
 * KVAdMobManager. Rewarded and interstitial adverts share Open and Close, which hold game time and
 * take the focus. Delayed steps go through ServiceAnswer and compare a captured generation with
 * the current one, so answers started before a reset change nothing in the layer.
 */
#include "platform/LocalAdverts.h"

#include <nlohmann/json.hpp>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/KVAdMobManager.h"
#include "platform/ServiceAnswer.h"
#include "platform/ServicesProfile.h"

namespace {
// The value passed in is the default: it stays when the field is absent or of the wrong type, and
// only the wrong type is logged.
void ReadBool(const char* field, bool& value) {
    const nlohmann::json& section = ServicesProfile::Section("adverts");
    auto it = section.find(field);
    if (it == section.end()) return;
    if (it->is_boolean()) {
        value = it->get<bool>();
        return;
    }
    Log::Warning(std::string("services profile: adverts.") + field + " is not true or false, using " +
                 (value ? "true" : "false"));
}
}  // namespace

// Several words map to one outcome, for example "lost" and "never". An unknown word returns false
// and leaves the outcome as it was.
bool LocalAdverts::ParseOutcome(const std::string& word, Outcome& outcome) {
    if (word == "complete" || word == "completed") outcome = Outcome::Completed;
    else if (word == "closed") outcome = Outcome::Closed;
    else if (word == "fail" || word == "failed") outcome = Outcome::Failed;
    else if (word == "lost" || word == "never") outcome = Outcome::Lost;
    else if (word == "twice") outcome = Outcome::Twice;
    else return false;
    return true;
}

const char* LocalAdverts::OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Completed: return "completed";
        case Outcome::Closed: return "closed";
        case Outcome::Failed: return "failed";
        case Outcome::Lost: return "lost";
        case Outcome::Twice: return "twice";
    }
    return "completed";
}

// Called anew whenever settings are needed, not kept between calls, so each advert works with the
// settings read when it starts.
LocalAdverts::Settings LocalAdverts::ReadSettings() {
    Settings settings;
    ReadBool("interstitialReady", settings.interstitialReady);
    ReadBool("interstitialCloses", settings.interstitialCloses);
    ReadBool("rewardedReady", settings.rewardedReady);
    ReadBool("bannerLoaded", settings.bannerLoaded);
    ServicesProfile::ReadFrames("adverts", "bannerHeight", settings.bannerHeight);
    ServicesProfile::ReadFrames("adverts", "interstitialFrames", settings.interstitialFrames);
    ServicesProfile::ReadFrames("adverts", "readyFrames", settings.readyFrames);
    ServicesProfile::ReadFrames("adverts", "createFrames", settings.createFrames);
    ServicesProfile::ReadFrames("adverts", "answerFrames", settings.answerFrames);
    const nlohmann::json& section = ServicesProfile::Section("adverts");
    if (auto it = section.find("bannerPlacementErrors"); it != section.end()) {
        // The type is tested first, since get throws on text; the range test then ensures that the
        // value fits an int.
        if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() <= 100) {
            settings.bannerPlacementErrors = it->get<int>();
        } else {
            Log::Warning("services profile: adverts.bannerPlacementErrors is not a whole number from 0 to 100, using 0");
        }
    }
    if (auto it = section.find("rewarded"); it != section.end()) {
        if (!it->is_string() || !ParseOutcome(it->get<std::string>(), settings.rewarded)) {
            Log::Warning("services profile: adverts.rewarded is not complete, closed, fail, lost, never or twice, "
                         "using complete");
            settings.rewarded = Outcome::Completed;
        }
    }
    return settings;
}

// Like the other signals below, it is made at first use, so a listener can attach before Create
// has run.
Signal<>& LocalAdverts::AdvertOpening() {
    static Signal<> signal;
    return signal;
}

Signal<>& LocalAdverts::AdvertClosing() {
    static Signal<> signal;
    return signal;
}

Signal<bool>& LocalAdverts::BannerLabel() {
    static Signal<bool> signal;
    return signal;
}

Signal<const KVPaidAdImpressionData&>& LocalAdverts::PaidImpression() {
    static Signal<const KVPaidAdImpressionData&> signal;
    return signal;
}

void LocalAdverts::Create(std::vector<std::unique_ptr<KVMediationAdapter>> made, bool personalisedAds, bool childDirectedAds) {
    // A second call is ignored even while the first is still in progress, and the adapters passed
    // to it are dropped.
    if (KVAdMobManager::IsCreated()) return;
    personalised = personalisedAds;
    childDirected = childDirectedAds;
    serving = true;
    adapters.clear();
    for (auto& adapter : made) {
        // Empty entries are skipped, so later loops can use every adapter without a null test.
        if (!adapter) continue;
        adapter->Initialise();
        adapter->SetConsent(personalised, childDirected);
        adapters.push_back(std::move(adapter));
    }
    // Set before the wait starts: from here on a repeated Create returns early and ApplyConsent is
    // accepted.
    KVAdMobManager::CreationStatus = KVAdMobCreationStatus::InProgress;
    const Settings settings = ReadSettings();
    // ResetForTests raises the generation. If this holds 4 and a reset makes it 5, the answer
    // below finds a mismatch and does nothing.
    const int at = generation;
    ServiceAnswer::After(settings.createFrames, [at, settings] {
        if (at != generation) return;
        KVAdMobManager::CreationStatus = KVAdMobCreationStatus::Created;
        bannerHeight = settings.bannerHeight;
        placementErrorsLeft = settings.bannerPlacementErrors;
        // Consent may have been withdrawn during the wait; then nothing loads until ApplyConsent
        // allows it again.
        if (serving) LoadAll(settings);
    });
}

// Interstitial and banner take their state at once, while the rewarded advert becomes ready only
// after its delay. With createFrames 3 and readyFrames 5, its delay of 5 starts only when the
// first 3 have passed.
void LocalAdverts::LoadAll(const Settings& settings) {
    KVAdMobManager::Interstitial::IsReady = settings.interstitialReady;
    KVAdMobManager::Banner::IsLoaded = settings.bannerLoaded;
    LoadRewarded(settings.readyFrames);
}

void LocalAdverts::ApplyConsent(bool allowed, bool childDirectedAds) {
    if (!KVAdMobManager::IsCreated()) return;
    // Child-directed adverts are never personalised. Allowed with child-directed gives
    // personalised false, yet serving stays on, because serving follows the allowed flag alone.
    personalised = allowed && !childDirectedAds;
    childDirected = childDirectedAds;
    for (auto& adapter : adapters) adapter->SetConsent(personalised, childDirected);
    // Adapters hear of each decision, but adverts are loaded or dropped only when serving really
    // changes; otherwise a repeated consent would load them again.
    if (allowed == serving) return;
    serving = allowed;
    if (!allowed) {
        // An advert on screen runs to its end; nothing more is loaded or shown.
        HideBanner();
        KVAdMobManager::Banner::IsLoaded = false;
        KVAdMobManager::Interstitial::IsReady = false;
        KVAdMobManager::Rewarded::IsReady = false;
        return;
    }
    // While creation is still in progress nothing is loaded here, because the answer in Create
    // tests serving and loads then.
    if (KVAdMobManager::CreationStatus == KVAdMobCreationStatus::Created) LoadAll(ReadSettings());
}

void LocalAdverts::ShowBanner() {
    // Listeners are told only of a real change, so a repeated call raises no second label signal.
    if (!KVAdMobManager::Banner::IsLoaded || KVAdMobManager::Banner::IsBannerShowing) return;
    KVAdMobManager::Banner::IsBannerShowing = true;
    BannerLabel().Raise(true);
}

void LocalAdverts::HideBanner() {
    if (!KVAdMobManager::Banner::IsBannerShowing) return;
    // The flag changes before the signal, so a listener that reads it sees the new state.
    KVAdMobManager::Banner::IsBannerShowing = false;
    BannerLabel().Raise(false);
}

bool LocalAdverts::SetBannerPosition(KVBannerPosition position) {
    // Each configured error uses up one call. With 2 errors the first two calls fail and leave the
    // position alone, and the third places the banner.
    if (placementErrorsLeft > 0) {
        --placementErrorsLeft;
        Log::Warning("LocalAdverts: the banner could not be placed");
        return false;
    }
    KVAdMobManager::Banner::Position = position;
    return true;
}

void LocalAdverts::ReloadBanner() {
    // Hidden before the loaded flag is renewed, so the label listeners hear of it; the caller must
    // show the banner again.
    HideBanner();
    KVAdMobManager::Banner::IsLoaded = ReadSettings().bannerLoaded && Loading();
}

void LocalAdverts::SetRewardedLoading(bool loading) {
    // The stop is remembered, so a rewarded load already waiting finds it and does not turn
    // readiness back on.
    rewardedLoadingStopped = !loading;
    // Switching loading on makes the advert ready at once when the layer is serving, without the
    // delay of LoadRewarded.
    KVAdMobManager::Rewarded::IsReady = loading && Loading();
}

// Both are needed: serving is already true while creation is in progress, and a created layer may
// have lost consent.
bool LocalAdverts::Loading() { return serving && KVAdMobManager::CreationStatus == KVAdMobCreationStatus::Created; }

void LocalAdverts::LoadRewarded(int frames) {
    if (rewardedLoadingStopped || !ReadSettings().rewardedReady) return;
    const int made = generation;
    ServiceAnswer::After(frames, [made] {
        // Stop flag, consent and generation can all change during the wait, so they are tested
        // again here.
        if (made == generation && !rewardedLoadingStopped && Loading()) KVAdMobManager::Rewarded::IsReady = true;
    });
}

namespace {
// What every full-screen advert of the stand-in pays: made once, so showing one builds no texts.
const KVPaidAdImpressionData LocalImpression{1, 1500, 0.0015, "USD", "ca-app-pub-local-full-screen", "local"};
}  // namespace

void LocalAdverts::Open() {
    // Marked open before the listeners run, so an advert requested from inside one is turned away
    // by the show calls.
    fullScreenOpen = true;
    Time::SetHeld(true);
    Device::SetFocus(false);
    AdvertOpening().Raise();
    PaidImpression().Raise(LocalImpression);
}

void LocalAdverts::Close() {
    fullScreenOpen = false;
    Time::SetHeld(false);
    // Real time, not game time, which is held while the advert is up.
    lastClosedAt = Time::realtimeSinceStartupAsDouble();
    Device::SetFocus(true);
    // Raised last: time runs, the focus is back and the layer counts as closed, so a listener may
    // ask for the next advert.
    AdvertClosing().Raise();
}

// Queued outcomes are used first in, first out, one for each rewarded advert that gets as far as
// Play, ahead of the profile's setting.
void LocalAdverts::QueueOutcome(Outcome outcome) { queued.push_back(outcome); }

// Takes one of three paths: fail when a full-screen advert is up, wait when none is ready, or play
// now. The id is handed back unchanged to whichever callback runs.
void LocalAdverts::ShowRewarded(int id, std::function<void(int)> onComplete, std::function<void(int)> onFail) {
    if (fullScreenOpen) {
        Log::Warning("LocalAdverts: a rewarded advert was asked for while another full-screen advert is up");
        // The failure is delivered later, not from inside this call, so the caller can finish its
        // own bookkeeping first.
        if (onFail) ServiceAnswer::After(1, [id, onFail] { onFail(id); });
        return;
    }
    if (!KVAdMobManager::Rewarded::IsReady) {
        WaitForReady(id, Time::realtimeSinceStartupAsDouble() + NotReadyWaitSeconds, std::move(onComplete),
                     std::move(onFail));
        return;
    }
    Play(id, std::move(onComplete), std::move(onFail));
}

// Polls by scheduling itself again with the same deadline until the advert is ready or the time is
// up. The deadline is an absolute real time: asked at 10 seconds with a wait of 2, it stays at 12
// through every round.
void LocalAdverts::WaitForReady(int id, double until, std::function<void(int)> onComplete,
                                std::function<void(int)> onFail) {
    const int made = generation;
    ServiceAnswer::After(1, [made, id, until, onComplete, onFail] {
        if (made != generation) return;
        // Readiness is tested before the deadline, so an advert that becomes ready by the last
        // poll still plays.
        if (KVAdMobManager::Rewarded::IsReady) {
            Play(id, onComplete, onFail);
        } else if (Time::realtimeSinceStartupAsDouble() >= until) {
            if (onFail) onFail(id);
        } else {
            WaitForReady(id, until, onComplete, onFail);
        }
    });
}

void LocalAdverts::Play(int id, std::function<void(int)> onComplete, std::function<void(int)> onFail) {
    const Settings settings = ReadSettings();
    Outcome outcome = settings.rewarded;
    if (!queued.empty()) {
        outcome = queued.front();
        queued.pop_front();
    }
    const int made = generation;
    // A failed outcome never opens the advert: it stays ready, the shown count does not rise and
    // no opening or closing is signalled.
    if (outcome == Outcome::Failed) {
        ServiceAnswer::After(1, [made, id, onFail] {
            if (made == generation && onFail) onFail(id);
        });
        return;
    }
    // The advert is used up as it opens; LoadRewarded makes the next one ready after the close.
    KVAdMobManager::Rewarded::IsReady = false;
    ++rewardedShown;
    Open();
    ServiceAnswer::After(settings.answerFrames, [made, id, outcome, onComplete, onFail, settings] {
        if (made != generation) return;
        // Closing comes before the result, so the caller's callback runs with time and focus
        // restored and may show another advert.
        Close();
        LoadRewarded(settings.readyFrames);
        switch (outcome) {
            case Outcome::Completed:
                if (onComplete) onComplete(id);
                break;
            case Outcome::Twice:
                if (onComplete) onComplete(id);
                // The same id is reported complete a second time, a step later, unless a reset
                // came in between.
                ServiceAnswer::After(1, [made, id, onComplete] {
                    if (made == generation && onComplete) onComplete(id);
                });
                break;
            case Outcome::Closed:
            // A failed outcome has already returned above, so in practice only a closed advert
            // arrives here.
            case Outcome::Failed:
                if (onFail) onFail(id);
                break;
            // The advert leaves the screen, but neither callback runs, so the caller gets no
            // answer.
            case Outcome::Lost:
                break;
        }
    });
}

void LocalAdverts::ShowInterstitial() {
    // Does nothing and reports nothing when no interstitial is ready or another full-screen advert
    // is up.
    if (!KVAdMobManager::Interstitial::IsReady || fullScreenOpen) return;
    const Settings settings = ReadSettings();
    KVAdMobManager::Interstitial::IsReady = false;
    KVAdMobManager::Interstitial::IsOpen = true;
    ++interstitialsShown;
    Open();
    const int made = generation;
    // The answers capture only what they read, so they fit in the function's own storage.
    const bool closes = settings.interstitialCloses, ready = settings.interstitialReady;
    const int readyFrames = settings.readyFrames;
    // How the advert ends was settled when it was shown; a later profile change affects only later
    // adverts.
    ServiceAnswer::After(settings.interstitialFrames, [made, closes, ready, readyFrames] {
        if (made != generation) return;
        KVAdMobManager::Interstitial::IsOpen = false;
        // A lost close still takes the advert off the screen; only the closing listeners are not told.
        if (closes) {
            Close();
        } else {
            fullScreenOpen = false;
            Time::SetHeld(false);
            lastClosedAt = Time::realtimeSinceStartupAsDouble();
            Device::SetFocus(true);
        }
        ServiceAnswer::After(readyFrames, [made, ready] {
            // The configured readiness applies only if the layer is still serving by now, since
            // consent may have gone during the wait.
            if (made == generation) KVAdMobManager::Interstitial::IsReady = ready && Loading();
        });
    });
}

std::string LocalAdverts::Describe() {
    // Indexed by the numeric value of the creation status, so the order must match that enum.
    static const char* names[] = {"not-created", "in-progress", "created"};
    std::string text = std::string("layer ") + names[static_cast<int>(KVAdMobManager::CreationStatus)];
    text += std::string(", personalised ") + (personalised ? "yes" : "no") + ", child-directed " +
            (childDirected ? "yes" : "no");
    text += std::string(", full-screen ") + (fullScreenOpen ? "open" : "closed");
    text += std::string(", interstitial ") + (KVAdMobManager::Interstitial::IsOpen ? "open"
                                             : KVAdMobManager::Interstitial::IsReady ? "ready" : "not-ready");
    text += std::string(", rewarded ") + (KVAdMobManager::Rewarded::IsReady ? "ready" : "not-ready");
    text += std::string(", banner ") + (KVAdMobManager::Banner::IsBannerShowing ? "shown"
                                        : KVAdMobManager::Banner::IsLoaded    ? "loaded" : "not-loaded") +
            (KVAdMobManager::Banner::Position == KVBannerPosition::Top ? " top " : " bottom ") +
            std::to_string(bannerHeight) + "px";
    text += ", rewarded shown " + std::to_string(rewardedShown) + ", interstitials shown " +
            std::to_string(interstitialsShown);
    // Before Create there is no consent decision to report, so the serving part is left out.
    if (KVAdMobManager::IsCreated()) text += std::string(", serving ") + (serving ? "yes" : "no");
    if (!queued.empty()) {
        text += ", next";
        for (Outcome o : queued) text += std::string(" ") + OutcomeName(o);
    }
    for (const auto& adapter : adapters) text += "\nadapter " + adapter->Describe();
    return text;
}

void LocalAdverts::ResetForTests() {
    // Makes every delayed answer still waiting stale, so none can alter the fresh state set below.
    ++generation;
    // Time is released only if an advert of this layer was holding it; the open flag must
    // therefore be read before it is cleared.
    if (fullScreenOpen) Time::SetHeld(false);
    fullScreenOpen = false;
    lastClosedAt = -1.0;
    personalised = false;
    childDirected = false;
    rewardedShown = 0;
    interstitialsShown = 0;
    queued.clear();
    rewardedLoadingStopped = false;
    bannerHeight = 150;
    placementErrorsLeft = 0;
    serving = false;
    adapters.clear();
    KVAdMobManager::ResetForTests();
}
