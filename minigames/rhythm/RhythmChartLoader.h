#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Prefab.h"

class BeatscrollAsset;

// Reads the game's charts (data/rhythm/<id>.json): a song's fields, its audio clip and start, its lane
// count and its clips (lane, start, duration in seconds or a length by tempo, note kind, parameters).
// Strict: a chart with any bad value is refused whole, with one log line naming the file and the
// reason. Note kinds are "tap", "swipe", "hold" and "counter", each played with the template given.
class RhythmChartLoader {
public:
    static constexpr int MaxLanes = 8;
    static constexpr std::size_t MaxClips = 100000;
    static constexpr std::size_t MaxBytes = 8u << 20;
    // Note kind -> its template (which must outlive the charts).
    using NoteTemplates = std::map<std::string, const Prefab*, std::less<>>;

    // The chart, or null with the reason in `error` (also logged).
    static std::unique_ptr<BeatscrollAsset> Parse(std::string_view text, std::string_view source,
                                                  const NoteTemplates& templates, std::string* error = nullptr);
    static std::unique_ptr<BeatscrollAsset> Load(const std::filesystem::path& file, const NoteTemplates& templates);
    // Every chart of the folder in file-name order; one repeating an earlier chart's full name is refused.
    static std::vector<std::unique_ptr<BeatscrollAsset>> LoadFolder(const std::filesystem::path& folder,
                                                                    const NoteTemplates& templates);
};
