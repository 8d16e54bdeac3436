/*
 * Turns a mission's state into the visible parts of one row. UpdateWithMission first sorts the
 * mission into a closing, completed or running row by switching objects on and off, then writes
 * the description, progress, bar and reward. Each path sets the tick and the skip button
 * explicitly, so a row can be redrawn for another mission without being cleared in between.
 */
#include "events/MissionTabObject.h"

#include <string>

#include "core/GameConstants.h"
#include "core/TempData.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Localization.h"
#include "engine/NumberText.h"
#include "engine/Slider.h"
#include "events/Mission.h"

namespace {
}  // namespace

std::string MissionTabObject::ProgressText(float progress, int goal) {
    return NumberText::Format(static_cast<double>(progress)) + "/" + NumberText::Format(goal);
}

void MissionTabObject::UpdateWithMission(const Mission& mission, bool) {
    // The closing rows have no goal to count towards, so this case returns before any progress or
    // goal is read.
    if (mission.Type() == MissionType::NoMoreMissions) {
        Refs::SetActive(rewardText, false);
        Refs::SetActive(progressBar, false);
        Refs::SetActive(skipMissionButton, false);
        if (Label* text = descriptionEvent.Get())
            text->text = Localization::Get(GameConstants::LocalizationKeys::missionsMoreMissions);
        Refs::SetActive(completionTick, true);
        return;
    }
    Refs::SetActive(rewardText, true);
    Refs::SetActive(progressBar, true);
    // Progress beyond the goal also counts as complete: 2,100 of 2,000 shows the tick and hides
    // the reward and the skip button.
    const bool complete = mission.Progress() >= static_cast<float>(mission.Goal());
    if (complete) {
        Refs::SetActive(rewardText, false);
        Refs::SetActive(skipMissionButton, false);
        Refs::SetActive(completionTick, true);
    } else {
        Refs::SetActive(rewardText, true);
        Refs::SetActive(completionTick, false);
        Refs::SetActive(skipMissionButton, !TempData::HasPlayPassOrSub);
    }
    int goal = 0;
    const std::string key = Mission::GenerateDescriptionFromMission(mission, goal);
    if (Label* text = descriptionEvent.Get())
        text->text = Localization::Format(key, {{std::string(GameConstants::LocalizationKeys::primaryArgument),
                                                 std::to_string(goal)}});
    if (Label* text = progress.Get()) text->text = ProgressText(mission.Progress(), mission.Goal());
    // A goal of zero would divide by zero, so it shows a full bar instead. Otherwise the value is
    // the fraction done: 500 of 2,000 gives 0.25.
    if (Slider* bar = progressBar.Get())
        bar->SetValueWithoutNotify(mission.Goal() > 0 ? mission.Progress() / static_cast<float>(mission.Goal()) : 1.0f);
    if (Label* text = rewardText.Get())
        text->text = Localization::FormatText("<sprite=1> {0}", {{"0", std::to_string(mission.Cost())}});
}
