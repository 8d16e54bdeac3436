#pragma once

// Script hooks of the house: `call house ...` to set up its save, `print house` and `expect house ...`.
class HouseScriptHooks {
public:
    static void Register();
};
