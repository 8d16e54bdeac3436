#pragma once

class MenuDeath;
class MenuPause;
class MenuPopupManager;
class MenuPlay;
class MenuResurrection;

// Lays out the run's four screens (in-run display, pause, revive offer, run-end tally) under their
// panels and wires them. Called once when "Main" is built, after the menus exist.
class RunScreensSceneBuilder {
public:
    static void Build(MenuPlay& play, MenuPause& pause, MenuResurrection& revive, MenuDeath& death);
    // The run-points claim button, on the pet-claim window of the pop-up windows; after they are built.
    static void BuildClaim(MenuDeath& death, MenuPopupManager& popup);
};
