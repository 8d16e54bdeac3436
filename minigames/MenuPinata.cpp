/*
 * Runs the pinata vault screen: a premium slot paid in gems, a free slot on a timer, and a regular
 * slot that is stocked, waited for and opened. Start times live in SaveData as text; Start, Show
 * and CanOpenRegularPinata parse them into fields, and OnUpdate turns those fields into
 * countdowns, prices and the visible button. Click handlers change the saved state, refresh
 * through SetPinatasShowing and hand over to the minigame by OpenPinata. Video offers finish
 * later, in VideoComplete. Whoever changes the saved regular start must refresh
 * canOpenRegularPinata too, since the buttons and the open click both rely on it.
 */
#include "minigames/MenuPinata.h"

#include <algorithm>
#include <cstdio>

#include "core/SaturatingInt.h"
#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "engine/DateText.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "events/Mission.h"
#include "frontend/GameAudioController.h"
#include "frontend/MenuTopBarNew.h"
#include "frontend/NMenuManager.h"
#include "minigames/MenuPinataMinigame.h"
#include "services/FirebaseManager.h"
#include "services/LoadingIndicator.h"

namespace {
using Kind = MenuPinata::RegularPinataButtonToShow;

// A reference that resolves to nothing is skipped, so callers need no null checks of their own.
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.Get()) go->SetActive(shown);
}

template <typename T>
void SetShown(const Ref<T>& component, bool shown) {
    if (T* c = component.Get()) c->gameObject().SetActive(shown);
}

// Reads the object's own active flag; an unresolved reference counts as not shown.
template <typename T>
bool Shows(const Ref<T>& component) {
    const T* c = component.Get();
    return c && c->gameObject().activeSelf();
}

void SetText(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.Get()) l->text = text;
}

// A number with the words that say what it is.
std::string Captioned(std::string_view key, int value) {
    return Localization::Format(key, {{"primaryArgument", std::to_string(value)}});
}

// Pads each part to two digits, so 1 h 5 min 9 s gives "01:05:09"; 100 hours or more simply widen
// the text. Three ints of up to 11 characters, two colons and the terminator need 36 bytes, so the
// buffer cannot truncate.
std::string Countdown(const TimeParts& left) {
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", left.hours, left.minutes, left.seconds);
    return text;
}

// The remote lists may be shorter than expected; a missing entry reads as 0 instead of indexing
// past the end.
int Setting(const std::vector<int>& values, std::size_t index) { return index < values.size() ? values[index] : 0; }

// A stored date, or the fallback (logged) when the text is not one; empty text is the caller's case.
Clock::Instant ParsedOr(const std::string& text, Clock::Instant fallback, const char* what) {
    if (auto parsed = DateText::Parse(text)) return *parsed;
    Log::Warning(std::string("MenuPinata: unreadable ") + what + " \"" + text + "\", using the fallback");
    return fallback;
}

// May be null, so each caller tests it before logging.
FirebaseManager* Firebase() { return FirebaseManager::FirebaseInstance(); }

void LogOpened(const char* type, const char* method) {
    if (FirebaseManager* f = Firebase()) f->LogEvent("CrateOpened", {AnalyticsParameter("Type", type), AnalyticsParameter("Method", method)});
}
}  // namespace

// Adds the parts up in seconds, so negative parts from a moment already past also count as run
// out: 0 h 0 min -5 s totals -5. The sum is done in long long so that a large hour count cannot
// overflow.
bool MenuPinata::TimerRunOut(const TimeParts& left) {
    const long long total = static_cast<long long>(left.hours) * 3600 + left.minutes * 60LL + left.seconds;
    return total <= 0;
}

// Gems to skip the remaining wait. Pass holders pay one per started hour; others pay by half-hour
// steps up to a ceiling of 6. With 1 h 45 min left that is 2 gems for a pass holder and 4
// otherwise; with 20 min left both pay 1. Seconds are ignored, so 1 h 29 min 59 s still costs 3.
int MenuPinata::OpenNowGemsCost(const TimeParts& left, bool passHolder) {
    const int h = left.hours, m = left.minutes;
    if (passHolder) return h + 1;
    if (h >= 2) return m >= 30 ? 6 : 5;
    if (h == 1) return m >= 30 ? 4 : 3;
    if (h == 0 && m >= 30) return 2;
    return 1;
}

