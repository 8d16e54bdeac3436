#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class Image;
class Label;

// The run-end screen's daily-word panel: the word with its found letters, the time left today, and
// the tab of the streak day the word pays. Reads DailyTaskManager::Manager. Main thread.
class DailyTaskPanel2 : public Component {
public:
    // The tab of the day the current word pays.
    struct DayTab {
        Ref<Image> background;
        Ref<Label> dayText;
        // "TimeToday" with the day in its primaryArgument.
        Ref<Label> title;
        std::array<Ref<Image>, 2> rewardPictures;
        std::array<Ref<Label>, 2> amounts;
        Ref<GameObject> doneMark;
        int primaryArgument = 0;
    };

    Ref<Label> lettersLabel, backText, timeLeftText;
    Ref<GameObject> lettersHolder, comeBackTomorrow;
    DayTab tab;

    // The panel's parts under the parent, laid out in its rectangle (canvas centre and size).
    static DailyTaskPanel2* Build(GameObject& parent, float centreX, float centreY);

    void UpdateLetters();
    void UpdateTabs();

protected:
    // Rewrites the time left when its seconds change.
    void Update() override;

private:
    void ShowTabDone();
    long long shownSecond = -1;
};
