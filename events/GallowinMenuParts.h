#pragma once
#include <functional>
#include <utility>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

// Small steps the dog show's two menus share on their scene objects; each does nothing on an object
// the scene did not provide.
namespace GallowinMenuParts {

inline void SetActive(const Ref<GameObject>& object, bool value) {
    if (GameObject* go = object.Get()) go->SetActive(value);
}

inline void OnClick(const Ref<GameObject>& object, std::function<void()> action) {
    if (Button* button = object ? object->GetComponent<Button>() : nullptr) button->onClick.Connect(std::move(action));
}

}  // namespace GallowinMenuParts
