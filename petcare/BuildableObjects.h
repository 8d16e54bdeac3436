#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "petcare/BuildableObjectFlags.h"

// The buildable room objects of the house: each shows either itself (built) or its outline. Main thread.
class BuildableObjects : public Component {
public:
    // Indexed by a flag's bit number.
    std::vector<Ref<GameObject>> objectsToBuild;
    std::vector<Ref<GameObject>> objectOutlines;
    // The built set for the whole process, read from the save when the house's object is made.
    static inline int objectsBuilt = 0;

    static bool IsBuilt(BuildableObjectFlags flag) { return (objectsBuilt & static_cast<int>(flag)) != 0; }
    // Shows each object whose bit is set and the outline of each that is not.
    void Initialise();
    // An index outside the arrays is skipped with a log line.
    void SetActiveObject(int index, bool built);

protected:
    void Awake() override;
};
