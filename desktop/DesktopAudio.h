#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "desktop/MidiRenderer.h"
#include "engine/AudioMixer.h"

// The engine's audio sources through the default SDL audio device. Without a device the game stays
// silent after one log line. Update on the main thread once a frame; the device pulls from its own thread.
class DesktopAudio {
public:
    DesktopAudio() = default;
    ~DesktopAudio();
    DesktopAudio(const DesktopAudio&) = delete;
    DesktopAudio& operator=(const DesktopAudio&) = delete;

    // True when a device plays; false (logged once) when the game goes on silent.
    bool Open();
    void Update();

private:
    // The library's clips without a sound yet: each wanted MIDI song is rendered whole, and each clip
    // without a file gets an instrument note in place of its tone. Empty when there are none or no SoundFont.
    struct Batch {
        std::filesystem::path font;
        std::vector<std::pair<std::string, std::filesystem::path>> songs;
        std::vector<std::pair<std::string, MidiRenderer::Voice>> voices;
        bool more = false;  // wanted songs left for the next batch
    };
    struct Rendered {
        std::vector<std::pair<std::string, AudioMixer::Sound>> clips;
        std::vector<std::pair<std::string, AudioMixer::Sound>> songs;
        std::vector<std::string> problems;  // logged on the main thread
        std::size_t voices = 0;
        std::size_t monoVoices = 0;  // of them, kept as one channel
        bool more = false;
    };
    static std::optional<Batch> Collect(const AudioMixer& target);
    // On the worker: the frames of each clip that rendered.
    static Rendered Render(const Batch& batch, int rate);

    std::uint32_t device = 0;
    std::uint64_t collected = ~std::uint64_t{0};  // the library's version when its clips were last collected
    std::vector<std::string> songs;  // the songs the mixer holds frames of, freed when no longer wanted
    std::unique_ptr<AudioMixer> mixer;  // read by the device thread while the device is open
    std::future<Rendered> rendering;  // at most one batch at a time; waited for on destruction
};
