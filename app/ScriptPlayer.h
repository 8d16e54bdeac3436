#pragma once
#include <algorithm>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// Plays a headless script: one command a line, '#' starts a comment.
//   wait SECONDS | frames N | tap PATH | touch PATH | swipe up|down|left|right | drag X,Y X,Y ... | key NAME | clock +SECONDS
//   expect scene NAME | expect menu NAME | expect PATH active|inactive|missing | expect KIND ARGS (registered)
//   print state | print NAME (registered) | call NAME WORDS (registered: acts as the player or phone)
// Frames advance through the step function (fixed 1/60 s in the program). The transcript goes to out.
class ScriptPlayer {
public:
    enum class Outcome { Passed, ExpectationFailed, ScriptError };

    struct Command {
        int line = 0;
        std::string verb;
        std::vector<std::string> args;
        std::string text;  // the line as written, trimmed
    };

    using StepFunction = std::function<void()>;

    ScriptPlayer(StepFunction step, std::ostream& out) : step(std::move(step)), out(out) {}

    // Parses the whole script first so that an unknown line fails before anything is played.
    static std::optional<std::vector<Command>> Parse(const std::string& text, std::string& error);
    // The script file's text; nullopt with the reason when it is a folder, unreadable or over MaxScriptBytes.
    static std::optional<std::string> ReadFile(const std::string& path, std::string& error);
    Outcome Play(const std::vector<Command>& commands);
    Outcome PlayText(const std::string& text);

    static constexpr float FrameSeconds = 1.0f / 60.0f;
    // Longest `wait` and most `frames` one line may ask for: one hour of frames.
    static constexpr double MaxWaitSeconds = 3600.0;
    static constexpr int MaxFrames = 216000;
    static constexpr std::size_t MaxScriptBytes = 1 << 20;
    // Points of one `drag` line: the finger goes down on the first, moves one a frame, lifts on the last.
    static constexpr std::size_t MaxDragPoints = 600;
    // Screen size in pixels for swipe gestures.
    void SetScreenSize(float width, float height) {
        screenWidth = width;
        screenHeight = height;
    }

private:
    Outcome Run(const Command& c);
    void Frames(int n);
    std::string DescribeState() const;

    StepFunction step;
    std::ostream& out;
    float screenWidth = 1080.0f;
    float screenHeight = 1920.0f;
};
