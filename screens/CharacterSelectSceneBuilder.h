#pragma once

class MenuCharacterSelect;

// The pet carousel's scene objects: its panel's buttons, labels and name field, and the five model
// holders with their podiums and glows in the house's pet-select room.
class CharacterSelectSceneBuilder {
public:
    static void Build(MenuCharacterSelect& carousel);
};
