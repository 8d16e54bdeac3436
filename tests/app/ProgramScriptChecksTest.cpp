#include <gtest/gtest.h>

#include <sstream>

#include "app/ProgramScriptChecks.h"
#include "app/ScriptPlayer.h"
#include "engine/Engine.h"

// The program's checks hold or fail saying what they saw, and refuse arguments they cannot check,
// here on a fresh process: no start-up, no top bar, no sound service, a new player's wallet.
TEST(ProgramScriptChecksTest, EachCheckHoldsOrSaysWhatItSaw) {
    Engine engine;
    ProgramScriptChecks::Register();
    struct Case {
        const char* line;
        const char* saw;  // empty: the check holds
        ScriptPlayer::Outcome outcome = ScriptPlayer::Outcome::ExpectationFailed;
    };
    constexpr auto kBadWords = ScriptPlayer::Outcome::ScriptError;
    const Case cases[] = {
        {"expect coins 0", ""},
        {"expect coins 7", "saw 0 coins"},
        // Words no wallet could match are a script error.
        {"expect coins seven", "a whole number of coins in the int range to check", kBadWords},
        {"expect gems 1 2", "a whole number of gems in the int range to check", kBadWords},
        {"expect coins 2147483648", "a whole number of coins in the int range to check", kBadWords},
        {"expect coins -2147483649", "a whole number of coins in the int range to check", kBadWords},
        {"expect startup 9 games service signed in", "saw no start-up"},
        {"expect startup nine x", "saw a step number and its text to check"},
        {"expect signed-in yes", "saw signed in: no"},
        {"expect signed-in maybe", "saw 'maybe' (yes or no)"},
        {"expect billing ready", "saw billing unavailable"},
        {"expect billing unavailable", ""},
        {"expect remote PortalTimer 90", ""},
        {"expect remote PortalTimer 45", "saw PortalTimer 90"},
        {"expect remote NoSuchKey 1", "saw no remote key NoSuchKey"},
        {"expect topbar ShowCoins", "saw no top bar"},
        {"expect panels MenuPetCare", "saw panels (no menu manager)"},
        {"expect audio effects muted", "saw no line with 'effects muted'"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        ScriptPlayer player([&] { engine.Step(ScriptPlayer::FrameSeconds); }, out);
        ScriptPlayer::Outcome outcome = player.PlayText(std::string(c.line) + "\n");
        if (*c.saw == '\0') {
            EXPECT_EQ(outcome, ScriptPlayer::Outcome::Passed) << c.line << "\n" << out.str();
        } else {
            EXPECT_EQ(outcome, c.outcome) << c.line;
            EXPECT_NE(out.str().find(c.saw), std::string::npos) << c.line << "\n" << out.str();
        }
    }
}
