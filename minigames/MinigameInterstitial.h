#pragma once
#include "engine/Routine.h"

// The minigame result screens' interstitial rule: an advert is due when interstitials are enabled and
// more than the remote minimum gap has passed since the last one. The store build without adverts
// asks at once; the others wait up to ReadyWait of game time for a ready advert (or for an offline
// device whose advert layer has been created) and then ask anyway. After asking it waits while the
// advert is open, but no longer than OpenLimit seconds of real time, so a lost callback cannot hold
// the screen. With no advert due it waits one frame.
namespace MinigameInterstitial {
inline constexpr float ReadyWait = 1.0f;
inline constexpr float OpenLimit = 120.0f;

bool Due();
Routine Run();
}  // namespace MinigameInterstitial
