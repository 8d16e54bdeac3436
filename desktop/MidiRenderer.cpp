/*
 * Renders songs and single notes to interleaved stereo floats with FluidSynth, whose functions are
 * looked up at run time and kept in one table shared by the whole process. Both kinds of render
 * follow the same path: fetch the table, silence the library's logger, fill in settings, create a
 * synthesiser from them, load the SoundFont, then pull fixed-size blocks of samples until enough
 * frames exist. A song is driven by the library's MIDI player, a voice by explicit note-on and
 * note-off calls. The owning pointers are declared in the order settings, synthesiser, player, so
 * they are destroyed in reverse, as each object depends on the one before it.
 */
#include "desktop/MidiRenderer.h"

#include <dlfcn.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

#include "engine/Log.h"

namespace {
// The synthesiser's library, opened when the first song or voice is rendered rather than mapped at
// start-up with the whole of its sound stack. Null (logged once) where it cannot be opened.
struct FluidSynth {
    // decltype only takes the type from the header's declaration, so no member makes the program
    // link against the library. A function added here also needs its Resolve line in Open, or it
    // stays null.
    decltype(&::delete_fluid_player) delete_fluid_player = nullptr;
    decltype(&::delete_fluid_settings) delete_fluid_settings = nullptr;
    decltype(&::delete_fluid_synth) delete_fluid_synth = nullptr;
    decltype(&::fluid_is_midifile) fluid_is_midifile = nullptr;
    decltype(&::fluid_player_add) fluid_player_add = nullptr;
    decltype(&::fluid_player_get_status) fluid_player_get_status = nullptr;
    decltype(&::fluid_player_play) fluid_player_play = nullptr;
    decltype(&::fluid_set_log_function) fluid_set_log_function = nullptr;
    decltype(&::fluid_settings_setint) fluid_settings_setint = nullptr;
    decltype(&::fluid_settings_setnum) fluid_settings_setnum = nullptr;
    decltype(&::fluid_settings_setstr) fluid_settings_setstr = nullptr;
    decltype(&::fluid_synth_all_sounds_off) fluid_synth_all_sounds_off = nullptr;
    decltype(&::fluid_synth_noteoff) fluid_synth_noteoff = nullptr;
    decltype(&::fluid_synth_noteon) fluid_synth_noteon = nullptr;
    decltype(&::fluid_synth_program_change) fluid_synth_program_change = nullptr;
    decltype(&::fluid_synth_sfload) fluid_synth_sfload = nullptr;
    decltype(&::fluid_synth_write_float) fluid_synth_write_float = nullptr;
    decltype(&::new_fluid_player) new_fluid_player = nullptr;
    decltype(&::new_fluid_settings) new_fluid_settings = nullptr;
    decltype(&::new_fluid_synth) new_fluid_synth = nullptr;

