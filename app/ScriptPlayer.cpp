/*
 * Plays text scripts against the running game: the text first becomes a full list of checked
 * commands, then each runs in turn, mostly by queuing input and calling step() to let frames pass.
 * PlayText joins the two halves, and Play stops at the first command that does not pass. Run
 * relies on the argument checks made in Parse, so a verb or limit changed in one must be changed
 * in the other. A command ends as passed, as a failed expectation or as a script error, and the
 * reason is written to out with the script's line number.
 */
#include "app/ScriptPlayer.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/SceneManager.h"
#include "engine/ScriptHooks.h"
#include "engine/Time.h"

namespace {
// Carriage returns count as blanks, so a script with CRLF line ends reads the same. A text of
// blanks alone gives an empty string.
std::string Trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Splits at any run of white space, so the words cannot tell one space from three. Commands that
// need exact spacing go back to the stored line.
std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// std::from_chars takes no leading plus, so one is skipped for "+90". In "+-5" the rest still
// parses as a negative number and falls at out >= 0. The finite test turns away "inf" and "nan",
// which from_chars accepts.
bool ParseSeconds(const std::string& text, double& out) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0;
}

// The whole text must be one number in range: "12x", "+5" and a value too large for int all fail.
// After a false result out may still hold the refused number.
bool ParseCount(const std::string& text, int& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && out >= 0 && out <= ScriptPlayer::MaxFrames;
}

// The cap keeps the later conversion to frames well inside an int: 3600 s at 60 frames a second is
// 216000 frames.
bool ParseWait(const std::string& text, double& out) {
    return ParseSeconds(text, out) && out <= ScriptPlayer::MaxWaitSeconds;
}

// "X,Y" in screen pixels, both finite.
bool ParsePoint(const std::string& text, Vector2& out) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // Each number has to fill its side of the comma: "10x,20" fails for the leftover letter, ",20"
    // for having no X, and "10,20,30" because Y stops at the second comma.
    auto [xEnd, xError] = std::from_chars(begin, begin + comma, out.x);
    if (xError != std::errc() || xEnd != begin + comma) return false;
    auto [yEnd, yError] = std::from_chars(begin + comma + 1, end, out.y);
    return yError == std::errc() && yEnd == end && std::isfinite(out.x) && std::isfinite(out.y);
}

// "left+up": the keys of a hold; empty when any name is unknown.
std::vector<KeyCode> HeldKeys(const std::string& names) {
    std::vector<KeyCode> keys;
    std::size_t from = 0;
    // The bound includes the end of the text, so that the empty name after a last plus is looked
    // up too: "left+" asks for "left" and then for "", rather than ending quietly after one key.
    while (from <= names.size()) {
        std::size_t plus = names.find('+', from);
        std::string name = names.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
        std::optional<KeyCode> key = Input::KeyFromName(name);
        if (!key) return {};
        keys.push_back(*key);
        if (plus == std::string::npos) break;
        from = plus + 1;
    }
    return keys;
}

// 0 left, 1 right, 2 middle; -1 for another word.
int MouseButton(const std::string& name) {
    return name == "left" ? 0 : name == "right" ? 1 : name == "middle" ? 2 : -1;
}

// Whole wheel notches, -100 to 100.
std::optional<int> ParseNotches(const std::string& text) {
    int notches = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), notches);
    if (error != std::errc() || end != text.data() + text.size() || notches < -100 || notches > 100) return std::nullopt;
    return notches;
}

std::string Join(const std::vector<std::string>& words, std::size_t from) {
    std::string s;
    for (std::size_t i = from; i < words.size(); ++i) {
        if (!s.empty()) s += ' ';
        s += words[i];
    }
    return s;
}
}  // namespace

