#pragma once

// Script hooks of the first-aid cabinet: `call health ...` plays the health screen and its
// treatments through their touch handlers, `print health`, `expect health ...`.
class HealthScriptHooks {
public:
    static void Register();
};
