#include "desktop/DesktopAudio.h"

#include <SDL.h>
#include <malloc.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "desktop/MidiRenderer.h"
#include "engine/AudioClipLibrary.h"
#include "engine/Log.h"
#include "engine/TextResources.h"

namespace {
void Pull(void* user, Uint8* stream, int bytes) {
    auto* mixer = static_cast<AudioMixer*>(user);
    mixer->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}
}  // namespace

std::optional<DesktopAudio::Batch> DesktopAudio::Collect(const AudioMixer& target) {
    Batch batch;
    for (const std::string& name : AudioClipLibrary::Names()) {
        const AudioClip* clip = AudioClipLibrary::Get(name);
        if (!clip || target.HasClipSamples(name)) continue;
        const bool midi = clip->file.size() >= 4 && clip->file.compare(clip->file.size() - 4, 4, ".mid") == 0;
        if (midi) {
            if (AudioClipLibrary::Wanted(name)) batch.songs.emplace_back(name, TextResources::DataDirectory() / clip->file);
        }
        else if (clip->file.empty())
            batch.voices.emplace_back(name, MidiRenderer::VoiceFor(name, clip->length, AudioMixer::ToneFrequency(name)));
    }
    if (batch.songs.empty() && batch.voices.empty()) return std::nullopt;
    // One song a batch, each handed over as soon as it is rendered (about a second each).
    if (batch.songs.size() > 1) {
        batch.songs.resize(1);
        batch.more = true;
    }
    batch.font = MidiRenderer::FindSoundFont();
    if (batch.font.empty()) {
        Log::Warning("audio: no General MIDI SoundFont (set HOPLARK_SOUNDFONT); songs and clips play as tones");
        return std::nullopt;
    }
    return batch;
}

DesktopAudio::Rendered DesktopAudio::Render(const Batch& batch, int rate) {
    Rendered out;
    out.more = batch.more;
    for (const auto& [name, midi] : batch.songs) {
        std::string problem;
        if (std::optional<std::vector<float>> pcm = MidiRenderer::Render(midi, batch.font, rate, problem))
            out.songs.emplace_back(name, AudioMixer::Sound{AudioMixer::ToPcm(*pcm), 2});
        else out.problems.push_back(std::move(problem));
    }
    std::vector<MidiRenderer::Voice> voices;
    for (const auto& entry : batch.voices) voices.push_back(entry.second);
    if (voices.empty()) return out;
    std::string problem;
    // Each voice is kept as 16-bit frames as soon as it is rendered, never all of them as floats, and
    // as one channel when it is the same on both sides.
    const bool rendered = MidiRenderer::RenderVoices(voices, batch.font, rate, problem,
                                                     [&](std::size_t i, std::vector<float> frames) {
                                                         out.clips.emplace_back(batch.voices[i].first, AudioMixer::ToSound(frames));
                                                         if (out.clips.back().second.channels == 1) ++out.monoVoices;
                                                     });
    if (!rendered) out.problems.push_back(std::move(problem));
    else out.voices = voices.size();
    return out;
}

DesktopAudio::~DesktopAudio() {
    if (device) SDL_CloseAudioDevice(device);
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool DesktopAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no audio device (") + SDL_GetError() + "); playing silent");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = Pull;
#ifdef __GLIBC__
    // Rendered songs (megabytes each) come and go with the rhythm scene. A fixed threshold keeps such
    // blocks in their own mappings, given back when freed; glibc's sliding one would take them into a
    // worker's heap, which is never trimmed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    // The mixer must exist before the callback can run; its rate is the one asked for, which SDL
    // converts to when the device differs (no changes allowed).
    mixer = std::make_unique<AudioMixer>(want.freq);
    mixer->PrepareTones();
    want.userdata = mixer.get();
    SDL_AudioSpec have{};
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Log::Warning(std::string("audio: no audio device (") + SDL_GetError() + "); playing silent");
        return false;
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void DesktopAudio::Update() {
    if (!device || !mixer) return;
    // The clip manifest loads with the first scene, after the device opens, and songs are wanted while
    // their scenes live: the new clips are rendered once on a worker, playing as tones until their sound
    // is handed over here, before the mixer takes this frame's voices.
    [[maybe_unused]] bool freed = false;
    if (rendering.valid() && rendering.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        Rendered done = rendering.get();
        for (auto& [name, sound] : done.clips) mixer->SetClipSamples(name, std::move(sound));
        // A song whose scene ended while it rendered is dropped here.
        for (auto& [name, sound] : done.songs) {
            if (!AudioClipLibrary::Wanted(name)) continue;
            mixer->SetClipSamples(name, std::move(sound));
            songs.push_back(name);
        }
        for (const std::string& problem : done.problems) Log::Warning(problem);
        if (done.voices > 0)
            Log::Info("audio: " + std::to_string(done.voices) + " clips play instrument voices (" + std::to_string(done.monoVoices) +
                      " in one channel)");
        // The renderer's float frames are freed by now; give their pages back rather than keep them
        // in the worker's heap for the rest of the run.
        freed = true;
        if (done.more) collected = ~std::uint64_t{0};
    }
    if (!rendering.valid()) {
        if (const std::uint64_t version = AudioClipLibrary::Version(); version != collected) {
            collected = version;
            // Songs no longer wanted give their frames back once no voice plays them (this frame's
            // voices are taken below).
            for (std::size_t i = 0; i < songs.size();) {
                if (AudioClipLibrary::Wanted(songs[i])) {
                    ++i;
                    continue;
                }
                mixer->ClearClipSamples(songs[i]);
                songs.erase(songs.begin() + static_cast<std::ptrdiff_t>(i));
                freed = true;
            }
            if (std::optional<Batch> batch = Collect(*mixer))
                rendering = std::async(std::launch::async, [batch = std::move(*batch), rate = mixer->SampleRate()] {
                    return Render(batch, rate);
                });
        }
    }
    mixer->Update();
#ifdef __GLIBC__
    if (freed) malloc_trim(0);
#endif
}