// Checks every line before anything runs, and returns nullopt with error set at the first bad one.
// An empty script, or one of comments alone, gives an empty list, which Play reports as passed.
std::optional<std::vector<ScriptPlayer::Command>> ScriptPlayer::Parse(const std::string& text, std::string& error) {
    std::vector<Command> commands;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the line in the script.
        ++lineNumber;
        // A hash starts a comment wherever it stands, inside double quotes too, so typed or
        // expected text cannot contain one.
        std::size_t hash = raw.find('#');
        std::string line = Trim(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (line.empty()) continue;
        std::vector<std::string> words = Words(line);
        Command c{lineNumber, words[0], std::vector<std::string>(words.begin() + 1, words.end()), line};
        // Returns std::nullopt itself, so a check can set error and leave Parse in one statement.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why + ": " + line;
            return std::nullopt;
        };
        // Scratch values for the range checks only; Run parses the stored words again when it
        // needs the numbers.
        double seconds = 0;
        int count = 0;
        if (c.verb == "wait") {
            if (c.args.size() != 1 || !ParseWait(c.args[0], seconds)) return fail("wait needs SECONDS from 0 to 3600");
        } else if (c.verb == "frames") {
            if (c.args.size() != 1 || !ParseCount(c.args[0], count)) return fail("frames needs a count from 0 to 216000");
        } else if (c.verb == "tap") {
            if (c.args.size() != 1) return fail("tap needs one PATH");
        } else if (c.verb == "touch") {
            if (c.args.size() != 1) return fail("touch needs one PATH");
        } else if (c.verb == "type") {
            if (c.args.empty()) return fail("type needs a PATH and the TEXT to type");
        } else if (c.verb == "swipe") {
            static const std::vector<std::string> dirs = {"up", "down", "left", "right"};
            if (c.args.size() != 1 || std::find(dirs.begin(), dirs.end(), c.args[0]) == dirs.end())
                return fail("swipe needs up, down, left or right");
        } else if (c.verb == "drag") {
            Vector2 point;
            // The count is tested before the points, and one point serves for all of them because
            // only the answer of ParsePoint matters here.
            if (c.args.size() < 2 || c.args.size() > MaxDragPoints ||
                !std::all_of(c.args.begin(), c.args.end(), [&](const std::string& a) { return ParsePoint(a, point); }))
                return fail("drag needs 2 to " + std::to_string(MaxDragPoints) + " points X,Y");
        } else if (c.verb == "key") {
            if (c.args.size() != 1 || !Input::KeyFromName(c.args[0])) return fail("key needs a known key name");
        } else if (c.verb == "hold") {
            if (c.args.size() != 2 || HeldKeys(c.args[0]).empty() || !ParseWait(c.args[1], seconds))
                return fail("hold needs KEY[+KEY...] and SECONDS from 0 to 3600");
        } else if (c.verb == "click") {
            Vector2 point;
            // The order matters: the size tests stand before args[0] and args[1] are read, so a
            // bare "click" never indexes an empty list.
            if (c.args.empty() || c.args.size() > 2 || !ParsePoint(c.args[0], point) ||
                (c.args.size() == 2 && MouseButton(c.args[1]) < 0))
                return fail("click needs X,Y and left, right or middle");
        } else if (c.verb == "wheel") {
            if (c.args.size() != 1 || !ParseNotches(c.args[0])) return fail("wheel needs notches from -100 to 100");
        } else if (c.verb == "clock") {
            // The plus is demanded here because ParseSeconds treats it as optional: "clock +60" is
            // accepted and "clock 60" is not.
            if (c.args.size() != 1 || c.args[0].empty() || c.args[0][0] != '+' || !ParseSeconds(c.args[0], seconds))
                return fail("clock needs +SECONDS");
            // Bounds the number before Run converts it to whole seconds. Whether the move fits
            // from the time the clock then shows is known only when Clock::Advance runs.
            if (seconds > static_cast<double>(Clock::MaxSpan().count()))
                return fail("clock +SECONDS is beyond the years " + Clock::RangeText());
        } else if (c.verb == "expect") {
            // Two arguments are the least, so Run can read args[1] of the object checks. Whether
            // the named check exists is looked up only when the command runs.
            if (c.args.size() < 2) return fail("expect needs what and a value");
        } else if (c.verb == "print") {
            // A printer's name may have two words ("testplay menus").
            if (c.args.empty() || c.args.size() > 2) return fail("print needs one name");
        } else if (c.verb == "call") {
            if (c.args.empty()) return fail("call needs a name");
        } else {
            return fail("unknown command '" + c.verb + "'");
        }
        commands.push_back(std::move(c));
    }
    return commands;
}

