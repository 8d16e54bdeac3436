/*
 * Drives the display shown during a run. Update calls Frame while the panel is showing, and Frame
 * copies score, shields and power-up times from TempData and SaveData into labels and bars. Beside
 * it run separate coroutines: the countdown that puts the game back into Playing, a queue of
 * sliding banners, the gem pop-up and the pinata scene. The first three keep a handle so that a
 * restart can stop the earlier run. SetUp has to come first, because it records the home positions
 * that the pinata scene starts from and returns to.
 */
#include "editor/testplay/REMenuPlay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>

#include "core/KVUtility.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "editor/testplay/RENMenuManager.h"
#include "editor/testplay/RichLabelExtension.h"
#include "engine/Mathf.h"
#include "engine/NumberText.h"
#include "engine/Tweens.h"
#include "events/DailyTaskManager.h"
#include "events/Mission.h"
#include "events/MissionType.h"
#include "events/SeasonalEventEffect.h"
#include "frontend/GameAudioController.h"
#include "frontend/ScaleBounce.h"
#include "services/AnalyticsEvents.h"
#include "services/FirebaseManager.h"
#include "services/KVMsgBox.h"

namespace {
template <typename T>
void SetActive(const Ref<T>& ref, bool value) {
    // The branch is chosen at compile time, so the gameObject() call is never instantiated for
    // GameObject itself and one template serves both kinds of Ref.
    if constexpr (std::is_same_v<T, GameObject>) {
        if (GameObject* go = ref.Get()) go->SetActive(value);
    } else {
        if (T* c = ref.Get()) c->gameObject().SetActive(value);
    }
}

// An empty Ref counts as inactive.
template <typename T>
bool IsActive(const Ref<T>& ref) {
    if constexpr (std::is_same_v<T, GameObject>) {
        const GameObject* go = ref.Get();
        return go && go->activeSelf();
    } else {
        const T* c = ref.Get();
        return c && c->gameObject().activeSelf();
    }
}

// Writes value as "N0" into the label through its own storage: no allocation once it has room.
void SetGrouped(Label* label, long long value) {
    if (!label) return;
    // The longest long long needs 19 digits and 6 commas, so 32 is enough; the sign goes straight
    // into the label.
    char digits[32];
    int n = 0;
    // Negating in unsigned arithmetic also works for the lowest long long, where -value would
    // overflow.
    unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    // Digits are stored lowest first, with a comma wherever n % 4 is 3, since each full group
    // takes three digits and one comma. 1234567 is stored as 765,432,1 and copied out backwards as
    // 1,234,567. The do-while makes 0 come out as "0" instead of empty text.
    do {
        if (n > 0 && n % 4 == 3) digits[n++] = ',';
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    std::string& text = label->text;
    text.clear();
    if (value < 0) text.push_back('-');
    while (n > 0) text.push_back(digits[--n]);
}

// The extra second keeps the bar ahead of the timer: 9 of 10 seconds left gives 1.0, and a full
// timer gives 1.1, so the result can exceed 1. Just before expiry the bar is still near 0.1, then
// it drops to 0. A total of zero gives 0 and avoids the division.
float BarValue(float left, float total) { return left > 0.0f && total > 0.0f ? (left + 1.0f) / total : 0.0f; }

// The shield's full length for its bar, in seconds.
constexpr float ShieldBarSeconds = 30.0f;
}  // namespace

void REMenuPlay::SetUp() {
    if (wired) return;
    wired = true;
    // BannerRun indexes this by the NotificationImage value, so the order here has to follow that
    // enum.
    notificationSprite = {starSprite, coinSprite, ladybirdSprite, giftBoxSprite, pinataSprite};
    Ref<REMenuPlay> self(this);
    if (Button* b = pauseButton.Get()) b->onClick.Connect([self] {
        if (self) self->PauseButtonOnClick();
    });
    if (Image* image = pinataTransform.Get()) {
        pinTransOrigPos = image->gameObject().GetTransform().localPosition;
        // PinataCollected moves the image under the window and needs this parent to put it back.
        if (Transform* parent = image->gameObject().GetTransform().parent()) startParent = &parent->gameObject();
    }
    if (GameObject* window = pinataWindow.Get()) {
        windowOrigPos = window->GetTransform().localPosition;
        windowOffScreenPos = windowOrigPos + Vector3(200.0f, 0.0f, 0.0f);
    }
    for (std::size_t i = 0; i < pinataHolders.size(); ++i)
        if (GameObject* holder = pinataHolders[i].Get()) pinataHoldersOrigPos[i] = holder->GetTransform().localPosition;
    notificationQueue.reserve(8);
}

void REMenuPlay::Show() {
    if (!SeasonalEventEffect::isAnimationFinished)
        if (SeasonalEventEffect* effect = SeasonalEventEffect::Instance.Get()) effect->TokenCollected();
    SetActive(scorePanel, SaveData::CompletedTutorial() || pastGoTutorial);
    HidePauseButton();
    REIMenu::Show();
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance())
        firebase->LogPageView(std::string(AnalyticsEvents::Pages::InGame));
    // A banner still running from an earlier showing ends with the emptied queue.
    if (bannerRun) StopRoutine(bannerRun);
    bannerRun = 0;
    // BannerRun takes the banner's current height as its resting height, so a banner stopped in
    // mid-slide has to be put back first.
    if (GameObject* banner = NotificationObject.Get()) banner->GetTransform().localPosition = origNotificationPos;
    notificationQueue.clear();
    currentlyShowingNotification = false;
    UpdateCoinDisplay();
    UpdateMultiplier();
    if (SaveData::CompletedTutorial() && TempData::gameState == GameState::Playing) {
        HidePauseButton();
        // The pause button stays hidden until the run has covered PauseDistance; ResumeCountdown
        // applies the same limit.
        if (TempData::distanceThisRun >= PauseDistance) ShowPause();
    }
    SetActive(resumeCountdown, false);
}

