#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/CommandLine.h"

// The hoplark program: sets up data, player folder, services profile, seed and clock, registers the
// scenes, boots the first one and plays, headless from a fixed 1/60 s step.
class HoplarkProgram {
public:
    explicit HoplarkProgram(CommandLine options) : options(std::move(options)) {}
    ~HoplarkProgram();
    HoplarkProgram(const HoplarkProgram&) = delete;
    HoplarkProgram& operator=(const HoplarkProgram&) = delete;
    // Exit code: 0 passed, 1 an expectation failed or a report found its data broken, 2 usage, script or
    // set-up error (a services profile that cannot be used included).
    int Run(std::ostream& out, std::ostream& err);

    static std::string ResolveDataDirectory(const std::string& requested);

private:
    // Makes (or with --fresh-user-dir empties) the user folder and locks it for the process's life.
    bool PrepareUserDirectory(std::ostream& err);
    bool LockUserDirectory(const std::filesystem::path& dir, std::ostream& err);
    int PlayHeadless(const std::string& scriptPath, std::ostream& out, std::ostream& err);
    // In the desktop window, when this build has it and a display exists; otherwise headless.
    int PlayInWindow(std::ostream& out, std::ostream& err);
    // The wall clock at start, and the player's folder, services and scenes of a new Engine.
    void StartClock();
    void SetUpPlayer();

    CommandLine options;
    std::string dataDirectory;
    std::string userDirectory;
    int lockFd = -1;
    std::string editorLevelFolder;
};
