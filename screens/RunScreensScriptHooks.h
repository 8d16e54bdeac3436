#pragma once

// Script hooks of the run's screens.
//   print screens   the in-run display (score, coins, multiplier, pause and head-start buttons, the
//       purchase window, the countdown, the best-score gap, shields, power bars, challenge banner and
//       line, dog-show tokens and rank), the pause screen's word and home button, the run-end tally
//   expect screens FIELD VALUE   any field `print screens` shows (the value is the rest of the line)
//   call screens challenge TYPE GOAL PROGRESS   the run's challenge as it stands now
//   call screens word WORD FOUND                today's word with FOUND letters collected
//   call screens shield-cooldown SECONDS        the shield's blink after a hit
//   call screens powerup magnet|shield|double-jump|x2 LEFT [TOTAL]   a power-up's time left
//   call screens show SEGMENT TOKENS NEEDED     the dog show's segment and tokens (refreshes the bar)
// Buttons are tapped by path. Main thread.
class RunScreensScriptHooks {
public:
    static void Register();
};
