#pragma once
#include "engine/Object.h"
#include "events/AwardsPanel.h"
#include "frontend/IMenu.h"

class CanvasGroup;
class GameObject;
class MissionPanel;
class PooledScrollRect;
class ScrollRect;

// The tabs of the missions screen; the names are also the page names of its page views.
enum class CurrentMissionsTab { Missions = 0, Weekly = 1, Awards = 2 };
const char* CurrentMissionsTabName(CurrentMissionsTab tab);

// The missions screen: the mission slots, the weekly hunt and the awards, one tab at a time. The
// house sets the tab it opens on. Main thread.
class MenuMissions : public IMenu {
public:
    AwardsPanel awardPanel;
    CurrentMissionsTab currentTab = CurrentMissionsTab::Missions;
    Ref<GameObject> missionsButton, weeklyButton, awardsButton;
    // Each tab's group: its opacity and whether it takes touches.
    Ref<CanvasGroup> missionTab, weeklyTab, awardTab;
    Ref<CanvasGroup> openTab;
    Ref<MissionPanel> missionPanel;
    Ref<ScrollRect> awardScrollView;
    // The weekly hunt's card list; none until the hunt's cards are built.
    Ref<PooledScrollRect> weeklyScrollView;

    // Once, when the screen is built: the awards' conversion of older saves, the rows, the tab buttons.
    void SetUp();
    void Show() override;
    void MissionOnClick();
    void WeeklyOnClick();
    void AwardsOnClick();
    void MovePanel(CanvasGroup* panel, CurrentMissionsTab tab);
    CanvasGroup* GroupOf(CurrentMissionsTab tab) const;

private:
    bool setUp = false;
};
