/*
 * Turns a song chart's JSON into a BeatscrollAsset, or refuses the whole chart with one logged
 * reason. LoadFolder calls Load for each file, Load reads the text, and Parse hands the JSON tree
 * to ReadChart, which fills in the song's texts and numbers, music, lanes and notes. Notes come
 * from a MIDI drum part, a clip list or both. One Reader passes through these steps and carries
 * the first problem, and Parse returns the song only if there is none. Lanes must be made before
 * notes, which are stored by lane index.
 */
#include "minigames/rhythm/RhythmChartLoader.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iterator>
#include <cmath>
#include <optional>
#include <set>

#include "engine/AudioClipLibrary.h"
#include "engine/BoundedJson.h"
#include "engine/Log.h"
#include "engine/TextResources.h"
#include "engine/WholeFile.h"
#include "minigames/rhythm/BeatscrollAsset.h"
#include "minigames/rhythm/MidiFile.h"
#include "minigames/rhythm/RhythmClip.h"
#include "minigames/rhythm/RhythmTrack.h"

namespace {
using nlohmann::json;
// Nesting limit given to the JSON parser. The layout read here needs three levels: the root, the
// clip list and one clip.
constexpr int MaxDepth = 6;

// A reading that failed says why.
struct Reader {
    // The first failure; empty while nothing has gone wrong.
    std::string problem;

