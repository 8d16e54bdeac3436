#pragma once

class GameObject;
class MenuDeveloperOptions;
class MenuOptions;

// The scene data of the settings screen, the developer panel and the run information overlay:
// controls, layout and references. Layout in screen points of the 1080 x 1920 canvas.
class SettingsSceneBuilder {
public:
    // Fills both menus' panels (made by the menu builder) and puts the overlay on the canvas.
    static void Build(MenuOptions& settings, MenuDeveloperOptions& developer, GameObject& canvas);
};
