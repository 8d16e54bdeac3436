#pragma once

class MenuDeath;
class MenuPause;
class MenuPlay;
class MenuResurrection;

// Lays out the run's four screens (in-run display, pause, revive offer, run-end tally) under their
// panels and wires them. Called once when "Main" is built, after the menus exist.
class RunScreensSceneBuilder {
public:
    static void Build(MenuPlay& play, MenuPause& pause, MenuResurrection& revive, MenuDeath& death);
};
