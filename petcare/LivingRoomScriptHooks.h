#pragma once

// Script hooks of the living room: `call living ...` to set the bowl and poo clocks, `print living`
// and `expect living ...`.
class LivingRoomScriptHooks {
public:
    static void Register();
};
