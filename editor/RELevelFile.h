#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/RESegmentInstance.h"
#include "editor/RETileData.h"
#include "runner/LevelReadError.h"

// The two level files as the editor writes and reads them: the segment document and the tile
// document, built as compact text, checked, re-indented (two blanks per level, "\n" line
// ends) and written as a pair. Any thread: the calls read only their arguments and the files.
class RELevelFile {
public:
    static constexpr const char* TempEditorFileName = "tempeditorfile";
    static constexpr const char* SegmentsSuffix = "_segments.json";
    static constexpr const char* TilesSuffix = "_tiles.json";
    static constexpr std::size_t MaxBaseNameLength = 64;
    static constexpr const char* BackupSuffix = ".bak";

    // The steps of a pair write, so that tests can make one of them fail.
    // KillAfterTemps and KillAfterTiles stop the write there as a killed program would.
    enum class WriteStep { TempWrite, Sync, KillAfterTemps, Backup, RenameTiles, KillAfterTiles, RenameSegments };
    static inline std::optional<WriteStep> failWriteStep;
    static bool Fails(WriteStep step);

    struct Documents {
        std::string segments;
        std::string tiles;
    };
    // A document that does not parse, or whose list member is missing or not a list, gives no
    // lists and the error. Elements that are read past (a tile that fails, a second tile of a
    // name, an entry that is no object, an obstacle that fails, a tile name a segment gives that
    // the tiles lack) are named in `skipped`, one line each.
    struct TilesRead {
        std::vector<std::shared_ptr<RETileData>> tiles;
        std::optional<LevelReadError> error;
        std::vector<std::string> skipped;
        bool documentFailed = false;
        // The document's save stamp; empty when it has none.
        std::string stamp;
    };
    struct SegmentsRead {
        std::vector<RESegmentInstance> segments;
        std::optional<LevelReadError> error;
        std::vector<std::string> skipped;
        std::string stamp;
    };

    // Both documents of a pair carry the same stamp, a hash of both record lists: a pair whose
    // stamps differ was not written by one save (a save stopped between its renames).
    static constexpr const char* SaveStampMember = "SaveStamp";
    static std::string SaveStamp(std::string_view segmentRecords, std::string_view tileRecords);
    // The stamp the lists would be saved with (the records only, no documents built); nullopt when a
    // record holds a number that is not finite and could not be saved.
    static std::optional<std::string> RecordsStamp(const std::vector<std::shared_ptr<RETileData>>& tiles,
                                                   const std::vector<std::shared_ptr<RESegmentInstance>>& segments);
    // Re-indents compact JSON, keeping every member, its order and the exact spelling of every
    // value; nullopt when the text is not valid JSON.
    static std::optional<std::string> Reindent(std::string_view compact);
    // Builds both documents, members in the file's order, and checks them before anything is written: a non-finite number
    // in a record, or a document whose strings or brackets do not close, gives an error and no documents.
    static std::optional<Documents> BuildDocuments(const std::vector<std::shared_ptr<RETileData>>& tiles,
                                                   const std::vector<RESegmentInstance>& segments, std::string& error);
    // BuildDocuments over the editor's shared segments, copying none.
    static std::optional<Documents> BuildListDocuments(const std::vector<std::shared_ptr<RETileData>>& tiles,
                                                       const std::vector<std::shared_ptr<RESegmentInstance>>& segments,
                                                       std::string& error);

    // Letters, digits, "_" and "-" only, 1 to 64 characters: no separators, no "..".
    static bool IsValidBaseName(std::string_view baseName);
    // Writes folder/base_segments.json and folder/base_tiles.json whole: both texts go to unique
    // temporary files in the folder, flushed to disk; the pair being replaced is kept as
    // NAME.bak (unless it is not whole: then the backup stays); then the tile file and the
    // segment file are renamed into place and the folder is flushed. When the second rename fails the old tile file is put back from its backup, so
    // the folder holds the old pair or the new one. Returns the error, or nullopt on success.
    static std::optional<std::string> WritePair(const std::string& folder, std::string_view baseName,
                                                const Documents& documents);
    // The save stamp of a written document, read from its first members; empty when none.
    static std::string StampOfText(std::string_view text);
    // Deletes the temporary files a stopped write of the pair left in the folder.
    static void RemoveLeftoverTemps(const std::string& folder, std::string_view baseName);
    // BuildDocuments, then WritePair.
    static std::optional<std::string> Save(const std::string& folder, std::string_view baseName,
                                           const std::vector<std::shared_ptr<RETileData>>& tiles,
                                           const std::vector<RESegmentInstance>& segments);

    // The editor's readers. Tiles: the first tile of a name wins. Segments: tile names are
    // looked up in `tiles`, unknown names are dropped. `minRunSpeed` is the speed a coin
    // curve read from a file is previewed at.
    static TilesRead ReadTiles(std::string_view text, float minRunSpeed, const std::string& file = "ServerData_tiles");
    static SegmentsRead ReadSegments(std::string_view text, const std::vector<std::shared_ptr<RETileData>>& tiles,
                                     const std::string& file = "ServerData_segments");
    // One segment node; `name` replaces "Name" when it is not empty. Tile names the list lacks
    // are dropped and named in `skipped`.
    static RESegmentInstance ParseSegment(const std::string& name, KVLevelNode node,
                                          const std::vector<std::shared_ptr<RETileData>>& tiles,
                                          std::vector<std::string>* skipped = nullptr);
};
