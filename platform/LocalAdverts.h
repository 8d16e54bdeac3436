#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Signal.h"
#include "platform/KVBannerPosition.h"
#include "platform/KVMediationAdapter.h"
#include "engine/TestResets.h"

// One paid impression as the advert layer reports it.
struct KVPaidAdImpressionData {
    std::int32_t precision = 0;
    std::int64_t valueMicros = 0;
    double value = 0.0;
    std::string currency;
    std::string adUnitId;
    std::string adSource;
};

// The phone's advert layer, played locally: it answers over frames as the services profile's section
// "adverts" says, on the main thread.
//   "interstitialReady": an interstitial is loaded once the layer is created (default true),
//   "interstitialFrames": frames an interstitial stays on screen (default 30),
//   "interstitialCloses": the interstitial reports its close (default true; false loses it),
//   "rewarded": the outcome of each rewarded advert: "complete" (default), "closed" (left early),
//               "fail" (could not be shown), "lost" or "never" (no callback), "twice" (completed twice),
//   "rewardedReady": a rewarded advert is loaded after "readyFrames" (default true; false: never),
//   "readyFrames": frames from creation, or from the last advert's end, until the next one is loaded (default 2),
//   "createFrames": frames from Create until the layer is Created (default 2),
//   "answerFrames": frames a rewarded advert is on screen before its outcome (default 2),
//   "bannerLoaded": a banner is loaded once the layer is created, and again after a reload (default true),
//   "bannerHeight": the banner's raw height in screen pixels (default 150),
//   "bannerPlacementErrors": how many of the first moves of the banner fail (default 0).
// While a full-screen advert is up, game time is held and the device loses focus, as on a phone.
class LocalAdverts {
public:
    enum class Outcome { Completed, Closed, Failed, Lost, Twice };

    struct Settings {
        bool interstitialReady = true;
        int interstitialFrames = 30;
        bool interstitialCloses = true;
        Outcome rewarded = Outcome::Completed;
        bool rewardedReady = true;
        int readyFrames = 2;
        int createFrames = 2;
        int answerFrames = 2;
        bool bannerLoaded = true;
        int bannerHeight = 150;
        int bannerPlacementErrors = 0;
    };
    static Settings ReadSettings();
    static bool ParseOutcome(const std::string& word, Outcome& outcome);
    static const char* OutcomeName(Outcome outcome);

    // How long Show waits for a rewarded advert that is not loaded before it reports failure; real seconds.
    static constexpr double NotReadyWaitSeconds = 4.0;

    // Starts the layer with its mediation adapters: InProgress at once, Created after "createFrames".
    // Each adapter is initialised and given the consent; nothing when the layer exists already.
    static void Create(std::vector<std::unique_ptr<KVMediationAdapter>> adapters, bool personalised, bool childDirected);
    // A new consent decision, forwarded to every adapter. Without consent the layer serves nothing: the
    // banner goes and no interstitial or rewarded advert is loaded until consent is given again, when
    // they load again. Before Create nothing is kept: Create takes the consent of its time.
    static void ApplyConsent(bool allowed, bool childDirected);
    // The layer serves adverts (created with consent, and consent not withdrawn since).
    static bool Serving() { return serving; }
    static const std::vector<std::unique_ptr<KVMediationAdapter>>& Adapters() { return adapters; }
    // Shows the rewarded advert of request id; later calls exactly one of the callbacks with that id, unless
    // the outcome is lost or doubled.
    static void ShowRewarded(int id, std::function<void(int)> onComplete, std::function<void(int)> onFail);
    // Shows the loaded interstitial; nothing when none is loaded.
    static void ShowInterstitial();
    // The outcome of the next rewarded advert, ahead of the profile's.
    static void QueueOutcome(Outcome outcome);
    // Unloads the rewarded advert and stops loading more (false), or loads one again (true), whatever the
    // profile says.
    static void SetRewardedLoading(bool loading);

    // The banner, immediately. Show makes a loaded banner visible where it is placed and Hide takes it
    // away; each change of visibility raises BannerLabel (true: now visible).
    static void ShowBanner();
    static void HideBanner();
    // Moves the banner; false when the layer reports a placement error (the banner stays where it was).
    static bool SetBannerPosition(KVBannerPosition position);
    // Hides the banner and loads it again at once, when "bannerLoaded".
    static void ReloadBanner();
    // Screen pixels.
    static float BannerRawHeight() { return static_cast<float>(bannerHeight); }
    static Signal<bool>& BannerLabel();

    static bool FullScreenOpen() { return fullScreenOpen; }
    // Real time at which the last full-screen advert closed; negative before any.
    static double LastClosedAt() { return lastClosedAt; }
    static bool Personalised() { return personalised; }
    static bool ChildDirected() { return childDirected; }
    static int RewardedShown() { return rewardedShown; }
    static int InterstitialsShown() { return interstitialsShown; }
    static std::string Describe();

    static Signal<>& AdvertOpening();
    static Signal<>& AdvertClosing();
    static Signal<const KVPaidAdImpressionData&>& PaidImpression();

    static void ResetForTests();

private:
    static void Open();
    static void Close();
    static void LoadRewarded(int frames);
    static void LoadAll(const Settings& settings);
    // Created and serving: what the layer loads may become ready.
    static bool Loading();
    static void WaitForReady(int id, double until, std::function<void(int)> onComplete,
                             std::function<void(int)> onFail);
    static void Play(int id, std::function<void(int)> onComplete, std::function<void(int)> onFail);

    static inline bool fullScreenOpen = false;
    static inline double lastClosedAt = -1.0;
    static inline bool personalised = false;
    static inline bool childDirected = false;
    static inline int rewardedShown = 0;
    static inline int interstitialsShown = 0;
    static inline int generation = 0;  // bumped by ResetForTests so stale answers drop
    static inline std::deque<Outcome> queued;
    static inline bool rewardedLoadingStopped = false;
    static inline int bannerHeight = 150;
    static inline int placementErrorsLeft = 0;
    static inline bool serving = false;
    static inline std::vector<std::unique_ptr<KVMediationAdapter>> adapters;
};
HOPLARK_TEST_RESET(Services, LocalAdverts, &LocalAdverts::ResetForTests);
