#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/VirtualCamera.h"
#include "core/records/CosmeticType.h"
#include "petcare/PetCareAction.h"

// The photo booth in the recreation room and the owner of the sticker collection: per category a
// locked list (in unlock order) and an unlocked list, with a stored count of how many were taken from
// the front of the locked list. The fashion pack's four stickers are moved by name and never counted.
// Main thread.
class PhotoBooth : public PetCareAction {
public:
    static constexpr int CategoryCount = 5;
    // The booth's view wins over the house's room views (priority 10) while it is walked to.
    static constexpr int BoothCameraPriority = 12;
    static constexpr float WalkSeconds = 1.5f;
    // The highlight runs from ShineRest to ShinePeak and rests at ShineRest.
    static constexpr float ShineRest = -0.2f;
    static constexpr float ShinePeak = 0.55f;
    // The house's booth, for the pinata cards.
    static inline Ref<PhotoBooth> current;

    // Scene data, indexed by CosmeticType.
    std::array<std::vector<std::string>, CategoryCount> locked, unlocked;
    std::string fashionPackAfro, fashionPackUncle, fashionPackGlasses, fashionPackWings;
    Ref<Button> photoboothBtn;
    Ref<VirtualCamera> photoboothCam;
    Ref<GameObject> petHolder;

    PetCareActionType ActionType() const override { return PetCareActionType::Photobooth; }
    // Binds the button; the fashion pack first, then the stored counts, so a counted sticker is never
    // shifted out of reach by pack stickers leaving the locked lists.
    void OnSystemStart() override;
    void OnActionStarted() override;
    bool CanDoAction() override;
    void ShineObject() override { ShineBetween(ShineRest, ShinePeak); }
    void ResetShine() override { WriteShine(ShineRest); }

    void GoToPhotoBooth();
    bool AvailableCosmetics() const;
    // The next locked sticker, trying the categories once each from `listToModify` on; none when every
    // list is empty (or the category is out of range).
    std::optional<std::string> UnlockNewCosmetic(int listToModify);
    void CheckBoughtPetPack();

    static int StoredCount(CosmeticType type);
    static void SetStoredCount(CosmeticType type, int count);
    bool walking = false;

protected:
    void Awake() override { current = this; }
    // The button shows while the house shows the recreation room.
    void Update() override;

private:
    Routine WalkToBooth();
    bool bound = false;
};
