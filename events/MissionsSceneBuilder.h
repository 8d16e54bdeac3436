#pragma once

class NMenuManager;

// Lays out the missions screen (tabs, the three mission rows with the multiplier, the award rows in
// their scroll view) on the menu "Main" has made, and sets it up.
class MissionsSceneBuilder {
public:
    static void Build(NMenuManager& menus);
};
