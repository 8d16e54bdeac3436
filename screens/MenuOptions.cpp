/*
 * Drives the settings screen: it binds the buttons, draws the switches and runs the opening and
 * closing animations. Show hides the controls, refreshes the texts and starts AnimatedShow, which
 * grows the controls in one after another; the back key starts AnimatedHide, which shrinks them in
 * reverse and then pops the menu. Both routines go through Grow to GrowShrink, one routine per
 * object. The `animating` flag is shared by them and by the sign-in, and the back key is ignored
 * while it is set. BindButtons has to run before the buttons do anything.
 */
#include "screens/MenuOptions.h"

#include <algorithm>
#include <initializer_list>

#include "core/KVDebug.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "frontend/GameAudioController.h"
#include "frontend/NMenuManager.h"
#include "runner/CsDashmere.h"
#include "screens/MenuDeveloperOptions.h"
#include "services/AdsUtility.h"
#include "services/AgeVerification.h"
#include "services/AmazonSwitcheroo.h"
#include "services/FirebaseManager.h"
#include "platform/KVAdMobManager.h"
#include "services/KVBillingManager.h"
#include "services/KVConsentManagement.h"
#include "services/KVGameServicesManager.h"
#include "services/RewardedAdsBuy.h"

namespace {
// Gives null for an empty or dead reference, so the lists below can hold optional controls and
// their loops skip the gaps.
template <typename T>
GameObject* GoOf(const Ref<T>& ref) {
    T* t = ref.Get();
    return t ? &t->gameObject() : nullptr;
}

// Adds a handler and does not replace one, so binding the same button twice would run its action
// twice per tap.
void Connect(const Ref<Button>& button, std::function<void()> action) {
    if (Button* b = button.Get()) b->onClick.Connect(std::move(action));
}

// The return after the switch covers a value outside the enum, which then reads as not created.
const char* CreationName(KVAdMobCreationStatus status) {
    switch (status) {
        case KVAdMobCreationStatus::NotCreated: return "NotCreated";
        case KVAdMobCreationStatus::InProgress: return "InProgress";
        case KVAdMobCreationStatus::Created: return "Created";
    }
    return "NotCreated";
}

// The on side fully opaque and its image shown while not muted; the off side the reverse.
void DrawSwitch(bool muted, const std::array<Ref<GameObject>, 2>& images, const std::array<Ref<Label>, 2>& texts) {
    // The label is dimmed to 0.3 and stays readable, while the image of the inactive side is
    // hidden outright. With sound muted, on is at 0.3 and off at 1.0.
    if (Label* on = texts[0].Get()) on->color.a = muted ? 0.3f : 1.0f;
    if (Label* off = texts[1].Get()) off->color.a = muted ? 1.0f : 0.3f;
    if (GameObject* on = images[0].Get()) on->SetActive(!muted);
    if (GameObject* off = images[1].Get()) off->SetActive(muted);
}
}  // namespace

// The result is appended straight after the version number, so the leading underscore is the
// separator between the two.
std::string MenuOptions::VersionPlatform() {
    switch (AmazonSwitcheroo::amazonSwitch) {
        case AmazonSwitchType::NOT_AMAZON: return "_Android";
        case AmazonSwitchType::AMAZON_FREE: return "_AmzFree";
        case AmazonSwitchType::AMAZON_PREMIUM: return "_AmzPrem";
    }
    return "_Unknown";
}

// Builds one line from current values and stores nothing, so it shows the state at the moment of
// the call. Without an AdsUtility instance the consent reads as unknown. ShowAds turns to No with
// either a purchase or the pass: with no purchase but an active pass, the line has PpOrSub (True)
// and ShowAds (No).
std::string MenuOptions::StatusLine() {
    const AdsUtility* ads = AdsUtility::Instance.Get();
    const bool pass = TempData::HasPlayPassOrSub;
    return std::string("PpOrSub (") + (pass ? "True" : "False") + ")  Age (" + std::to_string(AgeVerification::SelectedAge()) +
           ")  Consent (" + KVConsentStatusName(ads ? ads->consentStatus : KVConsentStatus::Unknown) + ")  ShowAds (" +
           (SaveData::PurchasedIAP() || pass ? "No" : "Yes") + ")  AdStatus (" + CreationName(KVAdMobManager::CreationStatus) + ")";
}

