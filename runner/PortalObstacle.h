#pragma once
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Signal.h"

class CsDashmere;
class GameObject;
class Label;
class MeshShape;

// The portal gate on a portal cell. Locked, it shows the countdown to the portal's opening and
// pushes the pet aside; opened, it lets the pet in. It follows the run controller's per-frame
// event from SetUp until it opens or goes back to the pool. Main thread.
class PortalObstacle : public Component {
public:
    enum class PortalType { WildWestPortal = 0 };

    PortalType portalType = PortalType::WildWestPortal;
    // Parts of the locked and the open look; looked up by child name when not set.
    Ref<Label> unlockTimerText;
    Ref<GameObject> padlock, arrow, icon, lockedShadow, openShadow;
    Ref<MeshShape> portalEntrance;
    // The open gate's surface colours; the first is applied.
    std::vector<Color> portalMats{Color{0.63f, 0.25f, 0.94f, 1.0f}};
    bool hasOpened = false;
    // Seconds left on the countdown.
    double timeSpan = 0.0;
    // Whether the gate's cell was visited when the gate went back to the pool.
    bool cellWasVisited = false;

    // Locked look, following the run controller's frame event.
    void SetUp();
    void OnUpdate();
    // Open look; stops following the frame event.
    void ChangePortalState();
    // The gate goes back to the pool with its cell: a reached gate clears the run's portal data,
    // an unreached one only lets another gate be placed.
    void OnRelease(bool visited);
    bool IsSubscribed() const { return connection != 0; }

    // "M:SS" of a span: whole minutes below an hour and seconds; negative spans show 0:00.
    static std::string CountdownText(double seconds);

protected:
    void OnDestroy() override;

private:
    void FindParts();
    void ShowLocked(bool locked);
    void Unsubscribe();

    Ref<CsDashmere> subscribedTo;
    SignalConnection connection = 0;
};