    // Keeps the first reason and drops later ones. It returns false so that a reading function can
    // fail in one return statement.
    bool Fail(std::string why) {
        if (problem.empty()) problem = std::move(why);
        return false;
    }
    // A number member (absent: the fallback); finite.
    std::optional<double> Number(const json& object, const char* key, double fallback) {
        auto found = object.find(key);
        if (found == object.end()) return fallback;
        // A member that is present but null counts as a failure, not as absent. Whole numbers pass
        // too, so 3 and 3.0 read the same.
        if (!found->is_number() || !std::isfinite(found->get<double>())) {
            Fail(std::string(key) + " is not a finite number");
            return std::nullopt;
        }
        return found->get<double>();
    }
    // An absent member and an empty text give the same result, so a caller that needs a text must
    // test for empty. No value means the type was wrong.
    std::optional<std::string> Text(const json& object, const char* key) {
        auto found = object.find(key);
        if (found == object.end()) return std::string();
        if (!found->is_string()) {
            Fail(std::string(key) + " is not a text");
            return std::nullopt;
        }
        return found->get<std::string>();
    }
    // Absent means false; a number such as 0 or 1 is refused.
    std::optional<bool> Flag(const json& object, const char* key) {
        auto found = object.find(key);
        if (found == object.end()) return false;
        if (!found->is_boolean()) {
            Fail(std::string(key) + " is not true or false");
            return std::nullopt;
        }
        return found->get<bool>();
    }
};

// The match is exact, including upper and lower case: "crochet" finds nothing.
std::optional<ClipDurationType> DurationType(std::string_view name) {
    static const std::pair<std::string_view, ClipDurationType> names[] = {
        {"Free", ClipDurationType::Free},
        {"Crochet", ClipDurationType::Crochet},
        {"HalfCrochet", ClipDurationType::HalfCrochet},
        {"QuarterCrochet", ClipDurationType::QuarterCrochet},
        {"ScaledCrochet", ClipDurationType::ScaledCrochet}};
    for (const auto& [text, type] : names)
        if (text == name) return type;
    return std::nullopt;
}

// The chart's definition of a kind with that length rule, made once.
const NoteDefinition* Definition(BeatscrollAsset& song, const std::string& kind, const Prefab* prefab,
                                 ClipDurationType type) {
    // Clips of one kind and one length rule share a definition. Kind "tap" used with Crochet and
    // with Free makes two. The template is not compared, because within one chart the kind alone
    // selects it.
    for (const auto& existing : song.noteDefinitions)
        if (existing->name == kind && existing->m_ClipDuration == type) return existing.get();
    auto definition = std::make_unique<NoteDefinition>();
    definition->name = kind;
    definition->m_NotePrefab = prefab;
    definition->m_ClipDuration = type;
    song.noteDefinitions.push_back(std::move(definition));
    // The list holds pointers, so this address stays valid for the clips when the list grows.
    return song.noteDefinitions.back().get();
}

// Checks the whole entry before adding its clip to a lane, so a refused entry leaves no clip
// behind. A definition may already have been added, but the song is then dropped as a whole.
bool ReadClip(Reader& r, const json& entry, std::size_t index, int lanes, BeatscrollAsset& song,
              const RhythmChartLoader::NoteTemplates& templates) {
    const std::string at = "clip " + std::to_string(index) + ": ";
    if (!entry.is_object()) return r.Fail(at + "not an object");
    auto lane = entry.find("lane");
    // A lane written as 2.0 is refused, as it is not stored as an integer. The range is tested on
    // the wide type, before the value is used as an index into the tracks; with 4 lanes it is 0 to
    // 3.
    if (lane == entry.end() || !lane->is_number_integer() || lane->get<long long>() < 0 || lane->get<long long>() >= lanes)
        return r.Fail(at + "lane is not a whole number from 0 to " + std::to_string(lanes - 1));
    // The fallback of -1 sends a missing start into the same refusal as a negative one.
    const std::optional<double> start = r.Number(entry, "start", -1.0);
    if (!start) return false;
    if (*start < 0.0) return r.Fail(at + "start is missing or below 0");
    auto kindEntry = entry.find("note");
    if (kindEntry == entry.end() || !kindEntry->is_string()) return r.Fail(at + "note is not a text");
    const std::string kind = kindEntry->get<std::string>();
    auto prefab = templates.find(kind);
    if (prefab == templates.end()) return r.Fail(at + "unknown note kind '" + kind + "'");

    double duration = 0.0;
    ClipDurationType type = ClipDurationType::Free;
    auto length = entry.find("duration");
    if (length == entry.end()) return r.Fail(at + "duration is missing");
    // A text names a tempo rule and leaves the duration at 0; the rule is kept in the definition,
    // whose SetClipDuration works out seconds from a bpm. A number is a length in seconds and goes
    // with the Free rule.
    if (length->is_string()) {
        const std::optional<ClipDurationType> named = DurationType(length->get<std::string>());
        if (!named) return r.Fail(at + "duration '" + length->get<std::string>() + "' is not a length by tempo");
        type = *named;
    } else {
        const std::optional<double> seconds = r.Number(entry, "duration", -1.0);
        if (!seconds) return false;
        if (*seconds < 0.0) return r.Fail(at + "duration is below 0");
        duration = *seconds;
    }

    auto clip = std::make_shared<RhythmClip>();
    clip->m_NoteDefinition = Definition(song, kind, prefab->second, type);
    auto count = entry.find("int");
    if (count != entry.end()) {
        // The limits also keep the value inside the range of int for the cast below.
        if (!count->is_number_integer() || count->get<long long>() < -1000000 || count->get<long long>() > 1000000)
            return r.Fail(at + "int is not a whole number");
        clip->m_ClipParameters.m_IntParameter = static_cast<int>(count->get<long long>());
    }
    const std::optional<double> number = r.Number(entry, "float", 0.0);
    const std::optional<std::string> text = r.Text(entry, "string");
    const std::optional<std::string> object = r.Text(entry, "object");
    // All three are read before this one test, which works because the Reader keeps the earliest
    // problem.
    if (!number || !text || !object) return false;
    clip->m_ClipParameters.m_FloatParameter = static_cast<float>(*number);
    clip->m_ClipParameters.m_StringParameter = *text;
    clip->m_ClipParameters.m_ObjectReferenceParameter = *object;
    song.tracks[static_cast<std::size_t>(lane->get<long long>())]->clips.push_back(TimelineClip{*start, duration, clip});
    return true;
}

// Clips from a MIDI file's drum kit (channel 10): each struck drum named in "lanes" is a note of the
// given kind whose middle (where a hit is perfect) falls on the stroke. The music clip takes the
// file's length, so the song ends with its music.
bool ReadDrums(Reader& r, const json& drums, int laneCount, BeatscrollAsset& song, const AudioClip& music,
               const RhythmChartLoader::NoteTemplates& templates) {
    if (!drums.is_object()) return r.Fail("drums is not an object");
    const std::optional<std::string> file = r.Text(drums, "file");
    const std::optional<std::string> kind = r.Text(drums, "note");
    const std::optional<double> duration = r.Number(drums, "duration", 0.5);
    if (!file || !kind || !duration) return false;
    const std::filesystem::path relative(*file);
    // The path is joined to the data folder below. An absolute path would replace that folder in
    // the join, and a ".." part could climb out of it.
    if (file->empty() || relative.is_absolute() || relative.extension() != ".mid" ||
        std::any_of(relative.begin(), relative.end(), [](const std::filesystem::path& part) { return part == ".."; }))
        return r.Fail("drums.file is not a .mid path inside the data folder");
    if (!(*duration > 0.0) || *duration > 10.0) return r.Fail("drums.duration is not above 0 (up to 10)");
    // A missing or empty note kind means "tap", which must itself be among the templates.
    auto prefab = templates.find(kind->empty() ? std::string("tap") : *kind);
    if (prefab == templates.end()) return r.Fail("drums: unknown note kind '" + *kind + "'");
    auto lanes = drums.find("lanes");
    if (lanes == drums.end() || !lanes->is_object()) return r.Fail("drums.lanes is not an object");
    // Lane by drum number, with -1 for drums the chart does not name. Several drums may share a
    // lane.
    int laneOfKey[128];
    std::fill(std::begin(laneOfKey), std::end(laneOfKey), -1);
    for (auto it = lanes->begin(); it != lanes->end(); ++it) {
        int key = -1;
        auto [end, ec] = std::from_chars(it.key().data(), it.key().data() + it.key().size(), key);
        // The whole key must be a number: "36a" parses as 36 but stops before the end, so it is
        // refused, as is an empty key.
        if (ec != std::errc() || end != it.key().data() + it.key().size() || key < 0 || key > 127)
            return r.Fail("drums.lanes: '" + it.key() + "' is not a drum number from 0 to 127");
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() >= laneCount)
            return r.Fail("drums.lanes: the lane of " + it.key() + " is not from 0 to " + std::to_string(laneCount - 1));
        laneOfKey[key] = static_cast<int>(it->get<long long>());
    }
    const std::filesystem::path path = TextResources::DataDirectory() / relative;
    const std::optional<std::string> bytes = WholeFile::Read(path, MidiFile::MaxBytes);
    if (!bytes) return r.Fail("drums.file " + *file + " cannot be read");
    std::string problem;
    const std::optional<MidiFile> midi = MidiFile::Parse(*bytes, &problem);
    if (!midi) return r.Fail("drums.file " + *file + ": " + problem);
    const NoteDefinition* definition = Definition(song, prefab->first, prefab->second, ClipDurationType::Free);
    std::size_t added = 0;
    for (const MidiFile::Note& note : midi->notes) {
        // Channels count from 0 here, so 9 is channel 10.
        if (note.channel != 9 || laneOfKey[note.key] < 0) continue;
        // Counts only strokes that become clips, so other channels and unnamed drums do not use up
        // the limit.
        if (++added > RhythmChartLoader::MaxClips) return r.Fail("more than " + std::to_string(RhythmChartLoader::MaxClips) + " clips");
        auto clip = std::make_shared<RhythmClip>();
        clip->m_NoteDefinition = definition;
        // A stroke at 2.0 s with a duration of 0.5 gives a clip from 1.75 to 2.25 s. The clamp
        // keeps the start from going below 0 for a stroke close to the beginning.
        const double start = std::max(0.0, note.start - *duration * 0.5);
        song.tracks[static_cast<std::size_t>(laneOfKey[note.key])]->clips.push_back(TimelineClip{start, *duration, clip});
    }
    if (added == 0) return r.Fail("drums.file " + *file + " strikes none of the lanes' drums");
    // Done after all checks of the drum part have passed, and before ReadChart asks for the song's
    // end.
    AudioClipLibrary::Add(music.name, static_cast<float>(midi->length), *file);
    return true;
}

