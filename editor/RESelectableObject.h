#pragma once
#include <memory>

#include "engine/Component.h"

class REBaseInstance;

// The click target of a workspace object: sits on each collider object of the object's models
// and names the editor object a click selects. It holds the object weakly, so a click on a
// model whose object is gone finds nothing instead of a dangling object. Main thread.
class RESelectableObject : public Component {
public:
    std::weak_ptr<REBaseInstance> editorObject;

    // The object a click selects; null (with one error line) when it is gone.
    std::shared_ptr<REBaseInstance> SelectedObject() const;
};
