#pragma once

class MenuDecorations;
class MenuPetCare;

// The scene data of the decorations screen: the type buttons, the style browser, the room and
// Christmas buttons, the effects, the rooms' decoration materials with their texture lists, the
// Christmas ground material and the two decoration cameras. Layout in screen points (1080 x 1920).
class DecorationsSceneBuilder {
public:
    static void Build(MenuDecorations& decorations, MenuPetCare& house);
};
