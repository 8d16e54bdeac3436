/*
 * Runs the display shown during a run: score, coins, shields, power bars, head starts, first-run
 * hints, pinata and gem notices, the challenge and the dog-show tokens. FrameStep polls the run's
 * values in TempData and SaveData on each frame of an ordinary course, while coins, tokens,
 * multiplier and challenge are refreshed by calls to their own update methods. Longer sequences
 * are routines that look their objects up again after waits. SetUp must come first, since it
 * records the resting positions that the animations and Hide return to. The pause button is the
 * common end of several paths: Show, the countdown and the go hint all reach it through ShowPause.
 */
#include "screens/MenuPlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameState.h"
#include "core/KVUtility.h"
#include "core/RemoteConfigData.h"
#include "core/SaturatingInt.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "events/ChallengeManager.h"
#include "events/MenuGallowinTrophy.h"
#include "events/MenuMissions.h"
#include "events/Mission.h"
#include "events/SeasonalEventEffect.h"
#include "frontend/GameAudioController.h"
#include "frontend/NMenuManager.h"
#include "frontend/ScaleBounce.h"
#include "runner/CsDashmere.h"
#include "runner/GamePlayer.h"
#include "runner/KVTile.h"
#include "runner/stCell.h"
#include "screens/RunScreenParts.h"
#include "services/AnalyticsEvents.h"
#include "services/FirebaseManager.h"

using RunScreenParts::IsActive;
using RunScreenParts::SetActive;
using RunScreenParts::SetText;

namespace {

// Token thresholds of ranks 0 to 4, one row per show segment.
constexpr int GallowinThresholds[5][5] = {
    {0, 5, 10, 15, 20}, {0, 2, 4, 6, 8}, {0, 3, 6, 10, 14}, {0, 5, 10, 15, 21}, {0, 4, 6, 8, 10},
};

// Tested at each use and not stored, so a change of course takes effect at the next call.
bool OnCupCourse() { return TempData::currentSubTheme == enCellSubTheme::CupContest; }

// With no runner there is no pet to be dead.
bool PetDead() {
    GamePlayer* player = GamePlayer::Manager.Get();
    return player && player->currentPlayerState == PlayerState::Dead;
}

void LogPage(std::string_view page) {
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogPageView(std::string(page));
}

// The length is tested first, because the subtraction is unsigned and a text shorter than the tail
// would wrap round to a huge offset.
bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

void SetAlpha(Image* image, float alpha) {
    if (image) image->color.a = alpha;
}

// Reads the same coordinate that PlaceAnchored writes: the anchored position where there is a
// RectTransform, else local x and y. Use the two as a pair, since the two kinds of position are
// not interchangeable. A null object gives a default position.
Vector2 AnchoredOf(GameObject* go) {
    if (!go) return {};
    if (const RectTransform* rt = go->GetComponent<RectTransform>()) return rt->anchoredPosition();
    const Vector3 p = go->GetTransform().localPosition;
    return {p.x, p.y};
}

void PlaceAnchored(GameObject* go, Vector2 position) {
    if (!go) return;
    if (RectTransform* rt = go->GetComponent<RectTransform>()) {
        rt->SetAnchoredPosition(position);
    } else {
        go->GetTransform().localPosition = {position.x, position.y, 0.0f};
    }
}

}  // namespace

// Connects the buttons and records where things rest in the scene. The flag keeps a second call
// from doubling the handlers and from recording positions in the middle of an animation as the
// resting ones.
void MenuPlay::SetUp() {
    if (wired) return;
    wired = true;
    Ref<MenuPlay> self(this);
    auto wire = [](const Ref<Button>& button, auto action) {
        if (Button* b = button.Get()) b->onClick.Connect(action);
    };
    wire(pauseButton, [self] {
        if (self) self->PauseButtonOnClick();
    });
    wire(gallowinPauseButton, [self] {
        if (self) self->PauseButtonOnClick();
    });
    wire(SuperBoostButton, [self] {
        if (self) self->SuperBoostButtonOnClick();
    });
    wire(buyBoostButton, [self] {
        if (self) self->BuyBoost();
    });
    wire(closeBoostWindow, [self] {
        if (self) self->CloseBoostOnClick();
    });
    if (GameObject* panel = highscorePanel.Get()) origHighscorePanelPos = panel->GetTransform().localPosition;
    pinTransOrigPos = AnchoredOf(RunScreenParts::ObjectOf(pinataTransform.Get()));
    windowOrigPos = AnchoredOf(pinataWindow.Get());
    // The hiding place is 200 units to the right of the resting one. PinataAnim moves the window
    // between these two points.
    windowOffScreenPos = windowOrigPos + Vector2{200.0f, 0.0f};
    for (std::size_t i = 0; i < pinataHolders.size(); ++i) pinataHoldersOrigPos[i] = AnchoredOf(pinataHolders[i].Get());
    // The pinata image is moved under the window during its flight, so its first parent is kept to
    // hand it back afterwards.
    if (GameObject* image = RunScreenParts::ObjectOf(pinataTransform.Get())) startParent = image->GetParent();
}

// --- Menu operations ---------------------------------------------------------------------------

