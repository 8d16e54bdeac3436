/*
 * Runs a three-tab screen on which, once a slide has ended, only the current tab's group is
 * visible and takes touches. SetUp must come first: it prepares the award rows, binds the buttons
 * and gives openTab its first value. Each button ends in MovePanel, which slides the new group in
 * and the old one out, then records the change in openTab and currentTab. Show goes by currentTab,
 * which can be set from outside between visits, and brings openTab back into line with it.
 */
#include "events/MenuMissions.h"

#include "core/KVUtility.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Scrollbar.h"
#include "events/DailyTaskManager.h"
#include "events/MissionPanel.h"
#include "events/WeeklyHuntData.h"
#include "frontend/GameAudioController.h"
#include "frontend/PooledScrollRect.h"
#include "services/FirebaseManager.h"
#include "services/KVGameServicesManager.h"

namespace {

// A tab group shown and taking touches, or see-through and passing them on.
void SetGroup(CanvasGroup* group, bool on) {
    if (!group) return;
    group->alpha = on ? 1.0f : 0.0f;
    group->interactable = on;
    group->blocksRaycasts = on;
}

void OnClick(const Ref<GameObject>& go, std::function<void()> action) {
    // An empty reference or an object without a Button leaves the action unbound, so a screen
    // built without one of the buttons still sets up.
    if (Button* button = go ? go->GetComponent<Button>() : nullptr) button->onClick.Connect(std::move(action));
}

constexpr float OpenTabGrowTime = 0.3f;
// How much further than the menu's own offsets the tabs slide.
constexpr Vector3 ExtraSlide{400.0f, 0.0f, 0.0f};

}  // namespace

const char* CurrentMissionsTabName(CurrentMissionsTab tab) {
    switch (tab) {
        case CurrentMissionsTab::Missions: return "Missions";
        case CurrentMissionsTab::Weekly: return "Weekly";
        case CurrentMissionsTab::Awards: return "Awards";
    }
    // Reached only by a value outside the enum; it counts as the first tab here, whereas GroupOf
    // answers null for it.
    return "Missions";
}

CanvasGroup* MenuMissions::GroupOf(CurrentMissionsTab tab) const {
    switch (tab) {
        case CurrentMissionsTab::Missions: return missionTab.Get();
        case CurrentMissionsTab::Weekly: return weeklyTab.Get();
        case CurrentMissionsTab::Awards: return awardTab.Get();
    }
    return nullptr;
}

void MenuMissions::SetUp() {
    if (setUp) return;
    setUp = true;
    // A phone scrolls the awards by touch: no scroll bar, and the list takes its width.
    if (ScrollRect* awards = awardScrollView.Get(); awards && !TempData::IsPc) {
        if (Scrollbar* scroll = awards->verticalScrollbar()) {
            scroll->gameObject().SetActive(false);
            awards->SetVerticalScrollbar(nullptr);
        }
        if (awards->viewport) awards->viewport->sizeDelta = Vector2{0.0f, 0.0f};
    }
    // Comes before the rows are updated and sorted, so that they are built from the awards as this
    // check leaves them.
    if (!SaveData::AwardCheck()) awardPanel.CheckNewAwardsFallback();
    awardPanel.UpdateTabs();
    awardPanel.SortPanels();
    WeeklyHuntData::OnAwake();
    Ref<MenuMissions> self(this);
    OnClick(missionsButton, [self] {
        if (self) self->MissionOnClick();
    });
    OnClick(weeklyButton, [self] {
        if (self) self->WeeklyOnClick();
    });
    OnClick(awardsButton, [self] {
        if (self) self->AwardsOnClick();
    });
    // Gives the first Show a group to fade out before any tab has been pressed.
    openTab = missionTab;
}

