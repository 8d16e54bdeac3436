#pragma once

// The test-play screens' script hooks: `print testplay menus` (the stack, bottom first, and the
// screens' fields), `expect testplay menu NAME` (the top of the stack, "none" when empty) and `expect
// testplay screen FIELD VALUE`. Other `expect testplay` words go on to the run's own hook.
class RETestScreensScriptHooks {
public:
    // After the run's hooks, which it extends.
    static void Register();
};
