#pragma once

// What the headless script player can see of the save store:
//   print cloud     (also part of `print state`) the cloud saved game's state and recent progress lines
//   expect cloud loaded | asking | idle
// Registered once by the program. Main thread.
class SaveScriptHooks {
public:
    static void Register();
};
