/*
 * Runs the title screen. Show either begins the pretend loading or, once the process has spent it,
 * goes straight to placing the camera, and in both cases slides the bottom panel up from below. A
 * tap on play sweeps a curtain across and starts the run behind it, while the level-editor button
 * and the back button share one question whose Yes slides the panel out and leaves. The timed
 * steps are coroutines, which look scene objects up through their Ref again after a wait. SetUp
 * has to run before Show, because Show slides to the panel position recorded there.
 */
#include "editor/testplay/REMenuMain2.h"

#include <algorithm>
#include <utility>

#include "core/KVUtility.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "editor/testplay/RENMenuManager.h"
#include "engine/Mathf.h"
#include "engine/NumberText.h"
#include "services/KVMsgBox.h"

namespace {
void SetActive(const Ref<GameObject>& object, bool value) {
    if (GameObject* go = object.Get()) go->SetActive(value);
}
template <typename T>
void SetActive(const Ref<T>& component, bool value) {
    if (T* c = component.Get()) c->gameObject().SetActive(value);
}
}  // namespace

void REMenuMain2::SetUp() {
    if (wired) return;
    wired = true;
    // Read once, while the panel is at its laid-out place: Show and SlideOutRoutine both move it,
    // so a later reading could take a shifted position for home.
    if (GameObject* panel = bottomPanel.Get()) origBottomPanelPos = panel->GetTransform().localPosition;
    Ref<REMenuMain2> self(this);
    if (Button* b = playButton.Get()) b->onClick.Connect([self] {
        if (self) self->TapToPlayOnClick();
    });
    if (Button* b = settingsButton.Get()) b->onClick.Connect([self] {
        if (self) self->LevelEditorOnClick();
    });
}

void REMenuMain2::Show() {
    if (ShownMenuBefore) {
        SetActive(preloader, false);
        SetActive(loadingBar, false);
        SetActive(loadingText, false);
        StartCameraTransition();
    } else {
        SetActive(preloader, true);
        SetActive(loadingBar, true);
        SetActive(loadingText, true);
        SetActive(eventSystem, false);
        ShownMenuBefore = true;
        loading = true;
    }
    SetActive(houseCamera, true);
    REIMenu::Show();
    // PretendLoading loops only while IsPanelShowing holds, so it is started after the base Show.
    if (loading) StartRoutine(PretendLoading());
    StartRoutine(WatchStarburst());
    if (GameObject* panel = bottomPanel.Get()) {
        panel->GetTransform().localPosition = origBottomPanelPos + DownOffset;
        KVUtility::TweenPositionEaseInOut(panel, TweenPositionTime, origBottomPanelPos);
    }
    if (Label* best = highscoreText.Get())
        best->text = NumberText::Format(static_cast<long long>(SaveData::BestScore()), "N0");
    if (Button* play = playButton.Get()) {
        play->gameObject().SetActive(true);
        play->interactable = true;
    }
}

Routine REMenuMain2::PretendLoading() {
    float elapsed = 0.0f;
    // Hiding the panel ends the wait early, yet the steps after the loop still run, so the event
    // system comes back on either way. After 1.5 of the 6 seconds the bar stands at 0.25.
    while (IsPanelShowing() && elapsed < PretendLoadingSeconds) {
        elapsed += TempData::deltaTime;
        if (Slider* bar = loadingBar.Get()) bar->SetValueWithoutNotify(std::min(elapsed / PretendLoadingSeconds, 1.0f));
        co_await NextFrame{};
    }
    StartCameraTransition();
    SetActive(eventSystem, true);
    SetActive(preloader, false);
    SetActive(loadingBar, false);
    SetActive(loadingText, false);
    loading = false;
}

Routine REMenuMain2::WatchStarburst() {
    co_await Until([this] { return !IsPanelShowing(); });
    SetActive(starburst, false);
}

void REMenuMain2::StartCameraTransition() {
    if (RENMenuManager* menus = RENMenuManager::Manager.Get()) menus->ApplyInstantCameraTransform();
}

void REMenuMain2::Hide() {
    SetActive(houseCamera, false);
    REIMenu::Hide();
}

void REMenuMain2::TapToPlayOnClick() {
    // One curtain at a time: a second tap during the sweep would start a second run.
    if (!IsPanelShowing() || transitioningToGame) return;
    transitioningToGame = true;
    StartRoutine(Curtain());
}

Routine REMenuMain2::Curtain() {
    float t = 0.0f;
    bool started = false;
    SetActive(houseFrontTransition, true);
    while (true) {
        t += TempData::deltaTime / CurtainSeconds;
        const float x = Mathf::Lerp(houseFrontTransitionOrigPos.x, houseFrontTransitionEndPos.x, std::clamp(t, 0.0f, 1.0f));
        if (GameObject* curtain = houseFrontTransition.Get()) curtain->GetTransform().localPosition = Vector3(x, 0.0f, 0.0f);
        // The sweep runs from -1000 to 1000 in half a second, so x reaches 0 at t = 0.5. A long
        // frame may jump past the centre, hence >= and the started flag; even a frame that carries
        // t beyond 1 passes here before the loop ends.
        if (!started && x >= houseFrontTransitionCentrePos.x) {
            started = true;
            SetActive(houseCamera, false);
            if (RENMenuManager* menus = RENMenuManager::Manager.Get()) menus->PlayGame();
            transitioningToGame = false;
        }
        if (t >= 1.0f) break;
        co_await NextFrame{};
    }
    // Its end position leaves the curtain's edge on a 1080-wide canvas: out of the way until the next sweep.
    SetActive(houseFrontTransition, false);
}

void REMenuMain2::LevelEditorOnClick() { AskForEditor(false); }

void REMenuMain2::OnBackButtonPressed() { AskForEditor(true); }

// The back button passes true, so its Yes is dropped while a slide-out is running; the
// level-editor button passes false and skips that test.
void REMenuMain2::AskForEditor(bool checkSliding) {
    Ref<REMenuMain2> self(this);
    KVMsgBox::Show(QuestionTitle, LevelEditorQuestion, KVMsgBoxType::YesNo, [self, checkSliding](KVMsgBoxResponse answer) {
        if (!self || answer != KVMsgBoxResponse::Yes) return;
        if (checkSliding && self->animating) return;
        self->SlideOut([] {
            if (RENMenuManager* menus = RENMenuManager::Manager.Get()) menus->GoBackToLevelEditor();
        });
    });
}

void REMenuMain2::SlideOut(std::function<void()> finish) { StartRoutine(SlideOutRoutine(std::move(finish))); }

// finish is taken by value so that it lives in the coroutine through the wait.
Routine REMenuMain2::SlideOutRoutine(std::function<void()> finish) {
    animating = true;
    if (GameObject* panel = bottomPanel.Get()) KVUtility::TweenPositionEaseInOut(panel, TweenPositionTime, origBottomPanelPos + DownOffset);
    co_await Seconds(TweenPositionTime);
    if (finish) finish();
    animating = false;
}
