#include "editor/RELevelFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "editor/REUtility.h"
#include "engine/Log.h"
#include "engine/WholeFile.h"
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
    if (!Finite(s.Position()) || !Finite(s.XOffset()) || !Finite(s.YOffset()) || !Finite(s.ZOffset())) return false;
    for (Vector3 c : s.CoinPositions())
        if (!Finite(c)) return false;
    return true;
}

// The first record holding a NaN or an infinity, named for the error line.
std::optional<std::string> FindNonFinite(const std::vector<std::shared_ptr<RETileData>>& tiles,
                                         const std::vector<RESegmentInstance>& segments) {
    for (const auto& tile : tiles) {
        if (!tile) continue;
        auto bad = [&](const std::string& what) { return "tile \"" + tile->Name + "\" " + what + " holds a number that is not finite"; };
        for (const auto& p : tile->Powerups)
            if (!Finite(p->SpawnChance()) || !Finite(p->Position())) return bad("power-up");
        for (const auto& obstacle : tile->Obstacles) {
            const REObstacleData& o = *obstacle;
            bool ok = Finite(o.Scale()) && Finite(o.Speed()) && Finite(o.RotationSpeed()) && Finite(o.ActivationDistance()) &&
                      Finite(o.RotationActivationDistance()) && Finite(o.EnableAnimateActivationDistance()) &&
                      Finite(o.StartPosition()) && Finite(o.EndPosition()) && Finite(o.StartRotation()) && Finite(o.EndRotation());
            for (const auto& s : o.CoinSetData) ok = ok && SetFinite(*s);
            if (!ok) return bad("obstacle");
        }
        for (const auto& s : tile->CoinSetData)
            if (!SetFinite(*s)) return bad("coin set");
        for (const auto& c : tile->CoinCurveData)
            if (!Finite(c->Position()) || !Finite(c->CurrentSpeed()) || !Finite(c->XOffset())) return bad("coin curve");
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

// A unique temporary file beside `target`, written whole and flushed to disk; its path, or
// nullopt with the reason.
std::optional<std::filesystem::path> WriteSyncedTemp(const std::filesystem::path& target, std::string_view bytes,
                                                     std::string& error) {
    std::string temp = target.string() + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0 || RELevelFile::Fails(RELevelFile::WriteStep::TempWrite)) {
        error = "cannot create a temporary file beside \"" + target.string() + "\": " + std::strerror(errno ? errno : EIO);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
        }
        return std::nullopt;
    }
    bool ok = true;
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (ok && left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else {
            data += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    if (!ok) error = "cannot write \"" + temp + "\": " + std::strerror(errno);
    if (ok && (::fsync(fd) != 0 || RELevelFile::Fails(RELevelFile::WriteStep::Sync))) {
        error = "cannot flush \"" + temp + "\" to disk";
        ok = false;
    }
    // mkstemp makes the file 0600; a level file is an ordinary user file.
    ::fchmod(fd, 0644);
    if (::close(fd) != 0 && ok) {
        error = "cannot close \"" + temp + "\"";
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return std::nullopt;
    }
    return std::filesystem::path(temp);
}

// Makes the renames in the folder durable.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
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

bool RELevelFile::Fails(WriteStep step) { return failWriteStep && *failWriteStep == step; }

std::optional<std::string> RELevelFile::WritePair(const std::string& folder, std::string_view baseName,
                                                  const Documents& documents) {
    if (!IsValidBaseName(baseName))
        return "base name \"" + KVLevelReader::Excerpt(baseName) + "\" may hold only letters, digits, '_' and '-'";
    namespace fs = std::filesystem;
    const fs::path dir(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return "the level folder \"" + folder + "\" does not exist";
    const fs::path segments = dir / (std::string(baseName) + SegmentsSuffix);
    const fs::path tiles = dir / (std::string(baseName) + TilesSuffix);
    const fs::path segmentsBackup = fs::path(segments).concat(BackupSuffix);
    const fs::path tilesBackup = fs::path(tiles).concat(BackupSuffix);

    std::string error;
    std::optional<fs::path> segmentsTemp = WriteSyncedTemp(segments, documents.segments, error);
    if (!segmentsTemp) return error;
    std::optional<fs::path> tilesTemp = WriteSyncedTemp(tiles, documents.tiles, error);
    if (!tilesTemp) {
        fs::remove(*segmentsTemp, ec);
        return error;
    }
    auto dropTemps = [&] {
        fs::remove(*segmentsTemp, ec);
        fs::remove(*tilesTemp, ec);
    };

    // The pair being replaced is kept whole as .bak, each written through its own flushed temp.
    const bool hadTiles = fs::is_regular_file(tiles, ec);
    for (const auto& [current, backup] : {std::pair{segments, segmentsBackup}, std::pair{tiles, tilesBackup}}) {
        if (!fs::is_regular_file(current, ec)) continue;
        std::optional<std::string> old = WholeFile::Read(current, KVLevelReader::MaxTextBytes);
        std::optional<fs::path> temp = old ? WriteSyncedTemp(backup, *old, error) : std::nullopt;
        if (!old || !temp || Fails(WriteStep::Backup) || !RenameOver(*temp, backup)) {
            if (temp) fs::remove(*temp, ec);
            dropTemps();
            return "cannot keep a backup of \"" + current.string() + "\"" + (error.empty() ? "" : ": " + error);
        }
    }

    // Tiles first, so that a segment file never names tiles its tile file lacks.
    if (Fails(WriteStep::RenameTiles) || !RenameOver(*tilesTemp, tiles)) {
        dropTemps();
        return "cannot replace \"" + tiles.string() + "\"; the old pair is unchanged";
    }
    if (Fails(WriteStep::RenameSegments) || !RenameOver(*segmentsTemp, segments)) {
        fs::remove(*segmentsTemp, ec);
        // Put the old tile file back so that the pair stays as it was.
        bool restored = false;
        if (hadTiles) {
            std::optional<std::string> old = WholeFile::Read(tilesBackup, KVLevelReader::MaxTextBytes);
            std::string ignored;
            std::optional<fs::path> temp = old ? WriteSyncedTemp(tiles, *old, ignored) : std::nullopt;
            restored = temp && RenameOver(*temp, tiles);
            if (temp && !restored) fs::remove(*temp, ec);
        } else {
            restored = fs::remove(tiles, ec);
        }
        SyncFolder(dir);
        return "cannot replace \"" + segments.string() + "\"; " +
               (restored ? std::string("the old pair is unchanged")
                         : "the tile file is new and its backup is \"" + tilesBackup.string() + "\"");
    }
    SyncFolder(dir);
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
        result.documentFailed = true;
        return result;
    }
    auto tiles = document.find("Tiles");
    if (tiles == document.end() || !tiles->is_array()) return result;
    for (std::size_t i = 0; i < tiles->size(); ++i) {
        std::string error;
        RETileData tile = RETileData::CreateFromJSONNode((*tiles)[i], minRunSpeed, error);
        if (!error.empty()) {
            // The tile is skipped and counted; the first failure is kept for the dialog.
            ++result.skipped;
            if (!result.error)
                result.error = LevelReadError{file, "Tiles[" + std::to_string(i) + "] \"" + KVLevelReader::Excerpt(tile.Name) + "\"",
                                              "", "", error};
            continue;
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
    // Each member on its own, absent ones as the runner reads them: a location that is no name
    // reads as Anywhere without dropping the development flag, and missing random tokens are off.
    if (auto location = JSONParsing::ParseEnum<SegmentSpawnLoc>(node, "location")) {
        segment.segmentLocation = *location;
    } else if (JSONParsing::Has(node, "location") && !JSONParsing::MemberText(node, "location").empty()) {
        Log::Debug("Segment \"" + KVLevelReader::Excerpt(segment.Name) + "\": unknown location \"" +
                   KVLevelReader::Excerpt(JSONParsing::MemberText(node, "location")) + "\", read as Anywhere");
    }
    segment.isEditorDevVersion = JSONParsing::SafeParse(node, "EditorDev", false);
    segment.shouldSpawnRandomTokens = JSONParsing::SafeParse(node, "RandomTokenSpawning", false);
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