void MenuPlay::Show() {
    // A token flight still under way lands at once.
    if (SeasonalEventEffect* effect = SeasonalEventEffect::Instance.Get())
        if (!SeasonalEventEffect::isAnimationFinished) effect->TokenCollected();
    const bool tutorialDone = SaveData::CompletedTutorial();
    // Score and stamina stay hidden in the first run until the go hint has passed;
    // `pastGoTutorial` allows them before the save says that the tutorial is complete.
    SetActive(scorePanel, tutorialDone || pastGoTutorial);
    SetActive(staminaBarHolder, tutorialDone || pastGoTutorial);
    SetActive(pauseButton, false);
    IMenu::Show();
    LogPage(AnalyticsEvents::Pages::InGame);
    // The boost bar is cleared only when no head start is in use, so coming back from a pause
    // during a boost leaves it up.
    if (TempData::superBoostLevel == 0) {
        SetActive(boostBarWindow, false);
        SetActive(boostTxt, false);
    }
    // Head starts are offered in the first 30 units of a run. FrameStep takes the button away
    // later if none was used.
    SetActive(SuperBoostButton, tutorialDone && TempData::distanceThisRun <= 30);
    UpdateCoinDisplay();
    UpdateMultiplier();
    if ((tutorialDone || pastGoTutorial) && TempData::gameState == GameState::Playing) {
        // ShowPause returns early when the button is already active, so it is hidden here to let
        // the call below do its full work, including the change of the challenge display.
        SetActive(pauseButton, false);
        if (TempData::distanceThisRun >= 20) ShowPause();
    }
    if (OnCupCourse()) {
        SetActive(gallowinStartPanel, false);
        SetActive(Panel, false);
        UpdateGallowinTokens();
        SetActive(gallowinPanel, true);
        SetActive(gallowinHeaderPanel, true);
    }
    SetActive(resumeCountdown, false);
    SetActive(gallowinResumeCountdown, false);
}

// Puts the best-score panel back at rest, and stops its tween first, as a running tween would move
// it again after the reset. UpdateBestScore can then slide it in afresh when the screen returns.
void MenuPlay::Hide() {
    IMenu::Hide();
    SetActive(gallowinPanel, false);
    SetActive(highscorePanel, false);
    if (GameObject* panel = highscorePanel.Get()) {
        Tweens::Stop(panel);
        panel->GetTransform().localPosition = origHighscorePanelPos;
    }
}

// With the purchase window open, back closes that window; otherwise it acts as the pause button.
void MenuPlay::OnBackButtonPressed() {
    if (IsActive(buyBoostWindow)) {
        CloseBoostOnClick();
    } else {
        PauseButtonOnClick();
    }
}

void MenuPlay::PauseButtonOnClick() {
    if (PetDead() || TempData::gameState != GameState::Playing) return;
    // The purchase window's pause is its own; the pause screen opens over a running run only.
    if (TempData::isPaused) return;
    if (OnCupCourse()) SetActive(gallowinPanel, false);
    // The base class's Hide is called and not this class's own, so the best-score panel is not
    // reset just because the player pauses.
    IMenu::Hide();
    if (NMenuManager* menus = NMenuManager::Manager.Get()) menus->DisplayPauseMenu();
}

// Does nothing while the button is shown, so repeated calls are harmless. The button's first
// appearance is also the moment when the challenge's goal gives way to its progress.
void MenuPlay::ShowPause() {
    if (IsActive(pauseButton)) return;
    TransitionChallenge();
    SetActive(pauseButton, true);
}

void MenuPlay::HidePauseButton() { SetActive(pauseButton, false); }

void MenuPlay::ResetScore() {
    SetText(scoreText, "0");
    // Kept in step with the text, because FrameStep rewrites the label only when the whole score
    // differs from this value.
    shownScore = 0;
    // A new run: the best-score hide sequence may run once more.
    highscoreHideRoutine = 0;
}

// Writes the ordinary and the cup label alike, so whichever panel is visible is up to date and no
// course test is needed.
void MenuPlay::UpdateCoinDisplay() {
    const std::string coins = NumberText::Format(static_cast<long long>(TempData::coinsCollectedOnRun), "N0");
    SetText(coinText, coins);
    SetText(gallowinCoinsText, coins);
}

// A multiplier of 1 changes nothing and is hidden; at 3 the label reads x3.
void MenuPlay::UpdateMultiplier() {
    const int multiplier = TempData::ScoreMultiplier();
    const bool shown = multiplier > 1;
    SetActive(scoreMultiplierText, shown);
    if (shown) SetText(scoreMultiplierText, "x" + NumberText::Format(static_cast<long long>(multiplier), "N0"));
}

// Hides the stamina bar and greys the shield icon together, or brings both back. Only the icon's
// colour changes here; whether it is visible stays with UpdateShields.
void MenuPlay::SetBarActiveMinecart(bool isActive) {
    SetActive(staminaBarHolder, isActive);
    if (Image* icon = shields ? shields->GetComponent<Image>() : nullptr)
        icon->color = isActive ? Color::white() : Color(0.5f, 0.5f, 0.5f, 1.0f);
}

void MenuPlay::AnimatedShow() {
    auto slideIn = [](GameObject* go, Vector3 offset) {
        if (go) KVUtility::TweenPositionEaseInOutWithOffset(go, 1.0f, go->GetTransform().localPosition, offset, 0.0f, false, {});
    };
    slideIn(scorePanel.Get(), UpOffset);
    slideIn(RunScreenParts::ObjectOf(buyBoostButton.Get()), DownOffset);
    slideIn(RunScreenParts::ObjectOf(staminaBar.Get()), LeftOffset);
}

// Read once at the start of the countdown. The routine then holds on to that label, so the one it
// showed is also the one it hides.
Label* MenuPlay::CountdownText() const { return OnCupCourse() ? gallowinResumeCountdown.Get() : resumeCountdown.Get(); }

// Counts 3, 2, 1 at 0.7 s each and so resumes the run after about 2.1 s. Both buttons are hidden
// for that time and come back under the same distance limits as in Show: pause from 20, head start
// up to 30.
Routine MenuPlay::WaitForPauseResume() {
    SetActive(SuperBoostButton, false);
    SetActive(pauseButton, false);
    Ref<Label> text(CountdownText());
    SetActive(text, true);
    static constexpr const char* Numbers[] = {"3", "2", "1"};
    for (int i = 0; i < 3; ++i) {
        SetText(text, Numbers[i]);
        StartRoutine(FadeNumber(text.Get()));
        // The sound index runs down with the number: 2 for "3", 1 for "2" and 0 for "1".
        GameAudioController::PlayCountdown(2 - i);
        if (Label* l = text.Get()) KVUtility::TweenScaleEaseInOut(&l->gameObject(), 0.6f, Vector3::one(), 0.0f);
        co_await Seconds(0.7f);
    }
    GameAudioController::PlayCountdownGo();
    SetActive(text, false);
    if (TempData::distanceThisRun >= 20) ShowPause();
    // The runner lifts the pause when there is one. Without it the flag and the state are set
    // here, and the state only if it is Pause, so another state such as the end of a run is not
    // overwritten.
    if (CsDashmere* run = CsDashmere::Instance.Get()) {
        run->PauseResumeGame(false);
    } else {
        TempData::isPaused = false;
        if (TempData::gameState == GameState::Pause) TempData::gameState = GameState::Playing;
    }
    SetActive(SuperBoostButton, SaveData::CompletedTutorial() && TempData::distanceThisRun <= 30);
}

