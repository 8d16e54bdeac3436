#include "app/CommandLine.h"

#include <charconv>

namespace {
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--script") {
            if (!value(cl.script)) return std::nullopt;
        } else if (a == "--data") {
            if (!value(cl.dataDirectory)) return std::nullopt;
        } else if (a == "--user-dir") {
            if (!value(cl.userDirectory)) return std::nullopt;
        } else if (a == "--fresh-user-dir") {
            cl.freshUserDirectory = true;
        } else if (a == "--profile") {
            if (!value(cl.profile)) return std::nullopt;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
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
            cl.now = n;
        } else if (a.rfind("--print-", 0) == 0 && a.size() > 8) {
            cl.printCommands.push_back(a.substr(8));
            if (a == "--print-stream" && i + 1 < args.size() && ParseNumber(args[i + 1], cl.printStreamCells)) ++i;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return cl;
}

std::string CommandLine::Usage() {
    return "usage: hoplark [--headless] [--script FILE] [--data DIR] [--user-dir DIR] [--fresh-user-dir]\n"
           "               [--seed N] [--profile NAME] [--now UNIX_SECONDS] [--print-WHAT]\n"
           "  --headless        no window: fixed 1/60 s frames\n"
           "  --script FILE     play a script of inputs and checks, printing a transcript\n"
           "  --data DIR        game data folder (default: the installed data/)\n"
           "  --user-dir DIR    persistent data folder of the player\n"
           "  --fresh-user-dir  start from an empty persistent data folder (one made by hoplark)\n"
           "  --seed N          random seed\n"
           "  --profile NAME    services profile data/services/NAME.json (default: a healthy phone)\n"
           "  --now SECONDS     wall clock at start (headless)\n"
           "  --print-WHAT      print a report and exit (see --print-list)\n"
           "  --print-stream [CELLS]  the course a run streams through CELLS cells (default 200)\n";
}
