/*
 * Keeps the set of built objects as bits and mirrors it in the scene, where each object shows
 * either itself or its outline. The set is loaded from the save once, applied by Initialise, and
 * extended by BuildObject, which saves before it triggers the animation.
 */
#include "petcare/BuildableObjects.h"

#include <bit>
#include <string>

#include "core/SaveData.h"
#include "engine/Animator.h"
#include "engine/Log.h"

void BuildableObjects::Awake() { LoadBuiltSet(); }

void BuildableObjects::LoadBuiltSet() {
    // A repeated load would replace the set in memory, so only the first one reads the save.
    if (loaded) return;
    objectsBuilt = SaveData::BuildableObjectsUnlocked();
    loaded = true;
}

void BuildableObjects::Initialise() {
    LoadBuiltSet();
    for (BuildableObjectFlags flag : AllBuildableObjectFlags) {
        // The flag's bit position is its index in both lists: flag 4 (binary 100) gives index 2.
        const int index = std::countr_zero(static_cast<unsigned>(flag));
        SetActiveObject(index, IsBuilt(flag));
    }
}

void BuildableObjects::SetActiveObject(int index, bool built) {
    // The index must fit both lists, as one may be shorter.
    const bool known = index >= 0 && static_cast<std::size_t>(index) < objectsToBuild.size() &&
                       static_cast<std::size_t>(index) < objectOutlines.size();
    if (!known) {
        Log::Warning("BuildableObjects: no buildable object " + std::to_string(index) + "; skipped");
        return;
    }
    if (GameObject* object = objectsToBuild[static_cast<std::size_t>(index)].Get()) object->SetActive(built);
    if (GameObject* outline = objectOutlines[static_cast<std::size_t>(index)].Get()) outline->SetActive(!built);
}

bool BuildableObjects::BuildObject(BuildableObjectFlags flag) {
    const auto bits = static_cast<unsigned>(flag);
    // Refuses 0 and combinations such as 6 before anything is saved, because neither names a
    // single index.
    if (!std::has_single_bit(bits)) {
        Log::Warning("BuildableObjects: flag " + std::to_string(bits) + " is not one object; nothing built");
        return false;
    }
    const auto index = static_cast<std::size_t>(std::countr_zero(bits));
    if (index >= objectsToBuild.size() || index >= objectOutlines.size()) {
        Log::Warning("BuildableObjects: no buildable object " + std::to_string(index) + "; nothing built");
        return false;
    }
    // Setting a bit that is already set changes nothing, so building twice keeps the same set.
    objectsBuilt |= static_cast<int>(bits);
    SaveData::SetBuildableObjectsUnlocked(objectsBuilt);
    GameObject* object = objectsToBuild[index].Get();
    Animator* animator = object ? object->GetComponentInParent<Animator>() : nullptr;
    // The object is already saved as built, so a missing animation only logs a warning and the
    // result is still true.
    if (animator) animator->SetTrigger(BuildTrigger);
    else Log::Warning("BuildableObjects: object " + std::to_string(index) + " has no build animation");
    return true;
}
