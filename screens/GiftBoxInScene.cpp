/*
 * Places a gift box at a random anchor in the pet's house and keeps a screen button over it.
 * SetGiftBoxPos chooses the anchor, and SetButtonPosActive then shows the button only while the
 * current room contains that anchor and the petting tutorial is complete. The two share
 * currentPos, so the button has to be refreshed after a new choice or a change of room. When the
 * remote setting is off, Start deactivates the object and no further anchor is chosen.
 */
#include "screens/GiftBoxInScene.h"

#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/RectTransform.h"
#include "engine/Random.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"
#include "services/LoadingIndicator.h"

namespace {
MenuPetCare* House() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager ? manager->menuPetCare.Get() : nullptr;
}

// The anchor's index in giftboxPositions fixes its room, so reordering that list moves boxes to
// the wrong rooms. An index above 4 belongs to no room and its button stays hidden.
bool AnchorInRoom(int anchor, PetCareRoom room) {
    switch (room) {
        case PetCareRoom::LivingRoom: return anchor == 0 || anchor == 1;
        case PetCareRoom::Bathroom: return anchor == 2 || anchor == 3;
        case PetCareRoom::RecRoom: return anchor == 4;
        default: return false;
    }
}
}  // namespace

void GiftBoxInScene::Start() {
    if (GameObject* button = giftboxButton.Get())
        if (Button* b = button->GetComponent<Button>()) b->onClick.Connect([this] { GiftBoxOnPress(); });
    if (RemoteConfigData::SceneGiftBox()) return;
    // Off for this process: the two buttons of the house stand in for it.
    if (GameObject* button = giftboxButton.Get())
        if (Button* b = button->GetComponent<Button>()) b->interactable = false;
    for (Image* icon : {iconImage.Get(), iconImage2.Get()})
        if (icon) icon->color = Color(1.0f, 1.0f, 1.0f, 0.0f);
    gameObject().SetActive(false);
}

void GiftBoxInScene::SetGiftBoxPos() {
    // Switched off for the process: no anchor to choose.
    if (!gameObject().activeSelf()) return;
    const int count = static_cast<int>(giftboxPositions.size());
    // During an enabled Christmas event anchor 0 is left out: five anchors give a choice of 1 to 4
    // instead of 0 to 4.
    const int lowest = SaveData::IsChristmasEvent() && SaveData::ChristmasEnabled() ? 1 : 0;
    // Nothing is left to choose from, for example with a single anchor at Christmas, so the box
    // stays where it was.
    if (count <= lowest) return;
    currentPos = Random::Range(lowest, count);
    if (currentPos != oldPos) {
        GameObject* anchor = giftboxPositions[static_cast<std::size_t>(currentPos)].Get();
        if (GameObject* box = giftbox.Get(); box && anchor) {
            // The box takes the new anchor as parent first, because the position and rotation set
            // next are relative to it.
            box->SetParent(anchor, false);
            box->GetTransform().localPosition = Vector3{0, 0, 0};
            box->GetTransform().localRotation = Quaternion::Euler(0.0f, 180.0f, 0.0f);
        }
    }
    oldPos = currentPos;
}

void GiftBoxInScene::SetButtonPosActive() {
    MenuPetCare* house = House();
    // The bounds are tested before the index is used below, so a position outside the list simply
    // hides the button.
    const bool here = house && currentPos >= 0 && currentPos < static_cast<int>(giftboxPositions.size()) &&
                      AnchorInRoom(currentPos, house->CurrentRoom);
    // Without a known canvas width no position can be worked out, so the button keeps its last
    // one.
    if (here && TempData::canvasWidth > 0.0f) PlaceButtonOver(giftboxPositions[static_cast<std::size_t>(currentPos)].Get());
    if (GameObject* button = giftboxButton.Get()) button->SetActive(here && SaveData::CompletedPettingTutorial());
}

void GiftBoxInScene::PlaceButtonOver(const GameObject* anchor) {
    const Camera* camera = TempData::newMainCamera.Get();
    GameObject* button = giftboxButton.Get();
    RectTransform* rect = button ? button->GetComponent<RectTransform>() : nullptr;
    if (!camera || !anchor || !rect) return;
    const Vector3 viewport = camera->WorldToViewportPoint(anchor->GetTransform().GetPosition());
    // Canvas units from the bottom left, as the screens are laid out; the button is anchored at its
    // parent's centre.
    const Vector2 point{TempData::canvasWidth * viewport.x, TempData::canvasHeight * viewport.y};
    const RectTransform* parent = button->GetParent() ? button->GetParent()->GetComponent<RectTransform>() : nullptr;
    const Vector2 origin = parent ? parent->worldRect().center() : Vector2{TempData::canvasWidth / 2.0f, TempData::canvasHeight / 2.0f};
    // On a 1000 by 2000 canvas, a viewport point of (0.75, 0.5) becomes (750, 1000); with the
    // parent's centre at (500, 1000) the button is placed at (250, 0).
    rect->SetAnchoredPosition(point - origin);
}

void GiftBoxInScene::DisableButton() {
    if (GameObject* button = giftboxButton.Get()) button->SetActive(false);
}

void GiftBoxInScene::GiftBoxOnPress() {
    MenuPetCare* house = House();
    if (!house) return;
    // Play Pass holders and subscribers go straight to the house's gift-box step, while others are
    // sent through the rewarded video.
    if (TempData::HasPlayPassOrSub) house->GiftBoxAdClick();
    else LoadingIndicator::Show(RewardedVideoType::GiftboxRewarded);
}
