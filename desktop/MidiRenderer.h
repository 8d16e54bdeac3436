#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Renders Standard MIDI files to PCM with a General MIDI SoundFont. Done once per song as its clip
// appears, never per frame, on one worker thread at a time.
class MidiRenderer {
public:
    // The SoundFont: HOPLARK_SOUNDFONT when set, else the system's small GM font; empty when none.
    static std::filesystem::path FindSoundFont();
    // Stereo frames (interleaved left, right) at `rate`, with a short ring-out after the last event, or
    // nothing (the reason in `problem`) when the file or the font cannot be read. At most maxSeconds long.
    static std::optional<std::vector<float>> Render(const std::filesystem::path& midi, const std::filesystem::path& soundFont,
                                                    int rate, std::string& problem, double maxSeconds = 600.0);

    // One instrument note standing in for a clip without a sound file.
    struct Voice {
        int program = 0;       // General MIDI program, 0-127
        int note = 60;         // MIDI note number
        double seconds = 0.4;  // held this long, then released
        double length = 0.7;   // the whole sound, ring-out included; it fades out over its last 10 ms
    };
    // The clip's voice: a tuned instrument picked by its name (stable), at the pitch of its tone, held
    // for 0.6 of its length (at most 0.4 s), then ringing out for 0.3 s or to the clip's end.
    static Voice VoiceFor(const std::string& clip, float length, float toneFrequency);
    // Stereo frames for each voice (in order) from one synthesiser; empty (the reason in `problem`)
    // when the font cannot be read.
    static std::vector<std::vector<float>> RenderVoices(const std::vector<Voice>& voices, const std::filesystem::path& soundFont,
                                                        int rate, std::string& problem);
    // The same, each voice's frames handed to `take` (with its index) as soon as they are rendered, so
    // that only one voice's frames are held here at a time; false (the reason in `problem`) when the
    // font cannot be read.
    static bool RenderVoices(const std::vector<Voice>& voices, const std::filesystem::path& soundFont, int rate,
                             std::string& problem, const std::function<void(std::size_t, std::vector<float>)>& take);
};
