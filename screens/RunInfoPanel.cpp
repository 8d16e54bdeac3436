/*
 * Turns the run's current cell and speed into captioned texts; the speed is written even when no
 * tile is known.
 */
#include "screens/RunInfoPanel.h"

#include <string>

#include "core/TempData.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "runner/EnCellType.h"
#include "core/records/LevelEnum.h"
#include "core/records/enCellSubTheme.h"
#include "runner/stCell.h"

namespace {
// Puts the caption in grey on a line of its own above the value; a label that is not set is
// skipped.
void Write(const Ref<Label>& label, const char* caption, const std::string& value) {
    if (Label* l = label.Get()) l->text = std::string("<color=#9D9D9D>") + caption + "</color>\n" + value;
}
}  // namespace

void RunInfoPanel::Refresh() {
    if (Label* speed = speedText.Get()) speed->text = NumberText::Format(static_cast<double>(TempData::playerRunSpeed), "N3");
    const stCell* cell = TempData::playerCurrentCell.get();
    // A missing cell and a cell without a definition both end as a null tile.
    const KVTile* tile = cell ? cell->TileDefinition.get() : nullptr;
    if (!tile) {
        for (auto [label, caption] : {std::pair{&segmentName, "Segment Name:"}, std::pair{&tileName, "Tile Name:"},
                                      std::pair{&tileType, "Tile Type:"}, std::pair{&segmentSubTheme, "SubTheme:"}})
            Write(*label, caption, "Unknown");
        return;
    }
    // "Null" marks a tile without a segment, as against "Unknown" for no tile.
    Write(segmentName, "Segment Name:", tile->segment.empty() ? "Null" : tile->segment);
    Write(tileName, "Tile Name:", tile->name);
    Write(tileType, "Tile Type:", std::string(LevelEnumName(tile->type)));
    Write(segmentSubTheme, "SubTheme:", std::string(LevelEnumName(TempData::currentSubTheme)));
}
