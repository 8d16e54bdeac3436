#pragma once
#include <chrono>
#include <string>

#include "core/records/HuntTrack.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

class Label;
class PooledScrollRect;
class RectTransform;

// What a node of the weekly track gives.
enum class HuntRewardType { None = 0, Coins = 1, Gems = 2, PinataStandard = 3, PinataFree = 4, PinataRare = 5, GiftBoxStandard = 6, GiftBoxMega = 7, Shields = 8, Headstart = 9 };

// The weekly ladybird hunt: seven days from the first missions screen after the last week's end; every
// 5 tokens reach the next node of the track, and each reached node is claimed once. The masks hold
// bit k for node k. Times against TempData::cachedNow. The component is the hunt's panel on the
// missions screen's Weekly tab. Main thread.
class WeeklyHuntData : public Component {
public:
    static inline Ref<WeeklyHuntData> instance;
    Ref<Label> timerText, ladybirdText;
    // The ladybird marker on the track (a child of the track's content, from its bottom centre) and its label.
    Ref<RectTransform> ladybirdRect;
    Ref<PooledScrollRect> track;

    ~WeeklyHuntData() override {
        if (instance.Get() == this) instance.Reset();
    }
    // The panel shown: the reached nodes, the marker, the token count and the time left; the cards redrawn.
    void Refresh();

    static constexpr int TokensPerNode = HuntTrack::TokensPerNode;

    struct NodeReward {
        HuntRewardType type = HuntRewardType::None;
        int amount = 0;
    };
    // The reward of node k (None above 25 and below 0).
    static NodeReward RewardForLevel(int node);

    // Starts a new week when the stored end has passed (tokens and both masks cleared): when the
    // missions screen is made, when the tab is shown and before a token is counted.
    static void OnAwake();
    // Marks every node reached by this week's tokens and saves the mask; bits are only added.
    static void UpdateTokensEarned();
    // The bits of the nodes that many tokens reach (node 0 always; from node 31 on, the full mask).
    static int ReachedMask(int tokens) { return HuntTrack::ReachedMask(tokens); }
    // Tokens this week in node units.
    static float WeeklyProgress();
    static bool Earned(int node);
    static bool Collected(int node);
    // Grants node k once: false (nothing given) when it is not reached or already claimed.
    static bool ClaimReward(int node);
    // The ladybird marker's place on the track for a progress p, and whether it is mirrored.
    static Vector3 MarkerPosition(float progress, bool& mirrored);
    // Time left in the week: "6D 5H" ("6J 5H" in French) with a day or more, else "5H 3M".
    static std::string TimerText(Clock::Instant now);

protected:
    void Awake() override { instance = this; }
};
