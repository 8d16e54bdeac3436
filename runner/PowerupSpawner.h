#pragma once
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Vector3.h"
#include "runner/PowerUpType.h"

class CsDashmere;
class stCell;

// Places a cell's pickups from its tile: an event token now and then while an event runs, then
// each power-up entry by its rules (daily-word letter, treasure-hunt token, gift box, chance).
// Models come from the asset pool; one that arrives after its cell was released goes straight
// back. Main thread.
class PowerupSpawner {
public:
    // Nothing without a power-up list or during a coin sprint.
    static void CreatePowerups(CsDashmere& controller, const std::shared_ptr<stCell>& cell);
    // offset is from the cell's centre in the frame of a north-facing cell.
    static void CreateAndPlacePowerUp(PowerUpType type, Vector3 offset, const std::shared_ptr<stCell>& cell);
    // "" when the type has no model (an event token outside an event).
    static std::string ModelAddress(PowerUpType type);
    static void PlacePowerUp(const std::weak_ptr<stCell>& cell, GameObject& model, PowerUpType type);

private:
    // The event token's offset, or false when no token goes on this cell; stop is set when the
    // rest of the cell's pickups are skipped too.
    static bool EventTokenOffset(CsDashmere& controller, stCell& cell, Vector3& offset, bool& stop);
};
