#pragma once

// The weekly hunt's reward steps (one per 5 ladybird tokens).
class WeeklyHuntData {
public:
    // Marks every reward step reached by this week's tokens and saves the bit set.
    static void UpdateTokensEarned() {}
    // Prepares the hunt's card track when the missions screen is built.
    static void OnAwake() {}
};
