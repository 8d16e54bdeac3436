#pragma once
#include <cstdint>
#include <memory>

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
    // Every clip whose file is a MIDI song gets its rendered sound.
    static void RenderSongs(AudioMixer& target);

    std::uint32_t device = 0;
    std::unique_ptr<AudioMixer> mixer;  // read by the device thread while the device is open
};
