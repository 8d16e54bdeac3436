/*
 * Shows the rating panel and reports the player's choice as a RateMe event. Show and Hide set
 * shown and the static active together; the enable, disable and destroy hooks touch active only
 * while shown is set, so a closed prompt never changes it.
 */
#include "services/Rate1.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "services/FirebaseManager.h"
#include "services/KVNativeManager.h"

namespace {
void Report(const char* clicked) {
    // Without a FirebaseManager the choice goes unreported, but the click still closes the panel.
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogEvent("RateMe", "Clicked", clicked);
}
}  // namespace

void Rate1::Start() {
    if (Button* five = Stars5Btn.Get()) five->onClick.Connect([this] { Stars5Click(); });
    if (Button* fewer = Stars14Btn.Get()) fewer->onClick.Connect([this] { Stars14Click(); });
}

void Rate1::Show() {
    if (GameObject* p = panel.Get()) p->SetActive(true);
    active = shown = true;
}

void Rate1::Hide() {
    if (GameObject* p = panel.Get()) p->SetActive(false);
    active = shown = false;
}

void Rate1::OnEnable() {
    if (shown) active = true;
}

void Rate1::OnDisable() {
    if (shown) active = false;
}

void Rate1::OnDestroy() {
    if (shown) active = false;
}

void Rate1::Stars5Click() {
    Report("Rated 5");
    Hide();
    KVNativeManager::OpenStoreToRate();
}

void Rate1::Stars14Click() {
    Report("Rated 1-4");
    Hide();
}
