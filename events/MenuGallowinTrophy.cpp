#include "events/MenuGallowinTrophy.h"

#include "core/TempData.h"

// The course spawn, the analytics event and the house transition join here once the run controller
// and the analytics service exist.
void MenuGallowinTrophy::SetUpGallowinLevel(int level) {
    if (level < 0 || level >= static_cast<int>(levelSegmentNames.size())) return;
    TempData::currentGallowinSegmentName = levelSegmentNames[static_cast<std::size_t>(level)];
    TempData::currGallowinSeg = level;
}
