#pragma once
#include <string>
#include <utility>

#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Slider.h"
#include "frontend/MenuSceneBuilder.h"

// The small building blocks the screens' scene builders lay their panels out with, in canvas units
// (centres and sizes on the 1080 x 1920 canvas).
namespace ScreenParts {

// The whole screen unless told otherwise.
inline GameObject* Box(const std::string& name, GameObject* parent, Vector2 centre = {540.0f, 960.0f},
                       Vector2 size = {1080.0f, 1920.0f}) {
    return MenuSceneBuilder::ScreenBox(name, parent, centre, size);
}

// The object switched off, for building it hidden in one expression.
inline GameObject* Hidden(GameObject* go) {
    go->SetActive(false);
    return go;
}

// A button showing the sprite of its own name.
inline Button* MakeButton(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size = {240.0f, 120.0f}) {
    GameObject* go = Box(name, parent, centre, size);
    go->AddComponent<Image>()->sprite = name;
    return go->AddComponent<Button>();
}

inline Label* MakeLabel(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    return Box(name, parent, centre, size)->AddComponent<Label>();
}

// A label with its text and font size.
inline Label* MakeLabel(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size, std::string text,
                        float fontSize) {
    Label* label = MakeLabel(name, parent, centre, size);
    label->text = std::move(text);
    label->fontSize = fontSize;
    return label;
}

// A line of text, hidden until its screen shows it.
inline GameObject* Text(const char* name, GameObject* parent, Vector2 centre, const char* text) {
    Label* label = MakeLabel(name, parent, centre, {600.0f, 80.0f});
    label->text = text;
    label->gameObject().SetActive(false);
    return &label->gameObject();
}

// A picture of the sprite of its own name that takes no touches.
inline Image* Picture(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size, Color color = Color::white()) {
    Image* image = Box(name, parent, centre, size)->AddComponent<Image>();
    image->sprite = name;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// A dark backing of the sprite of its own name that white text reads on.
inline GameObject* Window(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size, float alpha) {
    GameObject* go = Box(name, parent, centre, size);
    Image* back = go->AddComponent<Image>();
    back->sprite = name;
    back->color = Color(0.0f, 0.0f, 0.0f, alpha);
    back->raycastTarget = false;
    return go;
}

// A bar that shows a value and takes no touches: a dark back and a fill of the given colour.
inline Slider* MakeSlider(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size, Color fill) {
    GameObject* go = Box(name, parent, centre, size);
    Image* back = go->AddComponent<Image>();
    back->color = Color(0.0f, 0.0f, 0.0f, 0.5f);
    back->raycastTarget = false;
    Image* bar = Box("Fill", go, centre, size)->AddComponent<Image>();
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->color = fill;
    bar->raycastTarget = false;
    Slider* slider = go->AddComponent<Slider>();
    slider->fillImage = bar;
    slider->interactable = false;
    return slider;
}

}  // namespace ScreenParts