// Holds the number for 0.5 s and fades it over 0.18 s, about 0.68 s in all. This fits within the
// countdown's 0.7 s step, so the fade is over before the next number sets the label opaque again.
Routine MenuPlay::FadeNumber(Label* label) {
    Ref<Label> text(label);
    if (Label* l = text.Get()) l->color.a = 1.0f;
    co_await Seconds(0.5f);
    while (Label* l = text.Get()) {
        l->color.a -= TempData::deltaTime / 0.18f;
        if (l->color.a <= 0.0f) {
            l->color.a = 0.0f;
            co_return;
        }
        co_await NextFrame();
    }
}

// --- Frame step --------------------------------------------------------------------------------

void MenuPlay::Update() { FrameStep(); }

// Does nothing outside play or on the cup course, whose token display is refreshed through
// UpdateGallowinTokens. Labels and visibility are compared with what is shown before they are
// written, which keeps the work of an unchanged frame small.
void MenuPlay::FrameStep() {
    if (TempData::gameState != GameState::Playing || OnCupCourse()) return;
    if (IsActive(SuperBoostButton) && TempData::superBoostLevel == 0 && TempData::distanceThisRun >= 30)
        SetActive(SuperBoostButton, false);
    UpdateBestScore();
    UpdateShields();
    const long long score = static_cast<long long>(std::floor(TempData::scoreThisRun));
    // The score is compared as a whole number: going from 120.2 to 120.9 writes nothing, reaching
    // 121 does. The digits are formatted in a local buffer, so no string is built for them.
    if (score != shownScore) {
        shownScore = score;
        char digits[24];
        const int n = std::snprintf(digits, sizeof digits, "%lld", score);
        SetText(scoreText, std::string_view(digits, n > 0 ? static_cast<std::size_t>(n) : 0));
    }
    // Before a sprint the bar shows coins gathered towards it, and a zero target gives an empty
    // bar instead of a division by zero. During a sprint the next lines replace this with the time
    // left. The 2 added above and below keeps the bar from reaching empty: with 10 s in total it
    // shows 10/12 at 8 s left and 2/12 at none.
    coinValue = TempData::coinSprintValue != 0
                    ? static_cast<float>(TempData::coinSprint) / static_cast<float>(TempData::coinSprintValue)
                    : 0.0f;
    if (TempData::coinSprintEnabled)
        coinValue = (TempData::coinSprintTime + 2.0f) / (TempData::coinBoostTotalTimeRemaining + 2.0f);
    if (Slider* bar = staminaBar.Get()) bar->SetValueWithoutNotify(coinValue);
    if (IsActive(coinBoostTxt) != TempData::coinSprintEnabled) SetActive(coinBoostTxt, TempData::coinSprintEnabled);
    UpdatePowerBars();
    if (!SaveData::CompletedTutorial()) {
        TutorialHintStep();
    } else {
        EndOfTutorialStep();
    }
}

// Slides the panel in when the best score is less than 600 away, counts the gap down and sends the
// panel off once the best is passed. With a best of 5000 and the pinata tutorial done, it comes in
// just after 4400. With no best score yet it stays hidden, as the score is never below zero's
// mark.
void MenuPlay::UpdateBestScore() {
    GameObject* panel = highscorePanel.Get();
    if (!panel) return;
    const float score = TempData::scoreThisRun;
    const float best = SaveData::BestScore();
    if (!panel->activeSelf()) {
        if (SaveData::CompletedPinataTutorial() && score < best && best - score < 600.0f) {
            panel->SetActive(true);
            KVUtility::TweenPositionEaseInOut(panel, TweenPositionTime, origHighscorePanelPos + LeftHighScoreOffset);
        }
        return;
    }
    // The handle doubles as a once-per-run mark: it stays set after the routine has ended, and
    // ResetScore clears it for the next run. Without that test a new hide would start on each
    // frame above the best.
    if (score > best && highscoreHideRoutine == 0) highscoreHideRoutine = StartRoutine(AnimateHideHighscore());
    // Rounded down and held at zero once passed: a best of 5000 and a score of 4700.5 show 299.
    const int gap = score > best ? 0 : static_cast<int>(std::floor(best - score));
    if (gap != shownHighscoreGap) {
        shownHighscoreGap = gap;
        char digits[16];
        const int n = std::snprintf(digits, sizeof digits, "%d", gap);
        SetText(highscoreText, std::string_view(digits, n > 0 ? static_cast<std::size_t>(n) : 0));
    }
}

// Returns the panel to its resting place and hides it after the tween's time. The image stays a
// second longer than the panel, then goes too.
Routine MenuPlay::AnimateHideHighscore() {
    SetActive(highscoreImg, true);
    GameAudioController::PlayHighscoreSound();
    if (GameObject* panel = highscorePanel.Get()) KVUtility::TweenPositionEaseInOut(panel, TweenPositionTime, origHighscorePanelPos);
    co_await Seconds(waitForTweenTime.seconds);
    SetActive(highscorePanel, false);
    co_await Seconds(1.0f);
    SetActive(highscoreImg, false);
}