void REMenuPlay::Update() {
    if (IsPanelShowing()) Frame();
}

void REMenuPlay::SetShieldShown(bool shown) {
    SetActive(shields, shown);
    SetActive(shieldTxt, shown);
}

void REMenuPlay::Frame() {
    const long long score = static_cast<long long>(TempData::scoreThisRun);
    const int owned = SaveData::Shields();
    if (owned > 0) {
        // shownShields keeps its value while no shield is owned, and so does the label's text, so
        // the two still agree when shields return.
        if (owned != shownShields) SetGrouped(shieldTxt.Get(), owned);
        shownShields = owned;
        if (TempData::invincibilityCooldown > 0.0f) {
            // Only the fraction of the cooldown counts, which makes the shield blink twice a
            // second: at 2.8 it is shown, at 2.6 hidden, at 2.3 shown again.
            const float f = TempData::invincibilityCooldown - std::floor(TempData::invincibilityCooldown);
            SetShieldShown((f >= 0.25f && f <= 0.5f) || (f >= 0.75f && f < 1.0f));
        } else if (IsActive(shieldWindow)) {
            SetShieldShown(true);
        }
    } else {
        SetShieldShown(false);
    }
    if (score != shownScore) SetGrouped(scoreText.Get(), score);
    shownScore = score;
    if (ParticleSystem* stars = starBar.Get()) {
        // The isPlaying tests limit Play and Stop to the frames where the state has to change.
        if (TempData::coinSprintEnabled && !stars->isPlaying()) stars->Play();
        if (!TempData::coinSprintEnabled && stars->isPlaying()) stars->Stop();
    }

    const float magnet = BarValue(TempData::magnetTimeRemaining, TempData::magnetTotalTimeRemaining);
    const float jump = BarValue(TempData::doubleJumpTimeRemaining, TempData::doubleJumpTotalTimeRemaining);
    const float shield = BarValue(TempData::invincibilityTimeRemaining, ShieldBarSeconds);
    const float x2 = BarValue(TempData::scoreMultiplierTimeRemaining, TempData::scoreMultiplierTotalTimeRemaining);
    bars = {PowerBarInfo{PowerBar::PowerType::Magnet, magnet}, PowerBarInfo{PowerBar::PowerType::DoubleJump, jump},
            PowerBarInfo{PowerBar::PowerType::Shield, shield}, PowerBarInfo{PowerBar::PowerType::X2, x2}};
    // Each comparison adds 0 or 1, so jump with magnet qualifies, while magnet with shield does
    // not: the shield is left out of the sum.
    if ((jump > 0.0f) + (magnet > 0.0f) + (x2 > 0.0f) >= 2) Mission::AddProgressToMissions(MissionType::MultPowerUps, 2.0f);
    // Largest first; an insertion sort keeps ties in the order above and needs no storage.
    for (std::size_t i = 1; i < bars.size(); ++i)
        for (std::size_t j = i; j > 0 && bars[j].value > bars[j - 1].value; --j) std::swap(bars[j], bars[j - 1]);
    // After the sort powerBar1 gets the largest value, and expired power-ups, being 0, go to the
    // last bars.
    const std::array<PowerBar*, 4> shown = {powerBar1.Get(), powerBar2.Get(), powerBar3.Get(), powerBar4.Get()};
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i]) shown[i]->SetValues(bars[i].powerType, bars[i].value);

    // A message box that opens during the run also brings up the pause screen, subject to the
    // checks in PauseButtonOnClick.
    if (KVMsgBox::IsShowingDialog()) PauseButtonOnClick();
}

