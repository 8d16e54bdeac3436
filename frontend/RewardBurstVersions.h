/*
 * Names the variant of a reward burst a caller asks for.
 */
#pragma once

enum class RewardBurstVersions { EOLNoAdWatched = 0, EOLAdWatched = 1, DailyReward = 2 };