    static const FluidSynth* Get() {
        // A function-local static runs Open once, even when threads arrive together, and keeps a
        // null result too: a failed open is neither retried nor logged again.
        static const FluidSynth* loaded = Open();
        return loaded;
    }

private:
    template <typename F>
    static bool Resolve(void* handle, const char* name, F& into) {
        // F is deduced from the member, so the cast follows the header's signature; dlsym itself
        // knows nothing of types.
        into = reinterpret_cast<F>(dlsym(handle, name));
        return into != nullptr;
    }
    static const FluidSynth* Open() {
        void* handle = nullptr;
        // The name with the version is tried first. RTLD_NOW makes unresolved symbols fail here
        // rather than in the middle of a render, and RTLD_LOCAL keeps the library's symbols out of
        // later lookups by others.
        for (const char* name : {"libfluidsynth.so.3", "libfluidsynth.so"})
            if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)) != nullptr) break;
        if (!handle) {
            Log::Warning("audio: the synthesiser library cannot be opened; songs are silent and clips play as tones");
            return nullptr;
        }
        // Static because the returned pointer outlives this call; the handle stays open for the
        // same reason, as the table points into the library.
        static FluidSynth library;
        bool ok = true;
        // One missing name fails the whole table, so code that holds a non-null table can call
        // through its members without testing each.
        ok = Resolve(handle, "delete_fluid_player", library.delete_fluid_player) && ok;
        ok = Resolve(handle, "delete_fluid_settings", library.delete_fluid_settings) && ok;
        ok = Resolve(handle, "delete_fluid_synth", library.delete_fluid_synth) && ok;
        ok = Resolve(handle, "fluid_is_midifile", library.fluid_is_midifile) && ok;
        ok = Resolve(handle, "fluid_player_add", library.fluid_player_add) && ok;
        ok = Resolve(handle, "fluid_player_get_status", library.fluid_player_get_status) && ok;
        ok = Resolve(handle, "fluid_player_play", library.fluid_player_play) && ok;
        ok = Resolve(handle, "fluid_set_log_function", library.fluid_set_log_function) && ok;
        ok = Resolve(handle, "fluid_settings_setint", library.fluid_settings_setint) && ok;
        ok = Resolve(handle, "fluid_settings_setnum", library.fluid_settings_setnum) && ok;
        ok = Resolve(handle, "fluid_settings_setstr", library.fluid_settings_setstr) && ok;
        ok = Resolve(handle, "fluid_synth_all_sounds_off", library.fluid_synth_all_sounds_off) && ok;
        ok = Resolve(handle, "fluid_synth_noteoff", library.fluid_synth_noteoff) && ok;
        ok = Resolve(handle, "fluid_synth_noteon", library.fluid_synth_noteon) && ok;
        ok = Resolve(handle, "fluid_synth_program_change", library.fluid_synth_program_change) && ok;
        ok = Resolve(handle, "fluid_synth_sfload", library.fluid_synth_sfload) && ok;
        ok = Resolve(handle, "fluid_synth_write_float", library.fluid_synth_write_float) && ok;
        ok = Resolve(handle, "new_fluid_player", library.new_fluid_player) && ok;
        ok = Resolve(handle, "new_fluid_settings", library.new_fluid_settings) && ok;
        ok = Resolve(handle, "new_fluid_synth", library.new_fluid_synth) && ok;
        if (!ok) {
            Log::Warning("audio: the synthesiser library lacks a function; songs are silent and clips play as tones");
            return nullptr;
        }
        return &library;
    }
};

// unique_ptr calls its deleter just for a non-null pointer, and such a pointer can only have come
// from a loaded table, so Get() is not tested here or in the two deleters below.
struct SettingsDeleter {
    void operator()(fluid_settings_t* s) const { FluidSynth::Get()->delete_fluid_settings(s); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* s) const { FluidSynth::Get()->delete_fluid_synth(s); }
};
struct PlayerDeleter {
    void operator()(fluid_player_t* p) const { FluidSynth::Get()->delete_fluid_player(p); }
};

// A null handler discards a level's messages. The setting belongs to the library rather than to
// one synthesiser, so repeating it for each render does no harm.
void Quiet(const FluidSynth* fs) {
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) fs->fluid_set_log_function(level, nullptr, nullptr);
}

// Short, tuned instruments that sound like interface sounds rather than a band: piano, celesta,
// glockenspiel, music box, vibraphone, marimba, xylophone, nylon guitar, harp, pizzicato, flute,
// ocarina, kalimba, steel drums, woodblock.
constexpr int VoicePrograms[] = {0, 8, 9, 10, 11, 12, 13, 24, 46, 45, 73, 79, 108, 114, 115};
}  // namespace