void REMenuPlay::PauseButtonOnClick() {
    RENMenuManager* menus = RENMenuManager::Manager.Get();
    // These checks belong here and not in the callers, because Frame calls this as well as the
    // button.
    if (!menus || TempData::gameState != GameState::Playing || menus->PetDead()) return;
    REIMenu::Hide();
    menus->DisplayPauseMenu();
}

void REMenuPlay::ShowPause() {
    if (!IsActive(pauseButton)) SetActive(pauseButton, true);
}

void REMenuPlay::HidePauseButton() { SetActive(pauseButton, false); }

void REMenuPlay::UpdateCoinDisplay() { SetGrouped(coinText.Get(), TempData::coinsCollectedOnRun); }

void REMenuPlay::UpdateMultiplier() {
    const int multiplier = TempData::ScoreMultiplier();
    // A multiplier of 1 changes nothing, so its label is hidden; 2 is written as "x2".
    if (multiplier <= 1) {
        SetActive(scoreMultiplierText, false);
        return;
    }
    SetActive(scoreMultiplierText, true);
    RichLabelExtension::SetQuarnText(scoreMultiplierText.Get(), "x" + NumberText::Format(multiplier, "N0"));
}

void REMenuPlay::StartResumeCountdown() {
    // Stopping the earlier countdown leaves only one that can set the game back to Playing.
    if (resumeRoutine) StopRoutine(resumeRoutine);
    resumeRoutine = StartRoutine(ResumeCountdown());
}

Routine REMenuPlay::ResumeCountdown() {
    HidePauseButton();
    SetActive(resumeCountdown, true);
    const std::array<const std::string*, 3> numbers = {&resumeCountdown3, &resumeCountdown2, &resumeCountdown1};
    // Step 0 shows the 3 and plays countdown sound 2, step 1 shows the 2 with sound 1, and step 2
    // shows the 1 with sound 0.
    for (int step = 0; step < 3; ++step) {
        countdownStep = 3 - step;
        if (Image* image = resumeCountdown.Get()) image->sprite = *numbers[static_cast<std::size_t>(step)];
        // The fade runs beside this loop, which waits for CountdownStepSeconds and not for the
        // fade to end.
        StartRoutine(FadeNumber());
        GameAudioController::PlayCountdown(2 - step);
        if (Image* image = resumeCountdown.Get()) KVUtility::TweenScaleEaseInOut(&image->gameObject(), 0.6f, Vector3::one(), 0.0f);
        co_await Seconds(CountdownStepSeconds);
    }
    countdownStep = 0;
    GameAudioController::PlayCountdownGo();
    SetActive(resumeCountdown, false);
    if (TempData::distanceThisRun >= PauseDistance) ShowPause();
    // The run is released only after the last number, and the audio that REMenuPause::Show paused
    // resumes in the same step.
    TempData::isPaused = false;
    TempData::gameState = GameState::Playing;
    if (GameAudioController* audio = GameAudioController::Instance.Get()) audio->PauseResumeAudio(false);
    if (RENMenuManager* menus = RENMenuManager::Manager.Get()) menus->PauseObstacleAudio(false);
    // Cleared last, so that StartResumeCountdown does not try to stop a routine that has ended.
    resumeRoutine = 0;
}

Routine REMenuPlay::FadeNumber() {
    Image* image = resumeCountdown.Get();
    if (!image) co_return;
    image->color.a = 1.0f;
    co_await Seconds(0.5f);
    while (image->color.a > 0.0f) {
        // A full fade takes 0.18 seconds: a 0.02 second frame removes about 0.11, so nine frames
        // or so. The lower limit of 0 ends the loop without a negative alpha.
        image->color.a = std::max(0.0f, image->color.a - TempData::deltaTime / 0.18f);
        co_await NextFrame{};
    }
    image->color.a = 0.0f;
}

void REMenuPlay::ShowGemPopUp() {
    if (gemPopUp) StopRoutine(gemPopUp);
    gemPopUp = StartRoutine(GemPopUp());
}

