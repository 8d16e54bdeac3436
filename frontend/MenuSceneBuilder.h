#pragma once
#include <string>

#include "engine/Vector2.h"

class Button;
class GameObject;
class Image;
class Label;
class Scene;

// The scene data of the menus: builds the objects, layout and references that the menu classes
// expect. Layout is in screen pixels of a 1080 x 1920 portrait screen, origin bottom left.
class MenuSceneBuilder {
public:
    // The top bar and the message box, kept across scene loads (the persistent scene).
    static void BuildPersistent();
    // Every menu of "Main" with the menu manager, the notification banner and the event system; the
    // house is shown, as the run controller's start does once it exists.
    static void BuildMain(Scene& scene);
    // An interface rectangle placed by its centre in screen points (1080 x 1920), under parent.
    static GameObject* ScreenBox(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size);
    // A button whose picture is named after it, a label, and a picture that takes no touches.
    static Button* ScreenButton(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size);
    static Label* ScreenLabel(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size);
    static Image* ScreenImage(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size);
};