std::filesystem::path MidiRenderer::FindSoundFont() {
    std::error_code ec;
    // A variable that is set but empty counts as unset. One naming something other than a file is
    // reported, and the search goes on with the system fonts.
    if (const char* chosen = std::getenv("HOPLARK_SOUNDFONT"); chosen && *chosen) {
        // With an error_code, a path that cannot be examined gives false instead of throwing.
        if (std::filesystem::is_regular_file(chosen, ec)) return chosen;
        Log::Warning(std::string("audio: HOPLARK_SOUNDFONT ") + chosen + " is not a file");
    }
    for (const char* candidate : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"})
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    return {};
}

std::optional<std::vector<float>> MidiRenderer::Render(const std::filesystem::path& midi, const std::filesystem::path& soundFont,
                                                       int rate, std::string& problem, double maxSeconds) {
    const FluidSynth* fs = FluidSynth::Get();
    if (!fs) {
        problem = "audio: no synthesiser library, songs are silent";
        return std::nullopt;
    }
    // FluidSynth reports through its own logger; keep it quiet and report once here.
    Quiet(fs);
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(fs->new_fluid_settings());
    if (!settings) return std::nullopt;
    // The settings are filled in before the synthesiser is created, which reads its sample rate
    // from them at that moment; moved below new_fluid_synth, the rate would not take effect.
    fs->fluid_settings_setnum(settings.get(), "synth.sample-rate", static_cast<double>(rate));
    fs->fluid_settings_setnum(settings.get(), "synth.gain", 0.6);  // the default 0.2 is quiet beside the effects
    fs->fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
    fs->fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    // The player's clock is the samples written, so rendering runs as fast as it can.
    fs->fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
    fs->fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth(fs->new_fluid_synth(settings.get()));
    // The final 1 resets the channels' presets, so that they select their instruments from the
    // font just loaded.
    if (!synth || fs->fluid_synth_sfload(synth.get(), soundFont.string().c_str(), 1) == FLUID_FAILED) {
        problem = "audio: the SoundFont " + soundFont.string() + " cannot be read; songs play as tones";
        return std::nullopt;
    }
    // The player takes any path and plays a missing or broken file as silence.
    std::unique_ptr<fluid_player_t, PlayerDeleter> player(fs->new_fluid_player(synth.get()));
    if (!player || !fs->fluid_is_midifile(midi.string().c_str()) || fs->fluid_player_add(player.get(), midi.string().c_str()) != FLUID_OK ||
        fs->fluid_player_play(player.get()) != FLUID_OK) {
        problem = "audio: " + midi.string() + " cannot be played; its song plays as a tone";
        return std::nullopt;
    }
    constexpr int Block = 512;
    // Counted in frames, while the buffer holds two floats for each; hence the size halved in the
    // loop's test. At 44100 Hz the default 600 s is 26,460,000 frames.
    const auto limit = static_cast<std::size_t>(maxSeconds * rate);
    std::vector<float> out;
    // Room for 40 seconds of stereo, 3,528,000 floats at 44100 Hz; a longer song makes the vector
    // grow.
    out.reserve(static_cast<std::size_t>(rate) * 2 * 40);
    float left[Block], right[Block];
    auto write = [&] {
        // Left and right go to separate arrays, each from offset 0 in steps of 1, and are
        // interleaved below. The call also moves the player on by one block, so the status must be
        // read again after it.
        fs->fluid_synth_write_float(synth.get(), Block, left, 0, 1, right, 0, 1);
        for (int i = 0; i < Block; ++i) {
            out.push_back(left[i]);
            out.push_back(right[i]);
        }
    };
    while (fs->fluid_player_get_status(player.get()) == FLUID_PLAYER_PLAYING && out.size() / 2 < limit) write();
    // Let the last notes ring out (the song's clip ends with the file, so this only smooths the cut).
    for (int i = 0; i < rate / Block / 2; ++i) write();
    // The ring-out adds about half a second in whole blocks: at 44100 Hz the integer division
    // gives 43 blocks, or 22,016 frames.
    return out;
}

// Works from its arguments alone, without the library, so a voice can be chosen before or without
// any rendering.
MidiRenderer::Voice MidiRenderer::VoiceFor(const std::string& clip, float length, float toneFrequency) {
    // FNV-1a: the same instrument for a name on every run.
    std::uint32_t hash = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the hash from platform to platform. The multiplication wraps at 32 bits, as the hash
    // expects.
    for (const char c : clip) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    Voice voice;
    // The choice depends on the table's order and size: adding or moving an entry gives existing
    // clip names other instruments.
    voice.program = VoicePrograms[hash % (sizeof(VoicePrograms) / sizeof(VoicePrograms[0]))];
    // log2 needs a positive number, so a clip without a tone takes 440 Hz, which becomes note 69.
    const double frequency = toneFrequency > 0.0f ? static_cast<double>(toneFrequency) : 440.0;
    // Twelve semitones to the octave from A4: 880 Hz gives 69 + 12 = 81, and 261.63 Hz rounds to
    // 60. The clamp holds extreme tones within six octaves, so 8000 Hz, which would be 119,
    // becomes 96.
    voice.note = std::clamp(static_cast<int>(std::lround(69.0 + 12.0 * std::log2(frequency / 440.0))), 36, 96);
    // Released early enough that a short clip ends in the ring-out, not mid-note.
    voice.seconds = std::clamp((length > 0.0f ? std::min(static_cast<double>(length), 0.4) : 0.4) * 0.6, 0.05, 0.4);
    voice.length = voice.seconds + 0.3;
    // The sound ends with the clip but is not cut below the held time. A clip of 0.2 s holds 0.12
    // s and lasts 0.2 s; one of 1 s holds 0.24 s and lasts 0.54 s; one of 0.02 s is raised to 0.05
    // s for both.
    if (length > 0.0f) voice.length = std::max(std::min(voice.length, static_cast<double>(length)), voice.seconds);
    return voice;
}

std::vector<std::vector<float>> MidiRenderer::RenderVoices(const std::vector<Voice>& voices, const std::filesystem::path& soundFont,
                                                           int rate, std::string& problem) {
    std::vector<std::vector<float>> out;
    out.reserve(voices.size());
    // Voices arrive in order, so the index can be ignored and out[i] belongs to voices[i]. On
    // failure the callback is not called and the result stays empty.
    RenderVoices(voices, soundFont, rate, problem,
                 [&out](std::size_t, std::vector<float> frames) { out.push_back(std::move(frames)); });
    return out;
}

// One synthesiser serves the whole batch, so the SoundFont is loaded once. That makes the voices
// share channel 0, and each must be silenced before the next begins.
bool MidiRenderer::RenderVoices(const std::vector<Voice>& voices, const std::filesystem::path& soundFont, int rate,
                                std::string& problem, const std::function<void(std::size_t, std::vector<float>)>& take) {
    const FluidSynth* fs = FluidSynth::Get();
    if (!fs) {
        problem = "audio: no synthesiser library, clips play as tones";
        return false;
    }
    Quiet(fs);
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(fs->new_fluid_settings());
    if (!settings) return false;
    fs->fluid_settings_setnum(settings.get(), "synth.sample-rate", static_cast<double>(rate));
    fs->fluid_settings_setnum(settings.get(), "synth.gain", 0.6);
    // Without reverb and chorus no effect tail can carry over from one clip into the next.
    fs->fluid_settings_setint(settings.get(), "synth.reverb.active", 0);
    fs->fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    fs->fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth(fs->new_fluid_synth(settings.get()));
    if (!synth || fs->fluid_synth_sfload(synth.get(), soundFont.string().c_str(), 1) == FLUID_FAILED) {
        problem = "audio: the SoundFont " + soundFont.string() + " cannot be read; clips play as tones";
        return false;
    }
    constexpr int Block = 256;
    float left[Block], right[Block];
    for (std::size_t index = 0; index < voices.size(); ++index) {
        const Voice& voice = voices[index];
        std::vector<float> frames;
        const auto held = static_cast<std::size_t>(voice.seconds * rate);
        // At least the held part, even when a caller's Voice has a length shorter than its
        // seconds.
        const auto total = std::max(held, static_cast<std::size_t>(voice.length * rate));
        // Samples come in whole blocks, so the last one can pass the total by up to 255 frames.
        frames.reserve(2 * (total + Block));
        // The program must be selected before the note starts, since it applies to notes begun
        // afterwards. The clamps keep hand-made voices within MIDI's 0 to 127.
        fs->fluid_synth_program_change(synth.get(), 0, std::clamp(voice.program, 0, 127));
        fs->fluid_synth_noteon(synth.get(), 0, std::clamp(voice.note, 0, 127), 100);
        bool released = false;
        while (frames.size() / 2 < total) {
            // The release falls on a block boundary: about 10,584 held frames at 44100 Hz end
            // after 42 blocks, at frame 10,752. The note is clamped as at note-on, so the same key
            // is released.
            if (!released && frames.size() / 2 >= held) {
                fs->fluid_synth_noteoff(synth.get(), 0, std::clamp(voice.note, 0, 127));
                released = true;
            }
            fs->fluid_synth_write_float(synth.get(), Block, left, 0, 1, right, 0, 1);
            for (int i = 0; i < Block; ++i) {
                frames.push_back(left[i]);
                frames.push_back(right[i]);
            }
        }
        // Drops the last block's surplus, so that the fade below ends on the sound's real last
        // frame.
        frames.resize(2 * total);
        // A short fade, so a sound cut while ringing does not click.
        const std::size_t fade = std::min(total, static_cast<std::size_t>(rate / 100));
        // i counts back from the end: the last frame gets gain 0, and the earliest of the fade
        // nearly 1. At 44100 Hz that is 441 frames; a shorter sound fades over its whole length.
        for (std::size_t i = 0; i < fade; ++i) {
            const float gain = static_cast<float>(i) / static_cast<float>(fade);
            frames[2 * (total - 1 - i)] *= gain;
            frames[2 * (total - 1 - i) + 1] *= gain;
        }
        // Silence what still rings before the next clip's note.
        fs->fluid_synth_all_sounds_off(synth.get(), 0);
        // This block is rendered only to let the synthesiser carry out the silencing; its samples
        // are thrown away.
        fs->fluid_synth_write_float(synth.get(), Block, left, 0, 1, right, 0, 1);
        // The frames are moved out, so their memory is the callback's to keep or free before the
        // next voice is rendered.
        take(index, std::move(frames));
    }
    return true;
}