Routine REMenuPlay::GemPopUp() {
    GameObject* popUp = gemGainedPopUp.Get();
    if (!popUp) co_return;
    // A tween from an earlier pop-up can outlive its routine and would go on changing the scale
    // that is reset below.
    Tweens::Stop(popUp);
    popUp->SetActive(false);
    popUp->GetTransform().localScale = Vector3::zero();
    co_await Seconds(0.1f);
    popUp->SetActive(true);
    TweenArgs grow;
    grow.time = 1.4f;
    grow.easeType = Ease::EaseOutBack;
    grow.isLocal = true;
    Tweens::ScaleTo(popUp, Vector3(0.43f, 0.43f, 0.43f), grow);
    // Slightly longer than the 1.4 second growth, so the shrink does not start while the pop-up is
    // still growing.
    co_await Seconds(1.5f);
    TweenArgs shrink;
    shrink.time = 0.2f;
    shrink.isLocal = true;
    Tweens::ScaleTo(popUp, Vector3::zero(), shrink);
    // The handle is cleared while the 0.2 second shrink is still running; a pop-up requested in
    // that time depends on the Tweens::Stop above.
    gemPopUp = 0;
}

void REMenuPlay::ShowNotification(const std::string& title, const std::string& description, NotificationImage image) {
    QueueNotification(Notification{title, description, {}, {}, image});
}

void REMenuPlay::DisplayLetterNotification() {
    Notification letter{"Daily Word", {}, {}, {}, NotificationImage::Star};
    // Without a manager the banner is still queued, with both word texts empty.
    if (DailyTaskManager* words = DailyTaskManager::Manager.Get()) {
        letter.WordOfTheDayBlack = words->currentWord;
        letter.WordOfTheDayWhite = words->GetCurrentProgress();
    }
    QueueNotification(std::move(letter));
}

void REMenuPlay::QueueNotification(Notification notification) {
    notificationQueue.push_back(std::move(notification));
    // A run that is already showing a banner finds the new entry when it loops, so a second run
    // would only move the same banner twice.
    if (!currentlyShowingNotification) bannerRun = StartRoutine(BannerRun());
}

// Empties the queue in order of arrival, one banner at a time: fill the labels, slide down, wait,
// slide back, pause.
Routine REMenuPlay::BannerRun() {
    while (!notificationQueue.empty()) {
        GameObject* banner = NotificationObject.Get();
        const float y = banner ? banner->GetTransform().localPosition.y : 0.0f;
        GameAudioController::PlayMissionComplete();
        const Notification& next = notificationQueue.front();
        if (Label* l = notificationTitle.Get()) l->text = next.Title;
        if (Label* l = notificationDescription.Get()) l->text = next.Description;
        if (Label* l = wordBlack.Get()) l->text = next.WordOfTheDayBlack;
        if (Label* l = wordWhite.Get()) l->text = next.WordOfTheDayWhite;
        const auto index = static_cast<std::size_t>(next.NotifImage);
        if (Image* image = notificationImage.Get(); image && index < notificationSprite.size()) image->sprite = notificationSprite[index];
        // next refers into the queue, so its texts have to be copied out before this line and it
        // must not be used afterwards.
        notificationQueue.erase(notificationQueue.begin());
        // Worked out once for each banner and used for both slides, so the banner returns to y
        // even if the ad's height changes in between.
        float drop = BannerDrop;
        if (AdAdjuster* ads = adAdjuster.Get(); ads && AdAdjuster::GetBannerHeight()) drop += ads->PaddedBannerHeightBottom();
        StartRoutine(SlideBanner(y, y - drop));
        currentlyShowingNotification = true;
        // The slide runs alongside this wait, so its half second is part of BannerDownSeconds.
        co_await Seconds(BannerDownSeconds);
        StartRoutine(SlideBanner(y - drop, y));
        co_await Seconds(BannerGapSeconds);
        currentlyShowingNotification = false;
    }
    currentlyShowingNotification = false;
    bannerRun = 0;
}

Routine REMenuPlay::SlideBanner(float fromY, float toY) {
    float t = 0.0f;
    while (t < 1.0f) {
        // Two units a second make the slide last half a second: a 0.02 second frame adds 0.04. The
        // cap makes the last step land exactly on toY.
        t = std::min(1.0f, t + 2.0f * TempData::deltaTime);
        if (GameObject* banner = NotificationObject.Get()) {
            Vector3& at = banner->GetTransform().localPosition;
            at.y = Mathf::Lerp(fromY, toY, t);
        }
        co_await NextFrame{};
    }
}

void REMenuPlay::ShowPinataCollectedNotification() { StartRoutine(PinataCollected()); }

