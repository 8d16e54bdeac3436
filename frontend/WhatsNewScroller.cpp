/*
 * Tops up the carousel's page dots once, at start.
 */
#include "frontend/WhatsNewScroller.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "frontend/NavigationDots.h"

void WhatsNewScroller::Start() {
    int n = std::max(static_cast<int>(screens.size()), minScreens);
    if (!navigationDotToDuplicate) return;
    auto* dot = navigationDotToDuplicate->GetComponent<NavigationDots>();
    if (!dot) return;
    // Starts at 1 for the scene's own dot: 5 screens give 4 clones.
    for (int i = 1; i < n; ++i) dot->Duplicate();
}
