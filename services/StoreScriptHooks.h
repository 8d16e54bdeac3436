#pragma once
#include <string>

// What the headless script player can do and see of the store:
//   call store buy PRODUCT     asks for the purchase as a buy button would (PRODUCT: the Android id or
//                              the catalogue index)
//   call store answer          pays the purchases the store deferred
//   call store restore         restores the account's purchases as the settings button would
//   print store                prices, blocker, pass state, the device's granted transactions, the
//                              store account's ledger
//   expect store started yes|no | starts N | blocker on|off | pass yes|no | no-iaps yes|no |
//                adverts set-up|none | price PRODUCT TEXT | purchased PRODUCT yes|no | granted N |
//                held N | owed N (purchases the store still delivers) | transactions PRODUCT N | restored yes|no
// Registered once by the program. Main thread.
class StoreScriptHooks {
public:
    static void Register();
    static std::string Describe();
};
