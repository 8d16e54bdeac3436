#pragma once
#include "engine/Object.h"

class GameObject;
class Label;
class Mission;
class Slider;

// One mission row of the missions screen: tick, bar, reward, progress and the skip button.
class MissionTabObject {
public:
    Ref<GameObject> completionTick;
    Ref<Slider> progressBar;
    Ref<Label> rewardText, progress;
    Ref<GameObject> skipMissionButton;
    Ref<Label> descriptionEvent;

    // Fills the row from the mission; resetPos is not used.
    void UpdateWithMission(const Mission& mission, bool resetPos);
    // "1,235/2,000": whole numbers, rounded, with thousands separators.
    static std::string ProgressText(float progress, int goal);
};
