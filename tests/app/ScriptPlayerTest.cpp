/*
 * Plays short scripts against a live engine and checks the outcome, the printed text, the frame
 * counter and the touches that components see. The fixture loads a small scene, and its Play()
 * hands the player a callback that steps the engine, so script time passes as engine frames of
 * ScriptPlayer::FrameSeconds. Script words that need a subsystem are answered by hooks the tests
 * install in ScriptHooks, static state that SetUp clears before each fixture test. Reading script
 * files and parsing the command line are checked without an engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "app/CommandLine.h"
#include "app/ScriptPlayer.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/ScriptHooks.h"
#include "engine/Time.h"
#include "tests/support/TestFolder.h"

namespace {
// The engine, scene, hooks and output live for one test and carry over between its Play() calls. A
// test that searches for a message clears `out` first where an earlier script could have printed
// the same words.
class ScriptPlayerTest : public ::testing::Test {
protected:
    // Hooks outlive a fixture object, and those of an earlier test may hold references to that
    // test's locals, so they are cleared before anything can call them.
    void SetUp() override {
        ScriptHooks::ResetForTests();
        // Gives the scripts one active path, Menu, and one inactive path, Menu/Hidden.
        SceneManager::Register("Room", [](Scene& s) {
            GameObject* menu = s.CreateGameObject("Menu");
            GameObject::Create("Hidden", menu)->SetActive(false);
        });
        SceneManager::LoadScene("Room");
        // A frame has already passed when a test body starts, so tests compare frame counts with a
        // value taken beforehand, not with zero.
        engine.Step(ScriptPlayer::FrameSeconds);
    }
    // Builds a new player per script, so nothing but the shared engine, hooks and output links one
    // script to the next.
    ScriptPlayer::Outcome Play(const std::string& script) {
        ScriptPlayer player([this] { engine.Step(ScriptPlayer::FrameSeconds); }, out);
        return player.PlayText(script);
    }
    Engine engine;
    std::ostringstream out;
};
}  // namespace

// Parse() is checked row by row for its message, then Play() for refusing a script whose first
// line is good.
TEST_F(ScriptPlayerTest, UnknownOrMalformedLinesFailBeforePlayingWithTheirLineNumber) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"frames 2\n\n# note\njump 3\n", "line 4: unknown command 'jump'"},
        {"wait soon\n", "line 1: wait needs SECONDS"},
        {"clock 60\n", "line 1: clock needs +SECONDS"},
        {"swipe sideways\n", "line 1: swipe needs up, down, left or right"},
        {"key hyperspace\n", "line 1: key needs a known key name"},
        {"frames -1\n", "line 1: frames needs a count"},
        {"frames 216001\n", "line 1: frames needs a count"},
        {"frames 99999999999\n", "line 1: frames needs a count"},
        {"wait 1e12\n", "line 1: wait needs SECONDS"},
        {"wait 3600.5\n", "line 1: wait needs SECONDS"},
        {"wait nan\n", "line 1: wait needs SECONDS"},
        {"wait inf\n", "line 1: wait needs SECONDS"},
        {"wait -1\n", "line 1: wait needs SECONDS"},
        {"drag 10,10\n", "line 1: drag needs 2 to 600 points"},
        {"drag 10,10 20\n", "line 1: drag needs 2 to 600 points"},
        {"drag 10,10 20,y\n", "line 1: drag needs 2 to 600 points"},
        {"drag 10,10 nan,5\n", "line 1: drag needs 2 to 600 points"},
        {"drag 10,10 5,5,5\n", "line 1: drag needs 2 to 600 points"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a message left by the previous row cannot satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(ScriptPlayer::Parse(c.script, error)) << c.script;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // The valid `frames 5` would move the counter by five if lines played as they were parsed; an
    // equal count shows that the later bad line stopped the script beforehand.
    int before = Time::frameCount();
    EXPECT_EQ(Play("frames 5\nbogus\n"), ScriptPlayer::Outcome::ScriptError);
    EXPECT_EQ(Time::frameCount(), before);  // nothing played
}

TEST_F(ScriptPlayerTest, ExpectationsPassAndFailNamingWhatWasSeen) {
    // Passed needs all four lines to hold. Menu/Hidden is found although it is inactive, which is
    // what keeps "inactive" apart from "missing".
    EXPECT_EQ(Play("expect scene Room\nexpect Menu active\nexpect Menu/Hidden inactive\nexpect Nowhere missing\n"),
              ScriptPlayer::Outcome::Passed);
    // A path that names nothing is neither active nor inactive, and an object that is there is not missing.
    const std::pair<const char*, const char*> wrong[] = {
        {"expect Nowhere inactive\n", "saw no such object Nowhere"},
        {"expect Nowhere active\n", "saw no such object Nowhere"},
        {"expect Menu/Hidden missing\n", "saw Menu/Hidden inactive"},
        {"expect Menu missing\n", "saw Menu active"},
    };
    for (const auto& [script, saw] : wrong) {
        // Two rows look for the same "no such object Nowhere", so without clearing the second
        // could match the first one's text.
        out.str("");
        EXPECT_EQ(Play(script), ScriptPlayer::Outcome::ExpectationFailed) << script;
        EXPECT_NE(out.str().find(saw), std::string::npos) << out.str();
    }
    out.str("");
    EXPECT_EQ(Play("frames 1\nexpect Menu/Hidden active\nframes 100\n"), ScriptPlayer::Outcome::ExpectationFailed);
    EXPECT_NE(out.str().find("FAILED (line 2): saw Menu/Hidden inactive"), std::string::npos) << out.str();
    out.str("");
    EXPECT_EQ(Play("expect scene Main\n"), ScriptPlayer::Outcome::ExpectationFailed);
    EXPECT_NE(out.str().find("saw scenes [Room]"), std::string::npos);
}

// One counter ties the hooks together: the component and the call add to it, the printer and the
// expectation read it. They reach it by reference or pointer, so they are usable only while this
// test body runs.
TEST_F(ScriptPlayerTest, TimeInputAndRegisteredHooks) {
    int backPresses = 0;
    // The script's `key back` arrives here as KeyCode::Escape, and the script below expects it to
    // count once.
    struct BackCounter : Component {
        int* count = nullptr;
        void Update() override { *count += Input::GetKeyDown(KeyCode::Escape) ? 1 : 0; }
    };
    SceneManager::FindByPath("Menu")->AddComponent<BackCounter>()->count = &backPresses;
    // `print state` shows this as the registered name, a colon and the returned text: "presses:
    // 1".
    ScriptHooks::RegisterPrinter("presses", [&] { return std::to_string(backPresses); }, true);
    // The arguments are the words after the name, so `expect presses 2` passes {"2"}. An empty
    // optional means the check holds; a string says what was seen.
    ScriptHooks::RegisterExpectation("presses", [&](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (args.size() == 1 && args[0] == std::to_string(backPresses)) return std::nullopt;
        return std::to_string(backPresses) + " presses";
    });
    std::vector<std::string> tapped;
    // Menu answers true, true; Menu/Hidden true, false; Missing false, false. The second still
    // passes and prints "not pressed: hidden", while the third fails the script, so the first flag
    // decides the outcome.
    ScriptHooks::SetTapHandler([&](const std::string& path) {
        tapped.push_back(path);
        return ScriptHooks::TapOutcome{path != "Missing", path == "Menu", path == "Menu" ? "" : "hidden"};
    });
    // The words exclude the call's name: `call counter a b` delivers two and raises the counter by
    // 2. With no words the reply is a rejection, which the player reports as a script error with
    // this text.
    ScriptHooks::RegisterCall("counter", [&](const std::vector<std::string>& words) {
        if (words.empty()) return ScriptHooks::CallReply::Rejected("counter needs words");
        backPresses += static_cast<int>(words.size());
        return ScriptHooks::CallReply{"added " + std::to_string(words.size())};
    });
    EXPECT_EQ(Play("call counter a b\nexpect presses 2\n"), ScriptPlayer::Outcome::Passed);
    EXPECT_EQ(Play("call nobody\n"), ScriptPlayer::Outcome::ScriptError);
    // A call its subsystem turns down stops the script before the next line.
    out.str("");
    // The second line could not hold, so if it ran the outcome would be ExpectationFailed, not
    // ScriptError.
    EXPECT_EQ(Play("call counter\nexpect presses 99\n"), ScriptPlayer::Outcome::ScriptError);
    EXPECT_NE(out.str().find("script error (line 1): counter needs words"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("expect presses"), std::string::npos) << out.str();
    // The accepted call left 2 here; starting from zero lets `expect presses 1` measure the key
    // alone.
    backPresses = 0;
    int start = Time::frameCount();
    EXPECT_EQ(Play("wait 0.5\nkey back\nexpect presses 1\nprint state\ntap Menu\ntap Menu/Hidden\n"),
              ScriptPlayer::Outcome::Passed);
    // Half a second is 30 frames at 60 a second; the other four are spent by the lines after the
    // wait.
    EXPECT_EQ(Time::frameCount() - start, 30 + 2 + 2);
    EXPECT_NE(out.str().find("presses: 1"), std::string::npos);
    EXPECT_NE(out.str().find("not pressed: hidden"), std::string::npos);
    EXPECT_EQ(Play("tap Missing\n"), ScriptPlayer::Outcome::ExpectationFailed);
    // The handler was asked for Menu, Menu/Hidden and Missing, so refused taps reach it too.
    EXPECT_EQ(tapped.size(), 3u);
}

// An "at-least" check reaches its number or fails saying what it saw; a number that is no finite
// number is a script error, as every malformed line is.
TEST_F(ScriptPlayerTest, AtLeastChecksTakeOnlyFiniteNumbers) {
    // The reading is fixed at 2.5 and the script supplies the number to reach: `level 3` compares
    // 2.5 with 3 and fails.
    ScriptHooks::RegisterExpectation("meter", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (args.size() != 2 || args[0] != "level") return std::string("meter level at-least N");
        return ScriptHooks::CheckAtLeast("level", 2.5f, args[1]);
    });
    struct Case {
        const char* line;
        ScriptPlayer::Outcome outcome;
    };
    // Equality counts as reached, hence 2.5 passes. A nan compares false with every number and
    // would look like an honest failure, and any finite reading reaches -inf, so a check against
    // it could never fail.
    const Case cases[] = {
        {"expect meter level 2.5", ScriptPlayer::Outcome::Passed},
        {"expect meter level 3", ScriptPlayer::Outcome::ExpectationFailed},
        {"expect meter level nan", ScriptPlayer::Outcome::ScriptError},
        {"expect meter level inf", ScriptPlayer::Outcome::ScriptError},
        {"expect meter level -inf", ScriptPlayer::Outcome::ScriptError},
        {"expect meter level lots", ScriptPlayer::Outcome::ScriptError},
    };
    for (const Case& c : cases) {
        out.str("");
        EXPECT_EQ(Play(std::string(c.line) + "\n"), c.outcome) << c.line << "\n" << out.str();
    }
    // The refusal does not leak into the next check.
    EXPECT_EQ(Play("expect meter level nan\nexpect meter level 1\n"), ScriptPlayer::Outcome::ScriptError);
    // 2.5 reaches 1, so a refusal remembered from the previous script would show up here as a
    // script error.
    EXPECT_EQ(Play("expect meter level 1\n"), ScriptPlayer::Outcome::Passed);
}

// ReadFile() returns the text, or an empty optional with a reason that also names the path.
TEST(ScriptFileTest, FoldersEndlessDevicesAndOverlongFilesAreRefusedSayingWhy) {
    namespace fs = std::filesystem;
    TestFolder temp;
    const fs::path& folder = temp.path();
    std::ofstream(folder / "long.txt") << std::string(ScriptPlayer::MaxScriptBytes + 1, '#');
    // "frames 1\n" is 9 bytes, so this file is exactly MaxScriptBytes long, while long.txt is one
    // byte over.
    std::ofstream(folder / "fits.txt") << "frames 1\n" << std::string(ScriptPlayer::MaxScriptBytes - 9, '#');
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);  // opening it to read would wait for a writer
    struct Case {
        fs::path path;
        const char* reason;  // empty: readable
    };
    const Case cases[] = {
        {folder, "it is a folder"},
        {"/dev/zero", "it is not a regular file"},  // a device that never ends
        {folder / "long.txt", "longer than 1048576 bytes"},
        {folder / "absent.txt", "cannot read script"},
        {folder / "pipe", "it is not a regular file"},
        {folder / "fits.txt", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<std::string> text = ScriptPlayer::ReadFile(c.path.string(), error);
        if (*c.reason == '\0') {
            // An ASSERT, because reading the size through an empty optional on the next line would
            // be undefined behaviour.
            ASSERT_TRUE(text) << error;
            EXPECT_EQ(text->size(), ScriptPlayer::MaxScriptBytes);
            continue;
        }
        EXPECT_FALSE(text) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
    }
}

// Parse() takes the arguments without the program name; a refusal returns an empty optional and
// leaves its reason in `error`.
TEST(CommandLineTest, OptionsAndErrors) {
    std::string error;
    auto cl = CommandLine::Parse({"--headless", "--script", "s.txt", "--seed", "9", "--print-config", "--profile", "x"},
                                 error);
    ASSERT_TRUE(cl);
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->script, "s.txt");
    EXPECT_EQ(cl->seed, 9u);
    EXPECT_EQ(cl->profile, "x");
    // The option is stored without its "--print-" prefix.
    EXPECT_EQ(cl->printCommands, std::vector<std::string>{"config"});
    EXPECT_FALSE(CommandLine::Parse({"--seed", "nine"}, error));
    EXPECT_FALSE(CommandLine::Parse({"--script"}, error));
    EXPECT_EQ(error, "--script needs a value");
    EXPECT_FALSE(CommandLine::Parse({"--fly"}, error));
    // A stream of no cells, or of more than a report can go through, is a usage error.
    for (const char* cells : {"-1", "0", "100001"}) {
        EXPECT_FALSE(CommandLine::Parse({"--print-stream", cells}, error)) << cells;
        EXPECT_NE(error.find("--print-stream needs 1 to 100000 cells"), std::string::npos) << error;
    }
    auto stream = CommandLine::Parse({"--print-stream", "5"}, error);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->printStreamCells, 5);
}

// The range is enforced twice: Parse() refuses a step too large by itself, and playing refuses one
// that is too large from the clock's current time.
TEST_F(ScriptPlayerTest, ClockStepsThatLeaveTheYears1970To3000AreScriptErrors) {
    std::string error;
    EXPECT_FALSE(ScriptPlayer::Parse("clock +1e300\n", error));
    EXPECT_NE(error.find("line 1: clock +SECONDS is beyond the years 1970-3000"), std::string::npos) << error;

    // The clock is static: this reset fixes the starting value, and the one at the end keeps the
    // moved time from later tests.
    Clock::ResetForTests();
    // Each step alone is within the range; the second would pass the year 3000.
    EXPECT_EQ(Play("clock +20000000000\nclock +20000000000\nframes 1\n"), ScriptPlayer::Outcome::ScriptError);
    EXPECT_NE(out.str().find("script error (line 2): moving the clock by 20000000000 s"), std::string::npos) << out.str();
    // The first step stands and the refused one adds nothing: 1767225600 + 20000000000 =
    // 21767225600. A second step would give 41767225600, past the 32503680000 at which the year
    // 3000 begins.
    EXPECT_EQ(Clock::UnixSeconds(), 1767225600LL + 20000000000LL);
    Clock::ResetForTests();
}

TEST_F(ScriptPlayerTest, DragPutsTheFirstFingerDownMovesOnePointAFrameAndLiftsOnTheLast) {
    // Writes one entry per touch per frame, so the list checks the order and the number of touch
    // events together.
    struct TouchLog : Component {
        std::vector<std::string>* seen = nullptr;
        void Update() override {
            for (const Touch& t : Input::touches()) {
                const char* phase = t.phase == TouchPhase::Began   ? "down"
                                    : t.phase == TouchPhase::Moved ? "move"
                                    : t.phase == TouchPhase::Ended ? "up"
                                                                   : "other";
                // The casts cut off fractions, so the script's 400.5 is logged as 400.
                seen->push_back(std::to_string(t.fingerId) + " " + phase + " " + std::to_string(static_cast<int>(t.position.x)) +
                                "," + std::to_string(static_cast<int>(t.position.y)));
            }
        }
    };
    std::vector<std::string> seen;
    SceneManager::FindByPath("Menu")->AddComponent<TouchLog>()->seen = &seen;
    const int start = Time::frameCount();
    EXPECT_EQ(Play("drag 400,900 600,900 400.5,910\n"), ScriptPlayer::Outcome::Passed);
    // Three points take four frames: down on the first, a move for each of the other two, then a
    // lift at the last position in a frame of its own.
    EXPECT_EQ(Time::frameCount() - start, 4);
    const std::vector<std::string> want = {"0 down 400,900", "0 move 600,900", "0 move 400,910", "0 up 400,910"};
    EXPECT_EQ(seen, want);
}

// `touch PATH` puts a finger down where the locator sees the object and lifts it a frame later; an
// object off screen or missing fails the script without a touch, and without a locator it is a
// script error.
TEST_F(ScriptPlayerTest, TouchGoesDownWhereTheLocatorSeesTheObjectOrFailsWithoutATouch) {
    // Logs without finger ids and writes a move as "other", so any move between down and up would
    // break the expected list.
    struct TouchLog : Component {
        std::vector<std::string>* seen = nullptr;
        void Update() override {
            for (const Touch& t : Input::touches())
                seen->push_back(std::string(t.phase == TouchPhase::Began ? "down " : t.phase == TouchPhase::Ended ? "up " : "other ") +
                                std::to_string(static_cast<int>(t.position.x)) + "," + std::to_string(static_cast<int>(t.position.y)));
        }
    };
    std::vector<std::string> seen;
    SceneManager::FindByPath("Menu")->AddComponent<TouchLog>()->seen = &seen;
    std::string error;
    EXPECT_FALSE(ScriptPlayer::Parse("touch\n", error));
    EXPECT_NE(error.find("line 1: touch needs one PATH"), std::string::npos) << error;
    // SetUp left no locator installed, so the line that passes further down is a script error
    // here.
    EXPECT_EQ(Play("touch Menu\n"), ScriptPlayer::Outcome::ScriptError);

    // Menu is found and given a point, Menu/Hidden is found but given none, and Missing is not
    // found. The last two both fail the script.
    ScriptHooks::SetTouchLocator([](const std::string& path) {
        ScriptHooks::TouchSpot spot;
        spot.found = path != "Missing";
        if (path == "Menu") spot.point = Vector2{320.0f, 640.0f};
        spot.message = path == "Menu" ? "in view" : "off screen";
        return spot;
    });
    const int start = Time::frameCount();
    EXPECT_EQ(Play("touch Menu\n"), ScriptPlayer::Outcome::Passed);
    EXPECT_EQ(Time::frameCount() - start, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"down 320,640", "up 320,640"}));
    out.str("");
    EXPECT_EQ(Play("touch Menu/Hidden\n"), ScriptPlayer::Outcome::ExpectationFailed);
    EXPECT_NE(out.str().find("Menu/Hidden cannot be touched: off screen"), std::string::npos) << out.str();
    EXPECT_EQ(Play("touch Missing\n"), ScriptPlayer::Outcome::ExpectationFailed);
    // Still the two entries from `touch Menu`: neither failing script put a finger down.
    EXPECT_EQ(seen.size(), 2u);
}
