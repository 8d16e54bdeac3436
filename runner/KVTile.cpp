/*
 * Builds the shared plain tile inside a function-local static, so concurrent first calls still
 * make one.
 */
#include "runner/KVTile.h"

const std::shared_ptr<KVTile>& KVTile::StraightEmpty() {
    static const std::shared_ptr<KVTile> tile = [] {
        auto t = std::make_shared<KVTile>();
        t->name = "Straight empty";
        t->type = EnCellType::Run;
        return t;
    }();
    return tile;
}
