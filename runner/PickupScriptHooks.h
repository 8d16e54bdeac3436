#pragma once

// Script hooks of the run's pickups and hazards: `print pickups`, `expect pickups FIELD VALUE`, and
// `call pickups ...` to lay coins, a pickup or an obstacle ahead of the pet, fill the coin-sprint
// meter and double-tap.
class PickupScriptHooks {
public:
    static void Register();
};
