#pragma once
#include <memory>

#include "engine/Vector3.h"
#include "runner/PowerUpType.h"

class CsDashmere;
class stCell;

// Places a cell's pickups from its tile: an event token now and then while an event runs, then
// each power-up entry by its rules (daily-word letter, treasure-hunt token, gift box, chance),
// each through the run controller's CreateAndPlacePowerUp. Main thread.
class PowerupSpawner {
public:
    // Nothing without a power-up list or during a coin sprint.
    static void CreatePowerups(CsDashmere& controller, const std::shared_ptr<stCell>& cell);

private:
    // The event token's offset, or false when no token goes on this cell; stop is set when the
    // rest of the cell's pickups are skipped too.
    static bool EventTokenOffset(CsDashmere& controller, stCell& cell, Vector3& offset, bool& stop);
};
