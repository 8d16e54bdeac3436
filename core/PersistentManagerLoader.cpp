/*
 * Runs the start-up sequence as one coroutine that Start launches after Awake has set the process
 * up. The order of the steps matters: settings are read after the remote fetch or its time-out,
 * the cloud save opens after sign-in and the cover image, and adverts follow the consent form.
 * Answers from outside come back through static callbacks and shared flags such as
 * loadingGamesServices and TempData::loadedCloudSave, which the coroutine polls once a frame. The
 * billing callbacks run beside the sequence and wait for the cloud flag on their own.
 */
#include "core/PersistentManagerLoader.h"

#include <charconv>
#include <memory>
#include <optional>
#include <string>

#include "core/CloudSyncMenu.h"
#include "core/GameLoadingScreen.h"
#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/KVDebug.h"
#include "core/SceneEnums.h"
#include "core/StateHost.h"
#include "core/TempData.h"
#include "engine/Assets.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Texture2D.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Png.h"
#include "engine/ScreenCapture.h"
#include "engine/Time.h"
#include "platform/ServiceAnswer.h"

namespace {
std::string SecondsText(float seconds) {
    // to_chars gives the shortest text and ignores the locale: 10.0f becomes "10 s".
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    return (ec == std::errc() ? std::string(buffer, end) : std::string("?")) + " s";
}
}  // namespace

void PersistentManagerLoader::Awake() {
    // Dates and numbers are written and parsed in en-GB everywhere.
    Localization::SetCulture("en-GB");
    Device::SetSleepTimeout(Device::NeverSleep);
    instance = this;
    KVDebug::InitialiseDebugLogs();
    // The saved flag is cleared at once, so TempData::firstOpen carries the fact through this run
    // to the first-launch defaults of step 15.
    if (SaveData::FirstOpen()) {
        TempData::firstOpen = true;
        SaveData::SetFirstOpen(false);
    }
}

void PersistentManagerLoader::OnDestroy() {
    // A newer loader may have taken the slot already; its reference must stay.
    if (instance.Get() == this) instance.Reset();
}

void PersistentManagerLoader::Start() {
    StateHost::Current().PrepareEnvironments();
    StartRoutine(LoadPersistentManagers());
}

void PersistentManagerLoader::Record(int step, std::string text) {
    // Logged before the text is moved into the record.
    KVDebug::Log("PersistentManagerLoader:: step " + std::to_string(step) + ": " + text);
    steps.push_back({step, Time::frameCount(), std::move(text)});
}

double PersistentManagerLoader::Deadline() const {
    // Real time as a double, so neither a changed time scale nor a long uptime distorts the bound.
    return Time::realtimeSinceStartup() + static_cast<double>(waitTimeoutSeconds);
}

bool PersistentManagerLoader::Expired(double deadline) const { return Time::realtimeSinceStartup() >= deadline; }

void PersistentManagerLoader::OnSignedIn(GameServicesSignedIn state) {
    if (state == GameServicesSignedIn::SignedIn) {
        KVDebug::Log("succesfully signed in to googleplay");
    } else {
        KVDebug::Log("failed to sign in to googleplay");
        // No cloud save can come: the cloud wait must not hold start-up.
        TempData::loadedCloudSave = true;
    }
    // Cleared last, after the cloud flag is settled: the sign-in wait in LoadPersistentManagers
    // ends on this.
    loadingGamesServices = false;
}

