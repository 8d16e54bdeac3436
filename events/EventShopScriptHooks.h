#pragma once
#include <map>
#include <string>

// What the headless script player can see of the event shop and the run's token counter:
//   print event-shop  tokens, layout, the shop's pets owned, their open poses, the list's end, the shifts
//   expect event-shop tokens|owned|pose|layout|scroll|shift|pass VALUE
//   print run-tokens  the counter, whether a flight is under way, flights started, the window shown
//   expect run-tokens counter|flying|flights|window VALUE
// Registered once by the program. Main thread.
class EventShopScriptHooks {
public:
    static void Register();
    static std::map<std::string, std::string> ShopFields();
    static std::map<std::string, std::string> CounterFields();
};
