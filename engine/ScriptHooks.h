#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/TestResets.h"
#include "engine/Vector2.h"

// What the headless script player can ask of the game beyond the engine's own state. Subsystems
// register here (main thread); the script player only reads. Names are lower-case words.
class ScriptHooks {
public:
    // `print NAME` prints the text; `print state` prints every printer marked as part of the state.
    using Printer = std::function<std::string()>;
    // `expect KIND ARGS...`: nullopt when it holds, else what was seen instead.
    using Expectation = std::function<std::optional<std::string>(const std::vector<std::string>& args)>;

    struct TapOutcome {
        bool found = false;    // false: no object at that path (the script fails)
        bool pressed = false;  // false: hidden, blocked or not interactable (the transcript says why)
        std::string message;
    };
    // `tap PATH`: presses through the same path a touch takes.
    using TapHandler = std::function<TapOutcome(const std::string& path)>;

    // `touch PATH`: where the player sees the object, for a finger to go down there.
    struct TouchSpot {
        bool found = false;           // false: no object at that path
        std::optional<Vector2> point;  // screen pixels, origin bottom left; none: off screen, covered or hidden
        std::string message;           // where it is, or why it cannot be touched
    };
    using TouchLocator = std::function<TouchSpot(const std::string& path)>;

    // `call NAME WORDS...`: asks a subsystem to act as the player or the phone would (a burst of coins,
    // a pause). A rejected call (unknown words, nothing to act on) stops the script as a script error.
    struct CallReply {
        std::string text;  // the transcript line; for a rejection, why
        bool rejected = false;
        static CallReply Rejected(std::string why) { return CallReply{std::move(why), true}; }
    };
    using Call = std::function<CallReply(const std::vector<std::string>& words)>;

    static void RegisterPrinter(const std::string& name, Printer printer, bool partOfState = false);
    static void RegisterCall(const std::string& name, Call call);
    static const Call* FindCall(const std::string& name);
    static void RegisterExpectation(const std::string& kind, Expectation expectation);
    static void SetTapHandler(TapHandler handler);
    static void SetTouchLocator(TouchLocator locator);

    static const Printer* FindPrinter(const std::string& name);
    static std::vector<std::string> StatePrinters();
    static std::vector<std::string> PrinterNames();
    static const Expectation* FindExpectation(const std::string& kind);
    static const TapHandler& GetTapHandler();
    static const TouchLocator& GetTouchLocator();

    // The "FIELD at-least NUMBER" check of a registered expectation: nullopt when value reaches the
    // wanted number, else what was seen (two decimals), or why the check cannot be made.
    static std::optional<std::string> CheckAtLeast(const std::string& field, std::optional<float> value,
                                                   const std::string& wanted);
    // An expectation asked with words it cannot check (no number where one belongs, a number no value
    // can have) returns BadWords(why): the script then stops with a script error, not a failed check.
    static std::string BadWords(std::string why);
    // The script player's side: the reason the last expectation gave through BadWords, once.
    static std::optional<std::string> TakeBadWords();
    static void ResetForTests();

private:
    struct Entry {
        Printer printer;
        bool partOfState = false;
    };
    static inline std::map<std::string, Entry> printers;
    static inline std::map<std::string, Expectation> expectations;
    static inline TapHandler tapHandler;
    static inline TouchLocator touchLocator;
    static inline std::map<std::string, Call> calls;
    static inline std::optional<std::string> badWords;
};
HOPLARK_TEST_RESET(Engine, ScriptHooks, &ScriptHooks::ResetForTests);
