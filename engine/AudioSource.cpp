#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Time.h"

namespace {
// Frame times add up in float; a clip counts as ended within a tenth of a millisecond of its end.
constexpr float kEndTolerance = 1e-4f;
}  // namespace

void AudioSource::SetClip(const AudioClip* value) {
    if (value == currentClip) return;
    currentClip = value;
    playing = false;
    playhead = 0.0f;
}

void AudioSource::Play() {
    paused = false;
    playhead = 0.0f;
    playing = currentClip != nullptr;
}

void AudioSource::Stop() {
    playing = false;
    paused = false;
    playhead = 0.0f;
    oneShots.clear();
}

void AudioSource::Pause() { paused = true; }

void AudioSource::UnPause() { paused = false; }

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot) return;
    oneShots.push_back(OneShotVoice{oneShot, 0.0f, volumeScale});
}

bool AudioSource::isPlaying() const { return !paused && (playing || !oneShots.empty()); }

void AudioSource::SetTime(float seconds) {
    float length = currentClip ? currentClip->length : 0.0f;
    playhead = std::clamp(seconds, 0.0f, length);
}

void AudioSource::Advance(float seconds) {
    if (paused || pitch <= 0.0f) return;
    float step = seconds * pitch;
    if (playing && currentClip) {
        playhead += step;
        float length = currentClip->length;
        if (playhead >= length - kEndTolerance) {
            if (loop && length > 0.0f) {
                playhead = std::fmod(playhead, length);
                if (playhead >= length - kEndTolerance) playhead = 0.0f;
            } else {
                playing = false;
                playhead = 0.0f;
            }
        }
    }
    for (auto& voice : oneShots) voice.time += step;
    std::erase_if(oneShots, [](const OneShotVoice& v) { return v.time >= v.clip->length - kEndTolerance; });
}

void AudioSource::OnEnable() {
    if (Engine* engine = Engine::Current()) {
        frameHook.emplace(engine->Phase(FramePhase::Input), [this] { Advance(Time::unscaledDeltaTime()); });
    }
}

void AudioSource::OnDisable() {
    frameHook.reset();
    Stop();
}
