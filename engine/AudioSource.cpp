#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Time.h"

namespace {
// Frame lengths are floats; a clip counts as ended within a tenth of a millisecond of its end.
constexpr double kEndTolerance = 1e-4;
}  // namespace

double AudioSource::Timeline() const {
    const double pace = paused || pacePitch <= 0.0f ? 0.0 : static_cast<double>(pacePitch);
    return base + (now - since) * pace;
}

void AudioSource::Rebase() {
    base = Timeline();
    since = now;
}

void AudioSource::SetClip(const AudioClip* value) {
    if (value == currentClip) return;
    currentClip = value;
    playing = false;
    playhead = 0.0;
}

void AudioSource::Play() {
    if (paused) {
        Rebase();
        paused = false;
    }
    playhead = 0.0;
    clipStart = Timeline();
    playing = currentClip != nullptr;
}

void AudioSource::Stop() {
    if (paused) Rebase();
    playing = false;
    paused = false;
    playhead = 0.0;
    oneShots.clear();
}

void AudioSource::Pause() {
    if (paused) return;
    Rebase();
    paused = true;
}

void AudioSource::UnPause() {
    if (!paused) return;
    Rebase();
    paused = false;
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot) return;
    oneShots.push_back(OneShotVoice{oneShot, 0.0f, volumeScale, Timeline()});
}

bool AudioSource::isPlaying() const { return !paused && (playing || !oneShots.empty()); }

void AudioSource::SetTime(float seconds) {
    double length = currentClip ? currentClip->length : 0.0;
    playhead = std::clamp(static_cast<double>(seconds), 0.0, length);
    clipStart = Timeline() - playhead;
}

void AudioSource::Advance(float seconds) { SyncTo(now + std::max(0.0, static_cast<double>(seconds))); }

void AudioSource::SyncTo(double real) {
    if (pitch != pacePitch) {
        // The new pitch runs from the previous sync: it was set during the frame that began there.
        Rebase();
        pacePitch = pitch;
    }
    now = std::max(real, now);
    const double position = Timeline();
    if (playing && currentClip) {
        const double length = currentClip->length;
        playhead = position - clipStart;
        if (playhead >= length - kEndTolerance) {
            if (loop && length > 0.0) {
                // Whole loops since the start, so the wrap point never drifts.
                double wrapped = std::fmod(playhead, length);
                if (wrapped >= length - kEndTolerance) wrapped = 0.0;
                clipStart = position - wrapped;
                playhead = wrapped;
            } else {
                playing = false;
                playhead = 0.0;
            }
        }
    }
    for (auto& voice : oneShots) voice.time = static_cast<float>(position - voice.start);
    std::erase_if(oneShots, [&](const OneShotVoice& v) { return position - v.start >= v.clip->length - kEndTolerance; });
}

void AudioSource::OnEnable() {
    // The timeline stood still while disabled; it goes on from the real time of now.
    Rebase();
    now = since = Time::realtimeSinceStartupAsDouble();
    if (Engine* engine = Engine::Current()) {
        frameHook.emplace(engine->Phase(FramePhase::Input), [this] { SyncTo(Time::realtimeSinceStartupAsDouble()); });
    }
}

void AudioSource::OnDisable() {
    frameHook.reset();
    Stop();
}
