#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/AudioListener.h"

// Turns what the audio sources play into samples, for the desktop front end's audio device. A clip given
// rendered samples (SetClipSamples) plays them; any other clip is heard as a short tone of its own pitch
// at its start. Update runs on the
// main thread after each frame and takes the voices; Mix runs on the device's thread and carries each
// voice on at its pitch, from its own time while it goes on and from the playhead when it starts.
class AudioMixer {
public:
    explicit AudioMixer(int sampleRate = 48000);

    // How far a continuing voice's own time may be from the game's playhead before it is set to it.
    static constexpr double DriftSeconds = 0.1;

    // A tone for each clip of the library; clips added later get theirs on first use.
    void PrepareTones();
    // The tone's frequency in hertz for a clip name: stable, distinct for different names.
    static float ToneFrequency(const std::string& clip);

    // Main thread, before the clip plays: its sound as stereo frames (interleaved left, right) at this
    // mixer's rate, kept at 16 bits (clipped to full scale): half the memory of floats and as fine as
    // a device plays. Replaces the clip's tone.
    using Pcm = std::vector<std::int16_t>;
    // A clip's 16-bit frames: two channels interleaved, or one played on both sides.
    struct Sound {
        Pcm frames;
        int channels = 2;
    };
    void SetClipSamples(const std::string& clip, const std::vector<float>& stereo);
    void SetClipSamples(const std::string& clip, Pcm stereo);
    void SetClipSamples(const std::string& clip, Sound sound);
    // Main thread: the clip is heard as its tone again; a voice playing it keeps its frames until it ends.
    void ClearClipSamples(const std::string& clip) { samples.erase(clip); }
    // Float frames in the mixer's 16 bits; any thread.
    static Pcm ToPcm(const std::vector<float>& stereo);
    // The same, kept as one channel when both sides are the same 16-bit samples throughout (a voice
    // rendered without panning or reverb), which plays exactly as the stereo frames would.
    static Sound ToSound(const std::vector<float>& stereo);
    bool HasClipSamples(const std::string& clip) const { return samples.count(clip) != 0; }

    // Main thread: takes AudioListener::Voices(). Paused, stopped and disabled sources drop out.
    void Update();
    void SetVoices(std::vector<AudioListener::Voice> voices);

    // Any thread: fills `frames` stereo frames (interleaved left, right) in -1..1. Low-pass voices
    // go through a one-pole filter; the sum is soft-limited.
    void Mix(float* out, int frames);

    int SampleRate() const { return rate; }

private:
    struct Playing {
        AudioListener::Voice voice;
        float frequency = 440.0f;
        float length = 0.0f;
        bool loop = false;
        double time = 0.0;     // seconds into the clip, carried on by Mix
        float filterState[2] = {0.0f, 0.0f};
        std::shared_ptr<const Sound> pcm;  // rendered frames; null: the tone
    };
    float Sample(const Playing& p) const;
    // The rendered frame at the voice's time, linearly between samples; silence past the end.
    void PcmFrame(const Playing& p, float& left, float& right) const;

    const int rate;
    std::mutex mutex;
    std::vector<Playing> playing;  // guarded by mutex
    std::unordered_map<std::string, float> frequencies;  // main thread
    static constexpr float PcmScale = 32767.0f;  // a rendered sample of 1.0 as a 16-bit one
    std::unordered_map<std::string, std::shared_ptr<const Sound>> samples;  // main thread
};
