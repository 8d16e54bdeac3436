#include "desktop/MidiRenderer.h"

#include <fluidsynth.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

#include "engine/Log.h"

namespace {
struct SettingsDeleter {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};
struct PlayerDeleter {
    void operator()(fluid_player_t* p) const { delete_fluid_player(p); }
};
}  // namespace

std::filesystem::path MidiRenderer::FindSoundFont() {
    std::error_code ec;
    if (const char* chosen = std::getenv("HOPLARK_SOUNDFONT"); chosen && *chosen) {
        if (std::filesystem::is_regular_file(chosen, ec)) return chosen;
        Log::Warning(std::string("audio: HOPLARK_SOUNDFONT ") + chosen + " is not a file");
    }
    for (const char* candidate : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"})
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    return {};
}

std::optional<std::vector<float>> MidiRenderer::Render(const std::filesystem::path& midi, const std::filesystem::path& soundFont,
                                                       int rate, double maxSeconds) {
    // FluidSynth reports through its own logger; keep it quiet and report once here.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) fluid_set_log_function(level, nullptr, nullptr);
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
    if (!settings) return std::nullopt;
    fluid_settings_setnum(settings.get(), "synth.sample-rate", static_cast<double>(rate));
    fluid_settings_setnum(settings.get(), "synth.gain", 0.6);  // the default 0.2 is quiet beside the effects
    fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    // The player's clock is the samples written, so rendering runs as fast as it can.
    fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
    fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(settings.get()));
    if (!synth || fluid_synth_sfload(synth.get(), soundFont.string().c_str(), 1) == FLUID_FAILED) {
        Log::Warning("audio: the SoundFont " + soundFont.string() + " cannot be read; songs play as tones");
        return std::nullopt;
    }
    std::unique_ptr<fluid_player_t, PlayerDeleter> player(new_fluid_player(synth.get()));
    if (!player || fluid_player_add(player.get(), midi.string().c_str()) != FLUID_OK ||
        fluid_player_play(player.get()) != FLUID_OK) {
        Log::Warning("audio: " + midi.string() + " cannot be played; its song plays as a tone");
        return std::nullopt;
    }
    constexpr int Block = 512;
    const auto limit = static_cast<std::size_t>(maxSeconds * rate);
    std::vector<float> out;
    out.reserve(static_cast<std::size_t>(rate) * 2 * 40);
    float left[Block], right[Block];
    auto write = [&] {
        fluid_synth_write_float(synth.get(), Block, left, 0, 1, right, 0, 1);
        for (int i = 0; i < Block; ++i) {
            out.push_back(left[i]);
            out.push_back(right[i]);
        }
    };
    while (fluid_player_get_status(player.get()) == FLUID_PLAYER_PLAYING && out.size() / 2 < limit) write();
    // Let the last notes ring out (the song's clip ends with the file, so this only smooths the cut).
    for (int i = 0; i < rate / Block / 2; ++i) write();
    return out;
}
