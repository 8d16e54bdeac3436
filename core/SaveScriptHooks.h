#pragma once

// What the headless script player can see of the save store:
//   print cloud     (also part of `print state`) the cloud saved game's state and recent progress lines
//   expect cloud loaded | asking | idle
//   call save set FIELD VALUE, expect save FIELD VALUE   a whole-number or yes/no property by its name
//                              (Gems, Shields, SuperBoost, ReindeerUnlocked, ...), yes/no for flags
// Registered once by the program. Main thread.
class SaveScriptHooks {
public:
    static void Register();
};