// Shows the shield count and makes it blink during the cooldown. At zero shields both icon and
// number are hidden whatever the cooldown. The text is rewritten only when the count changes.
void MenuPlay::UpdateShields() {
    const int count = SaveData::Shields();
    if (count < 1) {
        if (IsActive(shields)) SetActive(shields, false);
        if (IsActive(shieldTxt)) SetActive(shieldTxt, false);
        return;
    }
    if (count != cachedShields) {
        cachedShields = count;
        SetText(shieldTxt, std::to_string(count));
    }
    const float cooldown = TempData::invincibilityCooldown;
    bool shown;
    if (cooldown > 0.0f) {
        // The fraction of the second sets the blink: hidden below 0.25 and between 0.5 and 0.75,
        // shown otherwise, which makes two flashes a second. A cooldown of 1.6 gives 0.6 and is
        // hidden, 1.8 gives 0.8 and is shown.
        const float f = cooldown - std::floor(cooldown);
        shown = !(f < 0.25f || (f > 0.5f && f < 0.75f));
    } else if (IsActive(shieldWindow)) {
        shown = true;
    } else {
        return;  // kept as they are
    }
    if (IsActive(shields) != shown) SetActive(shields, shown);
    if (IsActive(shieldTxt) != shown) SetActive(shieldTxt, shown);
}

// Turns the time left of each power into a share, orders the shares and hands them to the bars.
// The array itself is reordered and keeps that order for the next frame, so entries must be found
// by their type and not by a fixed index.
void MenuPlay::UpdatePowerBars() {
    int active = 0;
    for (PowerBarInfo& info : values) {
        // Cleared first, so a power that has run out counts as zero and sorts below the running
        // ones.
        info.value = 0.0f;
        switch (info.powerType) {
            case PowerBar::PowerType::Magnet:
                if (TempData::magnetTimeRemaining > 0.0f) {
                    info.value = TempData::magnetTimeRemaining / TempData::magnetTotalTimeRemaining;
                    ++active;
                }
                break;
            case PowerBar::PowerType::Shield:
                if (TempData::invincibilityTimeRemaining > 0.0f) {
                    // The shield is measured against a fixed 30 s, not against a total of its own:
                    // 15 s left fill half the bar.
                    info.value = TempData::invincibilityTimeRemaining / 30.0f;
                    ++active;
                }
                break;
            case PowerBar::PowerType::DoubleJump:
                if (TempData::doubleJumpTimeRemaining > 0.0f) {
                    info.value = TempData::doubleJumpTimeRemaining / TempData::doubleJumpTotalTimeRemaining;
                    ++active;
                }
                break;
            case PowerBar::PowerType::X2:
                if (TempData::scoreMultiplierTimeRemaining > 0.0f) {
                    info.value = TempData::scoreMultiplierTimeRemaining / TempData::scoreMultiplierTotalTimeRemaining;
                    ++active;
                }
                break;
        }
    }
    if (active >= 2) Mission::AddProgressToMissions(MissionType::MultPowerUps, 2.0f);
    if (active >= 1) {
        // Insertion sort: stable, in place, no allocation.
        for (std::size_t i = 1; i < values.size(); ++i)
            for (std::size_t j = i; j > 0 && values[j].value < values[j - 1].value; --j) std::swap(values[j], values[j - 1]);
    }
    // The order is ascending, so reading from index 3 down puts the fullest power on the first
    // bar. With magnet at 0.5 and shield at 0.2 the array ends in 0.2, 0.5, and bar 0 shows the
    // magnet, bar 1 the shield. The index needs four values and no more than four bars.
    for (std::size_t bar = 0; bar < powerBars.size(); ++bar)
        if (PowerBar* p = powerBars[bar].Get()) p->SetValues(values[3 - bar].powerType, values[3 - bar].value);
}

// --- Head starts -------------------------------------------------------------------------------

void MenuPlay::SuperBoostButtonOnClick() {
    // Either uses a head start or, when none is left, opens the purchase window. Real time is used
    // for the tap guard, so it does not depend on the run's own clock. A negative `lastClick`
    // means that no head start has been used yet, and the guard then passes.
    const double now = Time::realtimeSinceStartupAsDouble();
    const bool guardPassed = lastClick < 0.0 || now - lastClick > TapGuardSeconds;
    // A boost already under way refuses another use. StartSuperBoost sets that flag 0.3 s later,
    // so in the gap further taps can raise the level, held apart by the tap guard.
    if (guardPassed && SaveData::SuperBoost() >= 1 && !TempData::isSuperBoosting) {
        lastClick = Time::realtimeSinceStartupAsDouble();
        GameAudioController::PlayHeadStart();
        SaveData::SetSuperBoost(SaveData::SuperBoost() - 1);
        if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance())
            firebase->LogEvent("ComsumableUsed", "Type", "SuperBoost");
        // The lifetime count saturates, so it stays at its maximum instead of turning negative. It
        // is raised before the award check, which reads the new total.
        SaveData::SetTotalHeadstartsUsed(SaturatingInt::Add(SaveData::TotalHeadstartsUsed(), 1));
        NMenuManager* menus = NMenuManager::Manager.Get();
        if (menus && menus->menuMissions)
            menus->menuMissions->awardPanel.CheckCompletion(Awards::HeadstartHero,
                                                            static_cast<float>(SaveData::TotalHeadstartsUsed()));
        TempData::superBoostLevel += 1;
        Mission::AddProgressToMissions(MissionType::PurchaseAndUseSuperBoost, 1.0f);
        SetActive(boostBarWindow, true);
        SetActive(boostTxt, true);
        // Done for the first level alone: one watcher serves the whole boost, and the lights are
        // cleared once so that later levels add to those already lit.
        if (TempData::superBoostLevel == 1) {
            StartRoutine(CheckToRemoveSuperBoost());
            for (Ref<Image>& light : boostArray)
                if (Image* l = light.Get()) l->color = Color(1.0f, 1.0f, 1.0f, 0.0f);
        }
        // Level 1 lights index 0, level 2 index 1. The range test keeps a level above the number
        // of lights from reaching past the array.
        const int lit = TempData::superBoostLevel - 1;
        if (lit >= 0 && lit < static_cast<int>(boostArray.size()))
            if (Image* l = boostArray[static_cast<std::size_t>(lit)].Get()) l->color = Color::white();
        // The button goes at level 3 or with the last head start used, so the purchase window is
        // not opened by another tap during this boost.
        if (TempData::superBoostLevel >= 3 || SaveData::SuperBoost() < 1) SetActive(SuperBoostButton, false);
        if (ParticleSystem* effect = smoke.Get()) effect->Play();
        StartRoutine(StartSuperBoost());
        return;
    }
    // The window pauses the run by the flag alone and leaves the state at Playing.
    // PauseButtonOnClick tests the flag for this reason, so the pause screen cannot open over the
    // window. The boost, magnet and shield sounds are stopped first, as they would otherwise play
    // on during the pause.
    if (guardPassed && SaveData::SuperBoost() <= 0 && !PetDead() && TempData::gameState == GameState::Playing) {
        GameAudioController::StopHeadStart();
        GameAudioController::StopMagnet();
        GameAudioController::StopShield();
        TempData::isPaused = true;
        SetText(totalCoinsText, std::to_string(SaveData::Coins()));
        SetText(boostAmountText, std::to_string(SaveData::SuperBoost()));
        SetActive(buyBoostWindow, true);
        StartRoutine(UpdateCoins());
    }
}

