#include "engine/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioClipLibrary.h"

namespace {
constexpr double Pi = 3.14159265358979323846;
// Low-pass voices are cut here, well under the default filter's cut-off, so the switch is heard.
constexpr float FilterCutoffHz = 700.0f;
constexpr float Headroom = 0.35f;  // per voice, so a few voices together stay under full scale
constexpr double ToneSeconds = 0.4;
}  // namespace

AudioMixer::AudioMixer(int sampleRate) : rate(sampleRate > 0 ? sampleRate : 48000) {}

float AudioMixer::ToneFrequency(const std::string& clip) {
    // FNV-1a over the name picks one of 36 semitones from 220 Hz: names sound apart.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : clip) h = (h ^ c) * 16777619u;
    return 220.0f * std::pow(2.0f, static_cast<float>(h % 36u) / 12.0f);
}

void AudioMixer::PrepareTones() {
    for (const std::string& name : AudioClipLibrary::Names()) frequencies[name] = ToneFrequency(name);
}

AudioMixer::Pcm AudioMixer::ToPcm(const std::vector<float>& stereo) {
    Pcm pcm(stereo.size());
    for (std::size_t i = 0; i < stereo.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(stereo[i], -1.0f, 1.0f) * PcmScale));
    return pcm;
}

void AudioMixer::SetClipSamples(const std::string& clip, const std::vector<float>& stereo) {
    SetClipSamples(clip, ToPcm(stereo));
}

AudioMixer::Sound AudioMixer::ToSound(const std::vector<float>& stereo) {
    Sound sound{ToPcm(stereo), 2};
    Pcm& pcm = sound.frames;
    const std::size_t frames = pcm.size() / 2;
    for (std::size_t i = 0; i < frames; ++i)
        if (pcm[2 * i] != pcm[2 * i + 1]) return sound;
    for (std::size_t i = 0; i < frames; ++i) pcm[i] = pcm[2 * i];
    pcm.resize(frames);
    pcm.shrink_to_fit();
    sound.channels = 1;
    return sound;
}

void AudioMixer::SetClipSamples(const std::string& clip, Pcm stereo) { SetClipSamples(clip, Sound{std::move(stereo), 2}); }

void AudioMixer::SetClipSamples(const std::string& clip, Sound sound) {
    if (sound.channels != 1) sound.channels = 2;
    samples[clip] = std::make_shared<const Sound>(std::move(sound));
}

void AudioMixer::Update() { SetVoices(AudioListener::Voices()); }

void AudioMixer::SetVoices(std::vector<AudioListener::Voice> voices) {
    std::vector<Playing> next;
    next.reserve(voices.size());
    for (auto& v : voices) {
        auto it = frequencies.find(v.clip);
        if (it == frequencies.end()) it = frequencies.emplace(v.clip, ToneFrequency(v.clip)).first;
        Playing p;
        p.frequency = it->second;
        p.length = v.length;
        p.loop = v.loop;
        p.time = v.time;
        if (auto rendered = samples.find(v.clip); rendered != samples.end()) p.pcm = rendered->second;
        p.voice = std::move(v);
        next.push_back(std::move(p));
    }
    std::lock_guard lock(mutex);
    // A voice that goes on (same source, clip and kind, the nearest in time of those not yet taken)
    // keeps its filter state and, unless the game's playhead has moved away from it by more than
    // DriftSeconds (a seek, a restart), its own time: Mix has carried it on past the game's frame,
    // and setting it back each frame would be heard as clicks.
    std::vector<char> taken(playing.size(), 0);
    for (Playing& p : next) {
        std::size_t best = playing.size();
        double bestGap = 0.0;
        for (std::size_t i = 0; i < playing.size(); ++i) {
            const Playing& old = playing[i];
            if (taken[i] || old.voice.source != p.voice.source || old.voice.clip != p.voice.clip ||
                old.voice.oneShot != p.voice.oneShot)
                continue;
            double gap = std::fabs(old.time - p.time);
            if (p.loop && p.length > 0.0f) {
                gap = std::fmod(gap, static_cast<double>(p.length));
                gap = std::min(gap, static_cast<double>(p.length) - gap);
            }
            if (best == playing.size() || gap < bestGap) {
                best = i;
                bestGap = gap;
            }
        }
        if (best == playing.size()) continue;
        taken[best] = 1;
        const Playing& old = playing[best];
        p.filterState[0] = old.filterState[0];
        p.filterState[1] = old.filterState[1];
        if (bestGap <= DriftSeconds) p.time = old.time;
    }
    playing.swap(next);
}

float AudioMixer::Sample(const Playing& p) const {
    // A short tone at the start of the clip (and of each loop): a quick attack, then a fade over at
    // most ToneSeconds, so long clips such as music are a blip, not a drone.
    const double t = p.time;
    const double len = std::min(p.length > 0.0f ? static_cast<double>(p.length) : ToneSeconds, ToneSeconds);
    if (t >= len) return 0.0f;
    const double attack = std::min(t / 0.005, 1.0);
    const double fade = std::exp(-4.0 * t / len);
    return static_cast<float>(std::sin(2.0 * Pi * p.frequency * t) * attack * fade);
}

void AudioMixer::PcmFrame(const Playing& p, float& left, float& right) const {
    const Pcm& pcm = p.pcm->frames;
    const std::size_t channels = p.pcm->channels == 1 ? 1 : 2;
    const std::size_t frames = pcm.size() / channels;
    const double at = p.time * rate;
    if (at < 0.0 || at >= static_cast<double>(frames)) {
        left = right = 0.0f;
        return;
    }
    const auto i = static_cast<std::size_t>(at);
    const auto f = static_cast<float>(at - static_cast<double>(i));
    const std::size_t j = std::min(i + 1, frames - 1);
    // One sum for either layout, so a one-channel clip gives the very samples of its stereo frames.
    auto lerp = [&pcm, f](std::size_t a, std::size_t b) {
        const float from = static_cast<float>(pcm[a]) / PcmScale;
        return from + (static_cast<float>(pcm[b]) / PcmScale - from) * f;
    };
    if (channels == 1) {
        left = right = lerp(i, j);
        return;
    }
    left = lerp(2 * i, 2 * j);
    right = lerp(2 * i + 1, 2 * j + 1);
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + 2 * static_cast<std::ptrdiff_t>(std::max(frames, 0)), 0.0f);
    const double dt = 1.0 / rate;
    const float alpha = static_cast<float>(1.0 - std::exp(-2.0 * Pi * FilterCutoffHz / rate));
    std::lock_guard lock(mutex);
    for (Playing& p : playing) {
        const float gain = p.voice.volume * Headroom;
        const double step = dt * std::max(p.voice.pitch, 0.0f);
        for (int i = 0; i < frames; ++i) {
            if (p.length > 0.0f && p.time >= p.length) {
                if (!p.loop) break;
                p.time = std::fmod(p.time, static_cast<double>(p.length));
            }
            float left = 0.0f, right = 0.0f;
            if (p.pcm) {
                PcmFrame(p, left, right);
            } else {
                left = right = Sample(p);
            }
            if (p.voice.filtered) {
                left = p.filterState[0] += alpha * (left - p.filterState[0]);
                right = p.filterState[1] += alpha * (right - p.filterState[1]);
            }
            // Rendered music is already mixed at its own level.
            const float level = p.pcm ? p.voice.volume : gain;
            out[2 * i] += left * level;
            out[2 * i + 1] += right * level;
            p.time += step;
        }
    }
    // Soft limit: many voices at once bend instead of clipping.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::tanh(out[i]);
}
