#pragma once
#include <array>
#include <vector>

#include "engine/Color.h"
#include "engine/Object.h"
#include "events/Awards.h"

class GameObject;
class Image;
class Label;
class Slider;

// The awards of the missions screen: per award a stored counter that only rises, the levels
// collected (0 to 3) and a flag while a level waits to be collected for 1, 2 or 3 gems. Award
// numbers outside 0-17 read as level -1, value 0, not collectable, and are written nowhere.
// Main thread.
class AwardsPanel {
public:
    static constexpr int AwardCount = 18;
    using Thresholds = std::array<float, 3>;

    // One row of the awards tab.
    struct AwardTab {
        Ref<Label> completionPercentage, rewardAmountText;
        Ref<Image> bigStar, star1, star2, star3;
        Ref<GameObject> completedImage;
        Ref<Slider> completionFill;
        Ref<GameObject> collectRewardButton;
        Ref<Label> awardDescriptiontEvent;
        static constexpr Color star1Col{0.812f, 0.533f, 0.325f, 1.0f};
        Color star2Col{0.831f, 0.831f, 0.831f, 1.0f};
        Color star3Col{1.0f, 0.776f, 0.0f, 1.0f};

        // The stars and the reward of the level reached (0 to 3).
        void SetStars(int awardLevel);
    };
    // A row as the sorted list sees it.
    struct AwardData {
        Ref<Slider> completionFill;
        Ref<GameObject> transform;
        Ref<Image> background;
        int awardPos = 0;
        bool isFinished = false;
        bool isCollectable = false;
        // The shown order, highest key first: below 0 when a comes first.
        static int SortByCompletion(const AwardData& a, const AwardData& b);
        float Key() const;
    };
    // The rows in award order, and their companions in shown order.
    std::array<AwardTab, AwardCount> awardTabArray;
    std::vector<AwardData> awardDatas;

    // Draws every row from the stored values and binds the collect buttons.
    void UpdateTabs();
    // Orders the rows by SortKey and lays them out from the top.
    void SortPanels();

    // Raises the award's counter to value (rounded down) when higher, then checks its next level.
    void CheckCompletion(Awards award, float value);
    // The percentage of the threshold after `level` that the counter reaches; marks the award
    // collectable once the counter reaches it. Below the threshold it stays under 100.
    float AwardCompletion(Awards award, int level);
    // Pays the next level while a level waits, clearing the wait first; nothing otherwise.
    void CollectReward(Awards award);
    // Unlocks the award's achievement once it is gold (ten of the awards have one).
    void CheckAchievementCompletion(Awards award);
    // Once per process while signed in: every award's achievement, then the best score posted.
    void CheckAchievementCompletionFallback();
    // The one-time conversion of saves from before the stored counters.
    void CheckNewAwardsFallback();

    static int GetAwardLevel(Awards award);
    static void SetAwardLevel(Awards award, int level);
    static int GetAwardValue(Awards award);
    static void SetAwardValue(Awards award, int value);
    static bool GetAwardCollect(Awards award);
    static void SetAwardCollect(Awards award, bool collect);
    static Thresholds GetLevelCondition(Awards award);
    // The rows' order, highest first: the bar (0 to 1), +2 while collectable, -2 once gold.
    static float SortKey(Awards award);
    // The row's bar as a fraction of the next level's threshold (1 once gold).
    static float BarValue(Awards award);
    // The height of row i of the sorted list.
    static float RowHeight(int i) { return -240.0f - 102.0f * static_cast<float>(i); }
};
