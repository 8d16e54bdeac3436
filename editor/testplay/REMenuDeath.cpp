/*
 * Presents the end of a run: the panels slide in, the score and coins count up, and three buttons
 * lead to a new run, the main menu or the level editor. SetUp must come before the first Show,
 * because it records the resting positions that Place measures from and connects the buttons. Show
 * only starts a routine, which passes through ShowNextFrame, SlideIn and, on the first viewing of
 * a run, Tally. The handle in showing lets a later Show or Hide stop that chain.
 */
#include "editor/testplay/REMenuDeath.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/KVUtility.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "editor/testplay/REMenuMain2.h"
#include "editor/testplay/REMenuTopBar.h"
#include "editor/testplay/RENMenuManager.h"
#include "editor/testplay/RichLabelExtension.h"
#include "engine/NumberText.h"
#include "frontend/GameAudioController.h"
#include "services/KVMsgBox.h"

namespace {
void SetText(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.Get()) l->text = text;
}
void SetActive(const Ref<Label>& label, bool value) {
    if (Label* l = label.Get()) l->gameObject().SetActive(value);
}
std::string N0(long long value) { return NumberText::Format(value, "N0"); }
}  // namespace

void REMenuDeath::SetUp() {
    // A second pass would connect each button twice and might record a panel's moved position as
    // its resting place.
    if (wired) return;
    wired = true;
    if (GameObject* upper = mainPanelParent.Get()) upperWindowOrigPos = upper->GetTransform().localPosition;
    if (GameObject* buttons = buttonPanel.Get()) buttonPanelOrigPos = buttons->GetTransform().localPosition;
    // The handlers hold a checked reference, so a button that outlives this screen does nothing.
    Ref<REMenuDeath> self(this);
    if (Button* b = playButton.Get()) b->onClick.Connect([self] {
        if (self) self->PlayButtonOnClick();
    });
    if (Button* b = homeButton.Get()) b->onClick.Connect([self] {
        if (self) self->HomeButtonOnClick();
    });
    if (Button* b = levelEditorButton.Get()) b->onClick.Connect([self] {
        if (self) self->LevelEditorOnClick();
    });
}

void REMenuDeath::Show() {
    tallyDone = false;
    // A show still in progress is stopped first, so that two routines never write the same labels.
    if (showing) StopRoutine(showing);
    showing = StartRoutine(ShowNextFrame());
}

void REMenuDeath::Hide() {
    if (showing) StopRoutine(showing);
    showing = 0;
    // Stopping the routine in mid-count skips its own call to end the tally sound, so it is ended
    // here.
    GameAudioController::StopScoreTally();
    REIMenu::Hide();
}

Routine REMenuDeath::ShowNextFrame() {
    co_await NextFrame{};
    REIMenu::Show();
    // The coins stay hidden while the score counts; Tally reveals them when their turn comes.
    SetActive(CoinsValue, false);
    // The multiplier is reset before the display is updated and the "x" text is built, so both
    // reflect the reset value.
    TempData::scoreMultiplierTimeRemaining = 0.0f;
    TempData::InnerScoreMultiplier = 1;
    if (RENMenuManager* menus = RENMenuManager::Manager.Get()) menus->UpdateMultiplyerDisplay();
    SetText(ScoreValue, "0");
    SetText(CoinsValue, "+0");
    RichLabelExtension::SetQuarnText(multiplierText.Get(), "x" + N0(TempData::ScoreMultiplier()));
    if (Button* play = playButton.Get()) {
        play->interactable = true;
        play->gameObject().SetActive(true);
    }
    if (REMenuTopBar* bar = topBar.Get())
        if (Button* close = bar->closeButton.Get()) close->gameObject().SetActive(true);
    SetActive(multiplierText, true);
    co_await SlideIn();
}

// Leaving slides each panel from where it is to its offset place; arriving first jumps there and
// then slides home. With a resting y of 100 and an offset of 800, arrival starts at 900 and ends
// at 100. Both places are computed from the recorded positions, so repeated slides do not drift.
void REMenuDeath::Place(bool away) {
    GameObject* upper = mainPanelParent.Get();
    GameObject* buttons = buttonPanel.Get();
    const Vector3 upperAway = upperWindowOrigPos + Vector3(0.0f, mainPanelYOffset, 0.0f);
    const Vector3 buttonsAway = buttonPanelOrigPos + Vector3(0.0f, buttonPanelYOffset, 0.0f);
    if (away) {
        if (upper) KVUtility::TweenPositionEaseInOut(upper, TweenPositionTime, upperAway);
        if (buttons) KVUtility::TweenPositionEaseInOut(buttons, TweenPositionTime, buttonsAway);
        return;
    }
    if (upper) {
        upper->GetTransform().localPosition = upperAway;
        KVUtility::TweenPositionEaseInOut(upper, TweenPositionTime, upperWindowOrigPos);
    }
    if (buttons) {
        buttons->GetTransform().localPosition = buttonsAway;
        KVUtility::TweenPositionEaseInOut(buttons, TweenPositionTime, buttonPanelOrigPos);
    }
}