// Null until the menu manager exists and has its vault menu; ShowExclamationMark handles that
// case.
MenuPinata* MenuPinata::Vault() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager ? manager->menuPinata.Get() : nullptr;
}

// True when the vault has something to do: a finished wait, a pinata in stock with no wait begun,
// an empty stock with enough coins to buy, or a ready free pinata. Coins count only at zero stock,
// so with 2 in stock, a running wait and the free slot still waiting, the answer is false however
// many coins there are. Without a vault the free pinata is assumed ready, which makes the result
// true.
bool MenuPinata::ShowExclamationMark() {
    MenuPinata* vault = Vault();
    const bool waitStarted = !SaveData::RegularPinataStart().empty();
    const int stock = SaveData::Pinatas();
    const bool freeReady = vault ? vault->FreeReady() : true;
    const bool waitOver = vault && waitStarted && vault->canOpenRegularPinata;
    return waitOver || (stock > 0 && !waitStarted) || (stock == 0 && SaveData::Coins() >= SaveData::RegularPinataPrice()) ||
           freeReady;
}

TimeParts MenuPinata::FreeTimeLeft() const {
    const auto& v = RemoteConfigData::FreePinata();
    return TempData::TimeUntilCanOpen(freePinataStartTime, static_cast<float>(Setting(v, 0)), static_cast<float>(Setting(v, 1)));
}

TimeParts MenuPinata::RegularTimeLeft() const {
    const auto& v = RemoteConfigData::CoinsPinata();
    return TempData::TimeUntilCanOpen(regPinataStartTime, static_cast<float>(Setting(v, 0)), static_cast<float>(Setting(v, 1)));
}

// Measures the pause between video skips with the same two settings as the regular wait, but from
// its own start time.
TimeParts MenuPinata::SkipTimeLeft() const {
    const auto& v = RemoteConfigData::CoinsPinata();
    return TempData::TimeUntilCanOpen(regPinataSkipStartTime, static_cast<float>(Setting(v, 0)), static_cast<float>(Setting(v, 1)));
}

// A finished tutorial implies its halfway mark; saves holding only the later flag are brought into
// line, because button choices test the two together.
void MenuPinata::Awake() {
    if (SaveData::CompletedPinataTutorial() && !SaveData::CompletedPinataTutorialHalf()) SaveData::SetCompletedPinataTutorialHalf(true);
}

// Show calls this each time, so the guard keeps listeners and clicks from being connected twice,
// which would run every purchase and opening more than once.
void MenuPinata::Start() {
    if (started) return;
    started = true;
    // The handler runs for a reported video type and acts only if this request recognises it as
    // its own answer.
    freeRequest.Listen([this](RewardedVideoType type) {
        if (freeRequest.Answers(type)) VideoComplete(type);
    });
    skipRequest.Listen([this](RewardedVideoType type) {
        if (skipRequest.Answers(type)) VideoComplete(type);
    });
    auto wire = [](const Ref<Button>& button, auto action) {
        if (Button* b = button.Get()) b->onClick.Connect(action);
    };
    wire(premiumPinataButton, [this] { PremiumOnClick(); });
    wire(freePinataButton, [this] { FreeOnClick(); });
    wire(freePinataNoVideoButton, [this] { FreeNoVideoOnClick(); });
    wire(regOpenButton, [this] { RegularPinataOpenOnClick(false); });
    wire(singleRegOpenNowGemsButton, [this] { OpenNowGemsOnClick(); });
    wire(doubleRegOpenNowGemsButton, [this] { OpenNowGemsOnClick(); });
    wire(doubleRegOpenNowVideoButton, [this] { OpenNowVideoOnClick(); });
    wire(regBuyPinataButton, [this] { BuyOnClick(); });
    wire(regPinataFreeButton, [this] { TutorialFreeOpenNowOnClick(); });

    // On first use the start is saved at once, so the countdown continues across sessions instead
    // of beginning again at each launch.
    const std::string freeText = SaveData::FreePinataStart();
    if (freeText.empty()) {
        freePinataStartTime = FirstFreeStart();
        SaveData::SetFreePinataStart(DateText::Format(freePinataStartTime));
    } else {
        freePinataStartTime = ParsedOr(freeText, FirstFreeStart(), "FreePinataStart");
    }
    const std::string skipText = SaveData::RegularPinataSkipWaitStart();
    if (skipText.empty()) {
        // With nothing saved, the pause before a video skip counts from now, so the regular slot
        // offers gems alone until it has passed.
        regPinataSkipStartTime = TempData::cachedNow;
        SaveData::SetRegularPinataSkipWaitStart(DateText::Format(regPinataSkipStartTime));
    } else {
        regPinataSkipStartTime = ParsedOr(skipText, TempData::cachedNow, "RegularPinataSkipWaitStart");
    }
    const bool plain = !TempData::NotPlayPassOrPcUser();
    SetShown(freePinataNoVideoButton, plain);
    SetShown(freePinataButton, !plain);
    CanOpenRegularPinata();
}