std::optional<std::string> ScriptPlayer::ReadFile(const std::string& path, std::string& error) {
    std::error_code ec;
    // The error_code form reports a failed lookup without throwing. A path that does not exist
    // passes both tests below and is reported by the failed open.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) {
        error = "cannot read script " + path + ": it is a folder";
        return std::nullopt;
    }
    // A pipe or a device would block the open or never end: only a plain file is read.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = "cannot read script " + path + ": it is not a regular file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script " + path;
        return std::nullopt;
    }
    // One byte past the cap tells a long file (or a device that never ends) from one that fits.
    std::string text(MaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets eofbit and failbit in the normal course, so only badbit
    // counts as a read error. The length comes from gcount.
    if (in.bad()) {
        error = "cannot read script " + path;
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > MaxScriptBytes) {
        error = "cannot read script " + path + ": longer than " + std::to_string(MaxScriptBytes) + " bytes";
        return std::nullopt;
    }
    return text;
}

// A bad line anywhere ends the play here, before the first frame: with a typo on the last line,
// none of the commands above it run.
ScriptPlayer::Outcome ScriptPlayer::PlayText(const std::string& text) {
    std::string error;
    auto commands = Parse(text, error);
    if (!commands) {
        out << "script error: " << error << "\n";
        return Outcome::ScriptError;
    }
    return Play(*commands);
}

// Returns the first outcome that is not Passed, so later commands never run on a state the script
// did not reach.
ScriptPlayer::Outcome ScriptPlayer::Play(const std::vector<Command>& commands) {
    for (const Command& c : commands) {
        Outcome o = Run(c);
        if (o != Outcome::Passed) return o;
    }
    out << "[" << Time::frameCount() << "] script passed\n";
    return Outcome::Passed;
}

// Zero frames is allowed and plays nothing. Input queued just before the call is waiting when the
// first frame runs.
void ScriptPlayer::Frames(int n) {
    for (int i = 0; i < n; ++i) step();
}

std::string ScriptPlayer::DescribeState() const {
    std::ostringstream s;
    s << "frame " << Time::frameCount() << ", time " << std::fixed;
    s.precision(2);
    s << Time::time() << " s, clock " << Clock::UnixSeconds() << "\n";
    s << "  scenes:";
    for (Scene* scene : SceneManager::GetLoadedScenes()) s << " " << scene->name();
    Scene* active = SceneManager::GetActiveScene();
    s << " (active: " << (active ? active->name() : std::string("none")) << ")\n";
    for (const std::string& name : ScriptHooks::StatePrinters()) {
        // The printer found is called directly, so each name that StatePrinters gives must have a
        // printer registered under it.
        s << "  " << name << ": " << (*ScriptHooks::FindPrinter(name))() << "\n";
    }
    return s.str();
}

