/*
 * Turns the argument list into a CommandLine value in one pass from left to right, stopping at the
 * first bad option with a message in error. Numbers go through ParseNumber and file or folder
 * paths through CheckPath, so a value is refused here under its option's name rather than later
 * during start-up. An option that takes a value moves the loop index past it. Repeating such an
 * option overwrites the earlier value, while print requests pile up in the order given. Clashes
 * between options, such as a screenshot without a window, are left to the program that runs them.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <climits>

#include "editor/RELevelFile.h"
#include "engine/Clock.h"

namespace {
// Accepts the text only when the number uses up all of it: "12" passes, while "12x", " 12", "+12"
// and an empty string fail. A value too large for T fails too. After a false return out may still
// have changed, since "12x" stores 12 before the length test refuses it.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}
// A path the system can take: at most PATH_MAX - 1 bytes, each part at most NAME_MAX. Longer paths
// make every file call fail (or the library throw), so they are refused here with the option's name.
bool CheckPath(const std::string& option, const std::string& path, std::string& error) {
    if (path.empty()) {
        error = option + " needs a non-empty path";
        return false;
    }
    // PATH_MAX counts the terminating zero byte, so a path of exactly that size is already too
    // long. With a PATH_MAX of 4096 the longest accepted path has 4095 bytes.
    if (path.size() >= PATH_MAX) {
        error = option + " path of " + std::to_string(path.size()) + " bytes is longer than the limit of " +
                std::to_string(PATH_MAX - 1);
        return false;
    }
    // Measures each part between slashes. For "a/bc" the first turn sees bytes 0 to 1, the second
    // 2 to 4, and the missing slash ends the loop. A trailing slash leaves start equal to the
    // size, which gives one last empty part.
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::size_t end = slash == std::string::npos ? path.size() : slash;
        if (end - start > NAME_MAX) {
            error = option + " path has a part of " + std::to_string(end - start) + " bytes, longer than the limit of " +
                    std::to_string(NAME_MAX);
            return false;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}
}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop's own
        // increment then steps past it. The text is taken whatever it looks like: in "--script
        // --headless" the file name is "--headless". The reference a was bound before i moves, so
        // messages still name the option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // The check runs only when a value was there, which keeps the "needs a value" message from
        // being replaced by the one about empty paths.
        auto path = [&](std::string& out) { return value(out) && CheckPath(a, out, error); };
        std::string v;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--script") {
            if (!path(cl.script)) return std::nullopt;
        } else if (a == "--data") {
            if (!path(cl.dataDirectory)) return std::nullopt;
        } else if (a == "--user-dir") {
            if (!path(cl.userDirectory)) return std::nullopt;
        } else if (a == "--fresh-user-dir") {
            cl.freshUserDirectory = true;
        } else if (a == "--profile") {
            if (!value(cl.profile)) return std::nullopt;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // The seed is unsigned, so "-1" is refused rather than wrapped to a huge number.
            if (!ParseNumber(v, cl.seed)) {
                error = "--seed needs a whole number, got '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--now") {
            if (!value(v)) return std::nullopt;
            long long n = 0;
            if (!ParseNumber(v, n)) {
                error = "--now needs unix seconds, got '" + v + "'";
                return std::nullopt;
            }
            // A number can parse and still lie outside what Clock can represent. The option is
            // stored only after both tests pass.
            if (!Clock::FromUnixSeconds(n)) {
                error = "--now " + v + " is outside the years " + Clock::RangeText();
                return std::nullopt;
            }
            cl.now = n;
        } else if (a == "--utc-offset") {
            if (!value(v)) return std::nullopt;
            long long minutes = 0;
            // Both ends are allowed: 24 * 60 gives 1440 minutes, one full day either way. The
            // minutes are parsed as long long, so an absurd value such as 99999999 reaches the
            // range test.
            if (!ParseNumber(v, minutes) || minutes < -24 * 60 || minutes > 24 * 60) {
                error = "--utc-offset needs minutes from -1440 to 1440, got '" + v + "'";
                return std::nullopt;
            }
            cl.utcOffsetMinutes = minutes;
        } else if (a.rfind("--print-", 0) == 0 && a.size() > 8) {
            // The prefix has 8 characters, so "--print-course" stores "course", and a bare
            // "--print-" falls through to the unknown option error. Names are not checked here;
            // HoplarkProgram::Run looks them up.
            cl.printCommands.push_back(a.substr(8));
            // The cell count is optional: the next argument is used up only when it is a whole
            // number. In "--print-stream --headless" the second word stays an option of its own,
            // while "--print-stream 0" takes the 0 and then fails the range test.
            if (a == "--print-stream" && i + 1 < args.size() && ParseNumber(args[i + 1], cl.printStreamCells)) {
                ++i;
                if (cl.printStreamCells < 1 || cl.printStreamCells > MaxStreamCells) {
                    error = "--print-stream needs 1 to " + std::to_string(MaxStreamCells) + " cells, got '" + args[i] + "'";
                    return std::nullopt;
                }
            }
        } else if (a == "--screenshot") {
            if (!path(cl.screenshot)) return std::nullopt;
        } else if (a == "--after") {
            if (!value(v)) return std::nullopt;
            // The range is written as a negated "inside" test because from_chars also reads "nan",
            // and every comparison with NaN is false. Testing for "below 0 or above 3600" would
            // let it through.
            if (!ParseNumber(v, cl.screenshotAfter) || !(cl.screenshotAfter >= 0.0 && cl.screenshotAfter <= 3600.0)) {
                error = "--after needs seconds from 0 to 3600, got '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--editor") {
            cl.editor = true;
        } else if (a == "--test-play") {
            if (!value(v)) return std::nullopt;
            cl.testPlayTheme = LevelEnumFromName<enCellSubTheme>(v);
            if (!cl.testPlayTheme) {
                error = "--test-play needs a sub-theme name (City1, Park1, WildWest, CupContest ...), got '" + v + "'";
                return std::nullopt;
            }
            // Test play is reached through the editor scene, so this option switches the editor on
            // as well.
            cl.editor = true;
        } else if (a == "--level") {
            // A base name and not a path, so it goes through value and the level file's own name
            // rule instead of CheckPath.
            if (!value(cl.level)) return std::nullopt;
            if (!RELevelFile::IsValidBaseName(cl.level)) {
                error = "--level takes letters, digits, '_' and '-' (1 to 64), got '" + cl.level + "'";
                return std::nullopt;
            }
        } else if (a == "--level-dir") {
            if (!path(cl.levelDirectory)) return std::nullopt;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else {
            // Also reached by a stray word without dashes, since there are no positional
            // arguments.
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return cl;
}

// The defaults named in this text, such as 200 cells, 1 second and ServerData, are typed by hand.
// They must be changed together with the initial values in CommandLine.
std::string CommandLine::Usage() {
    return "usage: hoplark [--headless] [--script FILE] [--data DIR] [--user-dir DIR] [--fresh-user-dir]\n"
           "               [--seed N] [--profile NAME] [--now UNIX_SECONDS] [--utc-offset MINUTES] [--print-WHAT]\n"
           "               [--screenshot FILE [--after SECONDS]] [--editor|--test-play THEME [--level BASE]\n"
           "               [--level-dir DIR]]\n"
           "  --headless        no window: fixed 1/60 s frames (the default where no display exists)\n"
           "  --script FILE     play a script of inputs and checks, printing a transcript\n"
           "  --data DIR        game data folder (default: the installed data/)\n"
           "  --user-dir DIR    persistent data folder of the player\n"
           "  --fresh-user-dir  start from an empty persistent data folder (one made by hoplark)\n"
           "  --seed N          random seed\n"
           "  --profile NAME    services profile data/services/NAME.json (default: a healthy phone)\n"
           "  --now SECONDS     wall clock at start (headless)\n"
           "  --utc-offset MINUTES  local time's offset from UTC (default: the machine's time zone)\n"
           "  --print-WHAT      print a report and exit (see --print-list)\n"
           "  --print-stream [CELLS]  the course a run streams through CELLS cells (default 200)\n"
           "  --editor          open the level editor instead of the house, on BASE_segments.json and\n"
           "                    BASE_tiles.json (default ServerData) in DIR (default USER-DIR/levels;\n"
           "                    only inside the data or the user folder)\n"
           "  --test-play THEME like --editor, then straight into test play of that level in sub-theme\n"
           "                    THEME (City1, Park1, WildWest, CupContest ...)\n"
           "  --screenshot FILE write a PNG of the window after --after SECONDS (default 1) of play, then quit\n"
           "script input lines (besides wait, frames, clock, expect, print and call):\n"
           "  tap PATH | swipe up|down|left|right | key NAME\n"
           "  drag X,Y X,Y ...  the first finger down on the first point (screen pixels, origin bottom left),\n"
           "                    one point a frame, lifted on the last (2 to 600 points)\n";
}