// Fills the song as it goes, so a failure leaves it half filled; Parse discards it then. Returns
// false only after a problem has been recorded.
bool ReadChart(Reader& r, const json& root, BeatscrollAsset& song, const RhythmChartLoader::NoteTemplates& templates) {
    if (!root.is_object()) return r.Fail("the chart is not an object");
    const std::optional<std::string> fullName = r.Text(root, "fullName");
    const std::optional<std::string> author = r.Text(root, "author");
    const std::optional<std::string> description = r.Text(root, "description");
    if (!fullName || !author || !description) return false;
    // The name is required because LoadFolder tells songs apart by it.
    if (fullName->empty()) return r.Fail("fullName is missing");
    song.m_FullName = *fullName;
    song.m_Authour = *author;
    song.m_Description = *description;
    const std::optional<double> bpm = r.Number(root, "bpm", 0.0);
    const std::optional<double> noteSpeed = r.Number(root, "noteSpeed", 3.0);
    const std::optional<double> difficulty = r.Number(root, "difficulty", 0.0);
    const std::optional<double> startScore = r.Number(root, "startScore", 0.0);
    const std::optional<double> maxScore = r.Number(root, "maxScore", -1.0);
    const std::optional<double> minScore = r.Number(root, "minScore", 0.0);
    const std::optional<bool> overrideSpeed = r.Flag(root, "overrideNoteSpeed");
    const std::optional<bool> preventMax = r.Flag(root, "preventMaxScoreOvershoot");
    const std::optional<bool> preventMin = r.Flag(root, "preventMinScoreOvershoot");
    // For the flags this tests whether a value was read, not whether it is true; a flag that is
    // false passes.
    if (!bpm || !noteSpeed || !difficulty || !startScore || !maxScore || !minScore || !overrideSpeed || !preventMax ||
        !preventMin)
        return false;
    // Beat lengths are 60 / bpm, so a tempo of 0 has no meaning here.
    if (!(*bpm > 0.0) || *bpm > 1000.0) return r.Fail("bpm is not above 0 (up to 1000)");
    if (*noteSpeed < 0.0) return r.Fail("noteSpeed is below 0");
    song.m_Bpm = static_cast<float>(*bpm);
    song.m_NoteSpeed = static_cast<float>(*noteSpeed);
    // Out-of-range difficulty is pulled in instead of refused, and the fraction is cut: 150
    // becomes 100 and 7.9 becomes 7. Clamping first keeps the cast within int.
    song.m_Dificulty = static_cast<int>(std::clamp(*difficulty, 0.0, 100.0));
    song.m_StartScore = static_cast<float>(*startScore);
    song.m_MaxScore = static_cast<float>(*maxScore);
    song.m_MinScore = static_cast<float>(*minScore);
    song.m_OverrideNoteSpeed = *overrideSpeed;
    song.m_PreventMaxScoreOvershoot = *preventMax;
    song.m_PreventMinScoreOvershoot = *preventMin;

    auto audio = root.find("audio");
    if (audio == root.end() || !audio->is_object()) return r.Fail("audio is missing");
    const std::optional<std::string> clipName = r.Text(*audio, "clip");
    const std::optional<double> audioStart = r.Number(*audio, "start", 0.0);
    if (!clipName || !audioStart) return false;
    if (*audioStart < 0.0) return r.Fail("audio.start is below 0");
    const AudioClip* music = AudioClipLibrary::Get(*clipName);
    if (!music) return r.Fail("audio clip '" + *clipName + "' is not in the clip library");
    song.m_AudioClip = music;
    song.audioTracks.push_back(TimelineAudioTrack{*audioStart, music});

    auto lanes = root.find("lanes");
    if (lanes == root.end() || !lanes->is_number_integer() || lanes->get<long long>() < 1 ||
        lanes->get<long long>() > RhythmChartLoader::MaxLanes)
        return r.Fail("lanes is not a whole number from 1 to " + std::to_string(RhythmChartLoader::MaxLanes));
    const int laneCount = static_cast<int>(lanes->get<long long>());
    for (int i = 0; i < laneCount; ++i) {
        auto track = std::make_unique<RhythmTrack>();
        // The ID equals the track's index, so lane n of a clip or drum is tracks[n].
        track->m_ID = i;
        song.tracks.push_back(std::move(track));
    }
    auto drums = root.find("drums");
    // A faulty drum part refuses the chart even when it also has a clip list.
    if (drums != root.end() && !ReadDrums(r, *drums, laneCount, song, *music, templates)) return false;
    auto clips = root.find("clips");
    // The clip list may be left out only when there is a drum part. An empty list is accepted
    // either way.
    if (clips == root.end() && drums != root.end()) {
        song.duration = song.ContentEnd();
        return true;
    }
    if (clips == root.end() || !clips->is_array()) return r.Fail("clips is not a list");
    if (clips->size() > RhythmChartLoader::MaxClips)
        return r.Fail("more than " + std::to_string(RhythmChartLoader::MaxClips) + " clips");
    for (std::size_t i = 0; i < clips->size(); ++i)
        if (!ReadClip(r, (*clips)[i], i, laneCount, song, templates)) return false;
    // Taken last, once all clips and the music are in the song.
    song.duration = song.ContentEnd();
    return true;
}
}  // namespace