void MenuMissions::Show() {
    // The group left open last time turns transparent first, because currentTab may name another
    // one by now; the end of this method lights the right group.
    if (CanvasGroup* open = openTab.Get()) open->alpha = 0.0f;
    IMenu::Show();
    if (DailyTaskManager* words = DailyTaskManager::Manager.Get()) words->CheckForWordReset();
    if (MissionPanel* panel = missionPanel.Get()) panel->Show();
    awardPanel.UpdateTabs();
    awardPanel.SortPanels();
    if (WeeklyHuntData* hunt = WeeklyHuntData::instance.Get()) hunt->Refresh();
    else if (PooledScrollRect* weekly = weeklyScrollView.Get()) weekly->ManualUpdateOveride();
    // The flag goes up only after a signed-in check, so a Show before sign-in leaves the check to
    // a later one.
    if (!TempData::checkedAchievements && KVGameServicesManager::IsSignedIn() == GameServicesSignedIn::SignedIn) {
        awardPanel.CheckAchievementCompletionFallback();
        TempData::checkedAchievements = true;
    }
    if (CanvasGroup* shown = GroupOf(currentTab)) openTab = shown;
    if (CanvasGroup* open = openTab.Get()) {
        SetGroup(open, true);
        KVUtility::TweenScaleEaseInOut(&open->gameObject(), OpenTabGrowTime, Vector3::one(), 0.0f);
    }
}

void MenuMissions::MissionOnClick() { MovePanel(missionTab.Get(), CurrentMissionsTab::Missions); }
void MenuMissions::WeeklyOnClick() {
    MovePanel(weeklyTab.Get(), CurrentMissionsTab::Weekly);
    if (WeeklyHuntData* hunt = WeeklyHuntData::instance.Get()) hunt->Refresh();
}
void MenuMissions::AwardsOnClick() { MovePanel(awardTab.Get(), CurrentMissionsTab::Awards); }

void MenuMissions::MovePanel(CanvasGroup* panel, CurrentMissionsTab tab) {
    SetGroup(panel, true);
    GameAudioController::PlayMenuForward();
    if (FirebaseManager* analytics = FirebaseManager::FirebaseInstance())
        analytics->LogPageView(CurrentMissionsTabName(tab));
    // Pressing the open tab again gets this far: its group is lit, the sound plays and the page
    // view is logged, but nothing slides.
    if (tab == currentTab) return;
    CanvasGroup* old = openTab.Get();
    // The enum's order is the tabs' order from left to right. From Missions (0) to Awards (2) is
    // forward: the new tab uses the right offset and the old one the left. From Awards to Weekly
    // (1) swaps the two.
    const bool forward = static_cast<int>(tab) > static_cast<int>(currentTab);
    const Vector3 in = forward ? RightOffset + ExtraSlide : LeftOffset - ExtraSlide;
    const Vector3 out = forward ? LeftOffset - ExtraSlide : RightOffset + ExtraSlide;
    if (panel) {
        GameObject& go = panel->gameObject();
        KVUtility::TweenPositionEaseInOutWithOffset(&go, TweenPositionTime, go.GetTransform().localPosition, in, 0.0f,
                                                    false, nullptr);
    }
    if (old && old != panel) {
        Ref<MenuMissions> self(this);
        GameObject& go = old->gameObject();
        KVUtility::TweenPositionEaseInOutWithOffset(&go, TweenPositionTime, go.GetTransform().localPosition, out, 0.0f,
                                                    true, [self] {
                                                        // currentTab is read when the slide ends, not when
                                                        // it starts. If Weekly and then Awards are pressed
                                                        // during one slide, both callbacks spare Awards,
                                                        // whichever finishes last.
                                                        if (!self) return;
                                                        // Only the tab now open stays visible.
                                                        for (CurrentMissionsTab t : {CurrentMissionsTab::Missions,
                                                                                     CurrentMissionsTab::Weekly,
                                                                                     CurrentMissionsTab::Awards})
                                                            if (t != self->currentTab) SetGroup(self->GroupOf(t), false);
                                                    });
    }
    // Updated last, since the direction and the outgoing group above are worked out from the old
    // values.
    openTab = panel;
    currentTab = tab;
}