Routine PersistentManagerLoader::LoadPersistentManagers() {
    Record(1, "first frame");
    co_await NextFrame();

    Record(2, "native features, consent form, games service");
    StateHost::Current().StartNativeServices();
    if (persistentCanvas) persistentCanvas->SetActive(true);
    StateHost::Current().CreateGamesService();
    co_await NextFrame();

    // The online services have no local counterpart beyond their environment name.
    Record(3, "online services, environment production");
    co_await NextFrame();
    co_await NextFrame();

    Record(4, "billing with the product catalogue");
    // PostBillingInit may be called at any later point of the sequence; ApplyStoreState holds its
    // result back until the cloud record is in.
    StateHost::Current().StartStore(&PersistentManagerLoader::PostBillingInit);
    co_await NextFrame();

    Record(5, "level tables");
    Assets::PreloadManifest();
    StateHost::Current().LoadLevelTables();
    co_await NextFrame();

    Record(6, "analytics and remote configuration");
    StateHost::Current().StartRemoteConfig();
    co_await NextFrame();

    {
        const double deadline = Deadline();
        bool fetched = false;
        while (true) {
            // The answer is tested before the deadline, so a fetch that finished in the very frame
            // of expiry still counts.
            if (StateHost::Current().RemoteConfigFetched()) {
                fetched = true;
                break;
            }
            if (Expired(deadline)) {
                Log::Warning("PersistentManagerLoader:: no remote configuration after " + SecondsText(waitTimeoutSeconds) +
                             ", going on with the built-in defaults");
                break;
            }
            co_await NextFrame();
        }
        Record(7, fetched ? "remote configuration fetch finished" : "remote configuration timed out, built-in defaults");
    }
    // Placed after the wait because SetUpIAPOffer reads its setting once and then holds it; called
    // earlier it would hold the built-in default.
    RemoteConfigData::SetUpIAPOffer();
    co_await NextFrame();

    Record(8, "reward configuration");
    // With an engine running this only starts the parse on a worker; the sequence does not stop
    // for the result here.
    RemoteConfigData::LoadRewardConfig();
    co_await NextFrame();
    co_await NextFrame();

    // Raised before the request, so that even an answer given during the call is not overwritten
    // by a late true.
    loadingGamesServices = true;
    StateHost::Current().SignInGamesService(&PersistentManagerLoader::OnSignedIn);
    {
        const double deadline = Deadline();
        bool signInTimedOut = false;
        while (true) {
            // Sampled before the frame passes, so the loop runs one more frame after the answer is
            // seen. A time-out clears the flag itself and leaves the same way on the next pass.
            const bool waiting = loadingGamesServices;
            if (waiting && Expired(deadline)) {
                Log::Warning("PersistentManagerLoader:: no sign-in answer after " + SecondsText(waitTimeoutSeconds) +
                             ", going on without the games service");
                signInTimedOut = true;
                // A sign-in counted as failed here must not succeed later behind start-up's back.
                StateHost::Current().AbandonSignIns("start-up stopped waiting");
                loadingGamesServices = false;
                // Without a sign-in no cloud save is awaited; this lets both the cloud wait below
                // and ApplyStoreState go on.
                TempData::loadedCloudSave = true;
            }
            co_await NextFrame();
            if (!waiting) break;
        }
        Record(9, signInTimedOut ? "games service sign-in timed out"
                  : StateHost::Current().GamesServiceSignedIn() == GameServicesSignedIn::SignedIn
                      ? "games service signed in"
                      : "games service not signed in");
    }

    Record(10, "end of the frame before the screen capture");
    // The capture needs a fully drawn frame.
    co_await EndOfFrame();

    // The division is in whole numbers: a 1080 by 2400 screen gives a cover of 108 by 240.
    Record(11, "screen capture for the cloud save's cover");
    // A tenth of the screen, captured at that size: the full-size picture is never made.
    Texture2D cover = ScreenCapture::Capture(Device::ScreenWidth() / 10, Device::ScreenHeight() / 10);
    co_await NextFrame();

    Record(12, "cover image");
    // PNG encoding runs on a worker; the bytes come back through the main-thread queue.
    auto coverDone = std::make_shared<bool>(false);
    // The picture is moved into the job. The done flag is held by shared pointer, so the
    // completion can still set it if this coroutine has been destroyed meanwhile.
    if (Engine* engine = Engine::Current()) engine->Workers().Run<std::vector<std::uint8_t>>(
        [picture = std::move(cover)] { return Png::Encode(picture); },
        [coverDone](TaskResult<std::vector<std::uint8_t>> result) {
            // A failed encoding leaves savedImage as it was, and the flag below is set in both
            // cases so that the wait for the cover ends.
            if (result.ok()) {
                SaveData::savedImage = std::move(*result.value);
            } else {
                Log::Warning("PersistentManagerLoader:: cover image not encoded: " + result.error);
            }
            *coverDone = true;
        });
    co_await EndOfFrame();

    Record(13, "screen textures released");
    co_await NextFrame();
    // The cloud save carries the cover: wait for it (a worker is done long before this on a phone).
    while (!*coverDone) co_await NextFrame();

    SaveData::OpenCloudSave(SaveData::CloudSaveName);
    {
        double deadline = Deadline();
        bool cloudTimedOut = false;
        while (true) {
            // Sampled before the frame passes, as in the sign-in wait. When the flag is already
            // true the loop costs a single frame.
            const bool loaded = TempData::loadedCloudSave;
            // The first-connection dialog holds start-up while it asks; the bound restarts once answered.
            CloudSyncMenu* menu = CloudSyncMenu::instance.Get();
            // While the dialog shows, the deadline moves along with the clock, so with the default
            // bound the player has a full 10 seconds of waiting left after answering.
            if (menu && menu->IsShowing()) deadline = Deadline();
            if (!loaded && Expired(deadline)) {
                Log::Warning("PersistentManagerLoader:: no cloud save after " + SecondsText(waitTimeoutSeconds) +
                             ", going on with the local save");
                // Expiry alone does not leave the loop; a later pass has to read loadedCloudSave
                // as true, so abandoning the load must lead to that flag being set.
                SaveData::AbandonCloudLoad();
                cloudTimedOut = true;
            }
            co_await NextFrame();
            if (loaded) break;
        }
        Record(14, cloudTimedOut ? "cloud saved game timed out, local save kept" : "cloud saved game done");
    }

    Record(15, "pending currencies, live events, first-launch defaults");
    // From here on the save is settled, whether cloud or local. Currencies added or defaults
    // written before this point could be replaced by the cloud record.
    SaveData::DequeueCoinsAndGems();
    StateHost::Current().StartLiveEvents();
    if (TempData::firstOpen) {
        SaveData::SetBuildableObjectsUnlocked(0);
        SaveData::SetDeviceCheckOpenDate(TempData::cachedNow);
    }
    co_await NextFrame();

    Record(16, "initial camera");
    // The camera is on for two frames and then switched off before the level tables are awaited.
    if (initialCamera) initialCamera->SetActive(true);
    co_await NextFrame();
    co_await NextFrame();
    Record(17, "initial camera off");
    if (initialCamera) initialCamera->SetActive(false);

    {
        const double deadline = Deadline();
        std::string failure;
        // There are three ways out: the tables are in, the loader reports a failure, or the time
        // runs out. The last two fill in the failure text, which is logged and shown to the
        // player; start-up then goes on without the tables.
        while (!TempData::tilesLoaded) {
            if (std::optional<std::string> failed = StateHost::Current().LevelTablesFailure()) {
                failure = std::move(*failed);
                break;
            }
            if (Expired(deadline)) {
                failure = "the level tables did not load within " + SecondsText(waitTimeoutSeconds);
                break;
            }
            co_await NextFrame();
        }
        if (failure.empty()) {
            Record(18, "level tables loaded");
        } else {
            Log::Error("PersistentManagerLoader:: " + failure);
            StateHost::Current().ShowMessage("Course unavailable", "The course could not be loaded: " + failure);
            Record(18, "level tables failed: " + failure);
        }
    }

    Record(19, "consent form and adverts");
    if (StateHost::Current().ShowConsentFormIfDue()) {
        // The player answers the form; no time-out.
        while (StateHost::Current().ConsentFormShowing()) co_await NextFrame();
    }
    // Set up after the form has closed, so the adverts start with the player's answer known.
    StateHost::Current().SetUpAdverts();
    co_await NextFrame();

    Record(20, "Main through the loading screen");
    // The wait below tests the two flags straight away, so it relies on LoadNewScene having raised
    // one of them before it returns.
    GameLoadingScreen::LoadNewScene(sceneAfterStartUp);
    while (GameLoadingScreen::isUnloading || GameLoadingScreen::isLoading) co_await NextFrame();

    co_await EndOfFrame();
    Record(21, "start-up done");
    // Set after the last record, so a reader that sees Finished finds the complete list of steps.
    finished = true;
}

