/*
 * Turns tiles and segments into a pair of JSON files and reads them back. Saving goes through
 * BuildDocuments, which refuses non-finite numbers, joins the records, stamps both texts with one
 * shared hash and indents them, and then through WritePair, which writes flushed temporaries,
 * backs up the old pair and renames the new files into place. The shared stamp later tells a whole
 * pair from a half-replaced one. Tiles have to be read first, because segments find theirs by name
 * among the loaded tiles and share those objects.
 */
#include "editor/RELevelFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "editor/REFileStamp.h"
#include "editor/REUtility.h"
#include "engine/Log.h"
#include "engine/WholeFile.h"
#include "runner/KVLevelReader.h"

using JSONParsing = REUtility::JSONParsing;

namespace {

const RESegmentInstance& Record(const RESegmentInstance& segment) { return segment; }
// Lets the templates below take segments by value or by shared pointer. The pointer is
// dereferenced without a test, so such a list must hold no null.
const RESegmentInstance& Record(const std::shared_ptr<RESegmentInstance>& segment) { return *segment; }

template <typename Segment>
std::string JoinRecords(const std::vector<Segment>& records) {
    std::string out;
    for (const auto& r : records) out += (out.empty() ? "" : ",") + Record(r).ConstructJSONString();
    return out;
}

std::string TileRecords(const std::vector<std::shared_ptr<RETileData>>& tiles) {
    std::string records;
    // Null tiles are left out here and passed over in FindNonFinite, so a gap in the list yields
    // no empty record or double comma.
    for (const auto& tile : tiles)
        if (tile) records += (records.empty() ? "" : ",") + tile->ConstructJSONString();
    return records;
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
template <typename Segment>
std::optional<std::string> FindNonFinite(const std::vector<std::shared_ptr<RETileData>>& tiles,
                                         const std::vector<Segment>& segments) {
    // Tiles are checked before segments and the first hit ends the search, so the message names
    // one record even when several are bad. JSON has no number form for NaN or infinity, which is
    // why they must be caught before the text is built.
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
    for (const auto& segment : segments) {
        const RESegmentInstance& s = Record(segment);
        if (!Finite(s.MinSpawn) || !Finite(s.MaxSpawn))
            return "segment \"" + s.Name + "\" holds a spawn distance that is not finite";
    }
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
    // The temporary sits in the target's own folder because a rename cannot cross file systems.
    // mkstemp fills in the six X in place, so temp holds the real path afterwards.
    std::string temp = target.string() + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    // A forced failure comes after mkstemp has succeeded, so errno may be 0, in which case EIO
    // stands in, and the open file has to be closed and unlinked.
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
        // write may take fewer bytes than asked, so the loop moves on by what was accepted: if 60
        // of 100 bytes go out, the next call offers the last 40. A call interrupted by a signal is
        // repeated.
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else {
            data += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    if (!ok) error = "cannot write \"" + temp + "\": " + std::strerror(errno);
    // The flush has to come before the caller's rename; without it a power cut could leave the
    // final name on a file whose bytes never reached the disk.
    if (ok && (::fsync(fd) != 0 || RELevelFile::Fails(RELevelFile::WriteStep::Sync))) {
        error = "cannot flush \"" + temp + "\" to disk";
        ok = false;
    }
    // mkstemp makes the file 0600; a level file is an ordinary user file.
    ::fchmod(fd, 0644);
    // The descriptor is closed whether or not the write worked, but a failed close is reported
    // only if nothing failed earlier, so the first error text survives.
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
    // open rejects an empty path, so an empty folder stands for the current directory. Failures
    // are ignored here: the renames are already done and only their durability is at stake.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// On POSIX a rename replaces an existing target in one step, so a reader finds either the old file
// or the new one, not a part of one.
bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

std::string RELevelFile::SaveStamp(std::string_view segmentRecords, std::string_view tileRecords) {
    // Multiplying the first hash before the XOR makes the order count; a plain XOR would give the
    // same stamp for swapped texts and zero for equal ones.
    const std::uint64_t hash = (REFileStamp::Hash(segmentRecords) * 1099511628211ull) ^ REFileStamp::Hash(tileRecords);
    // Sixteen hex digits and the terminator. Leading zeros are kept, so a hash of 255 becomes
    // 00000000000000ff and the length is fixed.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

namespace {

// Re-indents compact JSON; checks only what the walk itself needs: every string closed, every
// bracket matched by its own kind, nothing after the root. The writer's records pass it whole.
std::optional<std::string> ReindentText(std::string_view compact) {
    std::string out;
    out.reserve(compact.size() * 2);
    // Holds the closing bracket that each open level still expects, innermost last, so its length
    // is the depth: after {"a":[ it is }] and the next line is indented by four spaces.
    std::string open;
    bool rootDone = false;
    for (std::size_t i = 0; i < compact.size(); ++i) {
        char c = compact[i];
        if (rootDone && c != ' ' && c != '\t' && c != '\r' && c != '\n') return std::nullopt;
        switch (c) {
        case '"': {
            // A backslash skips the character after it, so an escaped quote does not end the
            // string. A backslash as the very last character pushes end past the text, which the
            // size test below catches.
            std::size_t end = i + 1;
            while (end < compact.size() && compact[end] != '"') end += compact[end] == '\\' ? 2 : 1;
            if (end >= compact.size()) return std::nullopt;
            out.append(compact.substr(i, end - i + 1));
            i = end;
            break;
        }
        case '{':
        case '[': {
            // Looks past white space for the matching close, so { } and {} both come out as {} on
            // one line. Such a pair never enters the stack and must therefore settle rootDone
            // itself.
            std::size_t next = compact.find_first_not_of(" \t\r\n", i + 1);
            char close = c == '{' ? '}' : ']';
            if (next == std::string_view::npos) return std::nullopt;
            if (compact[next] == close) {
                out += c;
                out += close;
                i = next;
                rootDone = open.empty();
            } else {
                open += close;
                out += c;
                AppendLineBreak(out, static_cast<int>(open.size()));
            }
            break;
        }
        case '}':
        case ']':
            if (open.empty() || open.back() != c) return std::nullopt;
            open.pop_back();
            AppendLineBreak(out, static_cast<int>(open.size()));
            out += c;
            rootDone = open.empty();
            break;
        case ',':
            out += ',';
            AppendLineBreak(out, static_cast<int>(open.size()));
            break;
        case ':': out += ": "; break;
        // White space outside strings is dropped, so text that is already indented comes out in
        // the same layout and does not gain more.
        case ' ':
        case '\t':
        case '\r':
        case '\n': break;
        default: out += c;
        }
    }
    // Refuses text that ends with brackets still open, and also a bare number or string as root,
    // since only a closed bracket marks the root as done.
    if (!rootDone) return std::nullopt;
    out += '\n';
    return out;
}

}  // namespace

std::optional<std::string> RELevelFile::RecordsStamp(const std::vector<std::shared_ptr<RETileData>>& tiles,
                                                     const std::vector<std::shared_ptr<RESegmentInstance>>& segments) {
    // Works on the same joined records as a save, so the result equals the stamp that saving these
    // lists would write, without building the documents.
    if (FindNonFinite(tiles, segments)) return std::nullopt;
    return SaveStamp(JoinRecords(segments), TileRecords(tiles));
}

std::optional<std::string> RELevelFile::Reindent(std::string_view compact) {
    // Size and depth are tested first, so text over either limit never reaches the JSON parser.
    // The parser is needed for outside text because ReindentText alone would let {a} through.
    if (compact.size() > KVLevelReader::MaxTextBytes || KVLevelReader::NestingDepth(compact) > KVLevelReader::MaxDepth ||
        !nlohmann::json::accept(compact.begin(), compact.end()))
        return std::nullopt;
    return ReindentText(compact);
}

namespace {

// Builds both texts or neither; each failure fills error and returns nullopt. The stamp covers
// both record lists and goes into both files, so a change to a tile alone also changes the segment
// file.
template <typename Segment>
std::optional<RELevelFile::Documents> BuildDocumentsOf(const std::vector<std::shared_ptr<RETileData>>& tiles,
                                                       const std::vector<Segment>& segments, std::string& error) {
    if (auto bad = FindNonFinite(tiles, segments)) {
        error = *bad;
        return std::nullopt;
    }
    const std::string segmentRecords = JoinRecords(segments);
    const std::string tileRecords = TileRecords(tiles);
    const std::string stamp = RELevelFile::SaveStamp(segmentRecords, tileRecords);
    const std::string head = "{\"FileName\":\"";
    // The stamp has to stay ahead of the record list, because StampOfText searches only the first
    // 256 characters.
    const std::string version = "\",\"Version\":1,\"" + std::string(RELevelFile::SaveStampMember) + "\":\"" + stamp + "\",";
    std::optional<std::string> texts[2];
    const std::string compact[2] = {head + "SegmentDataFile" + version + "\"Level\":\"default\",\"Segments\":[" + segmentRecords + "]}",
                                    head + "TileDataFile" + version + "\"Tiles\":[" + tileRecords + "]}"};
    const char* const kinds[2] = {"segment", "tile"};
    for (int i = 0; i < 2; ++i) {
        // Nothing reads back a file over the readers' cap; indenting only makes it longer.
        auto tooLarge = [&](std::size_t bytes, const char* atLeast) {
            error = std::string("the ") + kinds[i] + " file would be " + atLeast + std::to_string(bytes) +
                    " bytes, over the " + std::to_string(KVLevelReader::MaxTextBytes) + "-byte (16 MiB) limit of the level readers";
        };
        // The size is tested twice: here it is only a lower bound, and a compact text just under
        // the limit can pass and still be refused once it is indented.
        if (compact[i].size() > KVLevelReader::MaxTextBytes) {
            tooLarge(compact[i].size(), "at least ");
            return std::nullopt;
        }
        // The records are the writer's own text (every string quoted, non-finite numbers refused
        // above): a full JSON check is not needed, the walk's structural one is.
        if (KVLevelReader::NestingDepth(compact[i]) <= KVLevelReader::MaxDepth) texts[i] = ReindentText(compact[i]);
        // Empty either because the nesting is too deep or because the walk refused the text; both
        // end in the same message.
        if (!texts[i]) {
            error = std::string("the ") + kinds[i] + " document is not valid JSON";
            return std::nullopt;
        }
        if (texts[i]->size() > KVLevelReader::MaxTextBytes) {
            tooLarge(texts[i]->size(), "");
            return std::nullopt;
        }
    }
    return RELevelFile::Documents{std::move(*texts[0]), std::move(*texts[1])};
}

}  // namespace

std::optional<RELevelFile::Documents> RELevelFile::BuildDocuments(const std::vector<std::shared_ptr<RETileData>>& tiles,
                                                                  const std::vector<RESegmentInstance>& segments,
                                                                  std::string& error) {
    return BuildDocumentsOf(tiles, segments, error);
}

std::optional<RELevelFile::Documents> RELevelFile::BuildListDocuments(const std::vector<std::shared_ptr<RETileData>>& tiles,
                                                                      const std::vector<std::shared_ptr<RESegmentInstance>>& segments,
                                                                  std::string& error) {
    return BuildDocumentsOf(tiles, segments, error);
}

// Tests plain ASCII ranges, so the locale has no say. No dot or slash gets through, so a name such
// as ../x cannot lead out of the level folder.
bool RELevelFile::IsValidBaseName(std::string_view baseName) {
    if (baseName.empty() || baseName.size() > MaxBaseNameLength) return false;
    for (char c : baseName) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Lets a save take a chosen failure path without a real disk error. The setting is not cleared
// here, so it applies to later calls as well.
bool RELevelFile::Fails(WriteStep step) { return failWriteStep && *failWriteStep == step; }

// Works in a fixed order: both new texts go to temporaries, the old pair is read and backed up,
// then the tile file and last the segment file are renamed. A failure up to the first rename
// leaves the current pair untouched. Returns nullopt on success and the error text otherwise.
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
    // concat extends the file name itself, where the / operator would add a new path element.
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
    // For failures until the tile rename has succeeded; from then on that temporary has become the
    // tile file and only the segment one is left to remove.
    auto dropTemps = [&] {
        fs::remove(*segmentsTemp, ec);
        fs::remove(*tilesTemp, ec);
    };

    // This step and KillAfterTiles return without any cleanup, leaving on disk what a process
    // killed at that point would leave. RemoveLeftoverTemps clears such files.
    if (Fails(WriteStep::KillAfterTemps)) return "stopped with the temporary files written";

    // The pair being replaced is kept whole as .bak, each written through its own flushed temp.
    // A pair that is not whole (a save stopped between its renames) leaves the backup as it is:
    // the backup is the last whole pair.
    std::optional<std::string> oldTexts[2];
    // Index 0 is the segment file and index 1 the tile file, in oldTexts and backups too; the
    // restore further down relies on it.
    const fs::path currents[2] = {segments, tiles};
    const fs::path backups[2] = {segmentsBackup, tilesBackup};
    for (int i = 0; i < 2; ++i) {
        // A file that is not there is skipped, so a first save has nothing to back up. One that is
        // there but yields no text stops the save, since going on would replace it with no copy
        // kept.
        if (!fs::is_regular_file(currents[i], ec)) continue;
        oldTexts[i] = WholeFile::Read(currents[i], KVLevelReader::MaxTextBytes);
        if (!oldTexts[i]) {
            dropTemps();
            return "cannot keep a backup of \"" + currents[i].string() + "\": it cannot be read";
        }
    }
    // A lone file has no partner to disagree with and is backed up by itself. Two files without a
    // stamp also count as whole, as both give an empty string. Only two different results, say
    // 00a1 and 00b2, or a stamp in just one of them, keep the old backup.
    const bool whole = !oldTexts[0] || !oldTexts[1] || StampOfText(*oldTexts[0]) == StampOfText(*oldTexts[1]);
    if (!whole) Log::Warning("The pair " + (dir / baseName).string() + "_*.json is not whole: its backup is kept");
    for (int i = 0; whole && i < 2; ++i) {
        if (!oldTexts[i]) continue;
        std::optional<fs::path> temp = WriteSyncedTemp(backups[i], *oldTexts[i], error);
        // Still ahead of the first rename of the pair, so stopping here leaves the current files
        // in use. temp is empty when the write itself failed, and error then carries the reason.
        if (!temp || Fails(WriteStep::Backup) || !RenameOver(*temp, backups[i])) {
            if (temp) fs::remove(*temp, ec);
            dropTemps();
            return "cannot keep a backup of \"" + currents[i].string() + "\"" + (error.empty() ? "" : ": " + error);
        }
    }

    // Tiles first, so that a segment file never names tiles its tile file lacks.
    if (Fails(WriteStep::RenameTiles) || !RenameOver(*tilesTemp, tiles)) {
        dropTemps();
        return "cannot replace \"" + tiles.string() + "\"; the old pair is unchanged";
    }
    if (Fails(WriteStep::KillAfterTiles)) return "stopped between the two renames";
    if (Fails(WriteStep::RenameSegments) || !RenameOver(*segmentsTemp, segments)) {
        fs::remove(*segmentsTemp, ec);
        // Put the old tile file back so that the pair stays as it was.
        bool restored = false;
        // Undoing the tile rename depends on what was there before: an old text is written to a
        // fresh temporary and renamed back, and with no old tile file the new one is removed. If
        // this fails too, the message says that the files do not match.
        if (oldTexts[1]) {
            std::string ignored;
            std::optional<fs::path> temp = WriteSyncedTemp(tiles, *oldTexts[1], ignored);
            restored = temp && RenameOver(*temp, tiles);
            if (temp && !restored) fs::remove(*temp, ec);
        } else {
            restored = fs::remove(tiles, ec);
        }
        // Needed on this failure path as well, because the tile file's folder entry has changed at
        // least once.
        SyncFolder(dir);
        return "cannot replace \"" + segments.string() + "\"; " +
               (restored ? std::string("the old pair is unchanged") : "the tile file is new and does not match the segment file");
    }
    SyncFolder(dir);
    return std::nullopt;
}

// Finds the stamp by text search instead of parsing, so WritePair can compare two old files
// cheaply and even when their JSON is damaged further on. Anything but the key, a colon and a
// quoted text gives an empty string; white space around the colon is accepted.
std::string RELevelFile::StampOfText(std::string_view text) {
    // The writer puts the stamp among the first members; a stamp further in is not looked for.
    const std::string key = "\"" + std::string(SaveStampMember) + "\"";
    const std::string_view head = text.substr(0, 256);
    std::size_t at = head.find(key);
    if (at == std::string_view::npos) return {};
    at = head.find_first_not_of(" \t\r\n", at + key.size());
    if (at == std::string_view::npos || head[at] != ':') return {};
    at = head.find_first_not_of(" \t\r\n", at + 1);
    if (at == std::string_view::npos || head[at] != '"') return {};
    const std::size_t end = head.find('"', at + 1);
    // The next quote ends the value with no regard to escapes, which is enough for a stamp made of
    // hex digits.
    return end == std::string_view::npos ? std::string() : std::string(head.substr(at + 1, end - at - 1));
}

// Must not run during a save of the same base name, as it would remove that save's temporaries
// before they are renamed.
void RELevelFile::RemoveLeftoverTemps(const std::string& folder, std::string_view baseName) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Matches are collected first and removed after the walk, because it is unspecified whether a
    // directory iterator notices entries deleted under it. A folder that cannot be opened ends the
    // walk at once and removes nothing.
    std::vector<fs::path> leftovers;
    const std::string prefixes[] = {std::string(baseName) + SegmentsSuffix, std::string(baseName) + TilesSuffix};
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The length test asks for exactly six characters after the stem, so a file ending in
        // .tmp-old is left alone.
        for (const std::string& prefix : prefixes) {
            // NAME.tmp-XXXXXX and NAME.bak.tmp-XXXXXX, as WriteSyncedTemp makes them.
            for (const std::string& stem : {prefix + ".tmp-", prefix + BackupSuffix + ".tmp-"})
                if (name.size() == stem.size() + 6 && name.compare(0, stem.size(), stem) == 0) leftovers.push_back(it->path());
        }
    }
    for (const fs::path& path : leftovers) {
        Log::Info("Removing a temporary file left by a stopped save: " + path.string());
        fs::remove(path, ec);
    }
}

std::optional<std::string> RELevelFile::Save(const std::string& folder, std::string_view baseName,
                                             const std::vector<std::shared_ptr<RETileData>>& tiles,
                                             const std::vector<RESegmentInstance>& segments) {
    // Tested here as well as in WritePair, so that a bad name is reported before the documents are
    // built.
    if (!IsValidBaseName(baseName))
        return "base name \"" + KVLevelReader::Excerpt(baseName) + "\" may hold only letters, digits, '_' and '-'";
    std::string error;
    // Both texts are complete before the disk is touched, so data that cannot be saved changes no
    // file.
    std::optional<Documents> documents = BuildDocuments(tiles, segments, error);
    if (!documents) return error;
    return WritePair(folder, baseName, *documents);
}

namespace {

// The document's list member: missing, null or any other kind refuses the document.
KVLevelNode ListMember(KVLevelNode document, const char* member, const std::string& file, std::optional<LevelReadError>& error) {
    // Null counts as missing, while another kind, say 5, is quoted in the error as the value
    // found. The empty node returned in both cases tells the caller to stop.
    KVLevelNode list = document.Find(member);
    if (list && list.IsArray()) return list;
    const bool missing = !list || list.IsNull();
    error = LevelReadError{file, "", member, missing ? "" : KVLevelReader::Excerpt(list.Dump()),
                           missing ? "the list is missing" : "is not a list"};
    return {};
}

std::string TileLabel(std::size_t index, std::string_view name) {
    return "tile " + std::to_string(index) + " \"" + KVLevelReader::Excerpt(name) + "\"";
}

}  // namespace

// A document that does not parse or has no tile list is refused whole, with documentFailed set. A
// single bad tile only adds a note to skipped, and the others are still loaded.
RELevelFile::TilesRead RELevelFile::ReadTiles(std::string_view text, float minRunSpeed, const std::string& file) {
    TilesRead result;
    KVLevelReader reader(file);
    KVLevelDocument document;
    if (!reader.ParseDocument(text, document)) {
        result.error = reader.Error();
        result.documentFailed = true;
        return result;
    }
    // Taken before the list is checked, so a document refused for its list still reports its
    // stamp.
    result.stamp = JSONParsing::MemberText(document.Root(), SaveStampMember);
    const KVLevelNode tiles = ListMember(document.Root(), "Tiles", file, result.error);
    if (!tiles) {
        result.documentFailed = true;
        return result;
    }
    std::unordered_set<std::string> names;
    for (std::size_t i = 0; i < tiles.Size(); ++i) {
        const KVLevelNode node = tiles[i];
        if (!node.IsObject()) {
            result.skipped.push_back("tile " + std::to_string(i) + " (not an object: " + KVLevelReader::Excerpt(node.Dump()) + ")");
            continue;
        }
        std::string error;
        // A filled error drops the whole tile; notes that the call adds to skipped do not.
        RETileData tile = RETileData::CreateFromJSONNode(node, minRunSpeed, error, &result.skipped);
        if (!error.empty()) {
            result.skipped.push_back(TileLabel(i, tile.Name) + " (" + error + ")");
            continue;
        }
        // Segments refer to tiles by name, so the first tile of a name wins: of A, B, A the third
        // is skipped. The set copies the name, so moving the tile afterwards does not disturb it.
        if (!names.insert(tile.Name).second) result.skipped.push_back(TileLabel(i, tile.Name) + " (a second tile of this name)");
        else result.tiles.push_back(std::make_shared<RETileData>(std::move(tile)));
    }
    return result;
}

namespace {

using TileLookup = std::function<std::shared_ptr<RETileData>(const std::string& name)>;

// A name passed in wins over the node's own. lookup has to return null for an unknown tile, and
// skipped may be null, in which case unknown tiles are dropped without a note.
RESegmentInstance ReadSegmentNode(const std::string& name, KVLevelNode node, const TileLookup& lookup,
                                  std::vector<std::string>* skipped) {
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
    // A missing list, or one of another kind, reads as no tiles. ReadSegments refuses the second
    // case before it calls this.
    const KVLevelNode names = node.Find("Tiles");
    for (std::size_t i = 0; names && names.IsArray() && i < names.Size(); ++i) {
        const KVLevelNode n = names[i];
        // An entry without a scalar text is handled as an unknown tile and shown in the note by
        // its dump.
        std::optional<std::string> tileName = KVLevelReader::ScalarText(n);
        std::shared_ptr<RETileData> found = tileName ? lookup(*tileName) : nullptr;
        // The tile object is shared and not copied, so a later edit shows in each segment that
        // lists it. Order is kept, and a name listed twice gives two entries.
        if (found) segment.tiles.push_back(std::move(found));
        else if (skipped)
            skipped->push_back("segment \"" + KVLevelReader::Excerpt(segment.Name) + "\" tile \"" +
                               KVLevelReader::Excerpt(tileName.value_or(n.Dump())) + "\" (no such tile)");
    }
    return segment;
}

}  // namespace

RESegmentInstance RELevelFile::ParseSegment(const std::string& name, KVLevelNode node,
                                            const std::vector<std::shared_ptr<RETileData>>& tiles,
                                            std::vector<std::string>* skipped) {
    // Searches the list anew for each name, which needs no index for a single segment. Unlike in
    // ReadSegments, the list must hold no null pointer.
    return ReadSegmentNode(name, node, [&tiles](const std::string& tileName) -> std::shared_ptr<RETileData> {
        auto found = std::find_if(tiles.begin(), tiles.end(), [&](const auto& t) { return t->Name == tileName; });
        return found != tiles.end() ? *found : nullptr;
    }, skipped);
}

// Call this with the tiles already read: names are resolved at once, and a tile that is not in the
// list is dropped from its segment with a note.
RELevelFile::SegmentsRead RELevelFile::ReadSegments(std::string_view text,
                                                    const std::vector<std::shared_ptr<RETileData>>& tiles,
                                                    const std::string& file) {
    SegmentsRead result;
    KVLevelReader reader(file);
    KVLevelDocument document;
    if (!reader.ParseDocument(text, document)) {
        result.error = reader.Error();
        return result;
    }
    result.stamp = JSONParsing::MemberText(document.Root(), SaveStampMember);
    const KVLevelNode segments = ListMember(document.Root(), "Segments", file, result.error);
    if (!segments) return result;
    // The first tile of a name, as the list is searched.
    std::unordered_map<std::string_view, std::shared_ptr<RETileData>> index;
    // The keys are views of the names inside the tiles, so the index holds only while the tiles
    // live and keep their names. emplace leaves an existing key alone, which makes the first tile
    // of a name win, as in ParseSegment.
    for (const auto& tile : tiles)
        if (tile) index.emplace(tile->Name, tile);
    const TileLookup lookup = [&index](const std::string& name) -> std::shared_ptr<RETileData> {
        auto found = index.find(name);
        return found != index.end() ? found->second : nullptr;
    };
    for (std::size_t i = 0; i < segments.Size(); ++i) {
        const KVLevelNode node = segments[i];
        if (!node.IsObject()) {
            result.skipped.push_back("segment " + std::to_string(i) + " (not an object: " +
                                     KVLevelReader::Excerpt(node.Dump()) + ")");
            continue;
        }
        // A tile list of another kind would read as empty and be saved so: the document is refused.
        const KVLevelNode names = node.Find("Tiles");
        if (names && !names.IsArray() && !names.IsNull()) {
            result.error = LevelReadError{file, "Segments[" + std::to_string(i) + "] \"" +
                                                    KVLevelReader::Excerpt(JSONParsing::MemberText(node, "Name")) + "\"",
                                          "Tiles", KVLevelReader::Excerpt(names.Dump()), "is not a list"};
            // Segments read before this one are dropped too, so an error does not come with half a
            // list that could be taken for the whole.
            result.segments.clear();
            result.skipped.clear();
            return result;
        }
        // The empty name makes ReadSegmentNode take the one in the node. Segments with the same
        // name are all kept, unlike tiles.
        result.segments.push_back(ReadSegmentNode("", node, lookup, &result.skipped));
    }
    return result;
}
