#pragma once
#include <string>

// What the headless script player can see and fix of the gift boxes:
//   call giftbox next RARITY TYPE AMOUNT [KIND]   the next draw (either screen) gives that reward;
//                                                KIND (Carrot, Fish, Bone) fixes a Token reward's kind
//   print giftbox                                the screen on top, its reward(s), label and buttons
//   expect giftbox screen gift|mega|none, opened yes|no, reward TEXT, amount N, label TEXT,
//                  buttons LIST|none, can-exit yes|no, pass-text TEXT|hidden, double-prize shown|hidden,
//                  jackpot shown|hidden, scripted N
// Registered once by the program. Main thread.
class GiftBoxScriptHooks {
public:
    static void Register();
    static std::string Describe();
};