// The command is echoed before it runs, so its own output stands below the line that caused it.
// Parsed values are used without looking at the result, and optionals are dereferenced, because
// Parse has refused what would fail. A Command built in another way must keep the same rules.
ScriptPlayer::Outcome ScriptPlayer::Run(const Command& c) {
    out << "[" << Time::frameCount() << "] " << c.text << "\n";
    auto failExpect = [&](const std::string& saw) {
        out << "  FAILED (line " << c.line << "): saw " << saw << "\n";
        return Outcome::ExpectationFailed;
    };
    if (c.verb == "wait") {
        double seconds = 0;
        ParseWait(c.args[0], seconds);
        // Rounds to the nearest frame, since the division may land just below a whole number. With
        // a frame of 1/60 s, 0.5 plays 30 frames and 0.005 plays none.
        Frames(static_cast<int>(std::lround(seconds / FrameSeconds)));
    } else if (c.verb == "frames") {
        int n = 0;
        ParseCount(c.args[0], n);
        Frames(n);
    } else if (c.verb == "clock") {
        double seconds = 0;
        ParseSeconds(c.args[0], seconds);
        std::string error;
        // Fractions round to whole seconds, so +1.5 moves the clock by 2. No frame is played here;
        // the game next runs with the new time when a later command steps.
        if (!Clock::Advance(std::chrono::seconds(static_cast<long long>(std::llround(seconds))), &error)) {
            out << "  script error (line " << c.line << "): " << error << "\n";
            return Outcome::ScriptError;
        }
        out << "  clock now " << Clock::UnixSeconds() << "\n";
    } else if (c.verb == "key") {
        KeyCode key = *Input::KeyFromName(c.args[0]);
        // Press and release go into separate frames, so one frame runs with the key down before it
        // comes up.
        Input::QueueKey(key, true);
        step();
        Input::QueueKey(key, false);
        step();
    } else if (c.verb == "hold") {
        std::vector<KeyCode> keys = HeldKeys(c.args[0]);
        double seconds = 0;
        ParseWait(c.args[1], seconds);
        for (KeyCode key : keys) Input::QueueKey(key, true);
        // At least one frame passes with the keys down, so "hold left 0" is still a press. At 1/60
        // s a frame, "hold left+up 0.5" keeps both down for 30 frames, and the release takes one
        // more.
        Frames(std::max(1, static_cast<int>(std::lround(seconds / FrameSeconds))));
        for (KeyCode key : keys) Input::QueueKey(key, false);
        step();
    } else if (c.verb == "click") {
        Vector2 point;
        ParsePoint(c.args[0], point);
        int button = c.args.size() == 2 ? MouseButton(c.args[1]) : 0;
        Input::QueueMouseButton(button, true, point);
        step();
        Input::QueueMouseButton(button, false, point);
        step();
    } else if (c.verb == "wheel") {
        Input::QueueMouseWheel(static_cast<float>(*ParseNotches(c.args[0])));
        step();
    } else if (c.verb == "swipe") {
        Vector2 start{screenWidth * 0.5f, screenHeight * 0.5f};
        Vector2 dir = c.args[0] == "up" ? Vector2::up()
                      : c.args[0] == "down" ? Vector2::down()
                      : c.args[0] == "left" ? Vector2::left() : Vector2::right();
        const int moves = 4;
        // The distance follows the screen's height for all four directions. On a screen 720 high
        // it is 108, so the moves land 27, 54, 81 and 108 from the centre, and the whole swipe
        // takes six frames.
        const float distance = screenHeight * 0.15f;
        Input::QueueTouch(0, TouchPhase::Began, start);
        step();
        for (int i = 1; i <= moves; ++i) {
            Input::QueueTouch(0, TouchPhase::Moved, start + dir * (distance * static_cast<float>(i) / moves));
            step();
        }
        Input::QueueTouch(0, TouchPhase::Ended, start + dir * distance);
        step();
    } else if (c.verb == "drag") {
        // The first finger down on the first point, one move a frame through the rest, up on the last.
        Vector2 point;
        ParsePoint(c.args[0], point);
        Input::QueueTouch(0, TouchPhase::Began, point);
        step();
        for (std::size_t i = 1; i < c.args.size(); ++i) {
            // After the loop, point still holds the last place, which is where the finger lifts. A
            // drag of three points takes four frames: one down, two moves and one up.
            ParsePoint(c.args[i], point);
            Input::QueueTouch(0, TouchPhase::Moved, point);
            step();
        }
        Input::QueueTouch(0, TouchPhase::Ended, point);
        step();
    } else if (c.verb == "tap") {
        const auto& handler = ScriptHooks::GetTapHandler();
        ScriptHooks::TapOutcome outcome;
        // With a handler installed, the handler decides what the tap does; without one, only the
        // object's existence is tested. An object that is found but not pressed still passes, so a
        // script needs an expect to prove the effect.
        if (handler) {
            outcome = handler(c.args[0]);
        } else {
            GameObject* go = SceneManager::FindByPath(c.args[0]);
            outcome.found = go != nullptr;
            outcome.message = "nothing here takes taps yet";
        }
        if (!outcome.found) {
            out << "  FAILED (line " << c.line << "): no object at " << c.args[0] << "\n";
            return Outcome::ExpectationFailed;
        }
        out << "  " << (outcome.pressed ? "pressed" : "not pressed") << (outcome.message.empty() ? "" : ": ")
            << outcome.message << "\n";
        step();
    } else if (c.verb == "touch") {
        // A quick touch where the player sees the object: down, then up a frame later.
        const auto& locator = ScriptHooks::GetTouchLocator();
        if (!locator) {
            out << "  script error (line " << c.line << "): nothing locates objects on the screen\n";
            return Outcome::ScriptError;
        }
        // Goes through the touch queue at a point on the screen, where tap hands the path to its
        // handler. An object that exists but offers no point fails here, while a tap that presses
        // nothing passes.
        const ScriptHooks::TouchSpot spot = locator(c.args[0]);
        if (!spot.found) {
            out << "  FAILED (line " << c.line << "): no object at " << c.args[0] << "\n";
            return Outcome::ExpectationFailed;
        }
        if (!spot.point) {
            out << "  FAILED (line " << c.line << "): " << c.args[0] << " cannot be touched: " << spot.message << "\n";
            return Outcome::ExpectationFailed;
        }
        out << "  " << spot.message << "\n";
        Input::QueueTouch(0, TouchPhase::Began, *spot.point);
        step();
        Input::QueueTouch(0, TouchPhase::Ended, *spot.point);
        step();
    } else if (c.verb == "type") {
        // The text is the rest of the line after the path, as written.
        const std::size_t at = c.text.find(c.args[0], c.verb.size());
        std::string typed = c.text.substr(at + c.args[0].size());
        // Drops just the one separator: with two spaces after the path, the second is typed. A
        // line that ends at the path types an empty text, which leaves the field cleared.
        if (!typed.empty() && (typed.front() == ' ' || typed.front() == '\t')) typed.erase(0, 1);
        GameObject* go = SceneManager::FindByPath(c.args[0]);
        InputField* field = go ? go->GetComponent<InputField>() : nullptr;
        if (!field) {
            out << "  FAILED (line " << c.line << "): no text field at " << c.args[0] << "\n";
            return Outcome::ExpectationFailed;
        }
        // A field that cannot be selected does not fail the command; the note in the output is the
        // only sign, and the frame below is still played.
        if (field->Select()) {
            // Cleared first, so the typed text starts from an empty field and not from what it
            // held before.
            field->SetTextWithoutNotify({});
            field->Type(typed);
            field->EndEdit();
            out << "  typed \"" << typed << "\"\n";
        } else {
            out << "  not typed: the field is hidden or not interactable\n";
        }
        step();
    } else if (c.verb == "call") {
        // A name that nothing answers and a rejected reply are both script errors, so a call never
        // ends as a failed expectation. This branch plays no frame; add "frames 1" when the effect
        // needs one.
        const auto* call = ScriptHooks::FindCall(c.args[0]);
        if (!call) {
            out << "  script error (line " << c.line << "): nothing answers '" << c.args[0] << "'\n";
            return Outcome::ScriptError;
        }
        ScriptHooks::CallReply reply = (*call)(std::vector<std::string>(c.args.begin() + 1, c.args.end()));
        if (reply.rejected) {
            out << "  script error (line " << c.line << "): " << reply.text << "\n";
            return Outcome::ScriptError;
        }
        if (!reply.text.empty()) out << "  " << reply.text << "\n";
    } else if (c.verb == "print") {
        const std::string name = c.args.size() == 2 ? c.args[0] + " " + c.args[1] : c.args[0];
        // The name "state" is answered here before the registered printers are asked, so a printer
        // registered under it is not reached by this command.
        if (name == "state") {
            out << DescribeState();
        } else if (const auto* printer = ScriptHooks::FindPrinter(name)) {
            out << (*printer)() << "\n";
        } else {
            out << "  script error (line " << c.line << "): nothing prints '" << name << "'\n";
            return Outcome::ScriptError;
        }
    } else if (c.verb == "expect") {
        const std::string& what = c.args[0];
        // Any loaded scene counts, not just the active one. The name is all the remaining words,
        // so it may contain spaces.
        if (what == "scene") {
            std::string want = Join(c.args, 1);
            std::string loaded;
            for (Scene* s : SceneManager::GetLoadedScenes()) {
                if (s->name() == want) {
                    out << "  ok\n";
                    return Outcome::Passed;
                }
                loaded += (loaded.empty() ? "" : ", ") + s->name();
            }
            return failExpect("scenes [" + loaded + "]");
        }
        // Registered checks come before object paths, so an object whose path equals a registered
        // name, such as "coins", cannot be checked for its text or active state.
        if (const auto* expectation = ScriptHooks::FindExpectation(what)) {
            std::vector<std::string> rest(c.args.begin() + 1, c.args.end());
            (void)ScriptHooks::TakeBadWords();
            // Wrong arguments come back through a slot in ScriptHooks, emptied just before this
            // call so that an older complaint is not taken for this one. It is read ahead of saw,
            // because bad arguments are a script error even when the check also returned a text.
            auto saw = (*expectation)(rest);
            if (auto bad = ScriptHooks::TakeBadWords()) {
                out << "  script error (line " << c.line << "): " << *bad << "\n";
                return Outcome::ScriptError;
            }
            if (saw) return failExpect(*saw);
            out << "  ok\n";
            return Outcome::Passed;
        }
        if (c.args.size() >= 3 && c.args[1] == "text") {
            // The label's text exactly, given in double quotes: expect PATH text "...". Taken from the line
            // as written, so runs of spaces inside the quotes count.
            const std::size_t quote = c.text.find('"');
            std::string want = quote == std::string::npos ? Join(c.args, 2) : c.text.substr(quote);
            // Two characters are the least, so a lone quote does not count as both ends. A pair
            // with nothing between asks for an empty label, and a value without quotes is refused
            // here.
            if (want.size() < 2 || want.front() != '"' || want.back() != '"') {
                out << "  script error (line " << c.line << "): text needs its value in double quotes\n";
                return Outcome::ScriptError;
            }
            want = want.substr(1, want.size() - 2);
            GameObject* go = SceneManager::FindByPath(what);
            if (!go) return failExpect("no such object " + what);
            Label* label = go->GetComponent<Label>();
            if (!label) return failExpect(what + " has no label");
            if (label->text != want) return failExpect(what + " text \"" + label->text + "\"");
            out << "  ok\n";
            return Outcome::Passed;
        }
        // An object that is found but inactive is not missing. The other two words need the object
        // to exist, so "inactive" fails when the path finds nothing.
        if (c.args.size() == 2 && (c.args[1] == "active" || c.args[1] == "inactive" || c.args[1] == "missing")) {
            GameObject* go = SceneManager::FindByPath(what);
            if (c.args[1] == "missing") {
                if (go) return failExpect(what + (go->activeInHierarchy() ? " active" : " inactive"));
                out << "  ok\n";
                return Outcome::Passed;
            }
            bool wantActive = c.args[1] == "active";
            if (!go) return failExpect("no such object " + what);
            if (go->activeInHierarchy() != wantActive) {
                return failExpect(what + (go->activeInHierarchy() ? " active" : " inactive"));
            }
            out << "  ok\n";
            return Outcome::Passed;
        }
        // Reached when neither a registered check nor one of the object forms fits, so a misspelt
        // check ends as a script error and not as a failed expectation.
        out << "  script error (line " << c.line << "): nothing checks '" << what << "'\n";
        return Outcome::ScriptError;
    }
    return Outcome::Passed;
}
