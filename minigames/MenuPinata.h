#pragma once
#include "core/TempData.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "frontend/IMenu.h"
#include "core/records/PinataType.h"
#include "services/RewardedRequest.h"

class MenuPinataMinigame;

// The pinata vault: the free slot (a remote-timed pinata opened by advert, or by a plain button for
// pass holders and PC players), the regular slot (a stock of pinatas, each opened after a wait that
// gems or an advert cut short) and the premium slot (bought with gems). It also runs the first steps
// of the pinata tutorial. Timers are UTC instants against TempData::cachedNow. Main thread.
class MenuPinata : public IMenu {
public:
    enum class RegularPinataButtonToShow { OpenButton = 0, SingleOpenNow = 1, DoubleOpenNow = 2, BuyButton = 3, FreeButton = 4 };

    // The free timer's start on a first install, so the first free pinata is ready at once.
    static constexpr Clock::Instant FirstFreeStart() {
        return std::chrono::sys_days{std::chrono::year{2018} / std::chrono::January / 1} + std::chrono::hours{1} +
               std::chrono::minutes{1} + std::chrono::seconds{1};
    }

    // The windows' pop-in after the tutorial: a wait, then each window grows in turn; seconds.
    static constexpr float PopInDelay = 0.5f;
    static constexpr float PopInSeconds = 0.25f;
    // One pass of a timer ring, emptying or filling; seconds.
    static constexpr float RingSeconds = 5.0f;
    // The tutorial mask darkens after a wait; seconds, and its final alpha.
    static constexpr float MaskDelay = 2.0f;
    static constexpr float MaskFadeSeconds = 1.0f;
    static constexpr float MaskAlpha = 0.8f;

    // Scene data.
    Ref<MenuPinataMinigame> MenPinMinigame;
    Ref<Button> premiumPinataButton, freePinataButton, freePinataNoVideoButton, regOpenButton, singleRegOpenNowGemsButton,
        doubleRegOpenNowGemsButton, doubleRegOpenNowVideoButton, regBuyPinataButton, regPinataFreeButton;
    Ref<GameObject> freePinataTimeHolder, regPinataTimeHolder, freePinWindow, PremPinWindow, doubleOpenNowHolder;
    Ref<Label> freePinataCountdown, regPinataCountdown, singleRegBuyNowCost, doubleRegBuyNowCost, premiumPinataCost,
        regularPinataCost;
    // How many regular pinatas are held.
    Ref<Label> stockText;
    Ref<Image> normPinata1, normPinata2, normPinata3, normPinata4, pinTutImage;
    // The rings around the two countdowns, wound on and off while the vault shows.
    Ref<Image> freePinataTimerFill, regPinataTimerFill;

    Clock::Instant freePinataStartTime = FirstFreeStart();
    Clock::Instant regPinataStartTime{};
    Clock::Instant regPinataSkipStartTime{};
    // The regular wait has run out.
    bool canOpenRegularPinata = false;
    // Pop the free and premium windows in at the next showing (set when the tutorial pinata closes).
    bool animatePinataHolders = false;
    int regOpenNowGemsCost = 0;
    RegularPinataButtonToShow showing = RegularPinataButtonToShow::BuyButton;

    // The timer has run out once its whole remaining span is not positive (days included).
    static bool TimerRunOut(const TimeParts& left);
    // Gems to cut a regular wait short with that much left; pass holders pay the hours left plus one.
    static int OpenNowGemsCost(const TimeParts& left, bool passHolder);
    // Something in the vault can be done; before the vault has started its free timer counts as run out.
    static bool ShowExclamationMark();
    // The vault of the menu manager, if any.
    static MenuPinata* Vault();

    void Show() override;
    void Hide() override;
    void OnUpdate(float deltaTime) override;
    void OnBackButtonPressed() override;
    void PremiumPinataOpen();

    // Buttons.
    void PremiumOnClick();
    void FreeOnClick();
    void FreeNoVideoOnClick();
    void RegularPinataOpenOnClick(bool rush);
    void OpenNowGemsOnClick();
    void OpenNowVideoOnClick();
    void BuyOnClick();
    void TutorialFreeOpenNowOnClick();
    void VideoComplete(RewardedVideoType type);

    void ShowWhichButton(RegularPinataButtonToShow kind);
    void SetPinatasShowing();
    bool CanOpenRegularPinata();
    // The remaining parts of the free and regular timers and of the advert-skip period.
    TimeParts FreeTimeLeft() const;
    TimeParts RegularTimeLeft() const;
    TimeParts SkipTimeLeft() const;
    bool FreeReady() const { return TimerRunOut(FreeTimeLeft()); }

protected:
    void Awake() override;
    void Start() override;

private:
    Routine PopInWindows();
    Routine TimerRing(Ref<Image> ring);
    Routine TutorialMask();
    void StartRings();
    void StopRings();
    void StartTutorialMask();
    RoutineHandle ringRoutines[2] = {0, 0};
    RoutineHandle maskRoutine = 0;
    void OpenPinata(PinataType type);
    void OpenFreePinata();
    // Takes one from the stock; a stock already at 0 is logged and left.
    static void TakeOneFromStock();
    bool started = false;
    RewardedRequest freeRequest, skipRequest;
};
