#pragma once
#include <cstddef>
#include <memory>

#include "core/TempData.h"
#include "runner/CsDashmere.h"
#include "runner/PoolingManager.h"
#include "runner/stCell.h"

// What the run's course looks like before a frame, to tell the frames that stream cells (plan, add,
// release or fill one) from the steady ones.
struct RunCourseShape {
    std::size_t cells = 0;
    const stCell* first = nullptr;
    const stCell* last = nullptr;
    std::size_t instances = 0;
    std::size_t queued = 0;
    // Keep the end cells' storage from being reused for a new cell, so a new cell never shares an address
    // with one of them.
    std::weak_ptr<stCell> firstHeld, lastHeld;

    static RunCourseShape Of(const CsDashmere& controller) {
        RunCourseShape s;
        s.cells = controller.cells.size();
        s.first = s.cells ? controller.cells.front().get() : nullptr;
        s.last = s.cells ? controller.cells.back().get() : nullptr;
        if (s.cells) {
            s.firstHeld = controller.cells.front();
            s.lastHeld = controller.cells.back();
        }
        s.instances = PoolingManager::TotalInstances();
        s.queued = TempData::tileSpawnList.size();
        return s;
    }
    bool operator==(const RunCourseShape& o) const {
        return cells == o.cells && first == o.first && last == o.last && instances == o.instances &&
               queued == o.queued;
    }
};
