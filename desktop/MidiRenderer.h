#pragma once
#include <filesystem>
#include <optional>
#include <vector>

// Renders Standard MIDI files to PCM with a General MIDI SoundFont. Done once per song when audio
// opens, never per frame. Main thread.
class MidiRenderer {
public:
    // The SoundFont: HOPLARK_SOUNDFONT when set, else the system's small GM font; empty when none.
    static std::filesystem::path FindSoundFont();
    // Stereo frames (interleaved left, right) at `rate`, `tailSeconds` of ring-out after the last
    // event, or nothing (logged) when the file or the font cannot be read. At most maxSeconds long.
    static std::optional<std::vector<float>> Render(const std::filesystem::path& midi, const std::filesystem::path& soundFont,
                                                    int rate, double maxSeconds = 600.0);
};