void MenuPinata::Show() {
    // Must come first: it fills in an empty saved free start, which is parsed again further down.
    Start();
    SetShown(freePinataTimeHolder, true);
    TempData::ctaPinataCounter = 0;
    const bool tutorialDone = SaveData::CompletedPinataTutorial();
    SetShown(freePinWindow, tutorialDone);
    SetShown(PremPinWindow, tutorialDone);
    SetShown(pinTutImage, false);
    SetText(premiumPinataCost, Captioned("PinataVaultPremiumPrice", SaveData::PremiumPinataPrice()));
    SetText(regularPinataCost, Captioned("PinataVaultRegularPrice", SaveData::RegularPinataPrice()));
    // The pop-in plays once for each time the flag is set, not at every opening of the vault.
    if (animatePinataHolders) {
        animatePinataHolders = false;
        StartRoutine(PopInWindows());
    }
    IMenu::Show();
    freePinataStartTime = ParsedOr(SaveData::FreePinataStart(), FirstFreeStart(), "FreePinataStart");
    StartRings();
    SetPinatasShowing();
    if (!SaveData::CompletedPinataTutorial() && !SaveData::AskedToRate()) StartTutorialMask();
    if (FirebaseManager* f = Firebase()) f->LogPageView("PinataMenuVault");
}

void MenuPinata::Hide() {
    StopRings();
    IMenu::Hide();
    MenuTopBarNew::ClearPushedFromHeader();
}

// Back does nothing until the tutorial is complete, so the player cannot leave halfway through it.
void MenuPinata::OnBackButtonPressed() {
    if (SaveData::CompletedPinataTutorial()) IMenu::OnBackButtonPressed();
}