Routine MenuPlay::StartSuperBoost() {
    co_await Seconds(0.3f);
    TempData::isSuperBoosting = true;
}

// Waits half a second, longer than the 0.3 s before StartSuperBoost raises its flag, then keeps
// the bar up until 2.5 or less of the boost time remains. The button is hidden as well, so this
// boost cannot be extended after its bar is gone.
Routine MenuPlay::CheckToRemoveSuperBoost() {
    co_await Seconds(0.5f);
    while (TempData::superBoostTime > 2.5f) co_await NextFrame();
    SetActive(boostBarWindow, false);
    SetActive(boostTxt, false);
    SetActive(SuperBoostButton, false);
}

// Refreshes the balance twice a second while the window is open, so coins gained by another route
// appear too. It waits in real time because the run is paused, and ends by itself once the window
// closes.
Routine MenuPlay::UpdateCoins() {
    while (IsActive(buyBoostWindow)) {
        SetText(totalCoinsText, std::to_string(SaveData::Coins()));
        co_await RealSeconds(0.5f);
    }
}

// The head start is added only after the payment succeeds; a refused purchase leaves count and
// labels alone. The window stays open, so several can be bought in a row.
void MenuPlay::BuyBoost() {
    if (!SaveData::AttemptToPurchase(SuperBoostPrice, "SuperBoost", PurchaseType::Coins, true)) return;
    SaveData::SetSuperBoost(SaturatingInt::Add(SaveData::SuperBoost(), 1));
    SetText(totalCoinsText, std::to_string(SaveData::Coins()));
    SetText(boostAmountText, std::to_string(SaveData::SuperBoost()));
}

// Closing does not lift the pause itself: the resume countdown is requested, and the run goes on
// when that ends. UpdateCoins stops at its next look at the window.
void MenuPlay::CloseBoostOnClick() {
    SetActive(buyBoostWindow, false);
    SetActive(Panel, true);
    if (NMenuManager* menus = NMenuManager::Manager.Get()) menus->SetPlayResumeCountdown();
}

// --- First-run hints ---------------------------------------------------------------------------

void MenuPlay::TutorialHintStep() {
    // Picks a hint from the name of the tile under the pet, on each frame of the first run. While
    // the go image is up it keeps out, since it would otherwise hide the shared tutorial object in
    // the middle of that sequence. A cell without a tile counts as having an empty name and falls
    // through to the look-ahead below.
    const std::shared_ptr<stCell>& cell = TempData::playerCurrentCell;
    if (goTutorialActive || !cell) return;
    const std::string_view name = cell->TileDefinition ? std::string_view(cell->TileDefinition->name) : std::string_view();
    if (name.starts_with("Tutorial")) {
        if (!IsActive(tutorial)) SetActive(tutorial, true);
        // Hidden for every tutorial tile and shown again below for a double tap. Both happen
        // within one call, so TapAnimation sees only the final state.
        SetActive(tapClip, false);
        const float petZ = TempData::playerPosition.z;
        const float cellZ = cell->cellPosition.z;
        if (EndsWith(name, "Left")) {
            ShowTutArrow({0.0f, 0.0f, 90.0f});
        } else if (EndsWith(name, "Right")) {
            ShowTutArrow({0.0f, 0.0f, -90.0f});
        } else if (EndsWith(name, "JumpFromRamp")) {
            // The arrow waits until the pet is within 8 units of the cell's position: for a cell
            // at z 100, from just past 92.
            if (petZ > cellZ - 8.0f) {
                ShowTutArrow({0.0f, 0.0f, 0.0f});
            } else {
                SetActive(tutorial, false);
            }
        } else if (EndsWith(name, "Jump")) {
            // Here the hint depends on the player timer and not on distance, and appears once it
            // is past 0.35. The slide below uses the same scheme with 0.2.
            if (TempData::playerTimer > 0.35f) {
                ShowTutArrow({0.0f, 0.0f, 0.0f});
            } else {
                SetActive(tutorial, false);
            }
        } else if (EndsWith(name, "Slide")) {
            if (TempData::playerTimer > 0.2f) {
                ShowTutArrow({0.0f, 0.0f, 180.0f});
            } else {
                SetActive(tutorial, false);
            }
        } else if (EndsWith(name, "Coins")) {
            // The coin tile explains the stamina bar, so the dark background is made clear and the
            // bar is brought in.
            SetAlpha(tutorial.Get(), 0.0f);
            SetActive(shieldImage, false);
            SetActive(staminaBarHolder, true);
        } else if (EndsWith(name, "DoubleTap")) {
            const bool shown = !TempData::IsPc;
            SetActive(tapClip, shown);
            SetActive(shieldImage, shown);
            SetActive(shieldTxt, shown);
            SetActive(shields, shown);
            SetActive(shieldWindow, shown);
            // TapAnimation holds this flag while the clip is visible, so the background fade is
            // not started over on each frame of the hint.
            if (!tapAnimationPlaying) {
                SetBackgroundAlpha();
                StartRoutine(TapAnimation());
            }
        } else if (name.find("FreeMove fill") != std::string_view::npos) {
            SetActive(tutorial, false);
        } else {
            SetActive(tutorialArrowHolder, false);
        }
        return;
    }
    // Off the tutorial tiles, the third cell in the list is examined, so the landing hint can
    // appear before the pet gets there. It starts 42 units ahead: for a cell at z 100, just past
    // 58. Fewer than three cells count as no hint.
    CsDashmere* run = CsDashmere::Instance.Get();
    const std::shared_ptr<stCell> third = run && run->cells.size() >= 3 ? run->cells[2] : nullptr;
    const std::string_view thirdName =
        third && third->TileDefinition ? std::string_view(third->TileDefinition->name) : std::string_view();
    if (third && thirdName.starts_with("Tutorial") && EndsWith(thirdName, "LandAndSlide") &&
        TempData::playerPosition.z > third->cellPosition.z - 42.0f) {
        SetActive(tutorial, true);
        ShowTutArrow({0.0f, 0.0f, -90.0f});
    } else {
        SetActive(tutorial, false);
        SetActive(tutorialArrowHolder, false);
    }
}

