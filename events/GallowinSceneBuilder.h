#pragma once

class MenuPetCare;
class NMenuManager;

// The dog show's scene data: the cabinet's five trophies in the living room with the house's cabinet
// button, the cabinet menu's and the end screen's panels, and the wiring between them. Runs once while
// "Main" is built, after the house and both menus exist.
class GallowinSceneBuilder {
public:
    static void Build(NMenuManager& menus, MenuPetCare& house);
};
