#pragma once
#include "engine/Component.h"

// The test-play scene until test play is built: it holds the hand-over and, on the back key (or
// Return), goes back to the editor, which restores the lists and the workspace.
class RETestingEnvironmentStandIn : public Component {
public:
    // Clears the testing flag and loads "Editor".
    static void ReturnToEditor();

protected:
    void Update() override;
};
