#pragma once
#include "engine/Component.h"

// The portal gate on a portal cell. Closed, it pushes the pet aside; opened, the pet enters.
class PortalObstacle : public Component {
public:
    bool hasOpened = false;
    // Whether the gate's cell was visited when the gate goes back to the pool.
    bool cellWasVisited = false;

    void OnRelease(bool visited) { cellWasVisited = visited; }
};