// Counts down once after the tutorial is complete and then shows the remaining windows. The time
// stays at or below zero afterwards, so the first test ends later calls, and clearing the flag
// tells other readers that the ending is done.
void MenuPlay::EndOfTutorialStep() {
    if (!TempData::showEndTutorial || endTutorialTime <= 0.0f) return;
    endTutorialTime -= TempData::deltaTime;
    if (endTutorialTime > 0.0f) return;
    TempData::showEndTutorial = false;
    SetActive(tutorial, true);
    SetActive(eventWindow, true);
    SetActive(eventIcon, true);
    SetActive(tokenNumOnRun, true);
    SetActive(shieldWindow, true);
    // A course without the go hint's tile still ends on the go image, then the score and pause.
    if (!pastGoTutorial) GoTutorial();
}

void MenuPlay::ShowTutArrow(Vector3 eulerDegrees) {
    GameObject* holder = tutorialArrowHolder.Get();
    // Called on each frame of a hint, so it must return when the arrow is already up. Going on
    // would restart the background's 2 s wait each time, and the background would never darken. It
    // also means that a new direction takes effect only after the holder has been hidden.
    if (!holder || holder->activeSelf()) return;
    holder->SetActive(true);
    holder->GetTransform().SetLocalEulerAngles(eulerDegrees);
    if (GameObject* hand = tutorialHand.Get()) hand->GetTransform().SetLocalEulerAngles(Vector3::zero());
    // On PC the given direction is replaced by a quarter turn about the y axis.
    if (TempData::IsPc) holder->GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    SetBackgroundAlpha();
}

// Stops the previous fade before starting another, so two routines never raise the same alpha
// together.
void MenuPlay::SetBackgroundAlpha() {
    if (IEnumAlphaBackground != 0) StopRoutine(IEnumAlphaBackground);
    IEnumAlphaBackground = StartRoutine(AlphaBackground());
}

// Keeps the background clear for 2 s, then darkens it at 5 per second, which takes about 0.14 s to
// reach 0.7. The last step may overshoot, so the value is set to exactly 0.7 at the end.
Routine MenuPlay::AlphaBackground() {
    SetAlpha(tutorial.Get(), 0.0f);
    co_await Seconds(2.0f);
    while (Image* image = tutorial.Get()) {
        if (image->color.a >= 0.7f) break;
        image->color.a += TempData::deltaTime * 5.0f;
        co_await NextFrame();
    }
    SetAlpha(tutorial.Get(), 0.7f);
}

Routine MenuPlay::TapAnimation() {
    tapAnimationPlaying = true;
    while (IsActive(tapClip)) co_await NextFrame();
    tapAnimationPlaying = false;
}

void MenuPlay::GoTutorial() { StartRoutine(GoTutorialSequence()); }

// Shows the go image for 1.5 s after a pause of half a second, then opens the normal display. The
// running fade is stopped first, as it would darken the background behind the go image.
Routine MenuPlay::GoTutorialSequence() {
    co_await Seconds(0.5f);
    if (IEnumAlphaBackground != 0) StopRoutine(IEnumAlphaBackground);
    IEnumAlphaBackground = 0;
    SetAlpha(tutorial.Get(), 0.0f);
    // The component is switched off and not the object, so the go image can be shown with the
    // tutorial object active but without its background.
    if (Image* image = tutorial.Get()) image->SetEnabled(false);
    goTutorialActive = true;
    SetActive(tutorial, true);
    SetActive(goImgTutorial, true);
    co_await Seconds(1.5f);
    SetAlpha(tutorial.Get(), 0.0f);
    goTutorialActive = false;
    if (Image* image = tutorial.Get()) image->SetEnabled(true);
    // From here on Show brings in the score and stamina too, even though the save may not yet
    // record the tutorial as complete.
    pastGoTutorial = true;
    SetActive(goImgTutorial, false);
    SetActive(scorePanel, true);
    SetActive(shieldTxt, false);
    SetActive(shieldWindow, false);
    ShowPause();
}

// --- Pinata and gem notices --------------------------------------------------------------------

void MenuPlay::ShowPinataCollectedNotification() {
    // Lights the slots of the pinatas held before and leaves the new one to the animation. With
    // three held, slots 0 and 1 are lit and PinataAnim gets slot 2. Bounces are switched off, so
    // that only the new arrival moves.
    const int held = SaveData::Pinatas();
    for (std::size_t i = 0; i < pinatas.size(); ++i) {
        SetActive(pinatas[i], static_cast<int>(i) < held - 1);
        if (ScaleBounce* bounce = pinatas[i] ? pinatas[i]->GetComponent<ScaleBounce>() : nullptr) bounce->SetEnabled(false);
    }
    if (Image* image = pinataTransform.Get()) {
        image->color = Color(1.0f, 1.0f, 1.0f, 0.0f);
        // Position, size and transparency are set before the image is activated, so nothing left
        // from the last flight is seen.
        PlaceAnchored(&image->gameObject(), pinTransOrigPos);
        image->gameObject().GetTransform().localScale = {3.0f, 3.0f, 3.0f};
        image->gameObject().SetActive(true);
    }
    PlaceAnchored(pinataWindow.Get(), windowOffScreenPos);
    SetActive(pinataWindow, true);
    StartRoutine(PinataAnim(held - 1));
}

