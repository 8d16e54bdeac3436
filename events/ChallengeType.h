#pragma once

// Kinds of the per-run challenge.
enum class ChallengeType {
    CollectPowerups = 0,
    Distance = 1,
    CollectCoins = 2,
    JumpObstacles = 3,
    DuckObstacles = 4,
};