void MenuPinata::OnUpdate(float deltaTime) {
    IMenu::OnUpdate(deltaTime);
    // Nothing below runs while the vault is hidden, so a wait that ends meanwhile is noticed here
    // at the first update after it shows again, unless SetPinatasShowing has already caught it.
    if (!IsPanelShowing()) return;
    // The timers follow the clock while the vault shows.
    TempData::cachedNow = Clock::UtcNow();
    // The free slot.
    const TimeParts freeLeft = FreeTimeLeft();
    if (!TimerRunOut(freeLeft)) {
        SetShown(freePinataButton, false);
        SetShown(freePinataNoVideoButton, false);
        SetShown(freePinataTimeHolder, true);
        SetText(freePinataCountdown, Countdown(freeLeft));
    } else {
        const bool plain = !TempData::NotPlayPassOrPcUser();
        LoadingIndicator* ads = LoadingIndicator::instance.Get();
        // While the loading indicator spins the video button is not switched on, but neither is it
        // switched off; it keeps its state until the spinning ends.
        if (!plain && !(ads && ads->IsSpinning())) SetShown(freePinataButton, true);
        SetShown(freePinataNoVideoButton, plain);
        SetShown(freePinataTimeHolder, false);
    }
    // The regular slot.
    if (SaveData::RegularPinataStart().empty()) {
        SetShown(regPinataTimeHolder, false);
        const Kind want = SaveData::Pinatas() <= 0 ? Kind::BuyButton : Kind::OpenButton;
        const bool tutorialOffer = SaveData::CompletedPinataTutorialHalf() && !SaveData::CompletedPinataTutorial();
        // SetPinatasShowing may have chosen the tutorial's free button with no wait running.
        // Without this exception the next update would replace it with the buy or open button.
        if (showing != want && !(tutorialOffer && showing == Kind::FreeButton)) ShowWhichButton(want);
        return;
    }
    if (!canOpenRegularPinata) {
        const TimeParts left = RegularTimeLeft();
        if (TimerRunOut(left)) {
            // Only the flag changes in this update; the next one gets past this block, hides the
            // countdown and shows the open button.
            canOpenRegularPinata = true;
            return;
        }
        SetShown(regPinataTimeHolder, true);
        if (SaveData::CompletedPinataTutorial()) {
            // The video choice needs both a finished skip pause and a user who is offered videos;
            // otherwise only the gem button appears.
            const Kind want = !TimerRunOut(SkipTimeLeft()) || !TempData::NotPlayPassOrPcUser() ? Kind::SingleOpenNow : Kind::DoubleOpenNow;
            if (showing != want) ShowWhichButton(want);
        } else if (showing != Kind::FreeButton) {
            ShowWhichButton(Kind::FreeButton);
            Log::Debug(std::string("CompletedPinataTutorial? ") + (SaveData::CompletedPinataTutorial() ? "True" : "False"));
        }
        SetText(regPinataCountdown, Countdown(left));
        // Recomputed every update and charged as it stands by OpenNowGemsOnClick, so the price on
        // the button and the price paid come from the same field.
        regOpenNowGemsCost = OpenNowGemsCost(left, TempData::HasPlayPassOrSub);
        SetText(singleRegBuyNowCost, Captioned("PinataVaultOpenNow", regOpenNowGemsCost));
        SetText(doubleRegBuyNowCost, Captioned("PinataVaultOpenNow", regOpenNowGemsCost));
        return;
    }
    SetShown(regPinataTimeHolder, false);
    if (showing != Kind::OpenButton) ShowWhichButton(Kind::OpenButton);
}

// Makes exactly one offer visible and records it in showing, which OnUpdate compares to avoid
// switching objects every frame. The double offer needs its holder as well as both buttons, since
// a child stays invisible under an inactive parent.
void MenuPinata::ShowWhichButton(RegularPinataButtonToShow kind) {
    showing = kind;
    SetShown(regOpenButton, kind == Kind::OpenButton);
    SetShown(singleRegOpenNowGemsButton, kind == Kind::SingleOpenNow);
    SetShown(doubleOpenNowHolder, kind == Kind::DoubleOpenNow);
    SetShown(doubleRegOpenNowGemsButton, kind == Kind::DoubleOpenNow);
    SetShown(doubleRegOpenNowVideoButton, kind == Kind::DoubleOpenNow);
    SetShown(regBuyPinataButton, kind == Kind::BuyButton);
    SetShown(regPinataFreeButton, kind == Kind::FreeButton);
}

// Redraws the regular slot after a change in stock or wait. The pictures stop at four while the
// caption gives the real count: a stock of 6 shows four pinatas, and a stock of 0 leaves the first
// one grey and half transparent.
void MenuPinata::SetPinatasShowing() {
    const int stock = SaveData::Pinatas();
    SetText(stockText, Captioned("PinataVaultStock", stock));
    if (Image* first = normPinata1.Get()) first->color = stock > 0 ? Color::white() : Color(0.5f, 0.5f, 0.5f, 0.5f);
    SetShown(normPinata2, stock > 1);
    SetShown(normPinata3, stock > 2);
    SetShown(normPinata4, stock > 3);
    // Refreshes the flag from the saved start before the choice below reads it.
    CanOpenRegularPinata();
    // The tutorial's free button wins over even an empty stock. A running wait ends in the single
    // gem offer, which OnUpdate widens to the double one when a video skip is allowed.
    if (SaveData::CompletedPinataTutorialHalf() && !SaveData::CompletedPinataTutorial())
        ShowWhichButton(Kind::FreeButton);
    else if (stock <= 0)
        ShowWhichButton(Kind::BuyButton);
    else if (canOpenRegularPinata || SaveData::RegularPinataStart().empty())
        ShowWhichButton(Kind::OpenButton);
    else
        ShowWhichButton(Kind::SingleOpenNow);
}

