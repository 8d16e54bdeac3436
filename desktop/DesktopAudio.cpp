#include "desktop/DesktopAudio.h"

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>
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

void DesktopAudio::RenderSongs(AudioMixer& target) {
    std::filesystem::path font;
    for (const std::string& name : AudioClipLibrary::Names()) {
        const AudioClip* clip = AudioClipLibrary::Get(name);
        if (!clip || clip->file.size() < 4 || clip->file.compare(clip->file.size() - 4, 4, ".mid") != 0) continue;
        if (font.empty()) font = MidiRenderer::FindSoundFont();
        if (font.empty()) {
            Log::Warning("audio: no General MIDI SoundFont (set HOPLARK_SOUNDFONT); songs play as tones");
            return;
        }
        std::optional<std::vector<float>> pcm =
            MidiRenderer::Render(TextResources::DataDirectory() / clip->file, font, target.SampleRate());
        if (pcm) target.SetClipSamples(name, std::move(*pcm));
    }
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
    // The mixer must exist before the callback can run; its rate is the one asked for, which SDL
    // converts to when the device differs (no changes allowed).
    mixer = std::make_unique<AudioMixer>(want.freq);
    mixer->PrepareTones();
    RenderSongs(*mixer);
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
    if (device && mixer) mixer->Update();
}
