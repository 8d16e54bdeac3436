#pragma once

// Script hooks of the dog show.
//   print show
//   expect show FIELD VALUE   fields: level (the cabinet's shown level, 1-5), best (its best tokens
//       and target, "12/20"), rank (the end screen's cup: None, Bronze, ...), unlocked (levels with a
//       cup), can-run (yes|no), reward (the end screen's coins), page (none, cup, no-cup, money-bag,
//       closed), camera (the cabinet camera's priority), tokens (this run's paw tokens), cups (each
//       trophy's best cup, "hidden" for a level without one: "Silver,hidden,hidden,hidden,hidden")
// The cabinet's and the end screen's buttons are tapped by path. Main thread.
class GallowinScriptHooks {
public:
    static void Register();
};