Routine MenuPinata::PopInWindows() {
    GameObject* windows[] = {freePinWindow.Get(), PremPinWindow.Get()};
    // Shrunk before the delay, so the windows are not seen at full size and then vanish.
    for (GameObject* window : windows)
        if (window) window->GetTransform().localScale = Vector3::zero();
    co_await Seconds(PopInDelay);
    // One after the other: the second window starts growing only when the first is done.
    for (GameObject* window : windows) {
        for (float t = 0.0f; t < PopInSeconds;) {
            co_await NextFrame();
            t += Time::deltaTime();
            if (window) window->GetTransform().localScale = Vector3::Slerp(Vector3::zero(), Vector3::one(), t / PopInSeconds);
        }
        // The last frame rarely lands exactly on PopInSeconds, so the final size is set outright.
        if (window) window->GetTransform().localScale = Vector3::one();
    }
}

// Stops earlier rings first; otherwise two routines would write different fills to the same image.
void MenuPinata::StartRings() {
    StopRings();
    ringRoutines[0] = StartRoutine(TimerRing(freePinataTimerFill));
    ringRoutines[1] = StartRoutine(TimerRing(regPinataTimerFill));
}

void MenuPinata::StopRings() {
    for (RoutineHandle& handle : ringRoutines) {
        if (handle) StopRoutine(handle);
        handle = 0;
    }
}

// Empties the ring over one pass, flips its winding and fills it over the next, and so on; it
// ends at the end of a pass once the vault's panel no longer shows. Steps after each drawn frame.
Routine MenuPinata::TimerRing(Ref<Image> ring) {
    if (Image* image = ring.Get()) {
        image->SetFillAmount(0.0f);
        image->fillClockwise = false;
    }
    bool emptying = true;
    for (;;) {
        for (float t = 0.0f; t < 1.0f;) {
            co_await EndOfFrame();
            // Time is counted as a share of a pass: a frame lasting a tenth of RingSeconds moves
            // the fill by 0.1.
            t += Time::deltaTime() / RingSeconds;
            if (Image* image = ring.Get()) image->SetFillAmount(emptying ? 1.0f - t : t);
        }
        if (!IsPanelShowing()) co_return;
        emptying = !emptying;
        // Winding is flipped only between passes, when the ring is about empty or full and the
        // change of direction causes no visible jump.
        if (Image* image = ring.Get()) image->fillClockwise = !image->fillClockwise;
    }
}

void MenuPinata::StartTutorialMask() {
    // A mask already waiting or fading is dropped, so its delay starts over and two fades never
    // compete for the colour.
    if (maskRoutine) StopRoutine(maskRoutine);
    maskRoutine = StartRoutine(TutorialMask());
}

// Darkens the screen around the tutorial's next button after a short wait.
Routine MenuPinata::TutorialMask() {
    co_await Seconds(MaskDelay);
    // Made transparent before it is shown, so an alpha left from an earlier fade does not flash.
    if (Image* mask = pinTutImage.Get()) mask->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
    // The tutorial may have been completed during the delay.
    if (SaveData::CompletedPinataTutorial()) co_return;
    SetShown(pinTutImage, true);
    for (float t = 0.0f; t < MaskFadeSeconds;) {
        co_await NextFrame();
        t += Time::deltaTime();
        // The cap keeps a long last frame from passing MaskAlpha; halfway through the fade the
        // alpha is half of it.
        if (Image* mask = pinTutImage.Get()) mask->color = Color(0.0f, 0.0f, 0.0f, MaskAlpha * std::min(t / MaskFadeSeconds, 1.0f));
    }
    maskRoutine = 0;
}