std::unique_ptr<BeatscrollAsset> RhythmChartLoader::Parse(std::string_view text, std::string_view source,
                                                          const NoteTemplates& templates, std::string* error) {
    Reader reader;
    std::string parseError;
    std::optional<json> root = BoundedJson::Parse(text, MaxDepth, parseError);
    auto song = std::make_unique<BeatscrollAsset>();
    if (!root) {
        reader.Fail(parseError);
    } else {
        ReadChart(reader, *root, *song, templates);
    }
    // The result of ReadChart is not needed, since each of its failures leaves a text in problem.
    if (reader.problem.empty()) return song;
    Log::Warning("rhythm chart " + std::string(source) + " refused: " + reader.problem);
    // Written only on refusal; after a success the caller's text is unchanged.
    if (error) *error = reader.problem;
    return nullptr;
}

std::unique_ptr<BeatscrollAsset> RhythmChartLoader::Load(const std::filesystem::path& file, const NoteTemplates& templates) {
    std::optional<std::string> text = WholeFile::Read(file, MaxBytes);
    if (!text) {
        // Logged here because Parse, which reports the other refusals, is not reached.
        Log::Warning("rhythm chart " + file.string() + " refused: it cannot be read");
        return nullptr;
    }
    return Parse(*text, file.string(), templates);
}

std::vector<std::unique_ptr<BeatscrollAsset>> RhythmChartLoader::LoadFolder(const std::filesystem::path& folder,
                                                                            const NoteTemplates& templates) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop and so an empty
    // list, not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified. Sorting fixes the order of the songs and decides which of
    // two charts with the same name is kept.
    std::sort(files.begin(), files.end());
    std::vector<std::unique_ptr<BeatscrollAsset>> songs;
    std::set<std::string> names;
    for (const auto& file : files) {
        std::unique_ptr<BeatscrollAsset> song = Load(file, templates);
        if (!song) continue;
        // The first in path order wins: if a.json and b.json share a full name, b.json is dropped.
        // A chart that was refused does not reserve its name.
        if (!names.insert(song->m_FullName).second) {
            Log::Warning("rhythm chart " + file.string() + " refused: another chart is already named '" +
                         song->m_FullName + "'");
            continue;
        }
        songs.push_back(std::move(song));
    }
    return songs;
}
