#pragma once

// Registers the runner's components that asset templates declare: ObstacleOverride (its four
// defaults as numbers), VehicleFlashLights and TrackObstacle (their parts by child name),
// DeathDistanceAnimation, MagnetController and RainbowWall. Safe to call more than once.
class RunnerComponents {
public:
    static void Register();
};