// Connects handlers without a guard against a second call, which would add each of them again: a
// doubled music handler would toggle twice and leave the setting as it was.
void MenuOptions::BindButtons() {
    if (GameAudioController* audio = GameAudioController::Instance.Get(); audio && audio->mainSource) audio->mainSource->volume = 1.0f;
    Connect(termsButton, [this] { TermsClick(); });
    Connect(privacyButton, [this] { PrivacyClick(); });
    Connect(musicButton, [this] { MusicOnToggle(); });
    Connect(sfxButton, [this] { SFXOnToggle(); });
    Connect(updateConsentButton, [] { KVConsentManagement::ShowConsentForm(); });
    Connect(restoreBtn, [this] { RestoreClick(); });
    Connect(fpsButton, [this] { OnClickFPS(); });
    Connect(signInBtn, [this] { SignInOnClick(); });
    Connect(leaderboardBtn, [] { KVGameServicesManager::ShowLeaderboards(); });
    Connect(achievementsBtn, [] { KVGameServicesManager::ShowAchievements(); });
}

// Also runs while the screen is already up, after a sign-in, so it starts from a clean state:
// everything that animates is hidden first and AnimatedShow brings it back in order.
void MenuOptions::Show() {
    for (GameObject* go : {GoOf(musicButton), GoOf(musicText), GoOf(sfxButton), GoOf(sfxText), GoOf(updateConsentButton),
                           GoOf(termsButton), GoOf(privacyButton), GoOf(consentText), GoOf(restoreBtn), GoOf(signInBtn),
                           GoOf(achievementsBtn), GoOf(leaderboardBtn)}) {
        if (go) go->SetActive(false);
    }
    // GrowShrink takes the scale it finds at its start as the full size, so these controls are put
    // back to one before they grow.
    for (GameObject* go : {GoOf(musicButton), GoOf(sfxButton), GoOf(updateConsentButton), GoOf(termsButton),
                           GoOf(privacyButton), GoOf(restoreBtn)}) {
        if (go) go->GetTransform().localScale = Vector3::one();
    }
    IMenu::Show();
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogPageView("settings");
    DrawSwitches();
    // The button still appears when consent cannot be changed, but it does not react to a tap.
    if (Button* consent = updateConsentButton.Get()) consent->interactable = KVConsentManagement::CanUpdateConsentStatus();
    StartRoutine(AnimatedShow());
    if (Label* version = versionText.Get()) version->text = std::string(ProductLabel) + std::string(Device::VersionText()) + VersionPlatform();
    if (Label* status = consentText.Get()) status->text = StatusLine();
}

// Redraws both switches from the audio controller's static flags. The screen keeps no copy of
// them, so the picture follows the real state even if a toggle had no controller to act on.
void MenuOptions::DrawSwitches() {
    DrawSwitch(GameAudioController::musicMuted, onOffMusic, onOffTextMusic);
    DrawSwitch(GameAudioController::sfxMuted, onOffSFX, onOffTextSFX);
}

// A press during an opening, a closing or a sign-in is dropped, not queued. This keeps a second
// AnimatedHide from starting and popping another menu.
void MenuOptions::OnBackButtonPressed() {
    if (animating) return;
    StartRoutine(AnimatedHide());
}

void MenuOptions::TermsClick() { Device::OpenURL(TermsAddress); }
void MenuOptions::PrivacyClick() { Device::OpenURL(PrivacyAddress); }

// Passes the opposite of the current flag, then redraws from the flag itself. With no audio
// controller the setting is unchanged and the redraw shows the same state again.
void MenuOptions::MusicOnToggle() {
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->ToggleMuteMusic(!GameAudioController::musicMuted);
    DrawSwitches();
}

void MenuOptions::SFXOnToggle() {
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->ToggleMuteSFX(!GameAudioController::sfxMuted);
    // Obstacles in a current run are told separately. The flag is read after the toggle, so they
    // get the new state and not the one before the tap.
    if (CsDashmere* run = CsDashmere::Instance.Get()) run->MuteObstacles(GameAudioController::sfxMuted);
    DrawSwitches();
}

void MenuOptions::RestoreClick() {
    RewardedAdsBuy::CurrentIapPopup = 2;
    KVBillingManager::RestorePurchases([](bool restored) { KVDebug::Log(restored ? "Restore Succesful" : "Restore Failed"); });
}

// The answer comes later; the service ends a silent sign-in as not signed in at its bound, so
// `animating` always clears through the Show that follows.
void MenuOptions::SignInOnClick() {
    animating = true;
    // The answer may arrive after the screen has been destroyed, so the callback holds a checked
    // reference and not `this`.
    Ref<MenuOptions> self(this);
    KVGameServicesManager::SignIn(true, [self](GameServicesSignedIn result) {
        // The cloud save is opened before the menu is looked up, so a successful sign-in counts
        // even when the screen is gone.
        if (result == GameServicesSignedIn::SignedIn) SaveData::OpenCloudSave(SaveData::CloudSaveName);
        MenuOptions* menu = self.Get();
        if (!menu) return;
        // A visible screen is rebuilt, which swaps the sign-in button for achievements and
        // leaderboards. AnimatedShow then clears the flag at its end. A hidden screen must not be
        // shown again, so there the flag is cleared directly.
        if (menu->IsPanelShowing()) {
            menu->Show();
        } else {
            menu->animating = false;
        }
    });
}

