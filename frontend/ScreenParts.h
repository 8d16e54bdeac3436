#pragma once
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "frontend/MenuSceneBuilder.h"

// The small building blocks the screens' scene builders lay their panels out with, in canvas units
// (centres and sizes on the 1080 x 1920 canvas).
namespace ScreenParts {

inline GameObject* Box(const char* name, GameObject* parent, Vector2 centre, Vector2 size) {
    return MenuSceneBuilder::ScreenBox(name, parent, centre, size);
}

// A button showing the sprite of its own name.
inline Button* MakeButton(const char* name, GameObject* parent, Vector2 centre, Vector2 size = {240.0f, 120.0f}) {
    GameObject* go = Box(name, parent, centre, size);
    go->AddComponent<Image>()->sprite = name;
    return go->AddComponent<Button>();
}

inline Label* MakeLabel(const char* name, GameObject* parent, Vector2 centre, Vector2 size) {
    return Box(name, parent, centre, size)->AddComponent<Label>();
}

// A line of text, hidden until its screen shows it.
inline GameObject* Text(const char* name, GameObject* parent, Vector2 centre, const char* text) {
    Label* label = MakeLabel(name, parent, centre, {600.0f, 80.0f});
    label->text = text;
    label->gameObject().SetActive(false);
    return &label->gameObject();
}

// A picture of the sprite of its own name that takes no touches.
inline Image* Picture(const char* name, GameObject* parent, Vector2 centre, Vector2 size) {
    Image* image = Box(name, parent, centre, size)->AddComponent<Image>();
    image->sprite = name;
    image->raycastTarget = false;
    return image;
}

}  // namespace ScreenParts