// More than a query: it reloads regPinataStartTime and canOpenRegularPinata from the saved text.
// Empty text means no wait has begun and gives false; an unreadable date counts as a wait started
// now.
bool MenuPinata::CanOpenRegularPinata() {
    const std::string text = SaveData::RegularPinataStart();
    if (text.empty()) {
        canOpenRegularPinata = false;
        return false;
    }
    regPinataStartTime = ParsedOr(text, TempData::cachedNow, "RegularPinataStart");
    canOpenRegularPinata = TimerRunOut(RegularTimeLeft());
    return canOpenRegularPinata;
}

// Stock never goes below zero here; an opening with nothing in stock is logged and still goes
// ahead.
void MenuPinata::TakeOneFromStock() {
    const int stock = SaveData::Pinatas();
    if (stock > 0)
        SaveData::SetPinatas(stock - 1);
    else
        Log::Warning("MenuPinata: a pinata opened with none in stock");
}

void MenuPinata::OpenPinata(PinataType type) {
    // The minigame is told the type before it is displayed.
    if (MenuPinataMinigame* minigame = MenPinMinigame.Get()) minigame->SetUpPinata(type);
    if (NMenuManager* manager = NMenuManager::Manager.Get()) manager->DisplayPinataMinigame();
}

// Opens without charging; the paid route is PremiumOnClick.
void MenuPinata::PremiumPinataOpen() { OpenPinata(PinataType::Premium); }

void MenuPinata::PremiumOnClick() {
    GameAudioController::PlayStandardUIClick();
    if (!SaveData::AttemptToPurchase(SaveData::PremiumPinataPrice(), "PremiumPinata", PurchaseType::Gems, true)) return;
    LogOpened("Premium", "Gems");
    OpenPinata(PinataType::Premium);
}

// Only asks for the video; the pinata is opened and counted in VideoComplete once the request is
// answered.
void MenuPinata::FreeOnClick() {
    GameAudioController::PlayStandardUIClick();
    freeRequest.Ask(RewardedVideoType::FreePinata);
}

void MenuPinata::FreeNoVideoOnClick() {
    // Checked again at the click, because no video request stands between this button and the
    // opening.
    if (!FreeReady()) return;
    OpenFreePinata();
}

void MenuPinata::VideoComplete(RewardedVideoType type) {
    if (type == RewardedVideoType::FreePinata) {
        OpenFreePinata();
    } else if (type == RewardedVideoType::RegPinataSkip) {
        // Restarts the pause between video skips, so the next regular wait offers gems alone until
        // it has passed.
        regPinataSkipStartTime = TempData::cachedNow;
        SaveData::SetRegularPinataSkipWaitStart(DateText::Format(regPinataSkipStartTime));
        if (FirebaseManager* f = Firebase()) f->LogEvent("CrateRushed", "Method", "Video");
        LogOpened("Regular", "Video");
        // The start and the flag are cleared before the refresh, so SetPinatasShowing picks the
        // button for the next pinata, not the one being opened.
        SaveData::SetRegularPinataStart("");
        canOpenRegularPinata = false;
        TakeOneFromStock();
        SetPinatasShowing();
        OpenPinata(PinataType::Regular);
    }
}

// Counts openings within a period and restarts the timer at the last one. With 3 allowed, the
// first two store 1 and 2 and leave the timer alone; the third restarts it and sets the count back
// to 0. Pass holders restart it at every opening, as does a missing setting, which reads as 0.
void MenuPinata::OpenFreePinata() {
    const int opened = SaturatingInt::Add(SaveData::FreePinataAmountBeforeTimer(), 1);
    SaveData::SetFreePinataAmountBeforeTimer(opened);
    LogOpened("Free", "Video");
    const int allowed = Setting(RemoteConfigData::FreePinata(), 2);
    // At the period's last free opening (or past it, should the remote count have dropped) the timer restarts.
    if (TempData::HasPlayPassOrSub || opened >= allowed) {
        freePinataStartTime = TempData::cachedNow;
        SaveData::SetFreePinataStart(DateText::Format(freePinataStartTime));
        SaveData::SetFreePinataAmountBeforeTimer(0);
    }
    OpenPinata(PinataType::Free);
}