void PersistentManagerLoader::PostBillingInit() {
    StateHost::Current().ListenForPendingPurchases(&PersistentManagerLoader::IAPBlockerCallback);
    // Passing the current generation ties the retries to this run; a reset in between makes them
    // stop.
    ApplyStoreState(storeStateGeneration);
}

// The subscription flag waits for the cloud record: written before it, the record's value would replace it.
void PersistentManagerLoader::ApplyStoreState(int generation) {
    // A retry scheduled before ResetForTests carries the old number and ends here.
    if (generation != storeStateGeneration) return;
    if (!TempData::loadedCloudSave) {
        // Schedules itself again until the flag is true. The sign-in and cloud waits of start-up
        // are bounded, which is what keeps this from going on for long.
        ServiceAnswer::After(1, [generation] { ApplyStoreState(generation); });
        return;
    }
    const std::optional<Clock::Instant> expiry = StateHost::Current().StoreSubscriptionExpiry();
    // No expiry and the MinDateTime value both mean that there is no subscription. The stored
    // expiry is then the earliest instant, so an old date cannot outlive the flag.
    const bool owns = expiry && *expiry != TempData::MinDateTime();
    SaveData::SetOwnsSubscription(owns);
    // Kept with the flag, so an offline start trusts it only until then.
    SaveData::SetSubscriptionExpiry(owns ? *expiry : Clock::Earliest());
    StateHost::Current().CheckPlayPass();
}

void PersistentManagerLoader::IAPBlockerCallback(bool activate) {
    // The back key stays off while a purchase is pending, so no screen closes under the store dialog.
    StateHost::Current().SetBackKeyBlocked(activate);
    // The back key is handled first because it needs no loader; the blocker object exists only
    // while the scene's loader does.
    PersistentManagerLoader* loader = instance.Get();
    if (loader && loader->iapBlocker) loader->iapBlocker->SetActive(activate);
}

void PersistentManagerLoader::ResetForTests() {
    instance.Reset();
    // Raised, not set to zero, so that no pending retry can match it.
    ++storeStateGeneration;
    loadingGamesServices = false;
    sceneAfterStartUp = SceneEnums::Main;
}
