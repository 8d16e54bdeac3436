#pragma once

// Script hooks of the course's special places: `print special`, `expect special FIELD VALUE` /
// `expect special FIELD at-least NUMBER` (fields: subtheme, portal, gate, countdown, costume, driver,
// background, overlay, multiplier, speed, cells, drops, show, stadium) and
// `call special played-save SECONDS` (a save with that total run time behind it, the tutorial
// done: past the countdown the portal is open),
// `call special shield SECONDS` (the running shield's time, so a long script run survives),
// `call special display` (the in-run display the house's transition shows with the run) and
// `call special cup SEGMENT` (what the trophy cabinet does to start a dog-show level).
class SpecialScriptHooks {
public:
    static void Register();
};
