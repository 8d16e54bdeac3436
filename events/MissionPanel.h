#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "events/MissionTabObject.h"
#include "services/RewardedVideoType.h"

class Label;
class Slider;

// The missions tab: the three slot rows, the multiplier and the skip by rewarded advert. The pause
// screen shows one too; only the one visible in the scene acts on an advert. Main thread.
class MissionPanel : public Component {
public:
    Ref<Label> currentMultiplier, nextMultiplier;
    // Slots A, B, C.
    std::array<MissionTabObject, 3> MissionTabs;
    Ref<Slider> bar;
    // The table index of the mission whose skip was asked for, and its row (0 A, 1 B, 2 C).
    int currentMissionToSkip = -1;
    int currentMissionTab = 0;
    static constexpr float SkipAnimationTime = 0.5f;

    // Binds the rows' skip buttons and listens for rewarded adverts; once, when the panel is built.
    void SetUp();
    void Show();
    void UpdateAllMissionTabs();
    void SetMultiplierText();
    void FinishMissionAOnClick() { AskToSkip(0); }
    void FinishMissionBOnClick() { AskToSkip(1); }
    void FinishMissionCOnClick() { AskToSkip(2); }
    void OnAdRewarded(RewardedVideoType type);
    // Completes the mission asked for, pays it, saves, then animates the row and the bar.
    void SkipMission();
    // A skip's animations are still running.
    bool Animating() const { return animations > 0; }

protected:
    void OnDestroy() override;

private:
    void AskToSkip(int row);
    Routine AnimateRow(int row);
    Routine AnimateBar();
    int animations = 0;
    SignalConnection adConnection = 0;
    bool connected = false;
};
