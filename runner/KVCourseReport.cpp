/*
 * Builds the report in one pass: both texts are loaded, the tiles are parsed first because the
 * segment parse looks its tile names up in that table, and the segment lists are then appended to
 * one string. A missing text or a parse error returns early with one line in place of the report.
 */
#include "runner/KVCourseReport.h"

#include <charconv>

#include "engine/TextResources.h"
#include "runner/KVSegmentLoader.h"
#include "runner/KVTileLoader.h"

namespace {

std::string Number(float value) {
    // to_chars writes the shortest spelling that reads back as the same float, whatever the
    // locale, and that fits well within 32 bytes.
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

std::string SpeedWindow(const HXSegment& s) {
    // A maximum of 0 is printed as "any": 12.5 and 0 give "12.5 to any".
    return Number(s.minSpawnDistance) + " to " + (s.maxSpawnDistance == 0.0f ? std::string("any") : Number(s.maxSpawnDistance));
}

}  // namespace

std::string KVCourseReport::PrintCourse(bool* loaded) {
    if (loaded) *loaded = false;
    const std::string tilesPath = std::string("JSON/LevelData/") + KVTileLoader::TilesFileName;
    const std::string segmentsPath = std::string("JSON/LevelData/") + KVSegmentLoader::SegmentsFileName;
    std::optional<std::string> tilesText = TextResources::Load(tilesPath);
    std::optional<std::string> segmentsText = TextResources::Load(segmentsPath);
    // When both texts are missing, the tile file is the one named.
    if (!tilesText || !segmentsText) return "course not loaded: " + (tilesText ? segmentsPath : tilesPath) + " is missing";
    KVTileParseResult tiles = KVTileLoader::LoadNonStatic(*tilesText);
    if (tiles.error) return "course not loaded: " + tiles.error->ToString();
    // With testing mode off, ShouldTest marks have no effect and the main lists come back.
    KVSegmentParseResult segments = KVSegmentLoader::LoadNonStatic(*segmentsText, tiles.tiles, false);
    if (segments.error) return "course not loaded: " + segments.error->ToString();

    if (loaded) *loaded = true;
    std::size_t segmentCount = 0;
    for (const auto& [loc, list] : segments.segments) segmentCount += list.size();
    std::string out = "Course: " + std::to_string(tiles.tiles.size()) + " tiles, " + std::to_string(segmentCount) +
                      " published segments";
    for (const auto& [loc, list] : segments.segments) {
        out += "\n" + std::string(LevelEnumName(loc)) + " (" + std::to_string(list.size()) + ")";
        for (const auto& segment : list) {
            out += "\n  " + segment->name + " [speed " + SpeedWindow(*segment) + "]:";
            for (std::size_t i = 0; i < segment->definitions.size(); ++i)
                out += (i ? ", " : " ") + segment->definitions[i]->name;
        }
    }
    return out;
}
