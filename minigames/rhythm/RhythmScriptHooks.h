#pragma once

// The rhythm scene's script verbs: `call rhythm drums|hit-next [late|early SECONDS]|pause|resume`,
// `print rhythm` and `expect rhythm judged|misses|last|perc|live-notes VALUE`.
class RhythmScriptHooks {
public:
    static void Register();
};