Routine MenuPlay::PinataAnim(int toWhichSlot) {
    // Each phase advances t by twice the frame time and ends on the first frame that finds t at 1.
    SaveData::SetCompletedPinataTutorialHalf(true);
    // The clamp keeps the index within the four slots: none held gives -1 and uses slot 0, and
    // with more than four held the last slot is used again.
    const std::size_t slot = static_cast<std::size_t>(std::clamp(toWhichSlot, 0, 3));
    Ref<GameObject> flying(RunScreenParts::ObjectOf(pinataTransform.Get()));
    // The image rises 100 units and fades in over half a second; at t 0.5 it stands 50 higher and
    // half visible.
    for (float t = 0.0f; t < 1.0f; t += TempData::deltaTime * 2.0f) {
        const float c = std::clamp(t, 0.0f, 1.0f);
        PlaceAnchored(flying.Get(), pinTransOrigPos + Vector2{0.0f, 100.0f * c});
        SetAlpha(pinataTransform.Get(), c);
        co_await NextFrame();
    }
    for (float t = 0.0f; t < 1.0f; t += TempData::deltaTime * 2.0f) {
        PlaceAnchored(pinataWindow.Get(), windowOffScreenPos + (windowOrigPos - windowOffScreenPos) * t);
        co_await NextFrame();
    }
    co_await Seconds(0.5f);
    Vector2 from;
    if (GameObject* go = flying.Get()) {
        // Moved under the window so that it shares the slots' coordinates. The start point is read
        // after the move, because the anchored position is relative to the parent and changes with
        // it.
        if (GameObject* window = pinataWindow.Get()) go->SetParent(window, true);
        from = AnchoredOf(go);
    }
    const Vector2 to = pinataHoldersOrigPos[slot];
    for (float t = 0.0f; t < 1.0f; t += TempData::deltaTime * 2.0f) {
        const float c = std::clamp(t, 0.0f, 1.0f);
        if (GameObject* go = flying.Get()) {
            PlaceAnchored(go, from + (to - from) * c);
            // Shrinks from 3 to 1 along the way; halfway it is at 2.
            const float size = 3.0f + (1.0f - 3.0f) * c;
            go->GetTransform().localScale = {size, size, 0.0f};
        }
        co_await NextFrame();
    }
    // The flying image is swapped for the slot's own picture at the landing point, with the sparks
    // over the change. From then on the picture belongs to the window and slides out with it.
    PlaceAnchored(holderSparks.Get(), to);
    SetActive(holderSparks, true);
    SetActive(flying, false);
    SetActive(pinatas[slot], true);
    if (ScaleBounce* bounce = pinatas[slot] ? pinatas[slot]->GetComponent<ScaleBounce>() : nullptr) bounce->SetEnabled(true);
    co_await Seconds(2.0f);
    for (float t = 0.0f; t < 1.0f; t += TempData::deltaTime * 2.0f) {
        PlaceAnchored(pinataWindow.Get(), windowOrigPos + (windowOffScreenPos - windowOrigPos) * t);
        co_await NextFrame();
    }
    SetActive(pinataWindow, false);
    // Handed back to its first parent, since `pinTransOrigPos` was measured there and would mean
    // another place under the window.
    if (GameObject* go = flying.Get(); go && startParent) go->SetParent(startParent, true);
}

// Stops a notice that is still running and starts over, so two gems in quick succession do not
// have two routines scaling the same object.
void MenuPlay::ShowGemPopUp() {
    if (gemPopUp != 0) StopRoutine(gemPopUp);
    gemPopUp = StartRoutine(GemPopUpAnimation());
}

Routine MenuPlay::GemPopUpAnimation() {
    Ref<GameObject> popUp = gemGainedPopUp;
    if (GameObject* go = popUp.Get()) {
        // Stopping the routine does not end a tween it has started, so that is stopped here before
        // the scale goes to zero.
        Tweens::Stop(go);
        go->SetActive(false);
        go->GetTransform().localScale = Vector3::zero();
    }
    co_await Seconds(0.1f);
    if (GameObject* go = popUp.Get()) {
        go->SetActive(true);
        TweenArgs grow;
        grow.time = 1.4f;
        grow.easeType = Ease::EaseOutBack;
        grow.isLocal = true;
        Tweens::ScaleTo(go, {0.43f, 0.43f, 0.43f}, grow);
    }
    // The grow takes 1.4 s, so it is finished before the shrink begins at 1.5 s and the two tweens
    // do not overlap.
    co_await Seconds(1.5f);
    if (GameObject* go = popUp.Get()) {
        TweenArgs shrink;
        shrink.time = 0.2f;
        shrink.easeType = Ease::Linear;
        shrink.isLocal = true;
        Tweens::ScaleTo(go, Vector3::zero(), shrink);
    }
}

// --- Run challenge and dog show ----------------------------------------------------------------

bool MenuPlay::ChallengesShown() const {
    return SaveData::CompletedPettingTutorial() && RemoteConfigData::UseChallenges() && !OnCupCourse();
}

