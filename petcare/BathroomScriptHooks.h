#pragma once

// Script calls, checks and printers of the bathroom's activities: the bath, brushing and the hairbrush.
class BathroomScriptHooks {
public:
    static void Register();
};
