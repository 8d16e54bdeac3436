#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/records/enCellSubTheme.h"

// Options of the hoplark program.
struct CommandLine {
    bool headless = false;
    std::string script;         // --script FILE
    std::string dataDirectory;  // --data DIR; empty: HOPLARK_DATA, else the built-in data folder
    std::string userDirectory;  // --user-dir DIR; empty: the default persistent data folder
    bool freshUserDirectory = false;
    std::uint64_t seed = 1;
    std::string profile = "default";
    std::optional<long long> now;  // --now UNIX_SECONDS: the wall clock at start
    std::optional<long long> utcOffsetMinutes;  // --utc-offset MINUTES: fixed instead of the machine's zone
    std::vector<std::string> printCommands;  // --print-config, --print-course ...
    static constexpr int MaxStreamCells = 100000;
    int printStreamCells = 200;              // --print-stream [CELLS], 1 to MaxStreamCells
    bool help = false;
    std::string screenshot;           // --screenshot FILE: a PNG of the window, then quit
    double screenshotAfter = 1.0;     // --after SECONDS of play (after the script, if any)
    bool editor = false;              // --editor: start-up ends in the level editor
    std::optional<enCellSubTheme> testPlayTheme;  // --test-play THEME: the editor hands over at once
    std::string level = "ServerData"; // --level BASE
    std::string levelDirectory;       // --level-dir DIR; empty: USER-DIR/levels

    // Parses argv; on a bad option returns nullopt and sets error.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};
