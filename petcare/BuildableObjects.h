#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/TestResets.h"
#include "core/records/BuildableObjectFlags.h"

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
    // Adds the flag to the built set, saves the set and fires "start" on the object's build animator
    // (on the object or its nearest parent); the animation swaps outline and object. A flag that is
    // not a single bit, or whose index is outside either array, is refused with a log line.
    bool BuildObject(BuildableObjectFlags flag);
    static constexpr const char* BuildTrigger = "start";

protected:
    void Awake() override;

private:
    // The house's first Show may come before this object's Awake in the frame its scene loads; the
    // set is read once, by whichever comes first.
    void LoadBuiltSet();
    bool loaded = false;
};
HOPLARK_TEST_RESET(Game, BuildableObjects, [] { BuildableObjects::objectsBuilt = 0; });
