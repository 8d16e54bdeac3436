#include "editor/RELevelFile.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "editor/REUtility.h"
#include "engine/Log.h"
#include "runner/KVLevelReader.h"

using JSONParsing = REUtility::JSONParsing;

namespace {

template <typename Record>
std::string JoinRecords(const std::vector<Record>& records) {
    std::string out;
    for (const auto& r : records) out += (out.empty() ? "" : ",") + r.ConstructJSONString();
    return out;
}

bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool SetFinite(const RECoinSetData& s) {
    if (!Finite(s.Position) || !Finite(s.XOffset) || !Finite(s.YOffset) || !Finite(s.ZOffset)) return false;
    for (Vector3 c : s.CoinPositions)
        if (!Finite(c)) return false;
    return true;
}

// The first record holding a NaN or an infinity, named for the error line.
std::optional<std::string> FindNonFinite(const std::vector<std::shared_ptr<RETileData>>& tiles,
                                         const std::vector<RESegmentInstance>& segments) {
    for (const auto& tile : tiles) {
        if (!tile) continue;
        auto bad = [&](const std::string& what) { return "tile \"" + tile->Name + "\" " + what + " holds a number that is not finite"; };
        for (const REPowerupData& p : tile->Powerups)
            if (!Finite(p.SpawnChance) || !Finite(p.Position)) return bad("power-up");
        for (const REObstacleData& o : tile->Obstacles) {
            bool ok = Finite(o.Scale) && Finite(o.Speed) && Finite(o.RotationSpeed) && Finite(o.ActivationDistance) &&
                      Finite(o.RotationActivationDistance) && Finite(o.EnableAnimateActivationDistance) &&
                      Finite(o.StartPosition) && Finite(o.EndPosition) && Finite(o.StartRotation) && Finite(o.EndRotation);
            for (const RECoinSetData& s : o.CoinSetData) ok = ok && SetFinite(s);
            if (!ok) return bad("obstacle");
        }
        for (const RECoinSetData& s : tile->CoinSetData)
            if (!SetFinite(s)) return bad("coin set");
        for (const RECoinCurveData& c : tile->CoinCurveData)
            if (!Finite(c.Position) || !Finite(c.CurrentSpeed) || !Finite(c.XOffset)) return bad("coin curve");
    }
    for (const RESegmentInstance& s : segments)
        if (!Finite(s.MinSpawn) || !Finite(s.MaxSpawn))
            return "segment \"" + s.Name + "\" holds a spawn distance that is not finite";
    return std::nullopt;
}

void AppendLineBreak(std::string& out, int depth) {
    out += '\n';
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

bool WriteWhole(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    bool ok = out.good();
    out.close();
    return ok && !out.fail();
}

}  // namespace

std::string RELevelFile::BuildSegmentDocument(const std::vector<RESegmentInstance>& segments) {
    return "{\"FileName\":\"SegmentDataFile\",\"Version\":1,\"Level\":\"default\",\"Segments\":[" +
           JoinRecords(segments) + "]}";
}

std::string RELevelFile::BuildTileDocument(const std::vector<std::shared_ptr<RETileData>>& tiles) {
    std::string records;
    for (const auto& tile : tiles)
        if (tile) records += (records.empty() ? "" : ",") + tile->ConstructJSONString();
    return "{\"FileName\":\"TileDataFile\",\"Version\":1,\"Tiles\":[" + records + "]}";
}

std::optional<std::string> RELevelFile::Reindent(std::string_view compact) {
    if (compact.size() > KVLevelReader::MaxTextBytes || KVLevelReader::NestingDepth(compact) > KVLevelReader::MaxDepth ||
        !nlohmann::json::accept(compact.begin(), compact.end()))
        return std::nullopt;
    std::string out;
    out.reserve(compact.size() * 2);
    int depth = 0;
    for (std::size_t i = 0; i < compact.size(); ++i) {
        char c = compact[i];
        switch (c) {
        case '"': {
            std::size_t end = i + 1;
            while (compact[end] != '"') end += compact[end] == '\\' ? 2 : 1;
            out.append(compact.substr(i, end - i + 1));
            i = end;
            break;
        }
        case '{':
        case '[': {
            std::size_t next = compact.find_first_not_of(" \t\r\n", i + 1);
            char close = c == '{' ? '}' : ']';
            if (compact[next] == close) {
                out += c;
                out += close;
                i = next;
            } else {
                out += c;
                AppendLineBreak(out, ++depth);
            }
            break;
        }
        case '}':
        case ']':
            AppendLineBreak(out, --depth);
            out += c;
            break;
        case ',':
            out += ',';
            AppendLineBreak(out, depth);
            break;
        case ':': out += ": "; break;
        case ' ':
        case '\t':
        case '\r':
        case '\n': break;
        default: out += c;
        }
    }
    out += '\n';
    return out;
}

std::optional<RELevelFile::Documents> RELevelFile::BuildDocuments(const std::vector<std::shared_ptr<RETileData>>& tiles,
                                                                  const std::vector<RESegmentInstance>& segments,
                                                                  std::string& error) {
    if (auto bad = FindNonFinite(tiles, segments)) {
        error = *bad;
        return std::nullopt;
    }
    std::optional<std::string> segmentText = Reindent(BuildSegmentDocument(segments));
    if (!segmentText) {
        error = "the segment document is not valid JSON";
        return std::nullopt;
    }
    std::optional<std::string> tileText = Reindent(BuildTileDocument(tiles));
    if (!tileText) {
        error = "the tile document is not valid JSON";
        return std::nullopt;
    }
    return Documents{std::move(*segmentText), std::move(*tileText)};
}

bool RELevelFile::IsValidBaseName(std::string_view baseName) {
    if (baseName.empty() || baseName.size() > MaxBaseNameLength) return false;
    for (char c : baseName) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::optional<std::string> RELevelFile::WritePair(const std::string& folder, std::string_view baseName,
                                                  const Documents& documents) {
    if (!IsValidBaseName(baseName))
        return "base name \"" + KVLevelReader::Excerpt(baseName) + "\" may hold only letters, digits, '_' and '-'";
    namespace fs = std::filesystem;
    const fs::path dir(folder);
    const fs::path segments = dir / (std::string(baseName) + SegmentsSuffix);
    const fs::path tiles = dir / (std::string(baseName) + TilesSuffix);
    const fs::path segmentsTemp = fs::path(segments).concat(".tmp");
    const fs::path tilesTemp = fs::path(tiles).concat(".tmp");
    std::error_code ec;
    auto dropTemps = [&] {
        fs::remove(segmentsTemp, ec);
        fs::remove(tilesTemp, ec);
    };
    if (!WriteWhole(segmentsTemp, documents.segments) || !WriteWhole(tilesTemp, documents.tiles)) {
        dropTemps();
        return "could not write the level files in \"" + folder + "\"";
    }
    // Both texts are on disk; the tile file is replaced first so that a segment file never
    // names tiles its tile file lacks when only tiles were added.
    fs::rename(tilesTemp, tiles, ec);
    if (ec) {
        dropTemps();
        return "could not replace \"" + tiles.string() + "\": " + ec.message();
    }
    fs::rename(segmentsTemp, segments, ec);
    if (ec) {
        dropTemps();
        return "could not replace \"" + segments.string() + "\": " + ec.message();
    }
    return std::nullopt;
}

std::optional<std::string> RELevelFile::Save(const std::string& folder, std::string_view baseName,
                                             const std::vector<std::shared_ptr<RETileData>>& tiles,
                                             const std::vector<RESegmentInstance>& segments) {
    if (!IsValidBaseName(baseName))
        return "base name \"" + KVLevelReader::Excerpt(baseName) + "\" may hold only letters, digits, '_' and '-'";
    std::string error;
    std::optional<Documents> documents = BuildDocuments(tiles, segments, error);
    if (!documents) return error;
    return WritePair(folder, baseName, *documents);
}

RELevelFile::TilesRead RELevelFile::ReadTiles(std::string_view text, float minRunSpeed, const std::string& file) {
    TilesRead result;
    KVLevelReader reader(file);
    nlohmann::json document;
    if (!reader.ParseDocument(text, document)) {
        result.error = reader.Error();
        return result;
    }
    auto tiles = document.find("Tiles");
    if (tiles == document.end() || !tiles->is_array()) return result;
    for (std::size_t i = 0; i < tiles->size(); ++i) {
        std::string error;
        RETileData tile = RETileData::CreateFromJSONNode((*tiles)[i], minRunSpeed, error);
        if (!error.empty()) {
            // The tiles read so far stay; no segment is read after this.
            result.error = LevelReadError{file, "Tiles[" + std::to_string(i) + "] \"" + KVLevelReader::Excerpt(tile.Name) + "\"",
                                          "", "", error};
            return result;
        }
        bool known = false;
        for (const auto& t : result.tiles) known = known || t->Name == tile.Name;
        if (!known) result.tiles.push_back(std::make_shared<RETileData>(std::move(tile)));
    }
    return result;
}

RESegmentInstance RELevelFile::ParseSegment(const std::string& name, const nlohmann::json& node,
                                            const std::vector<std::shared_ptr<RETileData>>& tiles) {
    RESegmentInstance segment;
    segment.Name = name.empty() ? JSONParsing::MemberText(node, "Name") : name;
    segment.MaxPolyCount = JSONParsing::SafeParse(node, "MaxPolyCount", 0);
    segment.ShouldTest = JSONParsing::SafeParse(node, "ShouldTest", false);
    if (segment.ShouldTest) Log::Debug("Should test: " + segment.Name);
    // A location that is no name ends the sequence: the flags keep their defaults.
    if (auto location = JSONParsing::ParseEnum<SegmentSpawnLoc>(node, "location")) {
        segment.segmentLocation = *location;
        segment.isEditorDevVersion = JSONParsing::SafeParse(node, "EditorDev", false);
        segment.shouldSpawnRandomTokens = JSONParsing::SafeParse(node, "RandomTokenSpawning", true);
    } else {
        Log::Debug("Exception on le parsing: unknown location \"" +
                   KVLevelReader::Excerpt(JSONParsing::MemberText(node, "location")) + "\"");
    }
    segment.MinSpawn = JSONParsing::SafeParse(node, "MinSpawnDistance", 0.0f);
    segment.MaxSpawn = JSONParsing::SafeParse(node, "MaxSpawnDistance", 0.0f);
    if (node.is_object()) {
        auto names = node.find("Tiles");
        if (names != node.end() && names->is_array()) {
            for (const nlohmann::json& n : *names) {
                std::string tileName = KVLevelReader::ScalarText(n).value_or("");
                for (const auto& t : tiles) {
                    if (t->Name == tileName) {
                        segment.tiles.push_back(t);
                        break;
                    }
                }
            }
        }
    }
    return segment;
}

RELevelFile::SegmentsRead RELevelFile::ReadSegments(std::string_view text,
                                                    const std::vector<std::shared_ptr<RETileData>>& tiles,
                                                    const std::string& file) {
    SegmentsRead result;
    KVLevelReader reader(file);
    nlohmann::json document;
    if (!reader.ParseDocument(text, document)) {
        result.error = reader.Error();
        return result;
    }
    auto segments = document.find("Segments");
    if (segments == document.end() || !segments->is_array()) return result;
    for (const nlohmann::json& node : *segments) result.segments.push_back(ParseSegment("", node, tiles));
    return result;
}