Routine REMenuDeath::SlideIn() {
    animating = true;
    Place(false);
    animating = false;
    // Once a run's tally has been seen, the final figures are written at once instead of being
    // counted again.
    if (!TempData::hasSeenDeathScreenThisRun) {
        co_await Tally();
    } else {
        SetText(ScoreValue, N0(static_cast<long long>(TempData::scoreThisRun)));
        SetText(CoinsValue, "+" + N0(TempData::coinsCollectedOnRun));
        SetActive(ScoreValue, true);
        SetActive(CoinsValue, true);
        tallyDone = true;
    }
}

Routine REMenuDeath::Tally() {
    co_await Seconds(0.4f);
    const long long coins = std::max(0, TempData::coinsCollectedOnRun);
    // The run's coins are already in the save by now, so they are taken off for the start of the
    // count. With 1300 saved and 300 from the run, the total starts at 1000 and climbs back to
    // 1300.
    SetText(TotalCoins, N0(static_cast<long long>(SaveData::Coins()) - coins));
    co_await Seconds(1.0f);
    const long long score = static_cast<long long>(std::max(0.0f, TempData::scoreThisRun));
    long long shown = 0;
    GameAudioController::StopScoreTally();
    GameAudioController::PlayScoreTally();
    while (shown < score) {
        // A score of 1000 grows by about 30 in a 0.02 s frame, so the count takes about two thirds
        // of a second whatever the score. The minimum of 1 keeps the loop moving when the score is
        // small or the delta is zero.
        shown += std::max(1LL, static_cast<long long>(static_cast<double>(score) * TempData::deltaTime * 1.5));
        // This catches an overshoot and also jumps the last point, so 999 of 1000 is shown as
        // 1000.
        if (shown > score - 2) shown = score;
        SetText(ScoreValue, N0(shown));
        co_await NextFrame{};
    }
    GameAudioController::StopScoreTally();
    long long shownCoins = 0;
    SetActive(CoinsValue, true);
    GameAudioController::PlayScoreTally();
    // The coins step every second frame.
    while (shownCoins < coins) {
        // The step is sized from one frame's delta but taken every second frame, so coins count at
        // about half the score's pace. With 3 coins the product rounds down to 0 and the minimum
        // gives three steps of 1.
        shownCoins = std::min(coins, shownCoins + std::max(1LL, static_cast<long long>(TempData::deltaTime * 1.5 * static_cast<double>(coins))));
        SetText(CoinsValue, "+" + N0(shownCoins));
        SetText(TotalCoins, N0(static_cast<long long>(SaveData::Coins()) + shownCoins - coins));
        co_await NextFrame{};
        co_await NextFrame{};
    }
    GameAudioController::StopScoreTally();
    // Set only at the end, so a tally cut short by Hide is played again at the next Show.
    TempData::hasSeenDeathScreenThisRun = true;
    tallyDone = true;
    // The routine is about to end, so its handle is cleared and a later Show or Hide does not try
    // to stop it.
    showing = 0;
}

void REMenuDeath::SlideOut(std::function<void()> finish) { StartRoutine(SlideOutRoutine(std::move(finish))); }

Routine REMenuDeath::SlideOutRoutine(std::function<void()> finish) {
    GameAudioController::PlayMenuBack();
    animating = true;
    Place(true);
    // The wait matches the length of the tween, so the action runs once the panels have had time
    // to slide away.
    co_await Seconds(TweenPositionTime);
    if (finish) finish();
    animating = false;
}

void REMenuDeath::PlayButtonOnClick() {
    RENMenuManager* menus = RENMenuManager::Manager.Get();
    // Presses count only while this screen is on top of the stack, so one that arrives after it
    // has been popped cannot start a second run.
    if (!menus || menus->Top() != this) return;
    GameAudioController::PlayMenuBongoTry();
    TempData::ResetData();
    menus->EndGame();
    menus->PopMenu(true);
    // The new run starts last, after the old one has been ended and this screen popped.
    menus->PlayGame();
}

void REMenuDeath::HomeButtonOnClick() {
    RENMenuManager* menus = RENMenuManager::Manager.Get();
    if (!menus || menus->Top() != this) return;
    menus->EndGame();
    menus->ClearToMainMenu();
}

void REMenuDeath::LevelEditorOnClick() {
    Ref<REMenuDeath> self(this);
    KVMsgBox::Show(REMenuMain2::QuestionTitle, REMenuMain2::LevelEditorQuestion, KVMsgBoxType::YesNo,
                   [self](KVMsgBoxResponse answer) {
                       // The answer may come after the screen is gone, and any answer but Yes
                       // leaves the screen as it is.
                       if (!self || answer != KVMsgBoxResponse::Yes) return;
                       self->SlideOut([] {
                           if (RENMenuManager* menus = RENMenuManager::Manager.Get()) menus->GoBackToLevelEditor();
                       });
                   });
}

void REMenuDeath::ResetDeathTopBar() {
    // ResetTopBar does not touch the close button, so it is turned on here.
    if (REMenuTopBar* bar = topBar.Get())
        if (Button* close = bar->closeButton.Get()) close->gameObject().SetActive(true);
    ResetTopBar();
}
