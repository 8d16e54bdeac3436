#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

class Label;

// The developers' overlay of where the pet runs: the current cell's segment, tile, tile type, the
// sub-theme and the run speed. While its object is active it rewrites its texts every frame.
class RunInfoPanel : public Component {
public:
    Ref<Label> segmentName, segmentSubTheme, tileName, tileType, speedText;

    // Writes every text from the run-time state now.
    void Refresh();

protected:
    void Update() override { Refresh(); }
};
