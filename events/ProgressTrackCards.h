#pragma once
#include "engine/Object.h"
#include "engine/Vector2.h"
#include "events/WeeklyHuntData.h"
#include "frontend/ICardBase.h"

class Button;
class GameObject;
class Image;
class Label;

// A card of the weekly hunt's track: list item i shows nodes 2i and 2i + 1, each with its reward and
// claim button. The masks are read from the save store at each draw. Main thread.
class ProgressTrackCards : public ICardBase {
public:
    // Canvas units: a node every NodeSpacing up the track, two to a card.
    static constexpr float NodeSpacing = 166.0f;
    static constexpr float CardHeight = 2.0f * NodeSpacing;
    static constexpr float CardWidth = 700.0f;

    struct RewardNode {
        int rewardAmount = 0;
        int index = 0;
        Ref<Image> fill, nodeColour, rewardImage;
        Ref<GameObject> rewardHolder;
        Ref<Label> nodeText, rewardText;
        HuntRewardType huntRewardType = HuntRewardType::None;
        Ref<Button> claimRewardButton;

        void SetButton();
        void Draw(int node);
        void ClaimReward();
    };
    RewardNode rewardNode01, rewardNode02;

    // A card under the list's content, anchored at the content's bottom centre.
    static ProgressTrackCards* Build(GameObject& content, int number);

    void UpdateCard(Vector2 anchoredPosition, int index) override;
    void UpdateContent() override;
    void UpdatePosition(float) override {}
};
