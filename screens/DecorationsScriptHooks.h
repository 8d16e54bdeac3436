#pragma once
#include <string>

// What the headless script player can see of the room decorations:
//   print decorations    the screen's room, type, looked-at and equipped style, unlocked styles,
//                        buttons and price, and every room's equipped styles with their textures
//   expect decorations screen shown|hidden, room N, type NAME, looking STYLE, equipped STYLE,
//                      browser open|closed, unlocked LIST|none, buttons LIST|none, price N
//   expect decorations texture ROOM TYPE NAME   the texture a room's material of that type wears
//   expect decorations saved KEY N              a saved decoration value (equipped style, or 1/0
//                                               for an unlocked flag)
// Registered once by the program. Main thread.
class DecorationsScriptHooks {
public:
    static void Register();
    static std::string Describe();
};
