#pragma once

class MenuPetCare;

// The house's screen data over its panel: the buttons the scene does not already hold, the daily
// reward calendar, the tutorial masks and hand, the hairbrush build panel, the gift box standing in a
// room and the curtain into a run.
class HouseOverlaySceneBuilder {
public:
    static void Build(MenuPetCare& house);
};
