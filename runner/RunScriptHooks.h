#pragma once

// The run as the headless script player sees it: `call run start|pause|resume|end`, `print run`,
// `print clock` and `expect run FIELD VALUE` / `expect run FIELD at-least NUMBER` (fields: state,
// lane, pet, anim, clip; distance, score, clock, save-timer, idle-timer). Main thread.
class RunScriptHooks {
public:
    static void Register();
};
