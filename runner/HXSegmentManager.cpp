#include "runner/HXSegmentManager.h"

#include "runner/KVSegmentLoader.h"
#include "runner/KVTileLoader.h"

void HXSegmentManager::EditorReset() {
    hasSortedLists = false;
    KVTileLoader::DropLevelTables();
    KVTileLoader::EditorReset();
    KVSegmentLoader::EditorReset();
}
