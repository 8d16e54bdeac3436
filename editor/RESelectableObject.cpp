/*
 * Turns the weak link into an owning pointer, so the editor object stays alive while the caller
 * uses it.
 */
#include "editor/RESelectableObject.h"

#include "editor/REBaseInstance.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

std::shared_ptr<REBaseInstance> RESelectableObject::SelectedObject() const {
    std::shared_ptr<REBaseInstance> object = editorObject.lock();
    if (!object) Log::Error("This selectable object has gone seriously wrong! (" + gameObject().GetName() + ")");
    return object;
}
