#include "petcare/BuildableObjects.h"

#include <bit>
#include <string>

#include "core/SaveData.h"
#include "engine/Log.h"

void BuildableObjects::Awake() { objectsBuilt = SaveData::BuildableObjectsUnlocked(); }

void BuildableObjects::Initialise() {
    for (BuildableObjectFlags flag : AllBuildableObjectFlags) {
        const int index = std::countr_zero(static_cast<unsigned>(flag));
        SetActiveObject(index, IsBuilt(flag));
    }
}

void BuildableObjects::SetActiveObject(int index, bool built) {
    const bool known = index >= 0 && static_cast<std::size_t>(index) < objectsToBuild.size() &&
                       static_cast<std::size_t>(index) < objectOutlines.size();
    if (!known) {
        Log::Warning("BuildableObjects: no buildable object " + std::to_string(index) + "; skipped");
        return;
    }
    if (GameObject* object = objectsToBuild[static_cast<std::size_t>(index)].Get()) object->SetActive(built);
    if (GameObject* outline = objectOutlines[static_cast<std::size_t>(index)].Get()) outline->SetActive(!built);
}
