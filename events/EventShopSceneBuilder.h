#pragma once

class MenuSeasonalEvent;
class MenuPlay;
class MenuPhotobooth;
class GameObject;

// Lays out the event shop's panels and the run screen's event-token counter (on the in-run display).
class EventShopSceneBuilder {
public:
    static void Build(MenuSeasonalEvent& shop);
    static void BuildRunCounter(MenuPlay& play);
};
