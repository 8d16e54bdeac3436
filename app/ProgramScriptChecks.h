#pragma once

// The program's own `expect` checks beside the subsystems' ones, over what the shipped scripts show:
//   expect coins N | expect gems N                 the saved-game wallet
//   expect startup STEP TEXT                       start-up step STEP ran, recorded as TEXT
//   expect signed-in yes|no                        the games-service sign-in
//   expect billing ready|unavailable               the store's initialisation
//   expect remote KEY TEXT                         the remote-configuration text the game reads for KEY
//   expect panels NAME, NAME... | expect panels (none)   the menu panels showing, in scene order
//   expect topbar FLAG|FLAG...                     the top bar's state flags
//   expect audio TEXT                              some line of `print audio` contains TEXT
class ProgramScriptChecks {
public:
    static void Register();
};