// One button with two jobs: with the wait over it opens the pinata, otherwise it starts the wait
// for one in stock. During the tutorial it only starts the wait. With rush set, no in-game start
// is logged, since the wait was paid off.
void MenuPinata::RegularPinataOpenOnClick(bool rush) {
    const bool tutorialDone = SaveData::CompletedPinataTutorial();
    if (SaveData::BuyPinataCoins()) {
        if (FirebaseManager* f = Firebase()) f->LogEvent("CrateStarted", "Method", "Coins");
        // Cleared once logged, so one purchase is reported as one start by coins.
        SaveData::SetBuyPinataCoins(false);
    } else if (tutorialDone && !rush) {
        if (FirebaseManager* f = Firebase()) f->LogEvent("CrateStarted", "Method", "InGame");
    }
    if (canOpenRegularPinata && tutorialDone) {
        GameAudioController::PlayMenuForward();
        SaveData::SetRegularPinataStart("");
        canOpenRegularPinata = false;
        TakeOneFromStock();
        SetPinatasShowing();
        OpenPinata(PinataType::Regular);
        return;
    }
    if (SaveData::Pinatas() <= 0) return;
    GameAudioController::PlayStandardUIClick();
    // Saved first, because CanOpenRegularPinata reads the saved text to set the start time that
    // the countdown uses.
    SaveData::SetRegularPinataStart(DateText::Format(TempData::cachedNow));
    CanOpenRegularPinata();
    SetPinatasShowing();
    if (!tutorialDone) {
        if (FirebaseManager* f = Firebase()) f->LogOnboardingEvent("PinataOpen", 11);
        // The mask points at the next step.
        if (Shows(pinTutImage)) {
            // Hidden at once, then faded in again after the usual delay.
            SetShown(pinTutImage, false);
            StartTutorialMask();
        }
    }
}

void MenuPinata::OpenNowGemsOnClick() {
    GameAudioController::PlayStandardUIClick();
    if (!SaveData::AttemptToPurchase(regOpenNowGemsCost, "OpenRegularPinata", PurchaseType::Gems, true)) return;
    if (FirebaseManager* f = Firebase()) f->LogEvent("CrateRushed", "Method", "Gems");
    LogOpened("Regular", "Gems");
    // Set by hand so that RegularPinataOpenOnClick takes its opening branch; left false, the call
    // would start a fresh wait after the gems were spent.
    canOpenRegularPinata = true;
    ShowWhichButton(Kind::OpenButton);
    RegularPinataOpenOnClick(true);
}

void MenuPinata::OpenNowVideoOnClick() {
    GameAudioController::PlayStandardUIClick();
    // Changes nothing yet: the wait is skipped in VideoComplete, so an unanswered request leaves
    // it running.
    skipRequest.Ask(RewardedVideoType::RegPinataSkip);
}

void MenuPinata::BuyOnClick() {
    GameAudioController::PlayStandardUIClick();
    const int price = SaveData::RegularPinataPrice();
    if (!SaveData::AttemptToPurchase(price, "RegularPinata", PurchaseType::Coins, true)) return;
    SaveData::SetPinatas(SaturatingInt::Add(SaveData::Pinatas(), 1));
    // Remembered until the next RegularPinataOpenOnClick, which logs that start as paid with
    // coins. Buying adds to the stock but does not begin a wait.
    SaveData::SetBuyPinataCoins(true);
    Mission::AddProgressToMissions(MissionType::SpendCoins, static_cast<float>(price));
    SetPinatasShowing();
}

void MenuPinata::TutorialFreeOpenNowOnClick() {
    GameAudioController::PlayMenuForward();
    SaveData::SetRegularPinataStart("");
    canOpenRegularPinata = false;
    SetPinatasShowing();
    if (FirebaseManager* f = Firebase()) f->LogOnboardingEvent("PinataRushed", 12);
    OpenPinata(PinataType::Regular);
    // Has to follow SetPinatasShowing, which shows this button again while the tutorial is half
    // done. As showing still says FreeButton, OnUpdate's tutorial exception leaves it hidden.
    SetShown(regPinataFreeButton, false);
}
