#pragma once

// Script hooks of the course's special places.
//   print special
//   expect special FIELD VALUE | FIELD at-least NUMBER   fields: subtheme, portal, gate, countdown,
//       costume, driver, cart, background, show, stadium; numbers: multiplier, speed, cells, drops,
//       overlay
//   call special played-save SECONDS   a save with that much past running: the tutorial done and,
//       past the countdown, the portal open
//   call special shield SECONDS        the running shield's time, so a long script run survives
//   call special cup SEGMENT           what the trophy cabinet does to start a dog-show level
// Main thread.
class SpecialScriptHooks {
public:
    static void Register();
};
