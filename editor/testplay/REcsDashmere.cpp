#include "editor/testplay/REcsDashmere.h"

#include <algorithm>

int REcsDashmere::GetIndexOfCell(const stCell* cell) const {
    auto it = std::find(cells.begin(), cells.end(), cell);
    return it == cells.end() ? -1 : static_cast<int>(it - cells.begin());
}
