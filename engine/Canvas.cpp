/*
 * Finds the root canvas by climbing to the topmost parent, each canvas met replacing the last.
 */
#include "engine/Canvas.h"

#include "engine/GameObject.h"

Canvas* Canvas::RootCanvas(const GameObject& object) {
    Canvas* found = nullptr;
    for (const GameObject* go = &object; go; go = go->GetParent()) {
        if (auto* c = go->GetComponent<Canvas>()) found = c;
    }
    return found;
}
