/*
 * Waits in Update until a later frame than Start's and until hasChecked is set, then applies the
 * pass, PC and subscription state to its objects a single time.
 */
#include "services/PlayPassSetup.h"

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Time.h"

void PlayPassSetup::Start() { startFrame = Time::frameCount(); }

void PlayPassSetup::Update() {
    if (adapted || startFrame < 0 || Time::frameCount() <= startFrame || !hasChecked) return;
    Adapt();
}

void PlayPassSetup::Adapt() {
    // Set before the early return, so an ordinary player's screen is settled too and Update stops
    // asking.
    adapted = true;
    if (TempData::NotPlayPassOrPcUser()) return;
    for (auto& object : adButtonObjects) {
        if (object) object->SetActive(false);
    }
    if (TempData::IsPc) {
        for (auto& image : playPassImages) {
            if (image) image->SetEnabled(false);
        }
    }
    if (TempData::showNoIAPs) {
        for (auto& object : iapButtonObjects) {
            if (object) object->SetActive(false);
        }
    }
    if (SaveData::OwnsSubscription()) {
        for (auto& image : playPassImages) {
            if (image) image->sprite = vipSprite;
        }
    }
}
