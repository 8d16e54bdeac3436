#pragma once
#include <string_view>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class Image;

// Small steps the run screens share on their scene references; each does nothing on a reference the
// scene did not provide, so bare screens in tests run the same code.
namespace RunScreenParts {

inline GameObject* ObjectOf(GameObject* go) { return go; }
inline GameObject* ObjectOf(Component* c) { return c ? &c->gameObject() : nullptr; }

template <typename T>
void SetActive(const Ref<T>& ref, bool value) {
    if (GameObject* go = ObjectOf(ref.Get())) go->SetActive(value);
}

// The object's own active flag (its parents may still hide it).
template <typename T>
bool IsActive(const Ref<T>& ref) {
    GameObject* go = ObjectOf(ref.Get());
    return go && go->activeSelf();
}

// Rewrites the label only when the text differs, so a steady frame allocates nothing.
inline void SetText(const Ref<Label>& label, std::string_view text) {
    if (Label* l = label.Get(); l && l->text != text) l->text = text;
}

inline std::string_view TextOf(const Ref<Label>& label) {
    const Label* l = label.Get();
    return l ? std::string_view(l->text) : std::string_view();
}

inline void SetInteractable(const Ref<Button>& button, bool value) {
    if (Button* b = button.Get()) b->interactable = value;
}

// The loading screen's cover is over the scene (the tutorial hints wait for it to go).
bool LoadingCoverShowing();

// Raises the image's alpha from 0 to `to` over `seconds` of the run's frame time, linearly.
Routine RaiseAlpha(Ref<Image> image, float to, float seconds);

}  // namespace RunScreenParts