Routine REMenuPlay::PinataCollected() {
    const int owned = SaveData::Pinatas();
    for (std::size_t i = 0; i < pinatas.size(); ++i) {
        if (GameObject* holder = pinatas[i].Get()) {
            // owned already includes the new pinata, which stays hidden until the flying image
            // arrives. With 3 owned, entries 0 and 1 are shown and entry 2 waits.
            holder->SetActive(static_cast<int>(i) < owned - 1);
            if (ScaleBounce* bounce = holder->GetComponent<ScaleBounce>()) bounce->SetEnabled(false);
        }
    }
    Image* image = pinataTransform.Get();
    GameObject* window = pinataWindow.Get();
    if (!image || !window) co_return;
    GameObject& flying = image->gameObject();
    // Made transparent before it is activated, so it does not appear at full strength before the
    // fade.
    image->color = Color(1.0f, 1.0f, 1.0f, 0.0f);
    flying.GetTransform().localPosition = pinTransOrigPos;
    flying.SetActive(true);
    window->GetTransform().localPosition = windowOffScreenPos;
    window->SetActive(true);
    // The new pinata's place, kept between 0 and 3: owned 3 gives 2, while 0 gives 0 and 6 gives
    // 3.
    const std::size_t slot = static_cast<std::size_t>(std::clamp(owned - 1, 0, 3));
    // Stored before the first wait, so it is kept even if the scene does not play to its end.
    SaveData::SetCompletedPinataTutorialHalf(true);

    float t = 0.0f;
    while (t < 1.0f) {  // rises by 100 and fades in
        t = std::min(1.0f, t + 2.0f * TempData::deltaTime);
        flying.GetTransform().localPosition = pinTransOrigPos + Vector3(0.0f, 100.0f * t, 0.0f);
        image->color.a = t;
        co_await NextFrame{};
    }
    for (t = 0.0f; t < 1.0f;) {  // the window slides in
        t = std::min(1.0f, t + 2.0f * TempData::deltaTime);
        window->GetTransform().localPosition = Vector3::Lerp(windowOffScreenPos, windowOrigPos, t);
        co_await NextFrame{};
    }
    co_await Seconds(0.5f);
    // The window becomes the parent only for the flight; the last line gives the image back to
    // startParent, because pinTransOrigPos is a local position under that parent.
    flying.GetTransform().SetParent(&window->GetTransform(), true);
    const Vector3 from = flying.GetTransform().GetPosition();
    GameObject* target = pinataHolders[slot].Get();
    // Without a holder the image stays where it is and only shrinks.
    const Vector3 to = target ? target->GetTransform().GetPosition() : from;
    for (t = 0.0f; t < 1.0f;) {  // flies to its holder, shrinking from 3 to 1
        t = std::min(1.0f, t + 2.0f * TempData::deltaTime);
        flying.GetTransform().SetPosition(Vector3::Lerp(from, to, t));
        const float scale = Mathf::Lerp(3.0f, 1.0f, t);
        flying.GetTransform().localScale = Vector3(scale, scale, scale);
        co_await NextFrame{};
    }
    if (GameObject* sparks = holderSparks.Get()) {
        sparks->GetTransform().SetPosition(to);
        sparks->SetActive(true);
    }
    flying.SetActive(false);
    // The pinata in the slot takes over from the flying image and is the only one left bouncing,
    // as the others were switched off at the start.
    if (GameObject* pinata = pinatas[slot].Get()) {
        pinata->SetActive(true);
        if (ScaleBounce* bounce = pinata->GetComponent<ScaleBounce>()) bounce->SetEnabled(true);
    }
    co_await Seconds(2.0f);
    for (t = 0.0f; t < 1.0f;) {  // the window slides away
        t = std::min(1.0f, t + 2.0f * TempData::deltaTime);
        window->GetTransform().localPosition = Vector3::Lerp(windowOrigPos, windowOffScreenPos, t);
        co_await NextFrame{};
    }
    window->SetActive(false);
    if (GameObject* parent = startParent.Get()) flying.GetTransform().SetParent(&parent->GetTransform(), true);
}

std::string REMenuPlay::GradeText(float score, float maxScore) {
    // Written as a negated test so that NaN is caught along with zero and negative maximums,
    // before the division.
    if (!(maxScore > 0.0f)) return "0%";
    // Rounds down, so 2 of 3 gives "66%" and 199 of 200 gives "99%", not "100%".
    return std::to_string(static_cast<long long>(std::floor(score / maxScore * 100.0f))) + "%";
}

void REMenuPlay::ShowFinalGallowinScore() {
    Label* grade = txtObstacleGrade.Get();
    if (!grade) return;
    grade->text = GradeText(static_cast<float>(TempData::gallowinScore), static_cast<float>(TempData::gallowinMaxScore));
    // A label left at scale zero would stay invisible however its text is set.
    grade->gameObject().GetTransform().localScale = Vector3::one();
}
