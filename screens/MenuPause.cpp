/*
 * Runs the pause screen of a run: Show stops the run, saves and fills in either the missions and
 * daily word or the cup course's token panel. A button that leaves the screen first takes the menu
 * manager's navigation latch through NavigationCheck, then slides the panel out with AnimatedHide,
 * which carries the next action as its callback. Quitting puts a yes/no question in between, and
 * its answer arrives in RespondToMsgBox. SetUp has to run before the buttons respond.
 */
#include "screens/MenuPause.h"

#include <string>

#include "core/GameConstants.h"
#include "core/KVUtility.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Localization.h"
#include "engine/Slider.h"
#include "events/DailyTaskManager.h"
#include "events/MissionPanel.h"
#include "frontend/GameAudioController.h"
#include "frontend/NMenuManager.h"
#include "runner/CsDashmere.h"
#include "runner/GamePlayer.h"
#include "runner/PlayerCollisions.h"
#include "screens/RunScreenParts.h"
#include "services/AnalyticsEvents.h"
#include "services/FirebaseManager.h"
#include "services/KVMsgBox.h"

using RunScreenParts::SetActive;
using RunScreenParts::SetText;

namespace {
bool OnCupCourse() { return TempData::currentSubTheme == enCellSubTheme::CupContest; }
}  // namespace

// The flag makes a repeated call harmless; without it each press would run its handler twice, and
// the second run would find the latch taken. The handlers hold a checked reference, so a press
// after the screen is destroyed does nothing.
void MenuPause::SetUp() {
    if (wired) return;
    wired = true;
    Ref<MenuPause> self(this);
    if (Button* b = resumeButton.Get()) b->onClick.Connect([self] {
        if (self) self->OnBackButtonPressed();
    });
    if (Button* b = homeButton.Get()) b->onClick.Connect([self] {
        if (self) self->MainMenuButtonOnClick();
    });
    if (Button* b = settingsButton.Get()) b->onClick.Connect([self] {
        if (self) self->SettingsButtonOnClick();
    });
}

// Tests and takes the latch in one call, so of two quick presses the first wins and the second
// gets false. A caller that gets true must go on to leave the screen or give the latch back.
// Without a menu manager the answer is false and navigation is refused.
bool MenuPause::NavigationCheck() {
    NMenuManager* menus = NMenuManager::Manager.Get();
    if (!menus || !menus->canNavigate) return false;
    menus->canNavigate = false;
    return true;
}

void MenuPause::Show() {
    IMenu::Show();
    // The runner does the pausing when there is one; otherwise the flag alone is set, so code that
    // reads it still sees a pause.
    if (CsDashmere* run = CsDashmere::Instance.Get()) {
        run->PauseResumeGame(true);
    } else {
        TempData::isPaused = true;
    }
    SaveData::SaveAll();
    // Quitting to the house is not offered until the tutorial is complete.
    SetActive(homeButton, SaveData::CompletedTutorial());
    if (GameObject* panel = mainPanel.Get())
        KVUtility::TweenPositionEaseInOutWithOffset(panel, TweenPositionTime, panel->GetTransform().localPosition, RightOffset,
                                                    0.0f, false, {});
    if (OnCupCourse()) {
        const int tokens = TempData::currGallowinTokens;
        // A target of zero would divide by zero, so the bar is then left empty. With 5 of 20
        // tokens the text is 5/20 and the bar stands at 0.25.
        const int needed = TempData::maxGallowinTokens;
        SetText(gallowinTokensText, std::to_string(tokens) + "/" + std::to_string(needed));
        if (Slider* bar = gallowinTokenBar.Get())
            bar->SetValueWithoutNotify(needed > 0 ? static_cast<float>(tokens) / static_cast<float>(needed) : 0.0f);
        SetActive(mainPanel, false);
        SetActive(gallowinPanel, true);
    } else {
        SetActive(mainPanel, true);
        SetActive(gallowinPanel, false);
        if (MissionPanel* missions = missionPanel.Get()) missions->Show();
        DailyTaskManager* words = DailyTaskManager::Manager.Get();
        // The two labels carry the whole word behind and the progress in front. With no word
        // available, or no task manager, the completed mark takes their place.
        if (words && words->WordAvailable()) {
            SetActive(wordComplete, false);
            SetActive(wordBack, true);
            SetActive(wordFront, true);
            SetText(wordBack, words->currentWord);
            SetText(wordFront, words->GetCurrentProgress());
        } else {
            SetActive(wordComplete, true);
            SetActive(wordBack, false);
            SetActive(wordFront, false);
        }
    }
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance())
        firebase->LogPageView(std::string(AnalyticsEvents::Pages::Pause));
}