// The panels slide in for every run, so that call stands before the tests; the challenge banner
// follows only where challenges are in use. A type without a case leaves the title and text as
// they were.
void MenuPlay::StartChallenge() {
    AnimatedShow();
    if (!ChallengesShown()) return;
    const ChallengeManager* manager = ChallengeManager::instance.Get();
    if (!manager) return;
    SetActive(challengeHolder, true);
    SetActive(challengeProgresseHolder, false);
    const ChallengeManager::Challenge& c = manager->currentChallenge;
    const std::string goal = std::to_string(c.goal);
    switch (c.type) {
        case ChallengeType::CollectPowerups:
            SetText(initialChallengeTitle, "Collect");
            SetText(initialChallengeText, "<sprite=0> " + goal + " Powerups");
            break;
        case ChallengeType::Distance:
            SetText(initialChallengeTitle, "Run");
            SetText(initialChallengeText, "<sprite=1> " + goal + "m");
            break;
        case ChallengeType::CollectCoins:
            SetText(initialChallengeTitle, "Collect");
            SetText(initialChallengeText, "<sprite=2> " + goal);
            break;
        case ChallengeType::JumpObstacles:
            SetText(initialChallengeTitle, "Jump Over");
            SetText(initialChallengeText, "<sprite=3> " + goal + " Obstacles");
            break;
        case ChallengeType::DuckObstacles:
            SetText(initialChallengeTitle, "Duck Under");
            SetText(initialChallengeText, "<sprite=4> " + goal + " Obstacles");
            break;
        default: break;
    }
}

// Swaps the goal banner for the progress display once. Later calls find the progress display
// active and return.
void MenuPlay::TransitionChallenge() {
    if (!ChallengesShown() || IsActive(challengeProgresseHolder)) return;
    SetActive(challengeProgresseHolder, true);
    SetActive(challengeHolder, false);
}

// Stops once the challenge is marked complete, so the last text remains. Below the goal the line
// starts with sprite 5, from the goal on with sprite 6: 3 of 10 reads as sprite 5 and 3/10.
void MenuPlay::UpdateChallenge() {
    if (TempData::hasCompletedChallenge || !SaveData::CompletedPettingTutorial() || OnCupCourse()) return;
    const ChallengeManager* manager = ChallengeManager::instance.Get();
    if (!manager) return;
    const ChallengeManager::Challenge& c = manager->currentChallenge;
    SetText(challengeText, std::string(c.progress >= c.goal ? "<sprite=6> " : "<sprite=5> ") + std::to_string(c.progress) +
                               "/" + std::to_string(c.goal));
}

// Slides in the start panel with the show's name and target, pauses the run, slides the panel out
// and leaves the restart to the countdown.
Routine MenuPlay::GallowinIntro() {
    Log::Debug("MenuPlay: dog-show cup intro");
    SetActive(gallowinStartPanel, true);
    SetActive(gallowinHeaderPanel, false);
    if (GameObject* start = gallowinStartPanel.Get())
        KVUtility::TweenPositionEaseInOutWithOffset(start, 1.0f, start->GetTransform().localPosition, LeftOffset, 0.2f, false, {});
    NMenuManager* menus = NMenuManager::Manager.Get();
    if (const MenuGallowinTrophy* cabinet = menus ? menus->menuGallowinTrophy.Get() : nullptr)
        SetText(gallowinTitle, cabinet->GetTrophyName());
    // The segment is clamped to the table's five rows. The last threshold of the row is shown as
    // the target, so segment 1 asks for 8 tokens.
    const int segment = std::clamp(TempData::currGallowinSeg, 0, 4);
    SetText(gallowinStartTokens, std::to_string(GallowinThresholds[segment][4]));
    co_await Seconds(0.5f);
    co_await Seconds(0.05f);
    // The countdown started below lifts this pause again, so the routine must reach that point or
    // the run stays paused.
    TempData::isPaused = true;
    co_await Seconds(1.0f);
    if (GameObject* start = gallowinStartPanel.Get()) {
        Ref<GameObject> panel(start);
        KVUtility::TweenPositionEaseInOutWithOffset(start, 0.5f, start->GetTransform().localPosition, RightOffset, 0.0f, true,
                                                    [panel] {
                                                        if (GameObject* p = panel.Get()) p->SetActive(false);
                                                    });
    }
    co_await Seconds(0.2f);
    StartRoutine(WaitForPauseResume());
    // The countdown takes about 2.1 s, so the header returns shortly after the run is moving
    // again.
    co_await Seconds(2.5f);
    SetActive(gallowinHeaderPanel, true);
}

// Takes the highest rank whose threshold is reached, which relies on each row rising from left to
// right. Segment 3 with 12 tokens passes 0, 5 and 10 but not 15, so the rank is 2. Each row starts
// at 0, so rank 0 needs no tokens, and segments outside the table use the nearest row.
int MenuPlay::GallowinRank(int segment, int tokens) {
    const int row = std::clamp(segment, 0, 4);
    int rank = 0;
    for (int i = 0; i < 5; ++i)
        if (tokens >= GallowinThresholds[row][i]) rank = i;
    return rank;
}

// Refreshes the token text and bar and works out the rank afresh from the count, so it can be
// called at any time. A target of zero leaves the bar empty instead of dividing by zero.
void MenuPlay::UpdateGallowinTokens() {
    const int tokens = TempData::currGallowinTokens;
    const int needed = TempData::maxGallowinTokens;
    SetText(gallowinTokensText, std::to_string(tokens) + "/" + std::to_string(needed));
    if (Slider* bar = gallowinTokenBar.Get())
        bar->SetValueWithoutNotify(needed > 0 ? static_cast<float>(tokens) / static_cast<float>(needed) : 0.0f);
    const int rank = GallowinRank(TempData::currGallowinSeg, tokens);
    if (Image* icon = gallowinTrophyIcon.Get()) {
        // Rank 0 shows its trophy faintly at 0.37 opacity, higher ranks in full. The rank also
        // picks the sprite, so the sprite array needs an entry for each of the ranks 0 to 4.
        icon->color = rank == 0 ? Color(1.0f, 1.0f, 1.0f, 0.37f) : Color::white();
        icon->sprite = gallowinTrophySprites[static_cast<std::size_t>(rank)];
    }
    // Stored whatever the sprites: identical or missing sprites must not hide a new rank.
    TempData::currentGallowinRank = rank;
}
