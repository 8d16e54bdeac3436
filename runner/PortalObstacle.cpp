/*
 * Takes one gate through its locked and open looks. SetUp finds the parts, connects to the run
 * controller's onUpdate and shows the locked look. OnUpdate then refreshes the countdown until
 * TempData::arePortalsOpen holds true for this portalType, when ChangePortalState disconnects and
 * swaps the look. The open flags and the run time live in TempData, so the gate follows that state
 * and does not set it from its own countdown.
 */
#include "runner/PortalObstacle.h"

#include <cmath>
#include <cstdio>

#include "core/RemoteConfigData.h"
#include "core/TempData.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/MeshShape.h"
#include "runner/CsDashmere.h"

// Fractions are dropped, and the minutes wrap at an hour: 3725.9 becomes 3725, which is 62 minutes
// and 5 seconds, shown as "2:05". Both numbers stay below 60, so the text fits the buffer.
std::string PortalObstacle::CountdownText(double seconds) {
    const long long whole = seconds > 0.0 ? static_cast<long long>(std::floor(seconds)) : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%lld:%02lld", (whole / 60) % 60, whole % 60);
    return text;
}

void PortalObstacle::FindParts() {
    GameObject& self = gameObject();
    // Fills empty slots only, so parts assigned beforehand are kept and a later SetUp does not
    // search for them again.
    auto part = [&self](Ref<GameObject>& slot, const char* name) {
        if (!slot) slot = self.FindChild(name);
    };
    part(padlock, "Padlock");
    part(arrow, "Arrow");
    part(icon, "Icon");
    part(lockedShadow, "LockedShadow");
    part(openShadow, "OpenShadow");
    if (!unlockTimerText) {
        if (GameObject* countdown = self.FindChild("Countdown")) {
            Label* label = countdown->GetComponent<Label>();
            unlockTimerText = label ? label : countdown->AddComponent<Label>();
        }
    }
    if (!portalEntrance) {
        if (GameObject* entrance = self.FindChild("Entrance")) portalEntrance = entrance->GetComponent<MeshShape>();
    }
}

void PortalObstacle::ShowLocked(bool locked) {
    auto show = [](const Ref<GameObject>& part, bool on) {
        if (GameObject* go = part.Get()) go->SetActive(on);
    };
    show(padlock, locked);
    show(lockedShadow, locked);
    if (Label* label = unlockTimerText.Get()) label->gameObject().SetActive(locked);
    show(arrow, !locked);
    show(icon, !locked);
    show(openShadow, !locked);
}

void PortalObstacle::SetUp() {
    FindParts();
    // A gate set up again must drop its earlier connection first, or OnUpdate would run twice a
    // frame.
    Unsubscribe();
    if (CsDashmere* controller = CsDashmere::Instance.Get()) {
        subscribedTo = controller;
        Ref<PortalObstacle> self(this);
        connection = controller->onUpdate.Connect([self] {
            if (PortalObstacle* gate = self.Get()) gate->OnUpdate();
        });
    }
    hasOpened = false;
    ShowLocked(true);
}

void PortalObstacle::OnUpdate() {
    const auto index = static_cast<std::size_t>(portalType);
    // A type beyond the end of the list counts as still locked.
    if (index < TempData::arePortalsOpen.size() && TempData::arePortalsOpen[index]) {
        if (!hasOpened) ChangePortalState();
        return;
    }
    // With a countdown of 90 and 24.5 seconds run, 65.5 are left and the label reads "1:05".
    timeSpan = static_cast<double>(RemoteConfigData::PortalUnlockCountdown()) - static_cast<double>(TempData::totalRunTime);
    if (Label* label = unlockTimerText.Get()) label->text = CountdownText(timeSpan);
}

void PortalObstacle::ChangePortalState() {
    Unsubscribe();
    hasOpened = true;
    if (MeshShape* entrance = portalEntrance.Get(); entrance && !portalMats.empty()) entrance->color = portalMats.front();
    ShowLocked(false);
}

void PortalObstacle::OnRelease(bool visited) {
    cellWasVisited = visited;
    if (visited)
        TempData::ResetPortalData();
    else
        TempData::hasSpawnedPortal = false;
    Unsubscribe();
}

// Can be called repeatedly: a zero connection skips the disconnect. The controller is remembered
// from SetUp, so the disconnect goes to the one that was connected to, even if Instance has
// changed since.
void PortalObstacle::Unsubscribe() {
    if (connection) {
        if (CsDashmere* controller = subscribedTo.Get()) controller->onUpdate.Disconnect(connection);
    }
    connection = 0;
    subscribedTo.Reset();
}

void PortalObstacle::OnDestroy() { Unsubscribe(); }
