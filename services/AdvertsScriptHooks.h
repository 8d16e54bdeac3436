#pragma once
#include <string>

// What the headless script player can do and see of the adverts and the consent form:
//   call adverts next completed|closed|failed|lost|twice   the outcome of the next rewarded advert
//   call adverts rewarded none|load                        unloads the rewarded advert and loads no more,
//                                                           or loads one again
//   call consent answer yes|no                              answers the consent form on screen
//   print adverts       the advert layer and its mediation adapters, adShowing, the open rewarded request,
//                       the wait panel, the banner side, the offer counter, the consent status
//   expect adverts layer not-created|in-progress|created | showing yes|no | request open|none |
//                  waiting yes|no | full-screen open|closed | held yes|no | ignored N | requested N |
//                  interstitials N | rewarded N | offer-counter N | consent unknown|not-required|required|obtained |
//                  form yes|no | child-directed yes|no | serving yes|no (consent not withdrawn) | adapters N
// Registered once by the program. Main thread.
class AdvertsScriptHooks {
public:
    static void Register();
    static std::string Describe();
};