void MenuOptions::OnClickFPS() {
    if (MenuDeveloperOptions* panel = MenuDeveloperOptions::Instance.Get()) panel->Show();
}

// Starts the scaling without waiting for it, which lets several objects move at once. A null
// object is skipped.
void MenuOptions::Grow(bool grow, GameObject* object) {
    if (object) StartRoutine(GrowShrink(grow, Ref<GameObject>(object)));
}

// Starts the steps 0.01 s apart while one grow lasts 0.1 s, so neighbouring controls overlap and
// the screen fills as a wave. The flag goes up before the first wait, which blocks the back key
// from the start.
Routine MenuOptions::AnimatedShow() {
    animating = true;
    co_await Seconds(EdgeWait);
    const std::vector<std::vector<GameObject*>> steps = {
        {GoOf(musicButton), GoOf(musicText)}, {GoOf(sfxButton), GoOf(sfxText)}, {GoOf(updateConsentButton)},
        {GoOf(termsButton)}, {GoOf(privacyButton)}, {GoOf(consentText)}, {GoOf(restoreBtn)}};
    for (const auto& step : steps) {
        for (GameObject* go : step) Grow(true, go);
        co_await Seconds(StepWait);
    }
    // Asked here and not when the screen was requested, so the buttons match the sign-in state at
    // the time they appear.
    if (KVGameServicesManager::IsSignedIn() == GameServicesSignedIn::SignedIn) {
        Grow(true, GoOf(achievementsBtn));
        co_await Seconds(StepWait);
        Grow(true, GoOf(leaderboardBtn));
    } else {
        Grow(true, GoOf(signInBtn));
    }
    animating = false;
}

// Mirrors AnimatedShow from the last control to the first. A control added to one list needs its
// place in the other, or it would stay on screen while the rest shrinks.
Routine MenuOptions::AnimatedHide() {
    GameAudioController::PlayMenuBack();
    animating = true;
    if (KVGameServicesManager::IsSignedIn() == GameServicesSignedIn::SignedIn) {
        Grow(false, GoOf(leaderboardBtn));
        co_await Seconds(StepWait);
        Grow(false, GoOf(achievementsBtn));
    } else {
        Grow(false, GoOf(signInBtn));
    }
    co_await Seconds(StepWait);
    const std::vector<std::vector<GameObject*>> steps = {
        {GoOf(restoreBtn)}, {GoOf(consentText)}, {GoOf(privacyButton)}, {GoOf(termsButton)}, {GoOf(updateConsentButton)},
        {GoOf(sfxText), GoOf(sfxButton)}, {GoOf(musicText), GoOf(musicButton)}};
    for (const auto& step : steps) {
        for (GameObject* go : step) Grow(false, go);
        co_await Seconds(StepWait);
    }
    // The last shrink started one StepWait earlier, so 0.01 s plus 0.1 s covers its 0.1 s before
    // the menu is popped.
    co_await Seconds(EdgeWait);
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->PopMenu(true);
    animating = false;
}

// One scale step a frame: t grows by 10 × the frame delta, so a step takes 0.1 s of game time.
Routine MenuOptions::GrowShrink(bool grow, Ref<GameObject> object) {
    GameObject* go = object.Get();
    if (!go) co_return;
    const Vector3 full = go->GetTransform().localScale;
    // Activated at full scale, but the first pass of the loop sets the small scale before any
    // wait, so the full size is not drawn first.
    if (grow) go->SetActive(true);
    float t = 0.0f;
    while (true) {
        // Looked up again after every wait, because the object may have been destroyed in the
        // meantime.
        go = object.Get();
        if (!go) co_return;
        if (t >= 1.0f) break;
        // The clamp makes the last step land exactly on full size or zero. At 60 frames a second t
        // rises by about 0.167, so six steps are needed.
        t = std::clamp(t + 10.0f * TempData::deltaTime, 0.0f, 1.0f);
        go->GetTransform().localScale = full * (grow ? t : 1.0f - t);
        co_await NextFrame();
    }
    if (!grow) {
        go->SetActive(false);
        // The full scale is restored once the object is hidden. Left at zero, it would be read as
        // the full size by the next grow, and the control would stay invisible.
        go->GetTransform().localScale = full;
    }
}