// `finish` runs in both cases, but at different times: at once on the cup course or without a
// panel, otherwise it is handed to the slide. Callers must therefore not rely on it having run
// when this returns.
void MenuPause::AnimatedHide(std::function<void()> finish) {
    GameAudioController::PlayMenuBack();
    GameObject* panel = mainPanel.Get();
    if (OnCupCourse() || !panel) {
        if (finish) finish();
        return;
    }
    KVUtility::TweenPositionEaseInOutWithOffset(panel, TweenPositionTime, panel->GetTransform().localPosition, RightOffset, 0.0f,
                                                true, std::move(finish));
}

void MenuPause::OnBackButtonPressed() {
    if (NavigationCheck()) AnimatedHide(ReturnToRun);
}

// Static and free of captures, so it can run as the slide's callback without the pause screen
// itself. The menu is popped before the countdown is requested, so the countdown does not begin
// under the pause screen.
void MenuPause::ReturnToRun() {
    NMenuManager* menus = NMenuManager::Manager.Get();
    if (!menus) return;
    menus->PopMenu(true);
    menus->SetPlayResumeCountdown();
}

// The settings open over a pause that is still in force: this path neither pops the pause screen
// nor resumes the run.
void MenuPause::SettingsButtonOnClick() {
    if (!NavigationCheck()) return;
    AnimatedHide([] {
        if (NMenuManager* menus = NMenuManager::Manager.Get()) menus->DisplaySettingsMenu();
    });
}

void MenuPause::MainMenuButtonOnClick() {
    // The tutorial test comes first, so a refused press never keeps the latch.
    if (!SaveData::CompletedPettingTutorial() || !NavigationCheck()) return;
    // The question stays open for as long as the player likes, so the answer goes through a
    // checked reference. The latch is held meanwhile, which keeps the other buttons from
    // navigating behind the box.
    Ref<MenuPause> self(this);
    KVMsgBox::Show("", Localization::Get(GameConstants::LocalizationKeys::returnToTitle), KVMsgBoxType::YesNo,
                   [self](KVMsgBoxResponse response) {
                       if (self) self->RespondToMsgBox(response);
                   });
}

void MenuPause::RespondToMsgBox(KVMsgBoxResponse response) {
    NMenuManager* menus = NMenuManager::Manager.Get();
    if (response != KVMsgBoxResponse::Yes) {
        // Gives back the latch taken when the question was opened; without this, resume, settings
        // and home would all stay dead after a no.
        if (menus) menus->canNavigate = true;
        return;
    }
    // The main panel is hidden on the cup course, so there is nothing to slide: the menu is popped
    // and the show ended directly, not through a forced death.
    if (OnCupCourse()) {
        if (menus) menus->PopMenu(false);
        if (GamePlayer* player = GamePlayer::Manager.Get()) player->EndGallowin();
        return;
    }
    AnimatedHide(EndRun);
}

// Ends an ordinary run by forcing the pet's death. The camera is switched and the pause screen
// popped first, so both are done before the death takes effect.
void MenuPause::EndRun() {
    if (CsDashmere* run = CsDashmere::Instance.Get()) run->ShowPetCareCamera();
    if (NMenuManager* menus = NMenuManager::Manager.Get()) menus->PopMenu(false);
    if (GamePlayer* player = GamePlayer::Manager.Get()) player->collisions->ForceDeath(true);
}
