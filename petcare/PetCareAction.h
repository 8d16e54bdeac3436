#pragma once
#include <vector>

#include "core/Characters.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "petcare/PetCareActionType.h"

class Camera;

// One thing the player can do in the house, registered in MenuPetCare::allPetCareActions. It starts
// only through MenuPetCare::TriggerPetAction and ends only through MenuPetCare::DeActivateAction.
// Main thread.
class PetCareAction : public Component {
public:
    // The materials whose "_Amount" carries this object's highlight; owned by the scene.
    std::vector<Material*> shineMaterial;
    static constexpr const char* shineProperty = "_Amount";
    static constexpr float ShineSeconds = 2.0f;

    virtual bool InverseShine() const { return false; }
    virtual PetCareActionType ActionType() const { return PetCareActionType::None; }
    virtual void OnSystemStart() {}
    virtual void OnCharacterChange(Characters) {}
    virtual void OnActionStarted() {}
    // Reports a completion to the house when DidComplete holds; overrides call this too.
    virtual void OnActionEnd();
    virtual void SlowUpdate() {}
    virtual bool DidComplete() { return true; }
    virtual bool CanDoAction() { return true; }
    // Fades the highlight from 1 to 0 (0 to 1 when inverse) over two seconds, then clears it.
    virtual void ShineObject();
    virtual void ResetShine();

    // Becomes the house's active action, then starts.
    void TriggerAction();

protected:
    // The camera touches are cast through: the one the player looks through, else `fallback`.
    static Camera* TouchCamera(Camera* fallback);
    // Tweens the highlight from one value to the other over ShineSeconds, then ResetShine.
    void ShineBetween(float from, float to);
    void WriteShine(float amount);
};
